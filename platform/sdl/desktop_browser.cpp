#include "platform/sdl/desktop_browser.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>

namespace sdl {

bool isWebAddress(const std::string& url) {
    std::string lower;
    for (char c : url.substr(0, 8)) lower += char(std::tolower(static_cast<unsigned char>(c)));
    std::size_t rest = lower.rfind("http://", 0) == 0 ? 7 : lower.rfind("https://", 0) == 0 ? 8 : 0;
    if (rest == 0) return false;
    if (rest >= url.size() || url[rest] == '/' || url[rest] == '?' || url[rest] == '#') return false;  // no host
    for (unsigned char c : url) {
        if (c <= 0x20 || c == 0x7f) return false;
    }
    return true;
}

bool DesktopBrowser::open(const std::string& url) {
    if (!isWebAddress(url)) return false;
    // Everything the children use is made before fork: after fork only exec-safe calls.
    const char* argv[] = {"xdg-open", url.c_str(), nullptr};
    // Fork twice so that xdg-open is not our child: we wait only for the short-lived middle
    // process and no zombie is left behind when the browser runs for hours.
    pid_t middle = fork();
    if (middle < 0) return false;
    if (middle == 0) {
        setsid();
        pid_t opener = fork();
        if (opener == 0) {
            execvp(argv[0], const_cast<char* const*>(argv));
            _exit(127);
        }
        _exit(opener < 0 ? 1 : 0);
    }
    int status = 0;
    while (waitpid(middle, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace sdl

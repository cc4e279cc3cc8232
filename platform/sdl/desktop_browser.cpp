#include "platform/sdl/desktop_browser.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <thread>

namespace sdl {

namespace fs = std::filesystem;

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

namespace {

// `inner` lies strictly inside the folder `outer` (both already canonical).
bool inside(const fs::path& inner, const fs::path& outer) {
    auto o = outer.begin(), i = inner.begin();
    for (; o != outer.end(); ++o, ++i)
        if (i == inner.end() || *i != *o) return false;
    return i != inner.end();
}

// A path as a file:// address: every byte but the unreserved ones and '/' percent-encoded.
std::string fileAddress(const std::string& path) {
    static const char* hex = "0123456789ABCDEF";
    std::string out = "file://";
    for (unsigned char c : path) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '.' || c == '_' || c == '~') {
            out += char(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

// The target as it may be printed: controls shown as '?'.
std::string printable(const std::string& s) {
    std::string out;
    for (unsigned char c : s) out += (c < 0x20 || c == 0x7f) ? '?' : char(c);
    return out;
}

// The program `name` on the PATH, as execvp would find it; "" when there is none.
std::string onPath(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/local/bin:/usr/bin:/bin";
    std::size_t from = 0;
    while (from <= dirs.size()) {
        std::size_t to = dirs.find(':', from);
        if (to == std::string::npos) to = dirs.size();
        std::string dir = dirs.substr(from, to - from);
        std::string file = (dir.empty() ? "." : dir) + "/" + name;
        struct stat st {};
        if (stat(file.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(file.c_str(), X_OK) == 0) return file;
        from = to + 1;
    }
    return "";
}

// What xdg-open's exit statuses mean.
const char* xdgOpenFailure(int status) {
    switch (status) {
        case 1: return " (it did not accept its argument)";
        case 2: return " (the file is not there)";
        case 3: return " (no program on this desktop opens it)";
        case 4: return " (the program that opens it failed)";
        case 127: return " (it could not be started)";
        default: return "";
    }
}

// Writes "<prefix><n><suffix>\n" to stderr with write() only: safe in a child after fork.
void reportStatus(const std::string& prefix, int n, const char* suffix) {
    char digits[12];
    int len = 0;
    unsigned v = unsigned(n);
    do {
        digits[len++] = char('0' + v % 10);
        v /= 10;
    } while (v && len < 11);
    ssize_t ignored = write(2, prefix.data(), prefix.size());
    for (int k = len - 1; k >= 0; --k) ignored = write(2, &digits[k], 1);
    ignored = write(2, suffix, std::char_traits<char>::length(suffix));
    ignored = write(2, "\n", 1);
    (void)ignored;
}

}  // namespace

std::optional<std::string> browserAddress(const std::string& target, const std::string& artRoot) {
    if (isWebAddress(target)) return target;
    if (target.empty() || artRoot.empty()) return std::nullopt;
    fs::path rel(target);
    if (rel.is_absolute() || rel.has_root_name() || rel.has_root_directory()) return std::nullopt;
    std::error_code ec;
    fs::path root = fs::canonical(fs::absolute(artRoot, ec), ec);
    if (ec) return std::nullopt;
    fs::path pages = fs::canonical(root / "pages", ec);
    if (ec || !fs::is_directory(pages, ec)) return std::nullopt;
    fs::path file = fs::canonical(root / rel, ec);
    if (ec || !fs::is_regular_file(file, ec) || !inside(file, pages)) return std::nullopt;
    return fileAddress(file.string());
}

DesktopBrowser::DesktopBrowser(std::string artRoot, std::function<void()> wake)
    : artRoot_(std::move(artRoot)), heard_(std::make_shared<Heard>()) {
    heard_->wake = std::move(wake);
}

std::string DesktopBrowser::location(const std::string& target) const {
    std::optional<std::string> address = browserAddress(target, artRoot_);
    return address ? *address : target;
}

void DesktopBrowser::poll() {
    std::vector<std::string> failed;
    {
        std::lock_guard<std::mutex> lock(heard_->m);
        failed.swap(heard_->failed);
    }
    for (const std::string& target : failed) failures_.notify(target);
}

bool DesktopBrowser::open(const std::string& target) {
    std::optional<std::string> address = browserAddress(target, artRoot_);
    if (!address) {
        std::fprintf(stderr, "cannot open \"%s\": neither an http(s) address nor a page in %s/pages\n",
                     printable(target).c_str(), artRoot_.c_str());
        return false;
    }
    std::string opener = onPath("xdg-open");
    if (opener.empty()) {
        std::fprintf(stderr, "cannot open %s: there is no xdg-open (Debian package xdg-utils) on the PATH\n",
                     address->c_str());
        return false;
    }
    // Everything the children use is made before fork: after fork only async-signal-safe calls.
    const char* argv[] = {"xdg-open", address->c_str(), nullptr};
    const std::string failed = "cannot open " + *address + ": xdg-open ";
    const std::string exited = failed + "ended with status ", killed = failed + "was ended by signal ";
    // The middle process starts a watcher and ends at once, so that we wait only for it and the
    // watcher is not our child (no zombie is left when the browser runs for hours). The watcher
    // starts xdg-open, waits for it and says on stderr when it failed.
    // The watcher tells us of a failure by one byte on this pipe; it ends (and the pipe closes)
    // when xdg-open has ended. xdg-open itself does not keep the pipe (close on exec).
    int told[2] = {-1, -1};
    if (pipe2(told, O_CLOEXEC) != 0) told[0] = told[1] = -1;
    pid_t middle = fork();
    if (middle < 0) {
        if (told[0] >= 0) close(told[0]), close(told[1]);
        std::fprintf(stderr, "cannot open %s: no process can be made\n", address->c_str());
        return false;
    }
    if (middle == 0) {
        setsid();
        pid_t watcher = fork();
        if (watcher == 0) {
            pid_t child = fork();
            if (child == 0) {
                execv(opener.c_str(), const_cast<char* const*>(argv));
                _exit(127);
            }
            if (child < 0) _exit(1);
            int status = 0;
            while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
            }
            bool failed = true;
            if (WIFEXITED(status) && WEXITSTATUS(status) != 0)
                reportStatus(exited, WEXITSTATUS(status), xdgOpenFailure(WEXITSTATUS(status)));
            else if (WIFSIGNALED(status))
                reportStatus(killed, WTERMSIG(status), "");
            else
                failed = false;
            if (failed && told[1] >= 0) {
                ssize_t ignored = write(told[1], "x", 1);
                (void)ignored;
            }
            _exit(0);
        }
        _exit(watcher < 0 ? 1 : 0);
    }
    if (told[1] >= 0) close(told[1]);
    int status = 0;
    while (waitpid(middle, &status, 0) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        if (told[0] >= 0) close(told[0]);
        std::fprintf(stderr, "cannot open %s: no process can be made\n", address->c_str());
        return false;
    }
    if (told[0] >= 0) {
        // Waits for the watcher's word, however long xdg-open runs (it may run as long as the
        // browser); the game hears of a failure at the next poll().
        auto listen = [fd = told[0], heard = heard_, target] {
            char byte = 0;
            ssize_t n;
            while ((n = read(fd, &byte, 1)) < 0 && errno == EINTR) {
            }
            close(fd);
            if (n != 1) return;
            std::function<void()> wake;
            {
                std::lock_guard<std::mutex> lock(heard->m);
                heard->failed.push_back(target);
                wake = heard->wake;
            }
            if (wake) wake();
        };
        try {
            std::thread(std::move(listen)).detach();
        } catch (const std::system_error&) {
            close(told[0]);  // no thread to be had: a failure is only said on stderr
        }
    }
    return true;
}

}  // namespace sdl

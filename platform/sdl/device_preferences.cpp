/*
 * Reads one flag from a small JSON file at construction and replaces the whole file at each
 * change. The constructor gets the text through readAll, which keeps "no file" (silent) apart from
 * "unreadable" (reported), and on either the flag keeps its default. The setter changes the flag
 * in memory first and then calls write(), so its result speaks only of the disk.
 */
#include "platform/sdl/device_preferences.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <nlohmann/json.hpp>

namespace sdl {

namespace {
constexpr std::size_t kMaxBytes = 64 * 1024;  // a few flags: anything longer is not this file

// The file's text, or "" when there is none (or a link stands in its place, which is not read).
std::string readAll(const std::string& path, bool& unreadable) {
    unreadable = false;
    int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        // A missing file is the normal first start; a link makes O_NOFOLLOW fail with another
        // error, so it is reported.
        unreadable = errno != ENOENT;
        return {};
    }
    std::string text;
    char buf[4096];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            unreadable = n < 0;
            break;
        }
        text.append(buf, std::size_t(n));
        // Tested after each append, so exactly 65536 bytes pass, one more is refused, and at most
        // one extra buffer is held.
        if (text.size() > kMaxBytes) {
            unreadable = true;
            break;
        }
    }
    ::close(fd);
    return unreadable ? std::string() : text;
}
}  // namespace

DevicePreferences::DevicePreferences(std::string path) : path_(std::move(path)) {
    bool unreadable = false;
    const std::string text = readAll(path_, unreadable);
    if (unreadable) {
        std::fprintf(stderr, "twelvedoors: %s cannot be read; the preferences take their defaults\n", path_.c_str());
        return;
    }
    if (text.empty()) return;
    // With exceptions off, malformed text gives a discarded value, which is not an object and so
    // takes the branch below.
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (!doc.is_object()) {
        std::fprintf(stderr, "twelvedoors: %s is not a JSON object; the preferences take their defaults\n",
                     path_.c_str());
        return;
    }
    if (auto it = doc.find("keepProportions"); it != doc.end()) {
        if (it->is_boolean())
            keepProportions_ = it->get<bool>();
        else
            std::fprintf(stderr, "twelvedoors: %s: keepProportions is not true or false; it stays off\n",
                         path_.c_str());
    }
}

bool DevicePreferences::setKeepProportions(bool on) {
    keepProportions_ = on;
    return write();
}

bool DevicePreferences::write() const {
    // Built from the one field alone, so any other key in the old file is lost.
    const std::string text = nlohmann::json{{"keepProportions", keepProportions_}}.dump() + "\n";
    const std::string temp = path_ + ".new";
    auto fail = [&](const char* what) {
        std::fprintf(stderr, "twelvedoors: cannot keep the preferences in %s (%s: %s)\n", path_.c_str(), what,
                     std::strerror(errno));
        return false;
    };
    // O_EXCL: never a file (or a link) that was already there; a leftover of a crash is removed
    // (unlink removes a link itself, not what it points to) and the file made anew.
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0 && errno == EEXIST && ::unlink(temp.c_str()) == 0)
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) return fail("open");
    std::size_t done = 0;
    // A write may take only part: if 10 of 25 bytes go out, the next starts at 10 and asks for 15.
    while (done < text.size()) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ::close(fd);
            ::unlink(temp.c_str());
            return fail("write");
        }
        done += std::size_t(n);
    }
    // The data must reach the disk before the rename, or a crash could leave the real name on an
    // incomplete file.
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        ::unlink(temp.c_str());
        return fail("sync");
    }
    if (::rename(temp.c_str(), path_.c_str()) != 0) {
        ::unlink(temp.c_str());
        return fail("rename");
    }
    return true;
}

}  // namespace sdl

// Names for what is kept aside instead of deleted (a damaged save, a reset, a newer version's save,
// whatever is in the way of a file): the local time as "20260101-120000", and a free name beside a
// file, "<path><kind><time>", with a counter when that name is taken (two in one second). Plain
// C++: the desktop's files and the browser's keys use the same stamp.
#pragma once

#include <ctime>
#include <filesystem>
#include <string>
#include <system_error>

namespace platform {

inline std::string localStamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &local);
    return buf;
}

// A name beside `path` that nothing has (symlink_status: a dangling link counts as taken, and is
// never written through), nor its journal's name, so that a save moved there takes its journal
// along.
inline std::string asideName(const std::string& path, const std::string& kind) {
    namespace fs = std::filesystem;
    const std::string base = path + kind + localStamp();
    std::string name = base;
    std::error_code ec;
    auto taken = [&ec](const std::string& n) { return fs::exists(fs::symlink_status(n, ec)); };
    for (int n = 2; taken(name) || taken(name + "-journal"); ++n) name = base + "-" + std::to_string(n);
    return name;
}

}  // namespace platform

#include "first_frame_pictures.h"

#include "platform/aside_name.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace sdl {

namespace {

constexpr std::uintmax_t kLongest = 1 << 16;  // bytes: far more than the longest list written

// No control character (a NUL would end the name where the file is opened, after the checks
// below read it whole), no space (the list's separator).
bool plainName(const std::string& name) {
    for (unsigned char c : name)
        if (c <= 0x20 || c == 0x7f) return false;
    return true;
}

// A name the art could give: relative, inside the folder, an SVG.
bool artPicture(const std::string& name) {
    std::filesystem::path p(name);
    if (name.empty() || !plainName(name) || p.is_absolute() || p.extension() != ".svg") return false;
    for (const auto& part : p)
        if (part == "..") return false;
    return true;
}

}  // namespace

std::vector<Raster> readFirstFramePictures(const std::string& file, int w, int h) {
    std::vector<Raster> out;
    std::error_code ec;
    auto size = std::filesystem::file_size(file, ec);
    if (ec || size > kLongest) return out;
    std::ifstream in(file);
    std::string line;
    double pixels = 0;
    for (std::size_t n = 0; n < SvgFiles::kFirstAsked && std::getline(in, line); ++n) {
        std::istringstream fields(line);
        Raster r;
        std::string rest;
        // Exactly three fields are accepted. A skipped line still counts towards kFirstAsked,
        // since n advances for it too.
        if (!(fields >> r.w >> r.h >> r.picture) || (fields >> rest)) continue;
        if (r.w < 1 || r.h < 1 || r.w > w || r.h > h || !artPicture(r.picture)) continue;
        // At 1000 × 500 the budget is 1,000,000 pixels: two full-size pictures just fit, and a
        // third ends the reading.
        if ((pixels += double(r.w) * r.h) > 2.0 * w * h) break;
        out.push_back(std::move(r));
    }
    return out;
}

std::vector<Raster> readShippedFirstFramePictures(const std::string& file, int w, int h) {
    std::vector<Raster> out = readFirstFramePictures(file, 800, 480);
    for (Raster& r : out) {
        r.w = std::max(1, int(std::lround(r.w * w / 800.0)));
        r.h = std::max(1, int(std::lround(r.h * h / 480.0)));
    }
    return out;
}

namespace {

// Opens a new file for writing at `path`, never through a link: whatever is in the way (a link, a
// file left by a start that died) is moved aside first. -1 when it cannot.
int createFresh(const std::string& path) {
    const int flags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
    int fd = ::open(path.c_str(), flags, 0644);
    if (fd >= 0 || errno != EEXIST) return fd;
    std::error_code ec;
    std::filesystem::rename(path, platform::asideName(path, ".in-the-way-"), ec);
    return ec ? -1 : ::open(path.c_str(), flags, 0644);
}

}  // namespace

bool writeFirstFramePictures(const std::string& file, const std::vector<Raster>& pictures) {
    const std::string fresh = file + ".new";
    std::string text;
    for (const Raster& r : pictures)
        if (plainName(r.picture))  // a name the list can hold
            text += std::to_string(r.w) + ' ' + std::to_string(r.h) + ' ' + r.picture + '\n';
    int fd = createFresh(fresh);
    if (fd < 0) return false;
    bool ok = true;
    for (std::size_t at = 0; ok && at < text.size();) {
        ssize_t n = ::write(fd, text.data() + at, text.size() - at);
        if (n < 0 && errno == EINTR) continue;
        ok = n > 0;
        if (ok) at += std::size_t(n);
    }
    ok = ::close(fd) == 0 && ok;
    std::error_code ec;
    // A link in the list's place is replaced, not followed: rename works on the name.
    if (ok) std::filesystem::rename(fresh, file, ec);
    const bool written = ok && !ec;
    if (!written) std::filesystem::remove(fresh, ec);
    return written;
}

}  // namespace sdl

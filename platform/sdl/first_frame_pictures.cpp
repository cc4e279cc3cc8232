#include "first_frame_pictures.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace sdl {

namespace {

constexpr std::uintmax_t kLongest = 1 << 16;  // bytes: far more than the longest list written

// A name the art could give: relative, inside the folder, an SVG.
bool artPicture(const std::string& name) {
    std::filesystem::path p(name);
    if (name.empty() || p.is_absolute() || p.extension() != ".svg") return false;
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
        if (!(fields >> r.w >> r.h >> r.picture) || (fields >> rest)) continue;
        if (r.w < 1 || r.h < 1 || r.w > w || r.h > h || !artPicture(r.picture)) continue;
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

bool writeFirstFramePictures(const std::string& file, const std::vector<Raster>& pictures) {
    const std::string fresh = file + ".new";
    {
        std::ofstream out(fresh, std::ios::trunc);
        for (const Raster& r : pictures)
            if (r.picture.find_first_of(" \t\r\n") == std::string::npos)  // a name the list can hold
                out << r.w << ' ' << r.h << ' ' << r.picture << '\n';
        if (!out.flush()) {
            std::remove(fresh.c_str());
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(fresh, file, ec);
    if (ec) std::remove(fresh.c_str());
    return !ec;
}

}  // namespace sdl

// A folder of the fuzz targets' own, made once per process under the system's temporary folder and
// removed when the process ends, with links to the shipped art's files where a target needs them.
#pragma once

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/headless/temp_dir.h"

namespace fuzz {

inline const headless::TempDir& folder() {
    static headless::TempDir dir("twelvedoors-fuzz");
    return dir;
}

// Links every entry of the shipped art folder into `into`, except the names in `except`.
template <typename... Names>
void linkArt(const std::string& into, Names... except) {
    namespace fs = std::filesystem;
    fs::create_directories(into);
    for (auto& e : fs::directory_iterator(TD_ART_DIR)) {
        std::string name = e.path().filename().string();
        if (((name == except) || ...)) continue;
        std::error_code ec;
        fs::create_symlink(e.path(), fs::path(into) / name, ec);
    }
}

inline void writeFile(const std::string& path, const uint8_t* data, size_t size) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
}

}  // namespace fuzz

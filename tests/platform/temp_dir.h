// Folders and bytes for the platform tests.
#pragma once

#include <fstream>
#include <iterator>
#include <string>

#include "platform/headless/temp_dir.h"

namespace platform_test {

// A fresh folder for one test.
class TempDir : public headless::TempDir {
public:
    TempDir() : headless::TempDir("td-platform") {}
};

inline std::string readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

}  // namespace platform_test

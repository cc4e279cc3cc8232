// A fresh folder under the system's temporary folder, removed with everything in it afterwards:
// for a headless run without a save folder of its own, for tests and for benchmarks.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>

namespace headless {

class TempDir {
public:
    explicit TempDir(const std::string& prefix = "twelvedoors") {
        std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
        path_ = mkdtemp(pattern.data()) ? pattern : std::string();
    }
    ~TempDir() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    bool ok() const { return !path_.empty(); }
    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

}  // namespace headless

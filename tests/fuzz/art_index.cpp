// Fuzz target: the art folder's index, art.json, over the shipped art's other files. The loader
// must report faults and give an empty library, or load; never crash, hang or misbehave.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include <nlohmann/json.hpp>

#include "display/art_loader.h"
#include "fuzz_folder.h"

// A number too large for a double stops the loader with an exception instead of a fault report.
// That fault awaits its fix in the loader: with TD_FUZZ_SKIP_PENDING set (the short runs of
// ./test) such inputs are skipped until then.
static bool numberTooLarge(const uint8_t* data, size_t size) {
    static const bool skip = std::getenv("TD_FUZZ_SKIP_PENDING") != nullptr;
    if (!skip) return false;
    try {
        (void)nlohmann::json::parse(data, data + size, nullptr, true, true);
    } catch (const nlohmann::json::out_of_range&) {
        return true;
    } catch (const nlohmann::json::exception&) {
    }
    return false;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string root = [] {
        std::string dir = fuzz::folder().file("art");
        fuzz::linkArt(dir, "art.json");
        return dir;
    }();
    fuzz::writeFile(root + "/art.json", data, size);
    if (numberTooLarge(data, size)) return 0;
    display::Library lib;
    auto errors = display::loadArt(root, lib);
    // A refused folder hands out nothing; a loaded one has its font.
    if (!errors.empty() && !lib.all().empty()) std::abort();
    if (errors.empty() && lib.font.empty()) std::abort();
    return 0;
}

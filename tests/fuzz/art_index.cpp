// Fuzz target: the art folder's index, art.json, over the shipped art's other files. The loader
// must report faults and give an empty library, or load; never crash, hang or misbehave.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "display/art_loader.h"
#include "fuzz_folder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string root = [] {
        std::string dir = fuzz::folder().file("art");
        fuzz::linkArt(dir, "art.json");
        return dir;
    }();
    fuzz::writeFile(root + "/art.json", data, size);
    display::Library lib;
    auto errors = display::loadArt(root, lib);
    // A refused folder hands out nothing; a loaded one has its font.
    if (!errors.empty() && !lib.all().empty()) std::abort();
    if (errors.empty() && lib.font.empty()) std::abort();
    return 0;
}

// Fuzz target: one symbol manifest, as the only manifest of an otherwise shipped art folder. The
// loader must report faults and give an empty library, or load; never crash, hang or misbehave.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "display/art_loader.h"
#include "fuzz_folder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string root = [] {
        std::string dir = fuzz::folder().file("art");
        fuzz::linkArt(dir, "art.json");
        const char* index = R"({"manifests": ["fuzzed.json"], "font": "fonts/DejaVuSans.ttf",
                              "sounds": {"button": "sounds/button.ogg"}, "settings": "settings.json"})";
        fuzz::writeFile(dir + "/art.json", reinterpret_cast<const uint8_t*>(index), std::strlen(index));
        return dir;
    }();
    fuzz::writeFile(root + "/fuzzed.json", data, size);
    display::Library lib;
    auto errors = display::loadArt(root, lib);
    // A refused folder hands out nothing.
    if (!errors.empty() && !lib.all().empty()) std::abort();
    return 0;
}

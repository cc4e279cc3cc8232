// The busiest scene the game will show, as a fixture of the scene benchmarks.
//
// It stands in for the busiest room until the rooms are drawn: a full-screen background picture,
// 40 hotspot-sized pictures, a panel of 12 inventory items, text fields and clips that play, so
// that every tick changes what is on screen. Once the levels exist, switch the scene benchmarks
// to the real busiest level (load the shipped art and create that level's clip) and drop this.
//
// The pictures are SVG files written into a temp art folder, with the shipped font copied beside
// them, because the canvas reads pictures and fonts from the library's art folder.
#pragma once

#include <string>

#include "display/library.h"
#include "platform/headless/temp_dir.h"

namespace bench {

class BusiestScene {
public:
    static constexpr const char* kRoom = "bench_room";           // the whole scene
    static constexpr const char* kBackground = "bench_room_bg";  // its full-screen picture alone

    // `shippedArt` is the game's art folder, where the font comes from.
    explicit BusiestScene(const std::string& shippedArt);

    const display::Library& library() const { return lib_; }

private:
    headless::TempDir dir_{"td-bench"};
    display::Library lib_;
};

}  // namespace bench

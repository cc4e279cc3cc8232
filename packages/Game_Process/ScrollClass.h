// Paging of the inventory panel.
#pragma once

#include "display/clip.h"

namespace game {

class Game;

class ScrollClass {
public:
    explicit ScrollClass(Game& game) : g(game) {}

    display::Clip PannalsClip, ContentClip, CalledClip;

    // At level start, before the hotspots' pass, and after every page move.
    void arr_Fun(display::Clip panel, display::Clip content, display::Clip called);

private:
    Game& g;
};

}  // namespace game

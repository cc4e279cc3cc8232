// The arrow buttons of the level clip: walking between levels and backing out of close-ups.
#pragma once

#include "display/clip.h"

namespace game {

class Game;

class Navigation {
public:
    explicit Navigation(Game& game) : g(game) {}

    display::Clip NAV_MC;

    void NAVIGATION_FUN(display::Clip level);

private:
    Game& g;
};

}  // namespace game

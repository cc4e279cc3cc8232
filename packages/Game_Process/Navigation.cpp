#include "Game_Process/Navigation.h"

namespace game {

void Navigation::NAVIGATION_FUN(display::Clip level) {
    NAV_MC = level;
    // The arrows are shown and wired once navigation is built.
}

}  // namespace game

#include "Game_Process/ScrollClass.h"

namespace game {

void ScrollClass::arr_Fun(display::Clip panel, display::Clip content, display::Clip called) {
    PannalsClip = panel;
    ContentClip = content;
    CalledClip = called;
    // The paging arrows are wired when the panel's paging is built.
}

}  // namespace game

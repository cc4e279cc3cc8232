#include "Game_Process/ZoomShots.h"

namespace game {

void ZoomShots::ZOOM_CALL_FUN(display::Clip zoomClip, int first, int last, PartRecord&) {
    ZOOM_CLIP = zoomClip;
    FIRST = first;
    LAST = last;
    // The hotspots are armed and retired here once the zoom views are built.
}

}  // namespace game

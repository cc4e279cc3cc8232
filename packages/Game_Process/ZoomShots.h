// Zoom hotspots m<N> of the current level: which open, which are retired, the zoom view in use.
#pragma once

#include "display/clip.h"

namespace game {

class Game;
class PartRecord;

class ZoomShots {
public:
    explicit ZoomShots(Game& game) : g(game) {}

    display::Clip ZOOM_CLIP;
    int FIRST = 0, LAST = 0;
    bool DOWNPRESSED = false;

    // The full pass over hotspots first..last of the hotspot clip.
    void ZOOM_CALL_FUN(display::Clip zoomClip, int first, int last, PartRecord& record);

private:
    Game& g;
};

}  // namespace game

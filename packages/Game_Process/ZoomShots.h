// Zoom hotspots m<N> of the current level: a tap on an armed one opens its zoom view (frame 2),
// DownBtn or the level closes it, and the full pass arms, disarms and retires them by the record.
#pragma once

#include "display/clip.h"

namespace game {

struct PlayContext;
class PartRecord;

class ZoomShots {
public:
    explicit ZoomShots(PlayContext& context) : g(context) {}

    display::Clip ZoomMC;    // the hotspot clip in use
    int GC_MAXNUM = 0;       // first hotspot of the range
    int GC_MINNUM = 0;       // last hotspot of the range
    PartRecord* GLOBE_CLASS = nullptr;
    display::Clip MClip;     // the hotspot whose zoom view is open
    // Counts every opening and closing of a zoom view: a wait made in a zoom view acts only
    // while that same opening is still the one shown.
    int viewChanges = 0;
    bool DOWNPRESSED = false;
    // A nested close-up open inside the zoom view: its content goes back to "a1" on DownBtn.
    bool DOWNPARENT_PRESSED = false;
    display::Clip DOWNPARENT_CLIP;

    // The full pass over hotspots first..last of the hotspot clip.
    void ZOOM_CALL_FUN(display::Clip zoomClip, int first, int last, PartRecord& record);
    // The same pass with what the last one kept.
    void refresh();
    void ZoomPressedFun(const display::Event& e);
    void Auto_Zoom(display::Clip hotspot);
    void RESETFUN();    // the close by DownBtn
    void FINRES_FUN();  // the close by the level after a solve
    void clearNested();

private:
    void open(display::Clip hotspot);
    // What both closes share: the hotspot back in its place on frame 1.
    void putBack();
    display::Clip hotspot(int n) const;
    PlayContext& g;
};

}  // namespace game

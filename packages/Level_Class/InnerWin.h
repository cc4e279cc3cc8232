// The inspection window of game part one: six items close up. In them the player uses an item
// on the shown one, taps a part of it, or only looks at it; that sets an event a level needs, or
// reveals an object to take.
#pragma once

#include "Level_Class/LevelWiring.h"

namespace game {

class InnerWin : public Wiring {
public:
    using Wiring::Wiring;

    // Events the window sets.
    enum : int { kItem4Opened = 2, kItem5Opened = 4, kItem13Opened = 16, kItem13Tapped = 17, kItem19Seen = 23,
                 kItem30Tapped = 54, kItem32Tapped = 60 };

    // At every part-one level start, after the level's own wiring.
    void InnerWindowFun(display::Clip levelClip, display::Clip zoomClip, PartRecord& record);

private:
    display::Clip window() const { return MAIN_CLIP.child("InWind"); }
    display::Clip inner(int k) const { return window().child("in_" + std::to_string(k)); }
    // The views where an item is used on the shown one, the tap taken on the view as a whole.
    void itemView(int k, int expected, int event, int revealedObject);
    void INN_WIN_FUN_3();
    // The views where a tap on clickMc plays the view on.
    void tapView(int k, int event);
};

}  // namespace game

// The inspection window of game part one: six items close up. In them the player uses an item
// on the shown one, taps a part of it, or only looks at it; that sets an event a level needs, or
// reveals an object to take.
#pragma once

#include "Room_Language/InspectionWindow.h"

namespace game {

class InnerWin : public InspectionWindow {
public:
    explicit InnerWin(RoomContext& game);

    // Events the window sets.
    enum : int { kItem4Opened = 2, kItem5Opened = 4, kItem13Opened = 16, kItem13Tapped = 17, kItem19Seen = 23,
                 kItem30Tapped = 54, kItem32Tapped = 60 };
};

}  // namespace game

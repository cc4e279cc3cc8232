// The inspection window of game part two: six items of the lighthouse close up. In them the
// player taps a part of the item, uses another item on it, or only looks at it; that sets an event
// a puzzle of levels 8 to 10 needs (the clues of their wheels, switches, drag order and ring of
// tiles), or reveals an object to take. The rooms of levels 8 to 11 hook it up at their start.
#pragma once

#include "Room_Language/InspectionWindow.h"

namespace game {

class Part_2_InnerWin : public InspectionWindow {
public:
    explicit Part_2_InnerWin(RoomContext& game);

    // Events the window sets.
    enum : int { kItem18Tapped = 16, kItem18Used = 17, kItem17Seen = 20, kItem10Used = 22, kItem22Tapped = 24,
                 kItem14Used = 27, kItem25Seen = 41 };
};

}  // namespace game

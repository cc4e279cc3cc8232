// What the inspection window of game part two (an InspectionWindow) shows: six items of the
// lighthouse close up, one view each. In them the player taps a part of the item, uses another
// item on it, or only looks at it; that sets an event a puzzle of levels 8 to 10 needs (the clues
// of their wheels, switches, drag order and ring of tiles), or reveals an object to take. The
// rooms of levels 8 to 11 hook it up at their start.
#pragma once

#include <array>

#include "Room_Language/RoomDefinition.h"

namespace game {

struct Part_2_InnerWin {
    // Events the window sets.
    enum : int { kItem18Tapped = 16, kItem18Used = 17, kItem17Seen = 20, kItem10Used = 22, kItem22Tapped = 24,
                 kItem14Used = 27, kItem25Seen = 41 };

    // The view at each position of the window ([0] unused), for its InspectionWindow.
    static std::array<Chain, 7> views();
};

}  // namespace game

// What the inspection window of game part one (an InspectionWindow) shows: six items close up,
// one view each. In them the player uses an item on the shown one, taps a part of it, or only
// looks at it; that sets an event a level needs, or reveals an object to take.
#pragma once

#include <array>

#include "Room_Language/RoomDefinition.h"

namespace game {

struct InnerWin {
    // Events the window sets.
    enum : int { kItem4Opened = 2, kItem5Opened = 4, kItem13Opened = 16, kItem13Tapped = 17, kItem19Seen = 23,
                 kItem30Tapped = 54, kItem32Tapped = 60 };

    // The view at each position of the window ([0] unused), for its InspectionWindow.
    static std::array<Chain, 7> views();
};

}  // namespace game

// Level 4, the kitchen: hotspots m29..m34, the back door door4, one loose object. The dumbwaiter
// m29 sends its car down in the long shot with object 30; the scale m30 shows the spice cabinet's
// code; the spice cabinet m31 and the bread bin m32 have three-wheel locks; the bell board m33
// takes four tap counts from the butler's bell card (item 30); the handle (29) opens the back door
// m34, the way on: Right shows, Left goes.
#pragma once

#include <array>

#include "Room_Language/LevelWiring.h"

namespace game {

class Level4 : public LevelWiring {
public:
    explicit Level4(RoomContext& game);

    // Events of level 4 (44 comes from level 3's magic lantern, 54 from the bell card's view).
    enum : int { kLanternShown = 44, kLeverFitted = 45, kCarSent = 46, kCarDown = 47, kBinOpened = 48,
                 kWeightOnScale = 49, kScaleRead = 50, kSpicesOpened = 51, kHammerFitted = 52, kBellsRung = 53,
                 kBellCardRead = 54, kHandleFitted = 55, kDoorOpened = 56 };

    // The spice cabinet's and the bread bin's wheels m1..m3 open at these frames, and the bell
    // board's counters m1..m4 at these tap counts ([0] unused).
    static constexpr std::array<int, 4> kSpiceCode{0, 2, 3, 5};
    static constexpr std::array<int, 4> kBinCode{0, 2, 4, 6};
    static constexpr std::array<int, 5> kBellCounts{0, 4, 5, 2, 1};

private:
    void doorOpened();
};

}  // namespace game

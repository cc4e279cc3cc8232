// Level 12, the lantern room at the top of the lighthouse, the last room of the game: hotspots
// m34..m38, the locker key lying loose, and two clips of the hotspot clip that act in the long
// shot: the spare-prism case m39, which takes two items in turn, and m40, the lamp lit at last.
// The key opens the tool locker (m36): a screwdriver and a spanner. The screwdriver takes the
// cover plate off the wall (m35), behind which the keeper's card shows how the lamp's five
// switches must stand (m34); set so, they open a drawer with the case's key. The key and the
// spanner open the case (m39) on two glass prisms, one for each gap of the great lens (m37, m38).
// With both fitted the lamp is lit (m40), and the game ends on the score page. The room hooks up
// no inspection window.
#pragma once

#include <array>

#include "Room_Language/LevelWiring.h"

namespace game {

class Level12 : public LevelWiring {
public:
    explicit Level12(RoomContext& game);

    // Events of level 12.
    enum : int { kLockerOpened = 59, kPlateOff = 60, kCardRead = 61, kSwitchesSet = 62, kCaseUnlocked = 63,
                 kCaseOpened = 64, kLeftPrism = 65, kRightPrism = 66, kLensWhole = 67, kLampDue = 68,
                 kLampLighting = 69 };
    // Objects of level 12.
    enum : int { kLockerKey = 30, kScrewdriver = 31, kSpanner = 32, kCaseKey = 33, kPrism = 34 };

    // The frame each switch c1..c5 must show ([0] unused): 1 down, 2 up.
    static constexpr std::array<int, 6> M34_FIN_ARRAY{0, 1, 2, 2, 1, 2};

private:
    // m37 and m38: the prism that makes the lens whole closes its zoom view; in the long shot
    // then, the first of them to show starts the lamp.
    void lensWhole();
    void lensLongShot(int prismEvent);
    // The card behind m35's plate opens as a nested close-up; looked at, the switches can be set.
    void cardBehindPlate(display::Clip content);
};

}  // namespace game

// Level 5, the bedroom: hotspots m35..m39, the balcony gate and the two anchors of the attic
// ladder in the long shot, one loose object. A chain: the child's drawing m35 gives the order of
// the carved bedposts m36, which open the drawer with the jewel box's code; the jewel box m37
// holds the locket (32), whose engraving opens the gate's lock m38; behind the gate the winch m39
// takes the lever (31): the ladder comes down, and the way on shows to the right.
#pragma once

#include <array>

#include "Room_Language/LevelWiring.h"

namespace game {

class Level5 : public LevelWiring {
public:
    explicit Level5(RoomContext& game);

    // Events of level 5 (60 comes from the locket's view in the inspection window).
    enum : int { kDrawingSeen = 57, kBedpostsPressed = 58, kJewelBoxOpened = 59, kLocketOpened = 60,
                 kGateUnlocked = 61, kGateGuard = 62, kGateSwung = 63, kLeverFitted = 64, kLeverPulled = 65,
                 kWinchGuard = 66, kLadderLet = 67, kAnchor1Down = 68, kAnchor2Down = 69, kGateOpenGuard = 70 };

    // The bedposts' order, and the jewel box's and the gate's wheels at their targets ([0] unused).
    static constexpr std::array<int, 5> ansArr{0, 3, 2, 1, 4};
    static constexpr std::array<int, 5> kJewelBoxCode{0, 5, 6, 7, 4};
    static constexpr std::array<int, 4> kGateCode{0, 5, 3, 4};

private:
    void gateUnlocked();
    LongShotClip anchor(const char* name, int event);
};

}  // namespace game

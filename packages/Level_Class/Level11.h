// Level 11, the sea-door landing: hotspots m25..m31, and in the long shot the five stepping
// stones (m31_2_1, in the balance's mirror), the cistern hatch (m32) and the ladder of the stair
// hatch (m33). The boat hook from level 10 brings up the net bag in the sea shaft (m26): the flat
// key level 10's cabinet needs; the two tide boards (m28, m29) are the tide clock's clues. The two
// brass weights of level 10 balance the tide balance (m31), which raises the stepping stones;
// stepped in turn, the next one glowing, they drain the cistern, whose hatch opens on its niche
// (m25) by itself: a pump crank, which works the bilge pump in its nested close-up (m27): the
// hatch wheel, which opens the stair hatch (m30) and the way right, to level 12.
#pragma once

#include "Room_Language/LevelWiring.h"

namespace game {

class Level11 : public LevelWiring {
public:
    explicit Level11(RoomContext& game);

    // Events of level 11.
    enum : int { kLeftBoardSeen = 33, kRightBoardSeen = 34, kBagHooked = 36, kBagPulled = 37, kWeightsOn = 43,
                 kStonesWake = 44, kStone1 = 45, kStone2 = 46, kStone3 = 47, kStone4 = 48, kStone5 = 49,
                 kCisternDue = 50, kCisternDraining = 51, kNicheOpened = 52, kNicheShown = 53, kPumpWorked = 54,
                 kWheelFitted = 55, kHatchOpened = 56, kWayOut = 57, kLadderDown = 58 };
    static constexpr int kWeight = 26;  // the counted object the balance takes, two copies
    static constexpr int kStones = 5;
    static constexpr int kCloseAfterWeightsMs = 300;
    static constexpr int kCloseAfterHatchMs = 100;
};

}  // namespace game

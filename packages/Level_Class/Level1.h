// Level 1, the hall of the old house, where a new game begins: hotspots m1..m9, the long-shot
// target m10 and the portrait m11, four loose objects, a dial lock, three copies of object 10, a
// mirror that opens m7 in the long shot. Solving m9 opens the way right, to level 2.
#pragma once

#include <array>

#include "Room_Language/LevelWiring.h"

namespace game {

class Level1 : public LevelWiring {
public:
    explicit Level1(RoomContext& game);

    // Events of level 1.
    enum : int { kDrawerOpened = 1, kDialClue = 2, kDialOpened = 3, kLongTargetDone = 5, kM8Done = 6, kM7First = 7,
                 kM7Second = 8, kMirrorOpened = 9, kMirrorGuard = 10, kWheelFitted = 11, kWheelTurned = 12,
                 kWayOut = 13, kCopiesUsed = 14, kWheelGuard = 77 };

    // The m5 dial lock opens with dials f1..f4 at these frames ([0] unused).
    static constexpr std::array<int, 5> kDialTarget{0, 6, 3, 9, 5};

protected:
    void moreWiring() override;

private:
    void wheelTurned();
    void mirrorOpened();
};

}  // namespace game

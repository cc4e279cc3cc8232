// Level 8, the oil store on the lighthouse's second floor: hotspots m10..m16 and two objects lying
// loose (the pliers, 8, and the rag, 19). Its own puzzles are in nested close-ups: four number
// wheels in m14 and twelve two-way switches in m16, each opened only after its clue was seen in
// the inspection window (the wheel tag, item 17; the keeper's logbook, item 22). The room and
// level 9 feed each other: m11 takes the brass tag's fitting (16) from level 9, and level 9 takes
// the bolt (12) and two copies of the oil flask (21) found here. The way right, to level 9, is
// open from the start. After its wiring the room hooks up the part-two inspection window.
#pragma once

#include <array>

#include "Room_Language/LevelWiring.h"

namespace game {

class Level8 : public LevelWiring {
public:
    explicit Level8(RoomContext& game);

    // Events of level 8 (20 and 24 come from the inspection window).
    enum : int { kCrateOpened = 14, kLampCleaned = 15, kHookFitted = 19, kWheelClue = 20, kWheelsSolved = 21,
                 kBinOpened = 23, kSwitchClue = 24, kSwitchesSolved = 25 };
    static constexpr int kFlask = 21;  // the counted object: copies 1 and 2 here, 3 in level 9

    // The frame each wheel c1..c4 of m14 and each switch c1..c12 of m16 must show ([0] unused).
    static constexpr std::array<int, 5> M14_FIN_ARRAY{0, 1, 2, 3, 2};
    static constexpr std::array<int, 13> M16_FIN_ARRAY{0, 2, 1, 1, 2, 2, 1, 1, 2, 2, 1, 2, 1};
};

}  // namespace game

// Level 7, the watch room at the foot of the lighthouse, where part two begins: hotspots m1..m9,
// the small brass key lying loose, a signal dial whose positions are selected in order (m4), and
// the fog bells struck with the bell hammer an exact number of times (m5), whose counterweight
// then runs down in the long shot and opens the locker m8. Solving m9 opens the way right, to
// level 8. The room hooks up no inspection window.
#pragma once

#include <array>
#include <memory>

#include "Room_Language/LevelWiring.h"

namespace game {

class Level7 : public LevelWiring {
public:
    explicit Level7(RoomContext& game);

    // Events of level 7.
    enum : int { kCabinetWound = 1, kCabinetOpened = 2, kDialSolved = 3, kPlaqueCleaned = 4, kStrikesRight = 5,
                 kStrikesDone = 6, kWeightDue = 7, kWeightRunning = 8, kLockerOpened = 9, kChestOpened = 10,
                 kCaseOpened = 11, kDoorUnlocked = 12, kWayOut = 13 };
    static constexpr int kHammer = 4;  // the object that strikes the bells
    static constexpr int kDialPositions = 8;

    // The rotation of the glow ring at dial positions 1..8 ([0] unused).
    static constexpr std::array<double, kDialPositions + 1> M4_GLOW_ROT_ARR{0, 0, 52, 96, 140, -176, -130, -90, -41};
    // The dial positions to select, in this order ([0] unused).
    static constexpr std::array<int, 5> M4_ORDER_FRAME_ARR{0, 1, 3, 6, 4};
    // Strikes each bell s_1..s_3 must take ([0] unused).
    static constexpr std::array<int, 4> kStrikes{0, 3, 4, 1};

    // The next step of the dial order; 5 once solved. Back to 1 whenever m4's zoom view opens.
    const std::shared_ptr<int> M4_ORDER_COUNT = std::make_shared<int>(1);
};

}  // namespace game

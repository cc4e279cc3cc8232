// Level 2, the study: hotspots m12..m20, two loose objects, two tile puzzles in nested close-ups,
// a close-up that leads by itself into the next, the three-wheel lock of the door to the library
// and a clue that level 3 needs. Opening the door shows the way right and closes the way back.
#pragma once

#include <array>

#include "Room_Language/LevelWiring.h"

namespace game {

class Level2 : public LevelWiring {
public:
    explicit Level2(RoomContext& game);

    // Events of level 2.
    enum : int { kShelfReached = 15, kSealOpened = 18, kDrawerOiled = 19, kMirrorPolished = 20, kTilesSolved = 21,
                 kPanelSolved = 22, kPanelClue = 23, kLampLit = 24, kMusicBoxShown = 25, kMusicBoxWound = 26,
                 kDoorOpened = 27, kDoorGuard = 28, kStarChartSeen = 29 };

    // The frame each tile m1..m16 of m15_1 must show, and of m16_1 ([0] unused).
    static constexpr std::array<int, 17> ansArr{0, 3, 1, 2, 4, 1, 3, 4, 2, 2, 4, 3, 1, 4, 2, 1, 3};
    static constexpr std::array<int, 17> ansArr1{0, 1, 2, 2, 2, 2, 1, 1, 2, 1, 1, 1, 2, 1, 2, 2, 1};
    // The door's wheels m1..m3 of m19_1 open at these frames ([0] unused), and their frames.
    static constexpr std::array<int, 4> kDoorCode{0, 3, 4, 6};
    static constexpr std::array<int, 4> kDoorWheelFrames{0, 4, 4, 7};

private:
    void doorOpened();
};

}  // namespace game

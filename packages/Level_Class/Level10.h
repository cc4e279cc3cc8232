// Level 10, the lamp store, half way up the lighthouse: hotspots m21..m24 and a brass oil key
// lying loose. A wick-trimmer's lever that is pulled again at every visit (m21) frees the oil
// cabinet's first lock (m24), whose second lock takes the key found next door in level 11; the
// tide clock's four drums are turned in pairs by two buttons (m22) to what level 11's two tide
// boards show; and the eight moon tiles of the lens ring (m23) are swapped with their neighbours
// into the order of the painted plate found in the cabinet. Level 11 uses what m22 and m23 give.
#pragma once

#include <array>
#include <memory>

#include "Room_Language/LevelWiring.h"

namespace game {

class Level10 : public LevelWiring {
public:
    explicit Level10(RoomContext& game);
    void LEVEL_START_FUN(display::Clip levelClip, display::Clip zoomClip, PartRecord& record) override;

    // Events of level 10, and those of level 11 and the inspection window it reads.
    enum : int { kLeftBoardSeen = 33, kRightBoardSeen = 34, kDrumsSet = 35, kFirstLockOpen = 38,
                 kCabinetOpened = 39, kLeverPulled = 40, kPlateSeen = 41, kTilesSolved = 42 };
    // Which drums b<j> each button c<n> of m22_1 turns ([0] unused).
    static constexpr std::array<std::array<int, 2>, 3> M22_CHANGE_ARR{{{0, 0}, {1, 2}, {3, 4}}};
    // The frame (the digit) each drum b1..b4 must show ([0] unused).
    static constexpr std::array<int, 5> M22_FIN_ARRAY{0, 7, 7, 9, 9};
    static constexpr int kDrumPositions = 9;
    // The moon each tile m1..m8 of m23_1 shows when the ring opens, and the one it must show
    // ([0] unused).
    static constexpr std::array<int, 9> M23_FRMARRAY{0, 2, 7, 4, 8, 6, 5, 1, 3};
    static constexpr std::array<int, 9> M23_FINARRAY{0, 1, 2, 3, 4, 5, 6, 7, 8};
    // The tiles each tile may swap with: its two neighbours on the ring ([0] unused).
    static constexpr std::array<std::array<int, 2>, 9> M23_POSARRAY{
        {{0, 0}, {2, 8}, {1, 3}, {2, 4}, {3, 5}, {4, 6}, {5, 7}, {6, 8}, {7, 1}}};

    // The tile selected first and the second one of a swap under way; dropped whenever the tiles
    // are wired and at every level start.
    const std::shared_ptr<SwapSelection> M23_SELECTION = std::make_shared<SwapSelection>();
};

}  // namespace game

// Level 3, the library: hotspots m21..m28 (m27, the marble bust, never opens), two carved panels
// d1 and d2 in the wainscot opened in the long shot, one loose object, a five-wheel box and a
// six-wheel cabinet, two painted tiles as clues behind the panels, a candlestick for two candles,
// a magic lantern whose picture level 4 needs, and a lectern opened in three steps. The arrows
// keep their defaults here.
#pragma once

#include <array>

#include "Room_Language/LevelWiring.h"

namespace game {

class Level3 : public LevelWiring {
public:
    explicit Level3(RoomContext& game);

    // Events of level 3 (29 comes from level 2's star chart).
    enum : int { kStarChartSeen = 29, kBoxOpened = 30, kPanel1Opened = 31, kPanel2Opened = 32, kTile1Seen = 33,
                 kTile2Seen = 34, kLecternUnlocked = 35, kLidRaised = 36, kFalseBottomOpened = 37,
                 kSlideFitted = 38, kCabinetOpened = 39, kFirstCandle = 40, kSecondCandle = 41, kCandleGuard = 42,
                 kLanternShown = 44 };

    // The five-wheel box m21 and the six-wheel cabinet m24 open at these frames ([0] unused).
    static constexpr std::array<int, 6> kBoxCode{0, 2, 5, 4, 7, 3};
    static constexpr std::array<int, 7> kCabinetCode{0, 6, 5, 4, 3, 1, 2};

private:
    // A carved panel opened with one copy of object 22: behind it the hotspot with its clue.
    LongShotClip panel(const char* name, int event, int hotspot, const char* hint);
};

}  // namespace game

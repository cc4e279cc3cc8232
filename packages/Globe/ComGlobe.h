// The session record: what belongs to the whole game rather than to one game part (score, clock,
// the game part being played), and its store TARROW_GLOBE.
#pragma once

#include "display/services.h"

namespace game {

inline constexpr const char* kSessionStoreName = "tarrowglobe77";

class ComGlobe {
public:
    explicit ComGlobe(display::Store& store) : store_(&store) {}

    int score = 0;
    double timeCnt = 0;       // the clock in seconds; only whole numbers occur
    int Parts_Completed = 1;  // 1: levels 1..6 (Globe1), 2: levels 7..12 (Globe2)

    // The game part being played, as an index of the per-part tables (1 or 2).
    int part() const { return Parts_Completed == 2 ? 2 : 1; }

    // Writes the three fields under their names, then flushes once.
    void SAVEFUN_COMGLOBE();
    // Sets Parts_Completed from the store; nothing else.
    void PARTSLOADFUN_COMGLOBE();
    // Sets all three fields from the store. A stored value the game cannot use is not loaded and
    // the field keeps what it holds (see StoredValues.cpp).
    void LOADFUN_COMGLOBE();

    display::Store& TARROW_GLOBE() const { return *store_; }

private:
    display::Store* store_;
};

}  // namespace game

// The session record: what belongs to the whole game rather than to one game part (score, clock,
// the game part being played), and its store TARROW_GLOBE.
#pragma once

#include "display/services.h"

namespace game {

inline constexpr const char* kSessionStoreName = "tarrowglobe77";
// The score stops here: seven points a second reach it after four and a half years of play, and
// an int a little above it would overflow.
inline constexpr int kMaxScore = 1'000'000'000;

class ComGlobe {
public:
    explicit ComGlobe(display::Store& store) : store_(&store) {}

    int score = 0;
    double timeCnt = 0;       // the clock in seconds; only whole numbers occur
    int Parts_Completed = 1;  // 1: levels 1..6 (Globe1), 2: levels 7..12 (Globe2)

    // The game part being played, as an index of the per-part tables (1 or 2).
    int part() const { return Parts_Completed == 2 ? 2 : 1; }

    // Adds to the score, which stays within 0..kMaxScore.
    void addScore(int points);

    // Writes the three fields under their names, then flushes once.
    void SAVEFUN_COMGLOBE();
    // Writes the three fields without flushing (Records::save flushes).
    void stageFields();
    // Sets Parts_Completed from the store; nothing else. When the stored value is missing or not 1
    // or 2 and a part-two store was named (inferPartFrom), the part is taken from it: a part-two
    // record saved means part two (it is written only once part two is played), else part one; the
    // store is told which (Store::refuse).
    void PARTSLOADFUN_COMGLOBE();
    void inferPartFrom(const display::Store& partTwo) { partTwo_ = &partTwo; }
    // Sets all three fields from the store. A stored value the game cannot use is not loaded, the
    // field keeps what it holds (see StoredValues.cpp), and the store is told (Store::refuse).
    void LOADFUN_COMGLOBE();

    display::Store& TARROW_GLOBE() const { return *store_; }

private:
    display::Store* store_;
    const display::Store* partTwo_ = nullptr;
};

}  // namespace game

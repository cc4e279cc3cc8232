// Everything the game remembers: the session record and the two part state records, each with
// its store. The game owns one Records; a new game or a test makes a fresh one.
#pragma once

#include "Globe/ComGlobe.h"
#include "Globe/PartRecord.h"

namespace game {

struct Records {
    // Opens the three stores: "tarrowglobe77", "aqhvmkozmysb6yksav", "xpahdkgrbfjym566".
    explicit Records(display::StoreProvider& stores);

    ComGlobe com;
    PartRecord globe1;  // Globe1, game part one
    PartRecord globe2;  // Globe2, game part two

    // Saves the session record and the record in use in one transaction: after a crash the two
    // never disagree.
    void save();

    // The record of the game part being played (com.Parts_Completed).
    PartRecord& inUse() { return com.part() == 2 ? globe2 : globe1; }
    const PartRecord& inUse() const { return com.part() == 2 ? globe2 : globe1; }

    display::Store& TARROW_GLOBE() const { return com.TARROW_GLOBE(); }
    display::Store& TARROW_QUILLET1() const { return globe1.store(); }
    display::Store& TARROW_QUILLET2() const { return globe2.store(); }

    // The completion check of a hotspot, on the record that owns the overall level: Globe1 for
    // levels 1..6, Globe2 for 7..12, nothing for any other number. The record passed in does
    // not take part in the choice (callers pass the record in use).
    void ZoomCheckMcFun(int hotspot, PartRecord& record, int overallLevel);

private:
    display::StoreProvider* stores_;
};

}  // namespace game

// Everything the game remembers: the session record and the two part state records, each with
// its store, and the save's format row (SaveFormat.h). The game owns one Records; a new game or a
// test makes a fresh one.
#pragma once

#include <vector>

#include "Globe/ComGlobe.h"
#include "Globe/PartRecord.h"
#include "Globe/SaveFormat.h"

namespace game {

struct Records {
    // Opens the three stores: "tarrowglobe77", "aqhvmkozmysb6yksav", "xpahdkgrbfjym566", and the
    // format row. A save of an older format is brought forward in the stores (staged: the next save
    // writes it); one of a newer format is kept aside untouched and the stores start empty.
    explicit Records(display::StoreProvider& stores, const SaveFormat& format = currentSaveFormat());

    ComGlobe com;
    PartRecord globe1;  // Globe1, game part one
    PartRecord globe2;  // Globe2, game part two

    // Saves the session record, the record in use and the format row in one transaction: after a
    // crash they never disagree.
    void save();
    // The score page's reset of the stores: the three stores emptied in one transaction, so that a
    // kill leaves either the finished game or the fresh start, never a mix.
    void clearStores();
    // What the play page loads: false when nothing is saved (a new game). Otherwise the game part
    // (taken from the records saved when the session's is unusable), the record of that part (a
    // missing or unusable one starts afresh, the rest is kept) and the session record.
    bool loadSaved();

    // The record of the game part being played (com.Parts_Completed).
    PartRecord& inUse() { return com.part() == 2 ? globe2 : globe1; }
    const PartRecord& inUse() const { return com.part() == 2 ? globe2 : globe1; }

    display::Store& TARROW_GLOBE() const { return com.TARROW_GLOBE(); }
    display::Store& TARROW_QUILLET1() const { return globe1.store(); }
    display::Store& TARROW_QUILLET2() const { return globe2.store(); }

    // The format the save was made with (before it was brought forward).
    int savedFormat() const { return savedFormat_; }

    // The completion check of a hotspot, on the record that owns the overall level: Globe1 for
    // levels 1..6, Globe2 for 7..12, nothing for any other number. The record passed in does
    // not take part in the choice (callers pass the record in use).
    void ZoomCheckMcFun(int hotspot, PartRecord& record, int overallLevel);

private:
    void readFormat();
    void migrate(int from);

    display::StoreProvider* stores_;
    display::Store* formatStore_;
    const SaveFormat* format_;
    int savedFormat_ = 1;
    std::vector<display::Store*> migrated_;  // brought forward, written by the next save
};

}  // namespace game

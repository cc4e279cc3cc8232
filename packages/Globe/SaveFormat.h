// The format of the save, and how a save made by an older version of the game is brought forward.
//
// Every save writes one row of its own beside the three stores: the field "format" of the store
// "twelvedoors", the version of the tables the save was made with. A save without that row was made
// before it existed, with the tables of version 1. A later version of the game that grows a part's
// tables (a hotspot, an event, an object, a counted object more) raises the version and adds a
// Migration saying what it added; new entries are numbered after the last ones, so an older save is
// brought forward by padding its arrays with the new entries' defaults. A save of a version newer
// than the game is kept aside untouched (StoreProvider::keepAsideUntouched) and never written over.
#pragma once

#include <string>
#include <vector>

#include "Globe/PartTables.h"

namespace game {

inline constexpr const char* kFormatStoreName = "twelvedoors";
inline constexpr const char* kFormatField = "format";

// What one version added to one part's tables, at the end of each numbering.
struct PartGrowth {
    int part = 1;                       // 1 or 2
    int hotspots = 0;                   // CompleteArr (each new hotspot's starting value) and ZoomCheckArr rows (0s)
    int events = 0;                     // HitProcessArr, 0
    int objects = 0;                    // ObjectTakeArr, 0
    int items = 0;                      // `total`, the item clips the panel handles, grows by this
    std::vector<std::string> counters;  // new counter fields (OBJECT<K>COUNT...), 0
};

// Brings a save of version `from` to version from + 1.
struct Migration {
    int from = 1;
    std::vector<PartGrowth> parts;
};

struct SaveFormat {
    int version = 1;                  // the format this game writes and reads
    const PartTable* one = nullptr;   // the tables of this version
    const PartTable* two = nullptr;
    std::vector<Migration> migrations;  // every version below `version` has one
};

// Today's: version 1 over globe1Table() and globe2Table(), nothing to migrate yet.
const SaveFormat& currentSaveFormat();

}  // namespace game

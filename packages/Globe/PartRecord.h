// A part state record: all progress within one game part, and its store. Globe1 (part one) and
// Globe2 (part two) are two PartRecords made from their PartTables; level code reads and writes
// the fields directly. Flag arrays are 1-based (index 0 unused) and hold 0 or 1.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "Globe/PartTables.h"
#include "display/services.h"

namespace game {

class PartRecord {
public:
    // Starts at the table's defaults. The store is the record's own (TARROW_QUILLET1 / 2).
    PartRecord(const PartTable& table, display::Store& store);

    std::vector<int> CompleteArr;    // [hotspot]: 1 = complete, the hotspot no longer opens
    std::vector<int> ObjectTakeArr;  // [object]: 1 = taken into the inventory
    std::vector<int> HitProcessArr;  // [event]: 1 = done
    std::vector<int> array;          // the inventory in panel order, newest first
    int total = 0;                   // item clips md1..md<total> handled by the panel
    int TopCount = 0;                // hotspot open in its zoom view, 0 when none
    int IdNum = 0;                   // stacking position the open hotspot returns to
    int CRCT_COUNT = 0;              // counting puzzle; stored by part two only
    ArrowTable Btn_VisibleArray{};   // [part][level][arrow]: 1 = the arrow shows
    std::vector<int> GLOBE_ARR;      // [level 1..6]: 0 = current level, -1 = any other
    ZoomSnapshot ZoomCheckArr;       // last computed values of the completion conditions

    // Counters of the counted objects, by their stored names: OBJECT<K>COUNT (copies held),
    // OBJECT<K>HITCOUNT (copies used), OBJECT<K>COUNT_<d> (1 once copy d is picked up).
    // A name the record does not have is a programming error: std::out_of_range.
    int& counter(const std::string& name);
    int counter(const std::string& name) const;
    int& heldCount(int object) { return counter(heldCountName(object)); }
    int& hitCount(int object) { return counter(hitCountName(object)); }
    int& copyTaken(int object, int copy) { return counter(copyName(object, copy)); }
    int copyTaken(int object, int copy) const { return counter(copyName(object, copy)); }
    bool isCounted(int object) const;
    const std::vector<CountedObject>& countedObjects() const { return table_->counted; }

    static std::string heldCountName(int object);
    static std::string hitCountName(int object);
    static std::string copyName(int object, int copy);

    // Writes every stored field into the store, then flushes once: one transaction.
    void SAVEFUN();
    // Writes every stored field into the store without flushing (Records::save flushes).
    void stageFields();
    // Replaces each stored field by the store's value. A value that fails its check is refused to
    // the store (which reports it and keeps a copy of the file) and handled as in PartRecord.cpp:
    // the inventory order is rebuilt from the flags, a lesser field keeps what it holds, and when
    // a flag array, a counter or the arrow table is lost nothing is loaded at all. Returns false
    // then: the record keeps what it held (at start, its defaults: the part starts afresh).
    bool LOADFUN();
    // The items the flags say the player holds (taken and not used up, see ItemGone in PartTables.h), highest
    // number first: what the inventory panel must show, in the order a rebuilt panel has.
    std::vector<int> heldItems() const;
    // Every field back to its defaults; the snapshot rebuilt from them. The store is untouched.
    void RESET_FUN();
    // The completion check of a hotspot: rebuilds ZoomCheckArr from the flags, then marks the
    // hotspot complete when all its conditions hold. Never sets an entry to 0. A number that is
    // not a hotspot of this part does nothing.
    void ZoomCheckFun(int hotspot);

    // The stored fields, named, in the order they are written.
    std::vector<std::pair<std::string, display::Value>> storedFields() const;
    std::vector<std::string> storedFieldNames() const;

    const PartTable& table() const { return *table_; }
    int part() const { return table_->part; }
    display::Store& store() const { return *store_; }

private:
    bool isUsed(int object) const;
    void rebuildZoomCheck();
    int conditionValue(const Condition& c) const;
    std::vector<int> conditionCounts() const;  // [hotspot] -> number of conditions

    const PartTable* table_;
    display::Store* store_;
    std::map<std::string, int> counters_;
};

}  // namespace game

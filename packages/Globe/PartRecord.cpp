/*
 * Keeps the progress of one game part in memory and carries it to and from a display::Store.
 * RESET_FUN gives the arrays their sizes and creates the counters, so the constructor runs it
 * before anything can index them. Saving goes through the name and value list of storedFields;
 * LOADFUN reads the same names back into a copy and takes that copy over only when no needed field
 * was refused. Completion runs from the flags and counters through conditionValue into
 * ZoomCheckArr, and from there into CompleteArr.
 */
#include "Globe/PartRecord.h"

#include <climits>
#include <set>
#include <stdexcept>

#include "Globe/StoredValues.h"

namespace game {

// Only the addresses of the table and the store are kept, so both must outlive the record.
PartRecord::PartRecord(const PartTable& table, display::Store& store) : table_(&table), store_(&store) {
    RESET_FUN();
}

std::string PartRecord::heldCountName(int object) { return "OBJECT" + std::to_string(object) + "COUNT"; }
std::string PartRecord::hitCountName(int object) { return "OBJECT" + std::to_string(object) + "HITCOUNT"; }
std::string PartRecord::copyName(int object, int copy) {
    return heldCountName(object) + "_" + std::to_string(copy);
}

namespace {
[[noreturn]] void noSuchCounter(const PartTable& t, const std::string& name) {
    throw std::out_of_range("record of game part " + std::to_string(t.part) + " has no counter " + name);
}
}  // namespace

// Uses find because operator[] would quietly add a counter for a misspelt name, and storedFields,
// which goes by the table, would not save it. Do not hold the reference across RESET_FUN or a
// successful LOADFUN, since both replace the map's entries.
int& PartRecord::counter(const std::string& name) {
    auto it = counters_.find(name);
    if (it == counters_.end()) noSuchCounter(*table_, name);
    return it->second;
}

int PartRecord::counter(const std::string& name) const {
    auto it = counters_.find(name);
    if (it == counters_.end()) noSuchCounter(*table_, name);
    return it->second;
}

bool PartRecord::isCounted(int object) const {
    for (const CountedObject& c : table_->counted)
        if (c.object == object) return true;
    return false;
}

void PartRecord::RESET_FUN() {
    const PartTable& t = *table_;
    CompleteArr.assign(std::size_t(t.hotspots()) + 1, 0);
    // Indexed by the rule's own number, so hotspot numbers must stay within 1..rules.size().
    for (const HotspotRule& rule : t.rules) CompleteArr[std::size_t(rule.hotspot)] = rule.startsComplete ? 1 : 0;
    ObjectTakeArr.assign(std::size_t(t.objects) + 1, 0);
    HitProcessArr.assign(std::size_t(t.events) + 1, 0);
    array.clear();
    total = t.total;
    TopCount = 0;
    IdNum = 0;
    CRCT_COUNT = 0;
    counters_.clear();
    for (const CountedObject& c : t.counted) {
        counters_[heldCountName(c.object)] = 0;
        counters_[hitCountName(c.object)] = 0;
        // Object 10 of part one with its 3 copies ends up with five counters: OBJECT10COUNT,
        // OBJECT10HITCOUNT and OBJECT10COUNT_1 to OBJECT10COUNT_3.
        for (int d = 1; d <= c.copies; ++d) counters_[copyName(c.object, d)] = 0;
    }
    Btn_VisibleArray = t.arrowDefaults;
    GLOBE_ARR.assign(kLevelsPerPart + 1, -1);
    GLOBE_ARR[0] = 0;  // unused
    GLOBE_ARR[1] = 0;  // level 1 is current
    // Comes last because it reads the flags and counters set above. Hotspots that start complete
    // still get zeros for their conditions: nothing is taken or done yet.
    rebuildZoomCheck();
}

// A field added here needs a matching load in LOADFUN under the same name. ZoomCheckArr goes out
// as last computed; it is not rebuilt first.
std::vector<std::pair<std::string, display::Value>> PartRecord::storedFields() const {
    using namespace stored;
    std::vector<std::pair<std::string, display::Value>> f;
    f.emplace_back("CompleteArr", oneBased(CompleteArr));
    f.emplace_back("ObjectTakeArr", oneBased(ObjectTakeArr));
    f.emplace_back("HitProcessArr", oneBased(HitProcessArr));
    f.emplace_back("array", plainList(array));
    f.emplace_back("total", total);
    if (table_->hasCrctCount) f.emplace_back("CRCT_COUNT", CRCT_COUNT);
    f.emplace_back("TopCount", TopCount);
    f.emplace_back("IdNum", IdNum);
    for (const CountedObject& c : table_->counted) {
        f.emplace_back(heldCountName(c.object), counter(heldCountName(c.object)));
        f.emplace_back(hitCountName(c.object), counter(hitCountName(c.object)));
        for (int d = 1; d <= c.copies; ++d) f.emplace_back(copyName(c.object, d), counter(copyName(c.object, d)));
    }
    f.emplace_back("Btn_VisibleArray", arrows(Btn_VisibleArray));
    f.emplace_back("GLOBE_ARR", oneBased(GLOBE_ARR));
    f.emplace_back("ZoomCheckArr", snapshot(ZoomCheckArr));
    return f;
}

std::vector<std::string> PartRecord::storedFieldNames() const {
    std::vector<std::string> names;
    for (auto& [name, value] : storedFields()) names.push_back(name);
    return names;
}

void PartRecord::stageFields() {
    for (auto& [name, value] : storedFields()) store_->set(name, value);
}

void PartRecord::SAVEFUN() {
    stageFields();
    store_->flush();
}

// Use is read from the flag that marks it, so there is no separate state to keep in step. In part
// one item 5 counts as used once ObjectTakeArr[6] is 1. An object without a row is never used.
bool PartRecord::isUsed(int object) const {
    for (const ItemGone& use : table_->uses)
        if (use.object == object) return conditionValue(use.usedWhen) == 1;
    return false;
}

std::vector<int> PartRecord::heldItems() const {
    std::vector<int> held;
    for (int k = table_->objects; k >= 1; --k) {
        bool holds = isCounted(k) ? counter(heldCountName(k)) > 0 : ObjectTakeArr[std::size_t(k)] == 1 && !isUsed(k);
        if (holds) held.push_back(k);
    }
    return held;
}

// Each field is checked on its own, whole; the reasons are in StoredValues.cpp. Ranges: flags
// 0..1; a counted object's held and used counts within its number of copies (a count shows as
// that many markers s1..s<n>); TopCount 0..hotspots; total within the object numbers and not
// below any item held, so that the panel handles every item and every entry indexes ObjectTakeArr.
//
// What a refused field costs the player decides what happens to it. The flag arrays, the counters
// and the arrow table say what was done, taken and opened; without one of them the rest would
// describe a game that cannot be finished (objects neither in the room nor in the panel, a way on
// that never shows), so nothing is loaded. The inventory order follows from the flags and is
// rebuilt from them when it is not exactly the items held. Any other field keeps what it holds:
// the game plays on from there.
bool PartRecord::LOADFUN() {
    using namespace stored;
    const PartTable& t = *table_;
    auto get = [this](const std::string& field) { return store_->get(field); };
    struct Refusal {
        std::string field, why;
        bool needed;
    };
    std::vector<Refusal> refused;
    // Loading works on a copy: a refused field keeps the value copied from this record, and an
    // abandoned load leaves the record itself untouched.
    PartRecord next(*this);
    auto load = [&](const std::string& field, auto checked, auto& into, const std::string& shouldBe, bool needed) {
        if (checked) {
            into = std::move(*checked);
            return;
        }
        refused.push_back({field, get(field) ? "is not " + shouldBe : "is missing", needed});
    };
    auto flags = [](int n) { return "a list of " + std::to_string(n) + " flags (0 or 1) after an empty entry 0"; };
    auto upTo = [](int lo, int hi) { return "a whole number in " + std::to_string(lo) + ".." + std::to_string(hi); };

    load("CompleteArr", oneBasedArray(get("CompleteArr"), t.hotspots(), 0, 1), next.CompleteArr, flags(t.hotspots()), true);
    load("ObjectTakeArr", oneBasedArray(get("ObjectTakeArr"), t.objects, 0, 1), next.ObjectTakeArr, flags(t.objects), true);
    load("HitProcessArr", oneBasedArray(get("HitProcessArr"), t.events, 0, 1), next.HitProcessArr, flags(t.events), true);
    for (const CountedObject& c : t.counted) {
        for (const std::string& name : {heldCountName(c.object), hitCountName(c.object)})
            load(name, wholeNumber(get(name), 0, c.copies), next.counters_[name], upTo(0, c.copies), true);
        for (int d = 1; d <= c.copies; ++d) {
            const std::string name = copyName(c.object, d);
            load(name, wholeNumber(get(name), 0, 1), next.counters_[name], "0 or 1", true);
        }
    }
    load("Btn_VisibleArray", arrowTable(get("Btn_VisibleArray")), next.Btn_VisibleArray,
         "a table of arrow flags for 2 game parts of 6 levels", true);

    // Needs the flags and counters already loaded into next, since the lower limit of total and
    // the check of array build on it. The list runs from the highest number down, so front() is
    // the largest: holding 12, 9 and 3 allows a total of 12..34.
    const std::vector<int> held = next.heldItems();
    const int largestHeld = held.empty() ? 0 : held.front();
    load("total", wholeNumber(get("total"), largestHeld, t.objects), next.total, upTo(largestHeld, t.objects), false);
    // Total has to be settled before this, as it bounds the object numbers; if it was refused,
    // next.total is the value the record already had.
    auto order = inventory(get("array"), next.total);
    // Compares contents and ignores order: a stored 3, 9 matches the held items 9, 3 and keeps its
    // own order, while a 3 alone is refused.
    if (order && std::multiset<int>(order->begin(), order->end()) != std::multiset<int>(held.begin(), held.end()))
        order.reset();
    load("array", order, next.array, "the items held (each object taken and not used up, once); the panel is rebuilt from them",
         false);
    // load received a copy of order, so order still tells here whether the list was accepted. The
    // rebuilt list replaces the old inventory that a refusal leaves in next.
    if (!order) next.array = held;
    if (t.hasCrctCount) load("CRCT_COUNT", wholeNumber(get("CRCT_COUNT"), 0, INT_MAX), next.CRCT_COUNT, "a whole number >= 0", false);
    load("TopCount", wholeNumber(get("TopCount"), 0, t.hotspots()), next.TopCount, upTo(0, t.hotspots()), false);
    load("IdNum", wholeNumber(get("IdNum"), 0, INT_MAX), next.IdNum, "a whole number >= 0", false);
    load("GLOBE_ARR", levelMarks(get("GLOBE_ARR")), next.GLOBE_ARR, "six level markers (0 or -1) with exactly one 0", false);
    load("ZoomCheckArr", snapshotTable(get("ZoomCheckArr"), conditionCounts()), next.ZoomCheckArr,
         "the completion values of this part's hotspots", false);

    bool whole = true;
    for (const Refusal& r : refused) whole = whole && !r.needed;
    const std::string part = t.part == 1 ? "game part one" : "game part two";
    // When the part is not loaded, only the needed fields that caused it are reported; the lesser
    // ones no longer make a difference.
    for (const Refusal& r : refused)
        if (whole || r.needed) store_->refuse(r.field, "(" + part + ") " + r.why + (r.needed ? "; " + part + " starts afresh" : ""));
    if (whole) *this = std::move(next);
    return whole;
}

std::vector<int> PartRecord::conditionCounts() const {
    std::vector<int> counts(std::size_t(table_->hotspots()) + 1, 0);
    for (const HotspotRule& rule : table_->rules) counts[std::size_t(rule.hotspot)] = int(rule.conditions.size());
    return counts;
}

// A number beyond the table's sizes throws std::out_of_range, from at() or from counter().
int PartRecord::conditionValue(const Condition& c) const {
    switch (c.kind) {
    case Condition::Taken: return ObjectTakeArr.at(std::size_t(c.number));
    case Condition::Event: return HitProcessArr.at(std::size_t(c.number));
    case Condition::Copy: return counter(copyName(c.number, c.copy));
    }
    return 0;
}

void PartRecord::rebuildZoomCheck() {
    ZoomCheckArr.assign(std::size_t(table_->hotspots()) + 1, {});
    for (const HotspotRule& rule : table_->rules) {
        std::vector<int>& row = ZoomCheckArr[std::size_t(rule.hotspot)];
        // With object 3 taken and object 4 not, the row of part one's hotspot 2 becomes {0, 1, 0}.
        row.assign(1, 0);  // element 0 unused
        for (const Condition& c : rule.conditions) row.push_back(conditionValue(c));
    }
}

void PartRecord::ZoomCheckFun(int hotspot) {
    if (hotspot < 1 || hotspot > table_->hotspots()) return;
    rebuildZoomCheck();
    const std::vector<int>& row = ZoomCheckArr[std::size_t(hotspot)];
    int holding = 0;
    for (std::size_t i = 1; i < row.size(); ++i) holding += row[i] == 1;
    // Element 0 is not a condition, hence the minus one. A hotspot with no conditions compares 0
    // with 0 and is complete at its first check, as hotspot 27 of part one is.
    if (holding == int(row.size()) - 1) CompleteArr[std::size_t(hotspot)] = 1;
}

}  // namespace game

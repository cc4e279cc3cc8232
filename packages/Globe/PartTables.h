// The fixed data of the two game parts: what tells the two part state records apart (store name,
// array sizes, counted objects, arrow defaults and the hotspot completion rules; Globe1 and Globe2
// are one class, PartRecord, built from one of these tables each) and the hotspots of each level.
#pragma once

#include <array>
#include <string>
#include <utility>
#include <vector>

namespace game {

// Arrow buttons, in the order of the arrow table's innermost index.
enum ArrowButton { RightBtn = 1, LeftBtn = 2, UpBtn = 3, DownBtn = 4 };

inline constexpr int kGameParts = 2;
inline constexpr int kLevelsPerPart = 6;
inline constexpr int kArrows = 4;

// [game part 1..2][level of the part 1..6][arrow 1..4]; every index 0 is unused (the stored form
// has an empty text there). Both records hold both halves; only the half of their own part is read.
using ArrowTable = std::array<std::array<std::array<int, kArrows + 1>, kLevelsPerPart + 1>, kGameParts + 1>;

// First and last zoom hotspot of each level: [game part 1..2][level of the part 1..6].
inline constexpr std::array<std::array<std::pair<int, int>, kLevelsPerPart + 1>, kGameParts + 1> MIN_MAX_ARR{{
    {},
    {{{0, 0}, {1, 11}, {12, 20}, {21, 28}, {29, 34}, {35, 39}, {40, 42}}},
    {{{0, 0}, {1, 9}, {10, 16}, {17, 20}, {21, 24}, {25, 31}, {34, 38}}},
}};

// An object of which several copies lie in the levels: copies 1..copies, clips obj<K>_<d>.
struct CountedObject {
    int object;
    int copies;
};

// One flag a hotspot's completion waits for.
struct Condition {
    enum Kind { Taken, Event, Copy };
    Kind kind;
    int number;    // object K (Taken, Copy) or event E (Event)
    int copy = 0;  // copy d of counted object K (Copy only)
};
constexpr Condition Taken(int k) { return {Condition::Taken, k}; }
constexpr Condition Event(int e) { return {Condition::Event, e}; }
constexpr Condition Copy(int k, int d) { return {Condition::Copy, k, d}; }

// What takes an item out of the panel for good: the flag that its use sets (an item used up by a
// puzzle or the inspection window counts as used by the event that sets; items 5 and 13 of part
// one, 10 and 14 of part two give way to the object their close-up reveals, so their flag is that
// object's). An object without a row stays in the panel while it is taken; a counted object is in
// the panel while copies of it are held. With the taken flags this gives the panel back when its
// stored order is lost.
struct ItemGone {
    int object;
    Condition usedWhen;  // Event or Taken
};

// One row of a part's completion rules.
struct HotspotRule {
    int hotspot;
    int overallLevel;     // 1..12; 0 for the few hotspots that belong to no level
    bool startsComplete;  // CompleteArr starts at 1 for this hotspot
    std::vector<Condition> conditions;
};

// The completion snapshot ZoomCheckArr: [hotspot][condition], both 1-based; the values of each
// row's conditions as last computed. Row 0 and element 0 of each row are unused.
using ZoomSnapshot = std::vector<std::vector<int>>;

struct PartTable {
    int part;               // 1 or 2
    std::string storeName;  // TARROW_QUILLET1 / TARROW_QUILLET2
    int objects;            // ObjectTakeArr holds 1..objects
    int events;             // HitProcessArr holds 1..events
    int total;              // default of `total`: item clips md1..md<total>
    bool hasCrctCount;      // CRCT_COUNT is a stored field (part two)
    std::vector<CountedObject> counted;  // in stored order
    ArrowTable arrowDefaults;
    std::vector<HotspotRule> rules;      // rules[i] is hotspot i + 1; CompleteArr holds 1..rules.size()
    std::vector<ItemGone> uses;           // by object number

    int hotspots() const { return int(rules.size()); }
};

const PartTable& globe1Table();  // game part one, levels 1..6
const PartTable& globe2Table();  // game part two, levels 7..12

}  // namespace game

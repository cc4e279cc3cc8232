/*
 * Builds the constant tables that set the two game parts apart and hands them out by reference.
 * PartRecord sizes its arrays from objects, events and the number of rules, creates its counters
 * from counted, and evaluates rules and uses against its own flags. The sizes are thereby part of
 * the stored format: with one more object, event or hotspot a saved array has the wrong length,
 * LOADFUN refuses it and the part starts afresh. A changed number of conditions costs only the
 * saved ZoomCheckArr, which ZoomCheckFun recomputes.
 */
#include "Globe/PartTables.h"

namespace game {
namespace {

using Arrows = std::array<int, kArrows>;  // Right, Left, Up, Down

// The arrow defaults, written as the levels that show any arrow at the start; all others show none.
struct ArrowDefault {
    int part;
    // Level within its part, 1..6, unlike the rules, which give the overall level: level 2 of part
    // two here is overall level 8 there.
    int level;
    Arrows shown;
};

// Moves the flags from the 0-based row to the 1-based table: {2, 3, {0, 1, 0, 0}} sets
// table[2][3][2], the left arrow. Part and level index the table directly, so they must lie in
// 1..2 and 1..6. A second row for the same level would replace the first.
ArrowTable arrowTable(std::initializer_list<ArrowDefault> shown) {
    ArrowTable table{};
    for (const ArrowDefault& d : shown)
        for (int arrow = 1; arrow <= kArrows; ++arrow) table[d.part][d.level][arrow] = d.shown[arrow - 1];
    return table;
}

// Rules are numbered 1..42 without gaps, because hotspots() is simply their count. RESET_FUN
// evaluates each condition, so a number beyond objects, events or copies throws as soon as a
// record is built; in uses it would show up only once that item is taken. Hotspots 18 and 19 both
// wait for event 27, yet each is marked only by a check of its own number. Hotspot 4 starts
// complete with object 12 still untaken, and a check does not take that back.
PartTable makeGlobe1() {
    return PartTable{
        .part = 1,
        .storeName = "aqhvmkozmysb6yksav",
        .objects = 34,
        .events = 78,
        .total = 34,
        .hasCrctCount = false,
        .counted = {{10, 3}, {22, 2}, {25, 2}},
        .arrowDefaults = arrowTable({
            {1, 2, {0, 1, 0, 0}},
            {1, 3, {1, 1, 0, 0}},
            {1, 4, {0, 1, 0, 0}},
            {2, 2, {1, 0, 0, 0}},
            {2, 3, {0, 1, 0, 0}},
        }),
        .rules = {
            // hotspot, overall level, starts complete, conditions in order
            {1, 1, false, {Taken(2)}},
            {2, 1, false, {Taken(3), Taken(4)}},
            {3, 1, false, {Event(12)}},
            {4, 1, true, {Taken(12)}},
            {5, 1, false, {Taken(8)}},
            {6, 1, false, {Taken(11)}},
            {7, 1, true, {Copy(10, 1), Copy(10, 2), Copy(10, 3)}},
            {8, 1, false, {Taken(9)}},
            {9, 1, false, {Event(13)}},
            {10, 1, true, {Taken(7)}},
            {11, 1, true, {}},
            {12, 2, false, {Taken(16)}},
            {13, 2, false, {Taken(18)}},
            {14, 2, false, {Event(21)}},
            {15, 2, false, {Taken(19)}},
            {16, 2, false, {Taken(20)}},
            {17, 2, false, {Event(24)}},
            {18, 2, false, {Event(27)}},
            {19, 2, false, {Event(27)}},
            {20, 2, true, {Event(30)}},
            {21, 3, false, {Copy(22, 1), Copy(22, 2)}},
            {22, 3, true, {Event(39)}},
            {23, 3, true, {Event(39)}},
            {24, 3, false, {Copy(25, 1), Copy(25, 2)}},
            {25, 3, false, {Event(41)}},
            {26, 3, false, {Event(48)}},
            {27, 3, false, {}},
            {28, 3, false, {Taken(24)}},
            {29, 4, false, {Event(45)}},
            {30, 4, false, {Event(51)}},
            {31, 4, false, {Taken(28)}},
            {32, 4, false, {Taken(27)}},
            {33, 4, false, {Taken(29)}},
            {34, 4, false, {Event(55)}},
            {35, 5, false, {Event(58)}},
            {36, 5, false, {Event(59)}},
            {37, 5, false, {Taken(32)}},
            {38, 5, false, {Event(61)}},
            {39, 5, true, {Event(65)}},
            {40, 6, false, {Taken(33)}},
            {41, 6, false, {Event(72)}},
            {42, 6, false, {Taken(34)}},
        },
        .uses = {
            // object, the flag of its use; counted objects 10, 22 and 25 are held by their counts
            {1, Event(1)},   {2, Event(2)},   {3, Event(4)},   {4, Event(3)},   {5, Taken(6)},   {6, Event(5)},
            {7, Event(8)},   {8, Event(6)},   {9, Event(7)},   {11, Event(11)}, {12, Event(13)}, {13, Taken(17)},
            {14, Event(19)}, {15, Event(15)}, {16, Event(16)}, {17, Event(18)}, {18, Event(20)}, {19, Event(22)},
            {20, Event(24)}, {21, Event(26)}, {23, Event(35)}, {24, Event(38)}, {26, Event(45)}, {27, Event(49)},
            {28, Event(52)}, {29, Event(55)}, {30, Event(53)}, {31, Event(64)}, {32, Event(61)}, {33, Event(72)},
            {34, Event(75)},
        },
    };
}

// The level 0 rows keep the numbering dense: without 32 and 33 there would be 38 rules and a
// CompleteArr ending at index 38, too short for hotspots 39 and 40. Copies of one object can serve
// different hotspots: 12 waits for copy 2 of object 21 and 15 for copy 1, while copy 3 is in no
// rule but still has its stored counter.
PartTable makeGlobe2() {
    return PartTable{
        .part = 2,
        .storeName = "xpahdkgrbfjym566",
        .objects = 34,
        .events = 69,
        .total = 34,
        .hasCrctCount = true,
        .counted = {{21, 3}, {26, 2}, {34, 2}},
        .arrowDefaults = arrowTable({
            {2, 2, {1, 0, 0, 0}},
            {2, 3, {0, 1, 0, 0}},
            {2, 4, {1, 0, 0, 0}},
            {2, 5, {0, 1, 0, 0}},
        }),
        .rules = {
            {1, 7, false, {Taken(7)}},
            {2, 7, false, {Taken(6)}},
            {3, 7, false, {Taken(3), Event(3)}},
            {4, 7, false, {Taken(4)}},
            {5, 7, false, {Event(9)}},
            {6, 7, false, {Event(5)}},
            {7, 7, false, {Taken(1)}},
            {8, 7, true, {Taken(5)}},
            {9, 7, false, {Event(13)}},
            {10, 8, false, {Taken(20)}},
            {11, 8, false, {Taken(17)}},
            {12, 8, false, {Copy(21, 2), Taken(10)}},
            {13, 8, false, {Taken(9)}},
            {14, 8, false, {Taken(11)}},
            {15, 8, false, {Taken(22), Copy(21, 1)}},
            {16, 8, false, {Taken(12)}},
            {17, 9, false, {Event(28)}},
            {18, 9, false, {Taken(16)}},
            {19, 9, false, {Event(31)}},
            {20, 9, false, {Taken(14)}},
            {21, 10, false, {Event(39)}},
            {22, 10, false, {Taken(28)}},
            {23, 10, false, {Copy(26, 1), Copy(26, 2)}},
            {24, 10, false, {Taken(25)}},
            {25, 11, true, {Taken(27)}},
            {26, 11, false, {Taken(24)}},
            {27, 11, false, {Taken(29)}},
            {28, 11, false, {Event(35)}},
            {29, 11, false, {Event(35)}},
            {30, 11, false, {Event(57)}},
            {31, 11, false, {Event(44)}},
            {32, 0, false, {}},  // belongs to no level: never checked in play
            {33, 0, false, {}},
            {34, 12, false, {Taken(33)}},
            {35, 12, false, {Event(62)}},
            {36, 12, false, {Taken(31), Taken(32)}},
            {37, 12, false, {Event(65)}},
            {38, 12, false, {Event(66)}},
            {39, 0, false, {}},
            {40, 0, false, {}},
        },
        .uses = {
            // counted objects 21, 26 and 34 are held by their counts
            {1, Event(1)},   {2, Event(2)},   {3, Event(4)},   {4, Event(5)},   {5, Event(10)},  {6, Event(11)},
            {7, Event(12)},  {8, Event(14)},  {9, Event(27)},  {10, Taken(13)}, {11, Event(22)}, {12, Event(26)},
            {13, Event(23)}, {14, Taken(15)}, {15, Event(28)}, {16, Event(19)}, {17, Event(21)}, {18, Event(18)},
            {19, Event(15)}, {20, Event(17)}, {22, Event(25)}, {23, Event(38)}, {24, Event(39)}, {25, Event(42)},
            {27, Event(54)}, {28, Event(36)}, {29, Event(55)}, {30, Event(59)}, {31, Event(60)}, {32, Event(64)},
            {33, Event(63)},
        },
    };
}

}  // namespace

// Constant data, built once; the records hold all the state.
const PartTable& globe1Table() {
    // The static is built at the first call and lives to the end of the program. PartRecord keeps
    // the table's address, so this must go on returning a reference to one lasting object and not
    // a fresh copy.
    static const PartTable table = makeGlobe1();
    return table;
}

const PartTable& globe2Table() {
    static const PartTable table = makeGlobe2();
    return table;
}

}  // namespace game

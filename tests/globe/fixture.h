// Records on in-memory stores, and a game played far enough that every stored field has left
// its default.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "Globe/Records.h"
#include "platform/headless/doubles.h"

namespace globe_fixture {

using display::Value;
using game::PartRecord;
using game::Records;

inline PartRecord& recordOf(Records& r, int part) { return part == 1 ? r.globe1 : r.globe2; }

// The panel of play() below, newest first.
inline std::vector<int> playedPanel(int part) {
    return part == 1 ? std::vector<int>{9, 25, 2, 10, 5, 22} : std::vector<int>{9, 26, 2, 21, 5};
}

// Every stored field away from its default, all values valid and agreeing with each other: the
// panel holds exactly the items taken and not used up, and total covers them.
inline void play(PartRecord& rec) {
    rec.CompleteArr[1] = 1;
    rec.CompleteArr[4] = 0;
    rec.CompleteArr[8] = 0;
    rec.ObjectTakeArr[2] = rec.ObjectTakeArr[5] = rec.ObjectTakeArr[9] = 1;
    rec.HitProcessArr[3] = 1;
    rec.HitProcessArr.back() = 1;
    rec.total = 30;
    rec.CRCT_COUNT = 2;
    rec.TopCount = 5;
    rec.IdNum = 12;
    for (const game::CountedObject& c : rec.countedObjects()) {
        // Part two's object 34 lies beyond total: both its copies are picked up and used.
        const bool held = c.object <= rec.total;
        rec.ObjectTakeArr[c.object] = held ? 1 : 0;
        rec.heldCount(c.object) = held ? 1 : 0;
        rec.hitCount(c.object) = held ? 1 : c.copies;
        rec.copyTaken(c.object, 1) = 1;
        rec.copyTaken(c.object, c.copies) = 1;
    }
    rec.array = playedPanel(rec.part());
    rec.Btn_VisibleArray[1][1][game::RightBtn] = 1;
    rec.Btn_VisibleArray[1][3][game::LeftBtn] = 0;
    rec.Btn_VisibleArray[2][6][game::DownBtn] = 1;
    rec.GLOBE_ARR[1] = -1;
    rec.GLOBE_ARR[4] = 0;
    rec.ZoomCheckFun(1);  // the snapshot now holds the flags above
}

inline std::map<std::string, Value> fieldsOf(const PartRecord& rec) {
    std::map<std::string, Value> out;
    for (auto& [name, value] : rec.storedFields()) out[name] = value;
    return out;
}

}  // namespace globe_fixture

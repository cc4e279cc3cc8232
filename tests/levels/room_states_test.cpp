// Each room rebuilt from a record: a state of the record, a level start, and what the long shot
// must show (labels, pictures hidden once their objects are taken, what takes a tap). The states
// are the ones a player leaves a room in: untouched, half done, finished.
#include <functional>
#include <vector>

#include "Level_Class/Level1.h"
#include "Level_Class/Level4.h"
#include "part_one_session.h"

namespace {

using game::Level1;
using game::Level4;
using game::PartRecord;

struct RoomState {
    const char* name;
    std::function<void(PartRecord&)> set;
    std::vector<const char*> expect;  // script lines, checked right after the level start
};

void setEvents(PartRecord& r, std::initializer_list<int> events) {
    for (int e : events) r.HitProcessArr[e] = 1;
}
void setTaken(PartRecord& r, std::initializer_list<int> objects) {
    for (int k : objects) r.ObjectTakeArr[k] = 1;
}

// Level 1: every event and object of the room, as a player who walked out of it leaves them.
void level1Finished(PartRecord& r) {
    setEvents(r, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 77});
    setTaken(r, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13});  // 14 goes on to level 2
    for (int d = 1; d <= 3; ++d) r.copyTaken(10, d) = 1;
    r.hitCount(10) = 3;
    r.Btn_VisibleArray[1][1][1] = 1;
    for (int n = 1; n <= 11; ++n) r.CompleteArr[n] = 1;
}

const RoomState kLevel1[] = {
    {"a new game", [](PartRecord&) {},
     {"expect @zoom/m1 tappable", "expect @zoom/m2 tappable", "expect @zoom/m3 tappable", "expect @zoom/m5 tappable",
      "expect @zoom/m6 tappable", "expect @zoom/m8 tappable", "expect @zoom/m9 tappable", "expect @zoom/m4 untappable",
      "expect flag CompleteArr 7 1", "expect @zoom/m7/m7_2/clickmc tappable", "expect @zoom/m10/hitMc tappable",
      "expect @zoom/m1/m1_2 label a1", "expect @zoom/m3/m3_2 label a1", "expect @zoom/m5/m5_2 label a1",
      "expect @zoom/m6/m6_2 label a1", "expect @zoom/m6/m6_2/s1 hidden", "expect @zoom/m7/m7_2 label a1",
      "expect @zoom/m8/m8_2 label a1", "expect @zoom/m9/m9_2 label a1", "expect @zoom/m10 label a1",
      "expect @zoom/m11 label a1", "expect @zoom/m4/obj12_0 hidden", "expect @zoom/gh frame 1",
      "expect @zoom/obj1_0 tappable", "expect @zoom/obj5_0 tappable", "expect @zoom/obj13_0 tappable",
      "expect @zoom/obj14_0 tappable", "expect @zoom/m2/obj3_0 visible", "expect @level/RightBtn hidden"}},
    // Opened but with what they revealed still inside: the pictures show and wait to be taken.
    {"solved, nothing taken",
     [](PartRecord& r) {
         setEvents(r, {1, 3, 5, 6, 9, 10, 11, 12, 77});
         r.CompleteArr[4] = 0;
         r.CompleteArr[3] = 1;
         r.CompleteArr[7] = 0;
     },
     {"expect @zoom/m1/m1_2 label a2", "expect @zoom/m1/m1_2/obj2_0 visible", "expect @zoom/m5/m5_2 label a2",
      "expect @zoom/m5/m5_2/obj5_0 visible", "expect @zoom/m8/m8_2 label a2", "expect @zoom/m8/m8_2/obj9_0 visible",
      "expect @zoom/m3/m3_2 label a2", "expect @zoom/m3 untappable", "expect @zoom/m4 tappable",
      "expect @zoom/m4/obj12_0 visible", "expect @zoom/m11 label a2", "expect @zoom/m10 label a3",
      "expect @zoom/m10/obj7_0 tappable", "expect @zoom/m7/m7_2 label a3", "expect @zoom/m7 tappable",
      "expect @zoom/gh frame 2", "expect @zoom/m7/m7_2/obj10_1 visible", "expect @zoom/m7/m7_2/s1 visible"}},
    // One of the three copies of object 10 used on m6: its marker shows in the long shot.
    {"one copy used on m6",
     [](PartRecord& r) {
         r.heldCount(10) = 2;
         r.hitCount(10) = 1;
         for (int d = 1; d <= 3; ++d) r.copyTaken(10, d) = 1;
         setTaken(r, {10});
     },
     {"expect @zoom/m6/m6_2 label a1", "expect @zoom/m6/m6_2/s1 visible", "expect @zoom/m6/m6_2/s2 hidden",
      "expect @zoom/m6 tappable"}},
    {"finished",
     level1Finished,
     {"expect @zoom/m1/m1_2 label a2", "expect @zoom/m1/m1_2/obj2_0 hidden", "expect @zoom/m2/obj3_0 hidden",
      "expect @zoom/m2/obj4_0 hidden", "expect @zoom/m3/m3_2 label a2", "expect @zoom/m4/obj12_0 hidden",
      "expect @zoom/m5/m5_2 label a2", "expect @zoom/m5/m5_2/obj5_0 hidden", "expect @zoom/m6/m6_2 label a2",
      "expect @zoom/m6/m6_2/obj11_0 hidden", "expect @zoom/m7/m7_2 label a3", "expect @zoom/m7/m7_2/obj10_1 hidden",
      "expect @zoom/m7/m7_2/obj10_2 hidden", "expect @zoom/m7/m7_2/obj10_3 hidden", "expect @zoom/m7/m7_2/s1 hidden",
      "expect @zoom/m7/m7_2/s2 hidden", "expect @zoom/m8/m8_2 label a2", "expect @zoom/m8/m8_2/obj9_0 hidden",
      "expect @zoom/m9/m9_2 label a2", "expect @zoom/m10 label a3", "expect @zoom/m10/obj7_0 hidden",
      "expect @zoom/m11 label a2", "expect @zoom/gh frame 2", "expect @zoom/obj1_0 hidden",
      "expect @zoom/obj5_0 hidden", "expect @zoom/obj13_0 hidden", "expect @zoom/obj14_0 tappable",
      "expect @level/RightBtn visible", "expect @zoom/m1 untappable", "expect @zoom/m9 untappable"}},
};

// Level 4: the record of a player who has come down into the kitchen (level 4 the current level;
// the magic lantern of level 3 has shown the bread bin's code, event 44).
void inKitchen(PartRecord& r) {
    r.GLOBE_ARR.assign(7, -1);
    r.GLOBE_ARR[4] = 0;
    r.HitProcessArr[Level4::kLanternShown] = 1;
}

void level4Finished(PartRecord& r) {
    inKitchen(r);
    for (int e = 45; e <= 56; ++e) r.HitProcessArr[e] = 1;
    setTaken(r, {26, 27, 28, 29, 30});
    for (int n = 29; n <= 34; ++n) r.CompleteArr[n] = 1;
    r.Btn_VisibleArray[1][4][1] = 1;
    r.Btn_VisibleArray[1][4][2] = 0;
}

const RoomState kLevel4[] = {
    {"first entry", inKitchen,
     {"expect @level frame 4", "expect @zoom/m29 tappable", "expect @zoom/m30 tappable", "expect @zoom/m31 tappable",
      "expect @zoom/m32 tappable", "expect @zoom/m33 tappable", "expect @zoom/m34 tappable",
      "expect @zoom/m29/m29_2 label a1", "expect @zoom/m30/m30_2 label a1", "expect @zoom/m31/m31_2 label a1",
      "expect @zoom/m32/m32_2 label a1", "expect @zoom/m33/m33_2 label a1", "expect @zoom/m34/m34_2 label a1",
      "expect @zoom/door4 label a1", "expect @zoom/obj26_0 tappable", "expect @level/LeftBtn visible",
      "expect @level/RightBtn hidden"}},
    // The car came down and its card was read; the bread bin is open with the weight still in it.
    {"half done",
     [](PartRecord& r) {
         inKitchen(r);
         setEvents(r, {Level4::kLeverFitted, Level4::kCarSent, Level4::kCarDown, Level4::kBellCardRead,
                       Level4::kBinOpened});
         setTaken(r, {26, 30});
         r.array = {30};
         r.CompleteArr[29] = 1;
     },
     {"expect @zoom/m29 untappable", "expect @zoom/m29/m29_2 label a3", "expect @zoom/m29/m29_2/obj30_0 hidden",
      "expect @zoom/obj26_0 hidden", "expect @zoom/m32 tappable", "expect @zoom/m32/m32_2 label a2",
      "expect @zoom/m32/m32_2/obj27_0 visible", "expect @zoom/m30/m30_2 label a1", "expect @zoom/m33/m33_2 label a1",
      "expect @zoom/door4 label a1", "expect @level/LeftBtn visible", "expect @level/RightBtn hidden"}},
    // The weight is on the scale and its code read, the spice cabinet still shut: the scale's
    // hotspot stays open until the cabinet is.
    {"weight on the scale, cabinet shut",
     [](PartRecord& r) {
         inKitchen(r);
         setEvents(r, {45, 46, 47, 48, 49, 50, 54});
         setTaken(r, {26, 27, 30});
         r.array = {30};
         for (int n : {29, 32}) r.CompleteArr[n] = 1;
     },
     {"expect @zoom/m30 tappable", "expect @zoom/m30/m30_2 label a2", "expect @zoom/m31 tappable",
      "expect @zoom/m31/m31_2 label a1", "expect @zoom/m32 untappable", "expect @zoom/m32/m32_2/obj27_0 hidden",
      "expect @zoom/m33/m33_2 label a1"}},
    // The cabinet open and its hammer hung on the bell board, the bells not yet rung.
    {"hammer on the bell board",
     [](PartRecord& r) {
         inKitchen(r);
         setEvents(r, {45, 46, 47, 48, 49, 50, 51, 52, 54});
         setTaken(r, {26, 27, 28, 30});
         r.array = {30};
         for (int n : {29, 30, 31, 32}) r.CompleteArr[n] = 1;
     },
     {"expect @zoom/m30 untappable", "expect @zoom/m31/m31_2 label a2", "expect @zoom/m31/m31_2/obj28_0 hidden",
      "expect @zoom/m31 untappable", "expect @zoom/m33 tappable", "expect @zoom/m33/m33_2 label a2",
      "expect @zoom/m34 tappable", "expect @zoom/m34/m34_2 label a1"}},
    // The car was sent but the room was left before it came down: it comes down at the next entry.
    {"car sent, not yet down",
     [](PartRecord& r) {
         inKitchen(r);
         setEvents(r, {Level4::kLeverFitted, Level4::kCarSent});
         setTaken(r, {26});
         r.CompleteArr[29] = 1;
     },
     {"expect flag HitProcessArr 47 1", "expect @zoom/m29/m29_2 label a2", "settle",
      "expect @zoom/m29/m29_2 label a3", "expect @zoom/m29/m29_2/obj30_0 tappable"}},
    {"finished, the door open",
     level4Finished,
     {"expect @zoom/door4 label a3", "expect @level/RightBtn visible", "expect @level/LeftBtn hidden",
      "expect @zoom/m29/m29_2 label a3", "expect @zoom/m29/m29_2/obj30_0 hidden", "expect @zoom/m30/m30_2 label a2",
      "expect @zoom/m31/m31_2 label a2", "expect @zoom/m31/m31_2/obj28_0 hidden", "expect @zoom/m32/m32_2 label a2",
      "expect @zoom/m32/m32_2/obj27_0 hidden", "expect @zoom/m33/m33_2 label a3", "expect @zoom/m33/m33_2/obj29_0 hidden",
      "expect @zoom/m34/m34_2 label a2", "expect @zoom/obj26_0 hidden", "expect @zoom/m29 untappable",
      "expect @zoom/m30 untappable", "expect @zoom/m31 untappable", "expect @zoom/m32 untappable",
      "expect @zoom/m33 untappable", "expect @zoom/m34 untappable"}},
};

void PrintTo(const RoomState& s, std::ostream* os) { *os << s.name; }

class RoomStates : public leveltest::PartOneSession, public ::testing::WithParamInterface<RoomState> {};

TEST_P(RoomStates, TheRoomIsRebuiltFromTheRecord) {
    GetParam().set(record());
    restartLevel();
    for (const char* line : GetParam().expect) play({line});
}

std::string caseName(const ::testing::TestParamInfo<RoomState>& info) {
    std::string name;
    for (char c : std::string(info.param.name)) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Level1, RoomStates, ::testing::ValuesIn(kLevel1), caseName);
INSTANTIATE_TEST_SUITE_P(Level4, RoomStates, ::testing::ValuesIn(kLevel4), caseName);

}  // namespace

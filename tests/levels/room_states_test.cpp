// Each room rebuilt from a record: a state of the record, a level start, and what the long shot
// must show (labels, pictures hidden once their objects are taken, what takes a tap). The states
// are the ones a player leaves a room in: untouched, half done, finished.
#include <functional>
#include <vector>

#include "Level_Class/Level1.h"
#include "Level_Class/Level4.h"
#include "Level_Class/Level12.h"
#include "Level_Class/Level5.h"
#include "part_one_session.h"
#include "part_two_session.h"

namespace {

using game::Level1;
using game::Level4;
using game::Level5;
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

// Level 2, entered from a finished level 1: the hall is behind, the study is the level in play.
void level2Entered(PartRecord& r) {
    level1Finished(r);
    r.GLOBE_ARR[1] = -1;
    r.GLOBE_ARR[2] = 0;
}

// Level 2 as a player who walked out of it to the library leaves it.
void level2Finished(PartRecord& r) {
    level2Entered(r);
    setEvents(r, {15, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29});
    setTaken(r, {14, 15, 16, 17, 18, 19, 20, 21});
    for (int n = 12; n <= 19; ++n) r.CompleteArr[n] = 1;
    r.CompleteArr[20] = 0;
    r.Btn_VisibleArray[1][2][1] = 1;
    r.Btn_VisibleArray[1][2][2] = 0;
}

const RoomState kLevel2[] = {
    {"entered", level2Entered,
     {"expect @level frame 2", "expect @zoom/m12 tappable", "expect @zoom/m13 tappable", "expect @zoom/m14 tappable",
      "expect @zoom/m15 tappable", "expect @zoom/m16 tappable", "expect @zoom/m17 tappable", "expect @zoom/m18 tappable",
      "expect @zoom/m19 tappable", "expect @zoom/m20 untappable", "expect @zoom/m12/m12_2 label a1",
      "expect @zoom/m13/m13_2 label a1", "expect @zoom/m14/m14_2 label a1", "expect @zoom/m15/m15_2 label a1",
      "expect @zoom/m16/m16_2 label a1", "expect @zoom/m17/m17_2 label a1", "expect @zoom/m18/m18_2 label a1",
      "expect @zoom/m19/m19_2 label a1", "expect @zoom/m20/m20_2 label a1", "expect @zoom/obj15_0 tappable",
      "expect @zoom/obj21_0 tappable", "expect @level/LeftBtn visible", "expect @level/RightBtn hidden"}},
    // Half way: the can knocked down but left on the floor, the bureau and the tile box open with
    // the sampler still inside, the lamp lit and the music box shown but not wound.
    {"half done",
     [](PartRecord& r) {
         level2Entered(r);
         setEvents(r, {15, 18, 19, 20, 21, 24, 25});
         setTaken(r, {15, 17, 18, 20, 21});
         r.CompleteArr[12] = 1;
     },
     {"expect @zoom/m12/m12_2 label a2", "expect @zoom/m12/m12_2/obj16_0 tappable", "expect @zoom/m13/m13_2 label a3",
      "expect @zoom/m13/m13_2/obj18_0 hidden", "expect @zoom/m14/m14_2 label a2", "expect @zoom/m14 untappable",
      "expect @zoom/m15/m15_2 label a2", "expect @zoom/m15/m15_2/obj19_0 visible", "expect @zoom/m16/m16_2 label a1",
      "expect @zoom/m17/m17_2 label a2", "expect @zoom/m17 untappable", "expect @zoom/m18/m18_2 label a2",
      "expect @zoom/m18/m18_2/ff hidden", "expect @zoom/m18/m18_2/mm hidden", "expect @zoom/m20 untappable",
      "expect @zoom/obj15_0 hidden", "expect @zoom/obj21_0 hidden"}},
    {"finished",
     level2Finished,
     {"expect @zoom/m12/m12_2 label a2", "expect @zoom/m12/m12_2/obj16_0 hidden", "expect @zoom/m13/m13_2 label a3",
      "expect @zoom/m15/m15_2/obj19_0 hidden", "expect @zoom/m16/m16_2 label a2", "expect @zoom/m16/m16_2/obj20_0 hidden",
      "expect @zoom/m17/m17_2 label a2", "expect @zoom/m18/m18_2 label a2", "expect @zoom/m18/m18_2/ff visible",
      "expect @zoom/m18/m18_2/mm visible", "expect @zoom/m19/m19_2 label a3", "expect @zoom/m20/m20_2 label a2",
      "expect @zoom/m20 tappable", "expect @zoom/m18 untappable", "expect @zoom/m19 untappable",
      "expect @level/RightBtn visible", "expect @level/LeftBtn hidden"}},
};

// Level 3, entered from a finished level 2: the star chart seen, the library the level in play.
void level3Entered(PartRecord& r) {
    level2Finished(r);
    r.GLOBE_ARR[2] = -1;
    r.GLOBE_ARR[3] = 0;
}

// Copies 1..n of counted object K taken and used up on their targets.
void copiesUsed(PartRecord& r, int object, int n) {
    for (int d = 1; d <= n; ++d) r.copyTaken(object, d) = 1;
    r.hitCount(object) = n;
}

const RoomState kLevel3[] = {
    {"entered", level3Entered,
     {"expect @level frame 3", "expect @zoom/m21 tappable", "expect @zoom/m24 tappable", "expect @zoom/m25 tappable",
      "expect @zoom/m26 tappable", "expect @zoom/m28 tappable", "expect @zoom/m22 untappable",
      "expect @zoom/m23 untappable", "expect @zoom/m27 untappable", "expect @zoom/d1 label a1",
      "expect @zoom/d2 label a1", "expect @zoom/d1/hitMc tappable", "expect @zoom/d2/hitMc tappable",
      "expect @zoom/m21/m21_2 label a1", "expect @zoom/m22/m22_2 label a1", "expect @zoom/m23/m23_2 label a1",
      "expect @zoom/m24/m24_2 label a1", "expect @zoom/m25/m25_2 label a1", "expect @zoom/m26/m26_2 label a1",
      "expect @zoom/m28/m28_2 label a1", "expect @zoom/obj23_0 tappable", "expect @level/LeftBtn visible",
      "expect @level/RightBtn visible"}},
    // Half way: the lectern emptied and its slide in the lantern, the box open with one key taken
    // and used on d1, the tile behind it seen; the second key still lies in the box, which opens
    // on its last state with only that key to take.
    {"half done",
     [](PartRecord& r) {
         level3Entered(r);
         setEvents(r, {30, 31, 33, 35, 36, 37, 38});
         setTaken(r, {23, 24});
         r.copyTaken(22, 1) = 1;
         r.hitCount(22) = 1;
         r.CompleteArr[22] = 0;
     },
     {"expect @zoom/obj23_0 hidden", "expect @zoom/m28/m28_2 label a2", "expect @zoom/m28/m28_2/obj24_0 hidden",
      "expect @zoom/m28 untappable", "expect @zoom/m26/m26_2 label a2", "expect @zoom/m26 tappable",
      "expect @zoom/d1 label a3", "expect @zoom/d1 untappable", "expect @zoom/m22/m22_2 label a2",
      "expect @zoom/m22 tappable", "expect @zoom/d2 label a1", "expect @zoom/d2/hitMc tappable",
      "expect @zoom/m23 untappable", "expect @zoom/m21/m21_2 label a2", "expect @zoom/m21/m21_2/obj22_1 hidden",
      "expect @zoom/m21/m21_2/obj22_2 visible", "expect @zoom/m24/m24_2 label a1", "expect @zoom/m25/m25_2 label a1",
      "tap @zoom/m21", "expect @zoom/m21/m21_1 label a4", "expect @zoom/m21/m21_1/obj22_1 hidden",
      "expect @zoom/m21/m21_1/obj22_2 tappable"}},
    // Both candles burn but no slide is in the lantern yet: its light shows on a blank screen.
    {"candles lit, no slide",
     [](PartRecord& r) {
         level3Entered(r);
         setEvents(r, {39, 40, 41, 42});
         copiesUsed(r, 25, 2);
     },
     {"expect @zoom/m25/m25_2 label a3", "expect @zoom/m25 untappable", "expect @zoom/m24/m24_2 label a2",
      "expect @zoom/m24/m24_2/ss/obj25_1 hidden", "expect @zoom/m26/m26_2 label a1", "tap @zoom/m26",
      "expect @zoom/m26/m26_1 label a1", "expect @zoom/m26/m26_1/ry visible", "expect @zoom/m26/m26_1/hitMc tappable",
      "expect flag HitProcessArr 44 0"}},
    {"finished",
     [](PartRecord& r) {
         level3Entered(r);
         setEvents(r, {30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 44});
         setTaken(r, {23, 24});
         copiesUsed(r, 22, 2);
         copiesUsed(r, 25, 2);
         for (int n : {21, 22, 23, 24, 25, 27, 28}) r.CompleteArr[n] = 1;
     },
     {"expect @zoom/obj23_0 hidden", "expect @zoom/m21/m21_2 label a2", "expect @zoom/m21/m21_2/obj22_1 hidden",
      "expect @zoom/m21/m21_2/obj22_2 hidden", "expect @zoom/d1 label a3", "expect @zoom/d2 label a3",
      "expect @zoom/d1 untappable", "expect @zoom/d2 untappable", "expect @zoom/m22/m22_2 label a2",
      "expect @zoom/m23/m23_2 label a2", "expect @zoom/m24/m24_2 label a2", "expect @zoom/m24/m24_2/ss/obj25_1 hidden",
      "expect @zoom/m24/m24_2/ss/obj25_2 hidden", "expect @zoom/m25/m25_2 label a3", "expect @zoom/m26/m26_2 label a3",
      "expect @zoom/m28/m28_2 label a2", "expect @zoom/m28/m28_2/obj24_0 hidden", "expect @zoom/m21 untappable",
      "expect @zoom/m22 untappable", "expect @zoom/m23 untappable", "expect @zoom/m24 untappable",
      "expect @zoom/m25 untappable", "expect @zoom/m28 untappable", "expect @zoom/m26 tappable", "tap @zoom/m26",
      "expect @zoom/m26/m26_1 label a4", "expect @zoom/m26/m26_1/ry visible"}},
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

// Level 5, entered from a finished kitchen; objects held are in the panel.
void inLevel5(PartRecord& r) {
    level4Finished(r);
    for (int level = 1; level <= 6; ++level) r.GLOBE_ARR[level] = level == 5 ? 0 : -1;
}
void holding(PartRecord& r, std::initializer_list<int> objects) {
    setTaken(r, objects);
    for (int k : objects) r.array.push_back(k);
}

const RoomState kLevel5[] = {
    {"first entry", inLevel5,
     {"expect @level frame 5", "expect @zoom/m35 tappable", "expect @zoom/m36 tappable", "expect @zoom/m37 tappable",
      "expect @zoom/m38 tappable", "expect @zoom/m39 untappable", "expect flag CompleteArr 39 1",
      "expect @zoom/m36/m36_2 label a1", "expect @zoom/m37/m37_2 label a1", "expect @zoom/m38/m38_2 label a1",
      "expect @zoom/m39/m39_2 label a1", "expect @zoom/gate label a1", "expect @zoom/anchor1 label a1",
      "expect @zoom/anchor2 label a1", "expect @zoom/obj31_0 tappable", "expect @level/RightBtn hidden",
      "expect @level/LeftBtn hidden"}},
    // The bedposts pressed and the jewel box open, the locket taken but not looked at.
    {"half done",
     [](PartRecord& r) {
         inLevel5(r);
         setEvents(r, {Level5::kDrawingSeen, Level5::kBedpostsPressed, Level5::kJewelBoxOpened});
         holding(r, {31, 32});
         for (int n : {35, 36, 37}) r.CompleteArr[n] = 1;
     },
     {"expect @zoom/m36/m36_2 label a2", "expect @zoom/m37/m37_2 label a2", "expect @zoom/m37/m37_2/obj32_0 hidden",
      "expect @zoom/m35 untappable", "expect @zoom/m36 untappable", "expect @zoom/m37 untappable",
      "expect @zoom/m38 tappable", "expect @zoom/m39 untappable", "expect @zoom/gate label a1",
      "expect @zoom/obj31_0 hidden", "expect @level/pannals/content/md32 tappable", "expect @level/RightBtn hidden"}},
    // Saved between the gate's lock opening and the gate starting to swing: the next start swings
    // it, and its end arms the winch.
    {"gate unlocked, not yet swung",
     [](PartRecord& r) {
         inLevel5(r);
         setEvents(r, {57, 58, 59, 60, Level5::kGateUnlocked, Level5::kGateGuard});
         holding(r, {31});
         setTaken(r, {32});
         for (int n : {35, 36, 37, 38}) r.CompleteArr[n] = 1;
         r.CompleteArr[39] = 0;
     },
     {"settle", "expect @zoom/gate label a3", "expect flag HitProcessArr 63 1", "expect flag HitProcessArr 70 1",
      "expect @zoom/m38/m38_2 label a2", "expect @zoom/m39 tappable", "expect @zoom/anchor2 label a1",
      "expect @level/RightBtn hidden"}},
    // Saved after the lever was pulled, before the ladder came down: the next start lets it down,
    // input locked until it is down (settle waits for that).
    {"lever pulled, ladder still up",
     [](PartRecord& r) {
         inLevel5(r);
         for (int e = 57; e <= 66; ++e) r.HitProcessArr[e] = 1;
         r.HitProcessArr[Level5::kGateOpenGuard] = 1;
         setTaken(r, {31, 32});
         for (int n = 35; n <= 39; ++n) r.CompleteArr[n] = 1;
     },
     {"settle", "expect @zoom/anchor1 label a3", "expect @zoom/anchor2 label a3", "expect flag HitProcessArr 69 1",
      "expect @level/RightBtn visible"}},
    {"finished",
     [](PartRecord& r) {
         inLevel5(r);
         for (int e = 57; e <= 70; ++e) r.HitProcessArr[e] = 1;
         setTaken(r, {31, 32});
         for (int n = 35; n <= 39; ++n) r.CompleteArr[n] = 1;
         r.Btn_VisibleArray[1][5][1] = 1;
     },
     {"expect @zoom/m36/m36_2 label a2", "expect @zoom/m37/m37_2 label a2", "expect @zoom/m37/m37_2/obj32_0 hidden",
      "expect @zoom/m38/m38_2 label a2", "expect @zoom/m39/m39_2 label a2", "expect @zoom/gate label a3",
      "expect @zoom/anchor1 label a3", "expect @zoom/anchor2 label a3", "expect @zoom/obj31_0 hidden",
      "expect @zoom/m39 untappable", "expect @level/RightBtn visible", "expect @level/LeftBtn hidden",
      "expect @level/DownBtn hidden"}},
};

// Level 6, the attic, as the level in play: only its own flags matter to it.
void level6Entered(PartRecord& r) {
    for (int n = 1; n <= 5; ++n) r.GLOBE_ARR[n] = -1;
    r.GLOBE_ARR[6] = 0;
}
// The lens found and fitted, the telescope swung to the lighthouse, the lamp oil in the panel.
void level6TelescopeSwung(PartRecord& r) {
    level6Entered(r);
    setEvents(r, {71, 72, 73, 74});
    setTaken(r, {33, 34});
    r.array = {34};
    for (int n : {40, 41, 42}) r.CompleteArr[n] = 1;
}

const RoomState kLevel6[] = {
    // The lantern and its shutter are in the long shot from the start, but take nothing yet.
    {"first entry", level6Entered,
     {"expect @level frame 6", "expect @zoom/m40 tappable", "expect @zoom/m41 tappable", "expect @zoom/m42 tappable",
      "expect @zoom/m40/m40_2 label a1", "expect @zoom/m41/m41_2 label a1", "expect @zoom/m42/m42_2 label a1",
      "expect @zoom/m42/m42_2/obj34_0 visible", "expect @zoom/bb label a1", "expect @zoom/bb/hitMc untappable",
      "expect @zoom/rr label a1", "expect @zoom/rr/clickMc untappable", "expect MSG_PAL hidden",
      "expect @level/RightBtn hidden", "expect @level/LeftBtn hidden"}},
    // Half done: from the telescope's swing on, the lantern takes the oil; the shutter not yet.
    {"telescope swung", level6TelescopeSwung,
     {"expect @zoom/m40/m40_2 label a2", "expect @zoom/m40/m40_2/obj33_0 hidden", "expect @zoom/m40 untappable",
      "expect @zoom/m41/m41_2 label a3", "expect @zoom/m41 untappable", "expect @zoom/m42/m42_2 label a2",
      "expect @zoom/m42/m42_2/obj34_0 hidden", "expect @zoom/m42 untappable", "expect @zoom/bb label a1",
      "expect @zoom/bb/hitMc tappable", "expect @zoom/rr label a1", "expect @zoom/rr/clickMc untappable",
      "expect MSG_PAL hidden"}},
    // Signalled, the message not yet answered (the app closed before MSG_OK): the lantern lit,
    // the shutter open, the lighthouse shining back, and the message up again.
    {"signalled",
     [](PartRecord& r) {
         level6TelescopeSwung(r);
         setEvents(r, {75, 76});
         r.array = {};
     },
     {"expect @zoom/bb label a3", "expect @zoom/rr label a3", "expect @zoom/yy label a3", "expect @zoom/m41/m41_2 label a3",
      "expect MSG_PAL visible", "expect MSG_PAL/MSG_OK tappable", "expect @level/RightBtn hidden",
      "expect @level/LeftBtn hidden"}},
};

// Level 8: the record of a player who has come up from the watch room (level 8 the level in play).
void inOilStore(PartRecord& r) {
    for (int n = 1; n <= 6; ++n) r.GLOBE_ARR[n] = n == 2 ? 0 : -1;
}

void level8Finished(PartRecord& r) {
    inOilStore(r);
    setEvents(r, {14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25});
    setTaken(r, {8, 9, 10, 11, 12, 13, 16, 17, 18, 19, 20, 22});
    r.copyTaken(21, 1) = r.copyTaken(21, 2) = 1;
    for (int n = 10; n <= 16; ++n) r.CompleteArr[n] = 1;
}

const RoomState kLevel8[] = {
    {"first entry", inOilStore,
     {"expect @level frame 2", "expect @zoom/m10 tappable", "expect @zoom/m11 tappable", "expect @zoom/m12 tappable",
      "expect @zoom/m13 tappable", "expect @zoom/m14 tappable", "expect @zoom/m15 tappable", "expect @zoom/m16 tappable",
      "expect @zoom/m10/m10_2 label a1", "expect @zoom/m11/m11_2 label a1", "expect @zoom/m12/m12_2 label a1",
      "expect @zoom/m13/m13_2 label a1", "expect @zoom/m14/m14_2 label a1", "expect @zoom/m15/m15_2 label a1",
      "expect @zoom/obj8_0 tappable", "expect @zoom/obj19_0 tappable", "expect @level/RightBtn visible",
      "expect @level/LeftBtn hidden"}},
    // The crate and the bin open, one of the two things in each taken: both stay open for the other.
    {"crate and bin half emptied",
     [](PartRecord& r) {
         inOilStore(r);
         setEvents(r, {14, 23});
         setTaken(r, {8, 10, 13, 21});
         r.copyTaken(21, 1) = 1;
     },
     {"expect @zoom/m12 tappable", "expect @zoom/m12/m12_2 label a2", "expect @zoom/m12/m12_2/obj10_0 hidden",
      "expect @zoom/m12/m12_2/obj21_2 visible", "expect @zoom/m15 tappable", "expect @zoom/m15/m15_2 label a2",
      "expect @zoom/m15/m15_2/obj22_0 visible", "expect @zoom/m15/m15_2/obj21_1 hidden", "tap @zoom/m12",
      "expect @zoom/m12/m12_1 label a3", "expect @zoom/m12/m12_1/obj10_0 hidden", "expect @zoom/m12/m12_1/obj21_2 tappable"}},
    {"finished", level8Finished,
     {"expect @zoom/m10/m10_2 label a2", "expect @zoom/m11/m11_2 label a2", "expect @zoom/m11/m11_2/obj17_0 hidden",
      "expect @zoom/m12/m12_2 label a2", "expect @zoom/m12/m12_2/obj10_0 hidden", "expect @zoom/m12/m12_2/obj21_2 hidden",
      "expect @zoom/m13/m13_2 label a2", "expect @zoom/m14/m14_2 label a2", "expect @zoom/m14/m14_2/obj11_0 hidden",
      "expect @zoom/m15/m15_2 label a2", "expect @zoom/m15/m15_2/obj22_0 hidden", "expect @zoom/m15/m15_2/obj21_1 hidden",
      "expect @zoom/obj8_0 hidden", "expect @zoom/obj19_0 hidden", "expect @zoom/m10 untappable",
      "expect @zoom/m16 untappable", "expect @level/RightBtn visible"}},
};

// Level 9, the chart room, as level 8 leads into it.
void inChartRoom(PartRecord& r) {
    for (int n = 1; n <= 6; ++n) r.GLOBE_ARR[n] = n == 3 ? 0 : -1;
}

const RoomState kLevel9[] = {
    {"first entry", inChartRoom,
     {"expect @level frame 3", "expect @zoom/m17 tappable", "expect @zoom/m18 tappable", "expect @zoom/m19 tappable",
      "expect @zoom/m20 tappable", "expect @zoom/m17/m17_2 label a1", "expect @zoom/m18/m18_2 label a1",
      "expect @zoom/m19/m19_2 label a1", "expect @zoom/m19/m19_2/s1 hidden", "expect @zoom/m20/m20_2 label a1",
      "expect @zoom/obj18_0 tappable", "expect @level/LeftBtn visible", "expect @level/RightBtn hidden"}},
    // The rope was cut but the app went before the weight fell: it falls at the next entry.
    {"rope cut, the weight still up",
     [](PartRecord& r) {
         inChartRoom(r);
         setEvents(r, {26, 27, 28, 29});
         setTaken(r, {12, 14, 15});
     },
     {"expect @zoom/m17/m17_2 label a2", "settle", "expect @zoom/m17/m17_2/m17_2_1 label a3",
      "expect @zoom/m17/m17_2/m17_2_1/obj21_3 tappable", "expect @zoom/m17 untappable"}},
    {"two weights hung",
     [](PartRecord& r) {
         inChartRoom(r);
         r.hitCount(21) = 2;
         r.heldCount(21) = 1;
         setTaken(r, {21});
         r.array = {21};
         for (int d = 1; d <= 3; ++d) r.copyTaken(21, d) = 1;
     },
     {"expect @zoom/m19/m19_2 label a1", "expect @zoom/m19/m19_2/s1 visible", "expect @zoom/m19/m19_2/s2 visible",
      "expect @zoom/m19/m19_2/s3 hidden", "tap @zoom/m19", "expect @zoom/m19/m19_1/s2 visible",
      "expect @zoom/m19/m19_1/s3 hidden"}},
    {"finished",
     [](PartRecord& r) {
         level8Finished(r);
         inChartRoom(r);
         setEvents(r, {26, 27, 28, 29, 30, 31, 32});
         setTaken(r, {14, 15, 16, 18});
         r.copyTaken(21, 3) = 1;
         r.hitCount(21) = 3;
         r.Btn_VisibleArray[2][3][1] = 1;
         for (int n = 17; n <= 20; ++n) r.CompleteArr[n] = 1;
     },
     {"expect @zoom/m17/m17_2 label a2", "expect @zoom/m17/m17_2/m17_2_1 label a3",
      "expect @zoom/m17/m17_2/m17_2_1/obj21_3 hidden", "expect @zoom/m18/m18_2 label a2",
      "expect @zoom/m18/m18_2/obj16_0 hidden", "expect @zoom/m19/m19_2 label a2", "expect @zoom/m20/m20_2 label a2",
      "expect @zoom/m20/m20_2/obj14_0 hidden", "expect @zoom/obj18_0 hidden", "expect @level/RightBtn visible",
      "expect @level/LeftBtn visible", "expect @zoom/m19 untappable"}},
};

// Part two: the lamp store (level 10) and the sea-door landing (level 11), which feed each other.
void inLevel(PartRecord& r, int level) {
    r.GLOBE_ARR.assign(7, -1);
    r.GLOBE_ARR[level - 6] = 0;
}
void level10Done(PartRecord& r) {
    setEvents(r, {33, 34, 35, 36, 37, 38, 39, 40, 41, 42});
    setTaken(r, {23, 24, 25, 28});
    for (int d = 1; d <= 2; ++d) r.copyTaken(26, d) = 1;
    r.heldCount(26) = 2;
    setTaken(r, {26});
    r.array = {26};
    for (int n : {21, 22, 23, 24, 26, 28, 29}) r.CompleteArr[n] = 1;
}

const RoomState kLevel10[] = {
    {"entered", [](PartRecord& r) { inLevel(r, 10); },
     {"expect @level frame 4", "expect @zoom/m21 tappable", "expect @zoom/m22 tappable", "expect @zoom/m23 tappable",
      "expect @zoom/m24 tappable", "expect @zoom/m22/m22_2 label a1", "expect @zoom/m23/m23_2 label a1",
      "expect @zoom/m24/m24_2 label a1", "expect @zoom/obj23_0 tappable", "expect @level/RightBtn visible",
      "expect @level/LeftBtn hidden"}},
    // The first lock turned and the clock set, the hook still in its drawer.
    {"half done",
     [](PartRecord& r) {
         inLevel(r, 10);
         setEvents(r, {33, 34, 35, 38, 40});
         setTaken(r, {23});
     },
     {"expect @zoom/obj23_0 hidden", "expect @zoom/m24/m24_2 label a2", "expect @zoom/m22/m22_2 label a2",
      "expect @zoom/m22/m22_2/obj28_0 visible", "expect @zoom/m22 tappable", "expect @zoom/m23/m23_2 label a1",
      "tap @zoom/m24", "expect @zoom/m24/m24_1 label a2", "expect @zoom/m24/m24_1/hitMc1 tappable"}},
    {"finished",
     [](PartRecord& r) {
         inLevel(r, 10);
         level10Done(r);
     },
     {"expect @zoom/m22/m22_2 label a2", "expect @zoom/m22/m22_2/obj28_0 hidden", "expect @zoom/m23/m23_2 label a2",
      "expect @zoom/m23/m23_2/obj26_1 hidden", "expect @zoom/m23/m23_2/obj26_2 hidden", "expect @zoom/m24/m24_2 label a3",
      "expect @zoom/m24/m24_2/obj25_0 hidden", "expect @zoom/m21 untappable", "expect @zoom/m22 untappable",
      "expect @zoom/m23 untappable", "expect @zoom/m24 untappable"}},
};

const RoomState kLevel11[] = {
    {"entered", [](PartRecord& r) { inLevel(r, 11); },
     {"expect @level frame 5", "expect @zoom/m25 untappable", "expect @zoom/m26 tappable", "expect @zoom/m27 tappable",
      "expect @zoom/m28 tappable", "expect @zoom/m29 tappable", "expect @zoom/m30 tappable", "expect @zoom/m31 tappable",
      "expect @zoom/m31/m31_2 label a1", "expect @zoom/m31/m31_2/s1 hidden", "expect @zoom/m31/m31_2/s2 hidden",
      "expect @zoom/m32 label a1", "expect @zoom/m33 label a1", "expect @level/LeftBtn visible",
      "expect @level/RightBtn hidden"}},
    // One weight on the balance: its marker shows in the long shot.
    {"one weight on the balance",
     [](PartRecord& r) {
         inLevel(r, 11);
         level10Done(r);
         r.heldCount(26) = 1;
         r.hitCount(26) = 1;
     },
     {"expect @zoom/m31/m31_2 label a1", "expect @zoom/m31/m31_2/s1 visible", "expect @zoom/m31/m31_2/s2 hidden",
      "expect @zoom/m31 tappable"}},
    // Left with two stones stepped on: the third is the one that takes a tap.
    {"two stones stepped on",
     [](PartRecord& r) {
         inLevel(r, 11);
         level10Done(r);
         r.array.clear();
         r.heldCount(26) = 0;
         r.hitCount(26) = 2;
         setEvents(r, {43, 44, 45, 46});
         r.CompleteArr[31] = 1;
     },
     {"expect @zoom/m31/m31_2 label a2", "expect @zoom/m31/m31_2/m31_2_1 label a5",
      "expect @zoom/m31/m31_2/m31_2_1/clickmc3 tappable", "expect @zoom/m31 untappable", "expect @zoom/m32 label a1"}},
    // Left while the cistern drained: it ends now and the niche opens by itself.
    {"cistern draining",
     [](PartRecord& r) {
         inLevel(r, 11);
         setEvents(r, {43, 44, 45, 46, 47, 48, 49, 50, 51});
         r.CompleteArr[31] = 1;
     },
     {"expect @zoom/m32 label a3", "expect flag HitProcessArr 52 1", "expect flag CompleteArr 25 0", "settle",
      "expect @zoom/m25 frame 2", "expect @zoom/m25/m25_1 label a3", "expect @zoom/m25/m25_1/obj27_0 tappable"}},
    {"finished",
     [](PartRecord& r) {
         inLevel(r, 11);
         for (int e = 33; e <= 58; ++e) r.HitProcessArr[e] = 1;
         setTaken(r, {23, 24, 25, 26, 27, 28, 29});
         for (int n = 21; n <= 31; ++n) r.CompleteArr[n] = 1;
         r.Btn_VisibleArray[2][5][1] = 1;
     },
     {"expect @zoom/m25/m25_2 label a2", "expect @zoom/m25/m25_2/obj27_0 hidden", "expect @zoom/m26/m26_2 label a3",
      "expect @zoom/m26/m26_2/obj24_0 hidden", "expect @zoom/m27/m27_2 label a2", "expect @zoom/m27/m27_2/obj29_0 hidden",
      "expect @zoom/m30/m30_2 label a3", "expect @zoom/m31/m31_2 label a2", "expect @zoom/m31/m31_2/m31_2_1 label a11",
      "expect @zoom/m32 label a3", "expect @zoom/m33 label a3", "expect @level/RightBtn visible", "expect @zoom/m25 untappable",
      "expect @zoom/m30 untappable", "expect @zoom/m31 untappable"}},
};

// Level 12, the lantern room: the record of a player who has climbed to it (the last room of
// part two the current level).
void inLanternRoom(PartRecord& r) {
    r.GLOBE_ARR.assign(7, -1);
    r.GLOBE_ARR[6] = 0;
}

// The locker, the plate and the switchboard done, the case key and the spanner used: the case
// stands open with both prisms taken.
void prismsTaken(PartRecord& r) {
    inLanternRoom(r);
    for (int e = game::Level12::kLockerOpened; e <= game::Level12::kCaseOpened; ++e) r.HitProcessArr[e] = 1;
    setTaken(r, {30, 31, 32, 33, 34});
    for (int d = 1; d <= 2; ++d) r.copyTaken(34, d) = 1;
    r.heldCount(34) = 2;
    r.array = {34};
    for (int n : {34, 35, 36}) r.CompleteArr[n] = 1;
}

const RoomState kLevel12[] = {
    {"entered", inLanternRoom,
     {"expect @level frame 6", "expect @zoom/m34 tappable", "expect @zoom/m35 tappable", "expect @zoom/m36 tappable",
      "expect @zoom/m37 tappable", "expect @zoom/m38 tappable", "expect @zoom/m34/m34_2 label a1",
      "expect @zoom/m35/m35_2 label a1", "expect @zoom/m36/m36_2 label a1", "expect @zoom/m37/m37_2 label a1",
      "expect @zoom/m38/m38_2 label a1", "expect @zoom/m39 label a1", "expect @zoom/m39/hitMc tappable",
      "expect @zoom/m40 label a1", "expect @zoom/obj30_0 tappable", "expect @level/InWind label empty"}},
    // The locker open with the spanner still in it, the card read, the switches not yet set: the
    // locker and the plate stay open.
    {"half done",
     [](PartRecord& r) {
         inLanternRoom(r);
         setEvents(r, {game::Level12::kLockerOpened, game::Level12::kPlateOff, game::Level12::kCardRead});
         setTaken(r, {30, 31});
         r.array = {31};
     },
     {"expect @zoom/obj30_0 hidden", "expect @zoom/m36/m36_2 label a2", "expect @zoom/m36/m36_2/obj31_0 hidden",
      "expect @zoom/m36/m36_2/obj32_0 visible", "expect @zoom/m36 tappable", "expect @zoom/m35/m35_2 label a2",
      "expect @zoom/m35 tappable", "expect @zoom/m34/m34_2 label a1", "expect @zoom/m39 label a1", "tap @zoom/m35",
      "expect @zoom/m35/m35_1 label a3", "expect @zoom/m35/m35_1/clickmc tappable"}},
    // The case unlocked with its key, the spanner not yet used: only the clamp's bolt listens.
    {"case unlocked",
     [](PartRecord& r) {
         inLanternRoom(r);
         for (int e = game::Level12::kLockerOpened; e <= game::Level12::kCaseUnlocked; ++e) r.HitProcessArr[e] = 1;
         setTaken(r, {30, 31, 32, 33});
         r.array = {32};
         for (int n : {34, 35, 36}) r.CompleteArr[n] = 1;
     },
     {"expect @zoom/m39 label a2", "expect @zoom/m39/hitMc1 tappable", "expect @zoom/m34/m34_2 label a2",
      "expect @zoom/m34/m34_2/obj33_0 hidden", "expect @zoom/m34 untappable", "expect @zoom/m35 untappable",
      "expect @zoom/m36 untappable", "expect @zoom/m36/m36_2/obj32_0 hidden", "expect @zoom/m37 tappable"}},
    {"one prism fitted",
     [](PartRecord& r) {
         prismsTaken(r);
         setEvents(r, {game::Level12::kLeftPrism});
         r.heldCount(34) = 1;
         r.hitCount(34) = 1;
         r.CompleteArr[37] = 1;
     },
     {"expect @zoom/m39 label a4", "expect @zoom/m39/obj34_1 hidden", "expect @zoom/m39/obj34_2 hidden",
      "expect @zoom/m37/m37_2 label a2", "expect @zoom/m37 untappable", "expect @zoom/m38/m38_2 label a1",
      "expect @zoom/m38 tappable", "expect @zoom/m40 label a1", "expect @level/pannals/content/md34 visible"}},
    // Both prisms fitted and the lens whole, but left before the lamp was lit: it lights now.
    {"lens whole, the lamp not lit",
     [](PartRecord& r) {
         prismsTaken(r);
         setEvents(r, {game::Level12::kLeftPrism, game::Level12::kRightPrism, game::Level12::kLensWhole});
         r.heldCount(34) = 0;
         r.hitCount(34) = 2;
         r.ObjectTakeArr[34] = 0;
         r.array.clear();
     },
     {"expect @zoom/m37/m37_2 label a2", "expect @zoom/m38/m38_2 label a2", "expect flag HitProcessArr 68 1",
      "expect @zoom/m40 label a2", "settle", "expect screen a7"}},
};

void PrintTo(const RoomState& s, std::ostream* os) { *os << s.name; }

class RoomStates : public leveltest::PartOneSession, public ::testing::WithParamInterface<RoomState> {};

TEST_P(RoomStates, IsRebuiltFromTheRecord) {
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
INSTANTIATE_TEST_SUITE_P(Level2, RoomStates, ::testing::ValuesIn(kLevel2), caseName);
INSTANTIATE_TEST_SUITE_P(Level3, RoomStates, ::testing::ValuesIn(kLevel3), caseName);
INSTANTIATE_TEST_SUITE_P(Level4, RoomStates, ::testing::ValuesIn(kLevel4), caseName);

INSTANTIATE_TEST_SUITE_P(Level5, RoomStates, ::testing::ValuesIn(kLevel5), caseName);
INSTANTIATE_TEST_SUITE_P(Level6, RoomStates, ::testing::ValuesIn(kLevel6), caseName);

class PartTwoRoomStates : public leveltest::PartTwoSession, public ::testing::WithParamInterface<RoomState> {};

TEST_P(PartTwoRoomStates, IsRebuiltFromTheRecord) {
    GetParam().set(record());
    restartLevel();
    for (const char* line : GetParam().expect) play({line});
    EXPECT_FALSE(game().stage.inputLocked());
}

INSTANTIATE_TEST_SUITE_P(Level8, PartTwoRoomStates, ::testing::ValuesIn(kLevel8), caseName);
INSTANTIATE_TEST_SUITE_P(Level9, PartTwoRoomStates, ::testing::ValuesIn(kLevel9), caseName);
INSTANTIATE_TEST_SUITE_P(Level10, PartTwoRoomStates, ::testing::ValuesIn(kLevel10), caseName);
INSTANTIATE_TEST_SUITE_P(Level11, PartTwoRoomStates, ::testing::ValuesIn(kLevel11), caseName);
INSTANTIATE_TEST_SUITE_P(Level12, PartTwoRoomStates, ::testing::ValuesIn(kLevel12), caseName);

}  // namespace

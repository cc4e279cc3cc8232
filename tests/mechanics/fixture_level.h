// A small test level for the play mechanics, standing in for level 1 of part one: its own room
// (built in code over the shipped shell and panel art) and its own level class.
//
//   m1  close-up m1_1: "a1" target hitMc wants object 1; "a2".."a3" opens; "a4" rests showing obj2_0.
//       Mirror m1_2 "a1"/"a2". Retired once object 2 is taken.
//   m2  close-up m2_1 "a1": objects obj3_0, obj4_0 and the three copies obj10_1..3 of object 10.
//   m3  close-up m3_1: "a1" clickmc opens a nested close-up "a2" with buttons c1, c2 (press c1 then
//       c2); solved: "a3" animation, "a4" rests; event 12 retires it.
//   m4  starts retired (never armed).
//   m5  close-up m5_1: hitMc wants object 10 three times (markers s1..s3), then "a2".."a3" opens
//       and rests showing obj8_0.
//   m6  close-up m6_1: three tiles t1, t2, t3 in a row (pictures 1..3 are their frames), swapped
//       by neighbours from pictures 3, 1, 2 to 1, 2, 3 once m1 is open; "a2" rests, the tiles
//       still shown.
//   m8  close-up m8_1: three tap counters c1..c3 (2, 1, 3 taps, once m1 is open); "a2" rests.
//   m9  close-up m9_1: buttons b1..b3 pressed in the order 2, 3, 1; "a2" rests.
//   m7, m10, m11 plain hotspots with an empty zoom view.
//   lamp1, lamp2 long-shot clips that light together once event 20 is set: lamp1 quickly
//     ("a2" frames 2..3), lamp2 slowly ("a2" frames 2..9), each resting at "a3".
//   Loose in the long shot: obj1_0, obj5_0, obj6_0, obj7_0, obj9_0, obj11_0, obj13_0.
//   The inspection window's view 1 (item 4) holds obj12_0.
#pragma once

#include "Room_Language/LevelWiring.h"
#include "display/library.h"

namespace fixture {

// Adds the level's symbols to `lib`, replacing the first room and the inspection window of part one.
void addTestLevel(display::Library& lib);

// Events of the test level.
enum : int { kM1Opened = 1, kM8Rung = 6, kM3Solved = 12, kM9Pressed = 13, kM5Opened = 14, kLampsDue = 20, kLamp1Lit = 21, kLamp2Lit = 22,
       kM3Guard = 77, kM6Laid = 3 };

// m1, m2 and m5 are definitions; m3's ordered presses are wired by hand on the same pieces.
class TestLevel : public game::LevelWiring {
public:
    explicit TestLevel(game::RoomContext& g);

    // The level's wait that leaves input free (Wiring::later), for the tests.
    void waitThen(int ms, std::function<void()> act) { later(ms, std::move(act)); }
    // m6's pending selection of tiles.
    const std::shared_ptr<game::SwapSelection> tileSelection = std::make_shared<game::SwapSelection>();

protected:
    void moreWiring() override;

private:
    void M3FUN();
    int pressed_ = 0;  // the nested puzzle's presses so far (not saved)
};

}  // namespace fixture

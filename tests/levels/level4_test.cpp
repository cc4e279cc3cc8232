// Rules of the kitchen that a unit test pins more directly than a playthrough: the two wheel locks
// and their preconditions, the bell board's counts and what resets them, the dumbwaiter's car that
// comes down once, and the back door that changes the arrows for good.
#include <array>
#include <string>

#include "Level_Class/Level4.h"
#include "part_one_session.h"

namespace {

using game::Level4;

class Level4Rules : public leveltest::PartOneSession {
protected:
    // Level 4 the current level, with these events set and these objects held.
    void enter(std::initializer_list<int> events, std::initializer_list<int> held) {
        record().GLOBE_ARR.assign(7, -1);
        record().GLOBE_ARR[4] = 0;
        for (int e : events) record().HitProcessArr[e] = 1;
        hold(held);
        play({"expect @level frame 4"});
    }
    void tapTimes(const std::string& path, int times) {
        std::string line = "tap " + path;
        for (int i = 0; i < times; ++i) play({line.c_str()});
    }
    void ring(const int (&counts)[4]) {
        for (int i = 0; i < 4; ++i) tapTimes("@zoom/m33/m33_1/m" + std::to_string(i + 1), counts[i]);
    }
};

struct WheelLock {
    const char* name;
    int hotspot;
    int frames;
    std::array<int, 4> code;
    int needs;   // the event the lock waits for
    int opens;   // the event it sets
    int object;  // what lies inside
};

const WheelLock kLocks[] = {
    {"spice_cabinet", 31, 5, Level4::kSpiceCode, Level4::kScaleRead, Level4::kSpicesOpened, 28},
    {"bread_bin", 32, 9, Level4::kBinCode, Level4::kLanternShown, Level4::kBinOpened, 27},
};

void PrintTo(const WheelLock& lock, std::ostream* os) { *os << lock.name; }

class Level4Locks : public Level4Rules, public ::testing::WithParamInterface<WheelLock> {};

// The right code does nothing while the clue has not been seen; once it has, a full turn of a
// wheel (back round to the code) opens the lock, half a second later.
TEST_P(Level4Locks, TheCodeOpensOnlyOnceTheClueWasSeen) {
    const WheelLock& lock = GetParam();
    enter({}, {});
    std::string content = "@zoom/m" + std::to_string(lock.hotspot) + "/m" + std::to_string(lock.hotspot) + "_1";
    play({("tap @zoom/m" + std::to_string(lock.hotspot)).c_str(), ("tap " + content + "/clickmc").c_str()});
    for (int i = 1; i <= 3; ++i) {
        std::string line = "tap-until " + content + "/m" + std::to_string(i) + " frame " + std::to_string(lock.code[i]);
        play({line.c_str()});
    }
    play({"wait 1500", ("expect " + content + " label a2").c_str()});
    EXPECT_FALSE(event(lock.opens));

    record().HitProcessArr[lock.needs] = 1;
    tapTimes(content + "/m3", lock.frames);
    EXPECT_TRUE(event(lock.opens));
    play({("expect " + content + "/m1 untappable").c_str(), "wait 499", ("expect " + content + " label a2").c_str(),
          "wait 1", ("expect " + content + " label a3").c_str(), "settle", ("expect " + content + " label a4").c_str(),
          ("expect " + content + "/obj" + std::to_string(lock.object) + "_0 tappable").c_str()});
    EXPECT_FALSE(game().zoom.DOWNPARENT_PRESSED);
}

INSTANTIATE_TEST_SUITE_P(Level4, Level4Locks, ::testing::ValuesIn(kLocks),
                         [](const auto& info) { return std::string(info.param.name); });

// A bell rung once too often spoils the count until the bell board is entered again; then the
// card's counts ring it open, the card leaves the panel (still counted as taken) and the drawer
// with the door handle opens half a second later.
TEST_F(Level4Rules, ATapTooManyIsUndoneOnlyByComingBack) {
    enter({Level4::kHammerFitted, Level4::kBellCardRead}, {30});
    play({"tap @zoom/m33", "expect @zoom/m33/m33_1 label a3"});
    ring({5, 5, 2, 1});  // the first bell once too often
    play({"wait 1000", "expect @zoom/m33/m33_1 label a3"});
    EXPECT_FALSE(event(Level4::kBellsRung));
    ring({0, 1, 0, 1});  // no count comes down again
    EXPECT_FALSE(event(Level4::kBellsRung));

    play({"tap @level/DownBtn", "tap @zoom/m33"});
    ring({4, 5, 2, 1});
    EXPECT_TRUE(event(Level4::kBellsRung));
    EXPECT_TRUE(record().array.empty());
    EXPECT_EQ(record().ObjectTakeArr[30], 1);
    play({"expect @zoom/m33/m33_1/m1 untappable", "wait 500", "expect @zoom/m33/m33_1 label a4",
          "expect @zoom/m33/m33_1/obj29_0 tappable"});
}

// The counts rung before the card was read do not count once it is: the check runs on a tap, and
// the bells have to be rung again from a fresh entry.
TEST_F(Level4Rules, TheCountsNeedTheCardReadBeforeTheyAreRung) {
    enter({Level4::kHammerFitted}, {30});
    play({"tap @zoom/m33"});
    ring({4, 5, 2, 1});
    play({"wait 1000", "expect @zoom/m33/m33_1 label a3"});
    record().HitProcessArr[Level4::kBellCardRead] = 1;
    ring({1, 0, 0, 0});
    EXPECT_FALSE(event(Level4::kBellsRung));
    play({"tap @level/DownBtn", "tap @zoom/m33"});
    ring({4, 5, 2, 1});
    EXPECT_TRUE(event(Level4::kBellsRung));
}

// The lever closes the zoom view and the car comes down in the long shot, once: a later start
// shows it down at once, with the card until it is taken.
TEST_F(Level4Rules, TheCarComesDownOnce) {
    enter({}, {26});
    play({"tap @zoom/m29", "tap @level/pannals/content/md26", "tap @zoom/m29/m29_1/hitMc", "settle",
          "expect @zoom/m29 frame 1", "expect @zoom/m29 untappable", "expect @zoom/m29/m29_2 label a3",
          "expect @zoom/m29/m29_2/obj30_0 tappable"});
    EXPECT_TRUE(event(Level4::kCarDown));
    EXPECT_EQ(record().CompleteArr[29], 1);
    EXPECT_EQ(record().TopCount, 0);

    restartLevel();
    play({"expect @zoom/m29/m29_2 label a3", "tap @zoom/m29/m29_2/obj30_0", "settle"});
    EXPECT_EQ(record().ObjectTakeArr[30], 1);
    restartLevel();
    play({"expect @zoom/m29/m29_2 label a3", "expect @zoom/m29/m29_2/obj30_0 hidden"});
}

// The handle opens the back door: the zoom view closes as the door swings open from its frame 2;
// the way on shows and the way back goes, in the saved arrow table too; the lock cannot be
// opened again.
TEST_F(Level4Rules, TheHandleOpensTheDoorForGood) {
    enter({}, {29});
    play({"tap @zoom/m34", "tap @level/pannals/content/md29", "tap @zoom/m34/m34_1/hitMc", "wait 500",
          "expect @zoom/m34 frame 1", "expect @zoom/door4 label a2", "settle", "expect @zoom/door4 label a3", "expect @level/RightBtn visible",
          "expect @level/LeftBtn hidden", "expect @zoom/m34 untappable"});
    EXPECT_TRUE(event(Level4::kDoorOpened));
    EXPECT_EQ(record().Btn_VisibleArray[1][4][1], 1);
    EXPECT_EQ(record().Btn_VisibleArray[1][4][2], 0);
    play({"tap @level/RightBtn", "expect @level frame 5"});
}

}  // namespace

// Rules of level 1 that a unit test pins more directly than the playthrough: the dials wrap, the
// three uses of object 10, and the guards that make one-time consequences happen once.
#include <fstream>
#include <iterator>
#include <set>

#include "Level_Class/Level1.h"
#include "part_one_session.h"

namespace {

using Level1Rules = leveltest::PartOneSession;

TEST_F(Level1Rules, ADialTurnsThroughTenFramesBackToWhereItWas) {
    play({"tap @zoom/m5", "tap @zoom/m5/m5_1/clickmc"});
    display::Clip dial = zoom("m5/m5_1/f1");
    int start = dial.currentFrame();
    for (int i = 1; i <= 10; ++i) {
        play({"tap @zoom/m5/m5_1/c1"});
        EXPECT_EQ(dial.currentFrame(), (start - 1 + i) % 10 + 1);
    }
    EXPECT_EQ(dial.currentFrame(), start);
}

// The nested view opened on a lock the record has open by then (its event set while the close-up
// waited) shows it open, with what it holds, not dials to set.
TEST_F(Level1Rules, ANestedViewOfALockAlreadyOpenShowsItOpen) {
    play({"tap @zoom/m5", "expect @zoom/m5/m5_1 label a1"});
    record().HitProcessArr[game::Level1::kDialOpened] = 1;
    play({"tap @zoom/m5/m5_1/clickmc", "expect @zoom/m5/m5_1 label a4", "expect @zoom/m5/m5_1/obj8_0 tappable"});
}

TEST_F(Level1Rules, TheDialCodeOpensTheLockOnlyAfterItem4sViewWasUsed) {
    hold({4});
    play({"tap @zoom/m5", "tap @zoom/m5/m5_1/clickmc"});
    auto setCode = [&] {
        for (int i = 1; i <= 4; ++i) {
            std::string line = "tap-until @zoom/m5/m5_1/f" + std::to_string(i) + " by @zoom/m5/m5_1/c" +
                               std::to_string(i) + " frame " + std::to_string(game::Level1::kDialTarget[i]);
            play({line.c_str()});
        }
    };
    setCode();
    play({"wait 1500", "expect @zoom/m5/m5_1 label a2", "expect flag HitProcessArr 3 0"});
    record().HitProcessArr[game::Level1::kDialClue] = 1;
    // One more full turn of the last dial brings it back to the code, now with the clue's event.
    for (int i = 0; i < 10; ++i) play({"tap @zoom/m5/m5_1/c4"});
    play({"expect flag HitProcessArr 3 1", "expect @zoom/m5/m5_1/c1 untappable", "wait 999",
          "expect @zoom/m5/m5_1 label a2", "wait 1", "expect @zoom/m5/m5_1 label a3", "wait 1000",
          "expect @zoom/m5/m5_1 label a4"});
    EXPECT_TRUE(record().array.empty());  // item 4 left the panel
    EXPECT_FALSE(game().zoom.DOWNPARENT_PRESSED);
}

TEST_F(Level1Rules, ThreeCopiesOfObject10OpenM6) {
    record().heldCount(10) = 3;
    for (int d = 1; d <= 3; ++d) record().copyTaken(10, d) = 1;
    hold({10});
    play({"tap @zoom/m6"});
    for (int use = 1; use <= 3; ++use) {
        play({"tap @level/pannals/content/md10", "tap @zoom/m6/m6_1/hitMc"});
        if (use < 3) {
            EXPECT_EQ(zoom("m6/m6_1/s" + std::to_string(use)).visible(), true);
            EXPECT_EQ(zoom("m6/m6_1").currentLabel(), "a1");
        }
    }
    play({"settle", "expect @zoom/m6/m6_1 label a2", "expect flag HitProcessArr 14 1", "tap @level/DownBtn"});
    EXPECT_EQ(record().hitCount(10), 3);
    EXPECT_TRUE(record().array.empty());
}

TEST_F(Level1Rules, OneTimeConsequencesHappenOnce) {
    // The wheel was turned before (its guard is set): coming back to its final state changes nothing.
    record().HitProcessArr[game::Level1::kWheelTurned] = 1;
    record().HitProcessArr[game::Level1::kWheelGuard] = 1;
    record().CompleteArr[3] = 0;
    record().CompleteArr[4] = 1;
    record().TopCount = 3;  // its zoom view was left open
    restartLevel();
    play({"settle", "expect @zoom/m3 frame 2", "expect @zoom/m3/m3_1 label a4"});
    EXPECT_EQ(record().CompleteArr[4], 1);
    EXPECT_TRUE(game().zoom.DOWNPRESSED);  // no automatic close this time
    // The mirror of m7 was opened before: starting the level again does not reopen a retired m7.
    play({"tap @level/DownBtn"});
    record().HitProcessArr[game::Level1::kMirrorOpened] = 1;
    record().HitProcessArr[game::Level1::kMirrorGuard] = 1;
    record().CompleteArr[7] = 1;
    restartLevel();
    play({"settle", "expect @zoom/m7/m7_2 label a3"});
    EXPECT_EQ(record().CompleteArr[7], 1);
}

}  // namespace

// The item table of the records (what takes each item out of the panel for good) against the
// game itself: through the whole playthrough of level 1, the panel holds exactly the items the
// flags say are held, so a panel rebuilt from the flags is the one the player had.
using Level1Playthrough = shelltest::GameSession;

TEST_F(Level1Playthrough, ThePanelIsAlwaysTheItemsTheFlagsSayAreHeld) {
    std::ifstream in(std::string(TD_TEST_DIR) + "/play/level1.play");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<headless::ParseError> errors;
    auto commands = headless::parseScript(text, errors);
    ASSERT_TRUE(errors.empty());
    ASSERT_GT(commands.size(), 100u);
    boot();
    for (const auto& command : commands) {
        ASSERT_EQ(session->run(command), "");
        const game::PartRecord& r = game().records.globe1;
        const std::vector<int> held = r.heldItems();
        ASSERT_EQ(std::multiset<int>(r.array.begin(), r.array.end()), std::multiset<int>(held.begin(), held.end()))
            << "after line " << command.line;
    }
}

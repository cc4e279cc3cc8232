// The attic played from its first entry to the signal, the end-of-part message and part two, as a
// player who climbed up from the bedroom finds it (the record says level 6 is the level in play).
// On the way: what the lantern and its shutter do before their time, the clock and the score
// standing still under the message, and what a restart finds before and after the first save of
// part two.
#include <string>

#include "Level_Class/Level6.h"
#include "part_one_session.h"

namespace {

class Attic : public leveltest::PartOneSession {
protected:
    void SetUp() override {
        PartOneSession::SetUp();
        for (int n = 1; n <= 5; ++n) record().GLOBE_ARR[n] = -1;
        record().GLOBE_ARR[6] = 0;
        restartLevel();
    }
    void expectLine(const std::string& line) { play({line.c_str()}); }
};

// The telescope's close-up waits a moment, input free, before it closes by itself. A player who
// closes it first sees the telescope swing under the lock, and the wait, gone with its view,
// frees no input before the swing ends.
TEST_F(Attic, TheTelescopesCloseActsOnlyOnItsOwnView) {
    play({"tap @zoom/m40", "tap @zoom/m40/m40_1", "settle", "tap @zoom/m40/m40_1/obj33_0", "settle", "tap @level/DownBtn",
          "tap @zoom/m41", "reveal @level/pannals/content/md33", "tap @level/pannals/content/md33",
          "tap @zoom/m41/m41_1/hitMc", "wait 460", "expect @zoom/m41/m41_1 label a3", "tap @level/DownBtn",
          "expect @zoom/m41 frame 1", "wait 150", "expect @zoom/m41/m41_2 label a2", "expect @zoom/m42 untappable",
          "settle", "expect @zoom/m41/m41_2 label a3", "tap @zoom/m42", "expect @zoom/m42 frame 2"});
}

TEST_F(Attic, IsPlayedToTheSignalAndOnIntoPartTwo) {
    // Home and continue: the attic is where the game goes on.
    play({"tap HOMEBTN", "expect screen a2", "tap play_btn", "expect screen a6", "expect @level frame 6",
          "expect @level/RightBtn hidden", "expect @level/LeftBtn hidden"});

    // The trunk: a tap throws the lid back on the lens (33).
    play({"tap @zoom/m40", "tap @zoom/m40/m40_1", "settle", "expect @zoom/m40/m40_1 label a3",
          "expect flag HitProcessArr 71 1", "tap @zoom/m40/m40_1/obj33_0", "settle", "tap @level/DownBtn",
          "expect @zoom/m40/m40_2 label a2", "expect @zoom/m40/m40_2/obj33_0 hidden", "expect @zoom/m40 untappable"});
    // The shelf: the lamp oil (34).
    play({"tap @zoom/m42", "tap @zoom/m42/m42_1/obj34_0", "settle", "tap @level/DownBtn",
          "expect @zoom/m42/m42_2 label a2", "expect @zoom/m42/m42_2/obj34_0 hidden", "expect @zoom/m42 untappable"});

    // Before the telescope has found the lighthouse the lantern takes no oil, and its shutter
    // does nothing before the lantern is lit.
    play({"reveal @level/pannals/content/md34", "tap @level/pannals/content/md34", "tap @zoom/bb/hitMc", "settle",
          "expect @zoom/bb label a1", "expect flag HitProcessArr 75 0", "tap @zoom/rr/clickMc", "settle",
          "expect @zoom/rr label a1", "expect flag HitProcessArr 76 0", "expect MSG_PAL hidden"});

    // The lens on the telescope: the close-up closes by itself, the telescope swings to the sea.
    play({"tap @zoom/m41", "reveal @level/pannals/content/md33", "tap @level/pannals/content/md33",
          "tap @zoom/m41/m41_1/hitMc", "settle", "expect @zoom/m41 label a1", "expect @zoom/m41/m41_2 label a3",
          "expect flag HitProcessArr 73 1", "expect flag HitProcessArr 74 1", "expect @zoom/m41 untappable",
          "expect @zoom/bb/hitMc tappable"});

    // The oil in the lantern: lit, its shutter can be worked.
    play({"reveal @level/pannals/content/md34", "tap @level/pannals/content/md34", "tap @zoom/bb/hitMc", "settle",
          "expect @zoom/bb label a3", "expect flag HitProcessArr 75 1", "expect @zoom/rr/clickMc tappable"});
    EXPECT_TRUE(record().array.empty());

    // The signal: the message, with the score; the clock and the score stand still under it,
    // and the lighthouse comes to rest shining back.
    play({"tap @zoom/rr/clickMc", "settle", "expect @zoom/rr label a3", "expect flag HitProcessArr 76 1",
          "expect MSG_PAL visible", "expect MSG_PAL/MSG_OK tappable"});
    const int score = game().records.com.score;
    const double clock = game().records.com.timeCnt;
    expectLine("expect MSG_PAL/score_txt text \"" + std::to_string(score) + "\"");
    play({"wait 3500", "expect @zoom/yy label a3", "background", "foreground", "wait 1000"});
    EXPECT_EQ(game().records.com.score, score);
    EXPECT_EQ(game().records.com.timeCnt, clock);

    // OK: part two, level 7, at once; nothing is saved at the tap, so a restart comes back to the
    // attic with the message up.
    play({"tap MSG_PAL/MSG_OK", "expect MSG_PAL hidden", "expect session Parts_Completed 2",
          "expect StartGameMc label a2", "expect @level frame 1", "restart", "wait 3100", "tap play_btn",
          "expect screen a6", "expect session Parts_Completed 1", "expect @level frame 6", "expect @zoom/rr label a3",
          "expect MSG_PAL visible"});

    // Once part two has been saved, a restart goes on in part two.
    play({"tap MSG_PAL/MSG_OK", "expect session Parts_Completed 2", "tap HOMEBTN", "restart", "wait 3100",
          "tap play_btn", "expect screen a6", "expect session Parts_Completed 2", "expect StartGameMc label a2",
          "expect @level frame 1", "expect MSG_PAL hidden"});
}

}  // namespace

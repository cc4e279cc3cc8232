// Music, effects and the options menu: one loop at most, the switches, the walkthrough of the part.
#include "game_session.h"

namespace {

class Sound : public shelltest::GameSession {
protected:
    // Each test begins on the game page with one loop already playing, so the music counts below
    // start from 1.
    void SetUp() override {
        GameSession::SetUp();
        toGamePage();
        play({"expect music 1"});
    }
    // Starts the level again in place, without leaving the game page.
    void levelStart() {
        game().shell.LEVEL_START_FUN();
        game().stage.processArrivals();
    }
};

TEST_F(Sound, OneLoopHoweverManyLevelStarts) {
    for (int i = 0; i < 3; ++i) levelStart();
    play({"expect music 1"});
}

// The switch has to outlast a level start, which must not bring the music back. The last two taps
// turn it off and on again and must end with one loop, not two.
TEST_F(Sound, MusicOffStaysOffOverALevelStartAndOnAgainPlaysOneCopy) {
    play({"tap mute_btn", "expect played button", "tap MENU_PAL/bg_snd", "expect MENU_PAL/bg_snd frame 2",
          "expect music 0", "tap MENU_PAL/CLS_BTN"});
    levelStart();
    play({"expect music 0", "tap mute_btn", "expect MENU_PAL/bg_snd frame 2", "tap MENU_PAL/bg_snd",
          "expect MENU_PAL/bg_snd frame 1", "expect music 1", "tap MENU_PAL/bg_snd", "tap MENU_PAL/bg_snd",
          "expect music 1"});
}

TEST_F(Sound, EffectsOffSilenceTheButtonsButNotTheMusic) {
    // The tap that turns effects off is still heard itself; silence begins with the next button.
    play({"tap mute_btn", "tap MENU_PAL/e_snd", "expect MENU_PAL/e_snd frame 2", "expect played button",
          "tap MENU_PAL/CLS_BTN", "tap mute_btn", "expect MENU_PAL/e_snd frame 2", "expect music 1"});
    // Both taps that follow would add to the list if effects were on, so an equal size shows that
    // neither sounded.
    std::size_t before = sound().played().size();
    play({"tap MENU_PAL/CLS_BTN", "tap walk_btn"});
    EXPECT_EQ(sound().played().size(), before);
}

// A tap on a switch's word (its middle, as a finger would) works the switch, both ways.
TEST_F(Sound, TheWordsOfTheMenuTakeTheTapLikeTheirSwitches) {
    play({"tap mute_btn", "tap 250 166", "expect MENU_PAL/bg_snd frame 2", "expect music 0", "tap 250 222",
          "expect MENU_PAL/e_snd frame 2", "tap 250 166", "expect MENU_PAL/bg_snd frame 1", "expect music 1",
          "tap 250 278", "expect MENU_PAL/ratio_snd frame 1"});
}

TEST_F(Sound, TheWalkthroughOfThePartBeingPlayed) {
    play({"tap walk_btn", "expect opened pages/walkthrough-part-one.html", "expect music 0"});
    // Set in memory before the level start, so the walkthrough of part two can be checked without
    // playing through part one.
    game().records.com.Parts_Completed = 2;
    levelStart();
    play({"tap walk_btn", "expect opened pages/walkthrough-part-two.html"});
}

}  // namespace

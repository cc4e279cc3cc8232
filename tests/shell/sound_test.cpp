// Music, effects and the options menu: one loop at most, the switches, the walkthrough of the part.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "Main_Game/Game.h"
#include "display/art_loader.h"
#include "platform/headless/play_session.h"
#include "platform/sdl/svg_pictures.h"

namespace {

namespace fs = std::filesystem;

class Sound : public testing::Test {
protected:
    void SetUp() override {
        for (auto& e : display::loadArt(TD_ART_DIR, lib)) ADD_FAILURE() << e.text();
        dir = fs::temp_directory_path() / ("sound-test-" + std::to_string(getpid()) + "-" +
                                           testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        pictures = std::make_unique<sdl::SvgPictures>(lib.root);
        session = std::make_unique<headless::PlaySession>(lib, *pictures, headless::SessionConfig{dir, "", "linux"},
                                                          game::Game::make);
        play({"wait 3100", "tap play_btn", "tap next_btns", "expect screen a6", "expect music 1"});
    }
    void TearDown() override {
        session.reset();
        fs::remove_all(dir);
    }
    game::Game& game() { return dynamic_cast<game::Game&>(session->game()); }
    void play(std::initializer_list<const char*> lines) {
        for (const char* line : lines) {
            std::vector<headless::ParseError> errors;
            auto commands = headless::parseScript(line, errors);
            ASSERT_EQ(commands.size(), 1u) << line;
            ASSERT_EQ(session->run(commands[0]), "") << line;
        }
    }
    void levelStart() {
        game().shell.LEVEL_START_FUN();
        game().stage.processArrivals();
    }

    display::Library lib;
    std::string dir;
    std::unique_ptr<sdl::SvgPictures> pictures;
    std::unique_ptr<headless::PlaySession> session;
};

TEST_F(Sound, OneLoopHoweverManyLevelStarts) {
    for (int i = 0; i < 3; ++i) levelStart();
    play({"expect music 1"});
}

TEST_F(Sound, MusicOffStaysOffOverALevelStartAndOnAgainPlaysOneCopy) {
    play({"tap mute_btn", "expect played button", "tap MENU_PAL/bg_snd", "expect MENU_PAL/bg_snd frame 2",
          "expect music 0", "tap MENU_PAL/CLS_BTN"});
    levelStart();
    play({"expect music 0", "tap mute_btn", "expect MENU_PAL/bg_snd frame 2", "tap MENU_PAL/bg_snd",
          "expect MENU_PAL/bg_snd frame 1", "expect music 1", "tap MENU_PAL/bg_snd", "tap MENU_PAL/bg_snd",
          "expect music 1"});
}

TEST_F(Sound, EffectsOffSilenceTheButtonsButNotTheMusic) {
    play({"tap mute_btn", "tap MENU_PAL/e_snd", "expect MENU_PAL/e_snd frame 2", "expect played button",
          "tap MENU_PAL/CLS_BTN", "tap mute_btn", "expect MENU_PAL/e_snd frame 2", "expect music 1"});
    auto& sound = dynamic_cast<headless::RecordingSound&>(game().services.sound);
    std::size_t before = sound.played().size();
    play({"tap MENU_PAL/CLS_BTN", "tap walk_btn"});
    EXPECT_EQ(sound.played().size(), before);
}

TEST_F(Sound, TheWalkthroughOfThePartBeingPlayed) {
    play({"tap walk_btn", "expect opened walkthrough/part-one", "expect music 0"});
    game().records.com.Parts_Completed = 2;
    levelStart();
    play({"tap walk_btn", "expect opened walkthrough/part-two"});
}

}  // namespace

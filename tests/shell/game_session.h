// A fixture for tests of the shell: the real game over the shipped art in a headless session on
// virtual time, with its save folder of its own, the script commands of the README, and the
// recording services the session gave the game.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>

#include "Main_Game/Game.h"
#include "display/art_loader.h"
#include "platform/headless/play_session.h"
#include "platform/sdl/sqlite_store.h"
#include "platform/sdl/svg_pictures.h"

namespace shelltest {

inline const display::Library& shippedArt() {
    static display::Library lib;
    static bool loaded = [] {
        for (auto& e : display::loadArt(TD_ART_DIR, lib)) ADD_FAILURE() << e.text();
        return true;
    }();
    (void)loaded;
    return lib;
}

class GameSession : public testing::Test {
protected:
    void SetUp() override {
        auto* info = testing::UnitTest::GetInstance()->current_test_info();
        dir = (std::filesystem::temp_directory_path() /
               ("game-session-" + std::to_string(getpid()) + "-" + info->test_suite_name() + "-" + info->name()))
                  .string();
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        pictures = std::make_unique<sdl::SvgPictures>(art().root);
    }
    // The art and the game a session runs: the shipped ones unless a test says otherwise.
    virtual const display::Library& art() { return shippedArt(); }
    virtual display::GameFactory factory() { return game::Game::make; }
    void TearDown() override { endRun(); }
    // The session ends and its stores go: the next boot is a first start.
    void endRun() {
        session.reset();
        std::filesystem::remove_all(dir);
    }

    // What a previous run left in the stores.
    void saved(const std::string& store, const std::string& field, const display::Value& v) {
        std::filesystem::create_directories(dir);
        sdl::SqliteStoreProvider stores(dir + "/save.db");
        stores.open(store).set(field, v);
        stores.open(store).flush();
    }
    void boot(const std::string& os = "linux") {
        session = std::make_unique<headless::PlaySession>(art(), *pictures, headless::SessionConfig{dir, "", os}, factory());
    }
    // One script line: "" when it holds, else why not.
    std::string run(const char* line) {
        std::vector<headless::ParseError> errors;
        auto commands = headless::parseScript(line, errors);
        return commands.size() == 1 ? session->run(commands[0]) : "not one command";
    }
    // Script lines; each must hold.
    void play(std::initializer_list<const char*> lines) {
        for (const char* line : lines) {
            std::vector<headless::ParseError> errors;
            auto commands = headless::parseScript(line, errors);
            ASSERT_EQ(commands.size(), 1u) << line;
            ASSERT_EQ(session->run(commands[0]), "") << line;
        }
    }
    // A first start, through the instructions, to level one.
    void toGamePage(const std::string& os = "linux") {
        boot(os);
        play({"wait 3100", "tap play_btn", "tap next_btns", "expect screen a6"});
    }
    void advance(std::int64_t ms) { session->stage().advance(ms); }

    game::Game& game() { return dynamic_cast<game::Game&>(session->game()); }
    game::GameClass& shell() { return game().shell; }
    display::Clip adsNotice() { return shell().GAMEMC.child("ADS_PAL"); }
    headless::RecordingAds& ads() { return dynamic_cast<headless::RecordingAds&>(game().services.ads); }
    headless::RecordingSound& sound() { return dynamic_cast<headless::RecordingSound&>(game().services.sound); }
    headless::ScriptedNetwork& network() { return dynamic_cast<headless::ScriptedNetwork&>(game().services.network); }
    headless::FakeApp& app() { return dynamic_cast<headless::FakeApp&>(game().services.app); }

    std::string dir;
    std::unique_ptr<sdl::SvgPictures> pictures;
    std::unique_ptr<headless::PlaySession> session;
};

}  // namespace shelltest

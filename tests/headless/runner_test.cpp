// The runner's commands against the demo game: what holds and what fails, with the reason.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "demo_game.h"
#include "display/art_loader.h"
#include "platform/headless/play_session.h"
#include "platform/headless/runner.h"
#include "platform/sdl/svg_pictures.h"

namespace {

// A demo game in a session of its own, with a temporary folder. Tests make one as a local
// variable, so each starts from a game that has just begun, its loader still playing.
struct DemoRun {
    display::Library lib;
    std::unique_ptr<sdl::SvgPictures> pictures;
    std::unique_ptr<headless::PlaySession> session;
    std::string dir;

    DemoRun() {
        auto errors = display::loadArt(TD_TEST_DIR "/headless/demo_art", lib);
        // Reported without stopping, since the ASSERT macros return from the function and can't be
        // used in a constructor.
        for (auto& e : errors) ADD_FAILURE() << e.text();
        // The process id keeps test processes running side by side apart. Within one process the
        // name is the same for each DemoRun, so two must not be alive at once: the second would
        // delete the folder of the first.
        dir = std::filesystem::temp_directory_path() / ("runner-test-" + std::to_string(::getpid()));
        // Clears what an earlier process with the same id may have left behind, which would
        // otherwise be loaded as saved progress.
        std::filesystem::remove_all(dir);
        pictures = std::make_unique<sdl::SvgPictures>(lib.root);
        session = std::make_unique<headless::PlaySession>(lib, *pictures, headless::SessionConfig{dir, "", "linux"},
                                                          demo::DemoGame::make);
    }
    ~DemoRun() {
        // The session goes first, so that it no longer exists when the folder it was given is
        // deleted.
        session.reset();
        std::filesystem::remove_all(dir);
    }
    // Runs exactly one script line and returns the runner's answer: empty when the command held,
    // otherwise the reason it failed.
    std::string run(const std::string& line) {
        std::vector<headless::ParseError> errors;
        auto commands = headless::parseScript(line, errors);
        EXPECT_TRUE(errors.empty()) << line;
        EXPECT_EQ(commands.size(), 1u) << line;
        // The EXPECT above doesn't stop the function, so an empty list has to be caught before
        // commands[0] is read.
        return commands.empty() ? "no command" : session->run(commands[0]);
    }
};

TEST(Script, CommentsQuotesAndBlankLines) {
    std::vector<headless::ParseError> errors;
    auto cs = headless::parseScript("# a comment\n\n  tap a/b   # trailing\nexpect t text \"two words\"\nexpect t text \"\"\n", errors);
    ASSERT_EQ(cs.size(), 3u);
    EXPECT_EQ(cs[0].line, 3);
    EXPECT_EQ(cs[0].words, (std::vector<std::string>{"tap", "a/b"}));
    EXPECT_EQ(cs[1].words.back(), "two words");
    // The empty quotes count as a word of their own: expect, t, text and an empty one make 4.
    EXPECT_EQ(cs[2].words.size(), 4u);
    headless::parseScript("tap \"open", errors);
    // The same error list served the first script, so a size of 1 also says that script parsed
    // without errors.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].line, 1);
}

// A script can start with another one: its lines come in place of the include, in order; a
// script that cannot be read or includes itself is refused at that line.
TEST(Script, IncludedScriptsComeInPlaceOfTheirLine) {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / ("script-include-" + std::to_string(::getpid()));
    fs::create_directories(dir / "rooms");
    auto write = [&](const fs::path& file, const std::string& text) { std::ofstream(dir / file) << text; };
    // The includes nest: third.play plays c, then second.play, which brings in a from first.play
    // before its own b, and then goes on with d. The paths are relative to the scripts' folder,
    // not to the working directory of the test.
    write("rooms/first.play", "tap a\n");
    write("second.play", "include rooms/first.play\ntap b\n");
    write("third.play", "tap c\ninclude second.play\ntap d\n");
    write("missing.play", "tap a\ninclude nowhere.play\n");
    write("loop.play", "include loop2.play\n");
    write("loop2.play", "include loop.play\n");

    std::vector<headless::ParseError> errors;
    auto cs = headless::loadScript((dir / "third.play").string(), errors);
    EXPECT_TRUE(errors.empty());
    std::vector<std::string> verbs;
    // Joins each command's argument with the file it came from, so the comparison covers the order
    // and also that an included command keeps its own file name.
    for (auto& c : cs) verbs.push_back(c.words[1] + "@" + fs::path(c.file).filename().string());
    EXPECT_EQ(verbs, (std::vector<std::string>{"c@third.play", "a@first.play", "b@second.play", "d@third.play"}));

    struct Bad {
        const char* script;
        int line;
        const char* reason;
    };
    // loop2.play comes back to itself by way of loop.play, so the refusal has to see the whole
    // chain of includes and not just a script that names itself. Exactly one error is expected in
    // both cases.
    for (const Bad& b : {Bad{"missing.play", 2, "cannot read"}, Bad{"loop2.play", 1, "includes itself"}}) {
        errors.clear();
        headless::loadScript((dir / b.script).string(), errors);
        ASSERT_EQ(errors.size(), 1u) << b.script;
        EXPECT_EQ(errors[0].line, b.line) << b.script;
        EXPECT_NE(errors[0].message.find(b.reason), std::string::npos) << errors[0].message;
    }
    fs::remove_all(dir);
}

TEST(Runner, FailingChecksSayWhy) {
    struct Case {
        const char* line;
        const char* reason;  // part of the message
    };
    // None of these runs settles first, so the shell is still on "a1" with input locked. The
    // expected reasons depend on that: the first tap is refused for the lock, and the screen check
    // finds a1.
    const Case cases[] = {
        {"tap loader", "input is locked"},  // the loader still plays
        {"expect screen a2", "screen shows a1"},
        {"expect loader frame 12", "loader shows frame 1"},
        {"expect nope visible", "no nope on the shell clip"},
        {"expect @zoom/m1 visible", "@zoom names no clip now"},
        {"expect session nope 1", "no field nope"},
        {"expect played button", "\"button\" was not played"},
        {"expect music 1", "0 copies of the music play"},
        {"expect opened example", "no address containing example"},
        {"frobnicate", "unknown command frobnicate"},
        {"wait soon", "usage: wait MS"},
        {"reveal lamp", "the game names no buttons that page its panel"},  // the demo game has no panel
    };
    for (const auto& c : cases) {
        // A new run for each line, so no command sees the effects of the one before.
        DemoRun r;
        std::string got = r.run(c.line);
        EXPECT_NE(got.find(c.reason), std::string::npos) << c.line << " -> " << got;
    }
}

TEST(Runner, TapFailsOnHiddenCoveredAndLockedElements) {
    DemoRun r;
    // Lets the loader finish, which unlocks input and brings up the page; without it the taps
    // below would fail for the lock and not for the reasons listed.
    ASSERT_EQ(r.run("settle"), "");
    struct Case {
        const char* line;
        const char* reason;
    };
    // These rows share one run, so their order counts. The dial wraps round at its last frame and
    // never shows frame 11, so tap-until gives up after 30 taps. The lamp is still on frame 1
    // because no row has tapped the switch.
    const Case cases[] = {
        {"tap hidden_btn", "hidden_btn is hidden"},
        {"tap covered_btn", "no point of covered_btn can be tapped"},
        {"tap-until dial by dial_btn frame 11", "did not reach frame 11 in 30 taps"},
        {"expect lamp frame 2", "lamp shows frame 1"},
    };
    for (const auto& c : cases) {
        std::string got = r.run(c.line);
        EXPECT_NE(got.find(c.reason), std::string::npos) << c.line << " -> " << got;
    }
    EXPECT_EQ(r.run("tap lock_btn"), "");
    EXPECT_EQ(r.run("tap switch"), "input is locked");
    // Tests the edge of the 500 ms lock: after 499 ms the switch is still untappable, and 1 ms
    // more makes 500 and frees it.
    EXPECT_EQ(r.run("wait 499"), "");
    EXPECT_EQ(r.run("expect switch untappable"), "");
    EXPECT_EQ(r.run("wait 1"), "");
    EXPECT_EQ(r.run("tap switch"), "");
}

// lock_btn locks input for 500 ms. The limit counts game time in front, without a break.
TEST(Runner, LockLimitFailsALockHeldLongerInFront) {
    struct Case {
        const char* limit;
        std::vector<const char*> lines;
        const char* reason;  // "" when the run holds
    };
    // With a limit of 400 the lock of 500 ms fails under both wait and settle. In the third row
    // two locks add up to 1000 ms, over the limit of 600, yet the run holds because the count
    // starts again after each unlock. In the last row the second spent in the background isn't
    // counted.
    const Case cases[] = {
        {"lock-limit 400", {"tap lock_btn", "wait 600"}, "input has been locked for"},
        {"lock-limit 400", {"tap lock_btn", "settle"}, "input has been locked for"},
        {"lock-limit 600", {"tap lock_btn", "wait 1000", "tap lock_btn", "wait 1000"}, ""},
        {"lock-limit 400", {"tap lock_btn", "background", "wait 1000", "foreground"}, ""},
    };
    for (const auto& c : cases) {
        DemoRun r;
        ASSERT_EQ(r.run("settle"), "");
        ASSERT_EQ(r.run(c.limit), "");
        std::string got;
        // Stops at the first command that fails, so its reason isn't overwritten by the answer of
        // a later one.
        for (const char* line : c.lines)
            if ((got = r.run(line)) != "") break;
        if (*c.reason == 0)
            EXPECT_EQ(got, "") << c.limit << " " << c.lines.back();
        else
            EXPECT_NE(got.find(c.reason), std::string::npos) << c.limit << " -> " << got;
    }
}

TEST(Runner, RestartStartsAgainFromTheStoresOnly) {
    DemoRun r;
    ASSERT_EQ(r.run("settle"), "");
    ASSERT_EQ(r.run("tap switch"), "");
    ASSERT_EQ(r.run("restart"), "");  // nothing saved: the tap is lost
    ASSERT_EQ(r.run("settle"), "");
    // The count can be asked for on either side of settle, as start() reads the store before the
    // loader has played.
    EXPECT_EQ(r.run("expect session taps 0"), "");
    ASSERT_EQ(r.run("tap switch"), "");
    ASSERT_EQ(r.run("tap save_btn"), "");
    ASSERT_EQ(r.run("restart"), "");
    // One and not two: the tap before the first restart was never saved, and only the second one
    // reached the store.
    EXPECT_EQ(r.run("expect session taps 1"), "");
}

// quit asks the game to end before the app starts again, so what the game keeps on quitting (the
// demo game saves its taps) is there afterwards, where restart loses it.
TEST(Runner, QuitLetsTheGameKeepItsProgressBeforeTheAppStartsAgain) {
    DemoRun r;
    ASSERT_EQ(r.run("settle"), "");
    ASSERT_EQ(r.run("tap switch"), "");
    ASSERT_EQ(r.run("quit"), "");
    EXPECT_EQ(r.run("expect session taps 1"), "");
    // The counter's text is written when the page opens, so this check needs the loader to finish
    // first, unlike the one on the session field.
    ASSERT_EQ(r.run("settle"), "");
    EXPECT_EQ(r.run("expect counter text \"1\""), "");
    ASSERT_EQ(r.run("tap switch"), "");
    // The second tap had raised the count to 2; restart drops it and the 1 kept by quit comes
    // back.
    ASSERT_EQ(r.run("restart"), "");
    EXPECT_EQ(r.run("expect session taps 1"), "");
}

// The demo game's key "Menu" shows a button through a handle of a clip it has just removed: the
// run lists the use with the clip's path, and --strict fails the run on it, as on a missing name.
TEST(Runner, AUseOfAGoneClipIsListedAndFailsAStrictRun) {
    std::string dir = std::filesystem::temp_directory_path() / ("runner-strict-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // The last line holds, because the button really is gone after the key. The script itself thus
    // has no failing command, and a status of 1 can come only from the strict setting.
    std::ofstream(dir + "/stale.play") << "settle\nkey Menu\nexpect hidden_btn missing\n";
    for (bool strict : {false, true}) {
        headless::Options options;
        options.script = dir + "/stale.play";
        options.artDir = TD_TEST_DIR "/headless/demo_art";
        options.strict = strict;
        testing::internal::CaptureStderr();
        int status = headless::run(options, demo::DemoGame::make);
        // Each capture has to be ended before the next round starts another, as GoogleTest allows
        // only one at a time.
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(status, strict ? 1 : 0) << err;
        EXPECT_NE(err.find("on clips that no longer exist:\n    setVisible on GameClass/hidden_btn\n"), std::string::npos) << err;
        // The option is named in the output of the strict run and must not appear in the other.
        EXPECT_EQ(err.find("--strict") != std::string::npos, strict) << err;
    }
    std::filesystem::remove_all(dir);
}

// A path the run cannot use ends it with status 1 and a line naming the path as given, before
// anything is played: no abort, and no blame on the art.
TEST(Runner, RefusesPathsItCannotUse) {
    std::string dir = std::filesystem::temp_directory_path() / ("runner-paths-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::ofstream(dir + "/a-file") << "not a folder";
    std::ofstream(dir + "/shot.play") << "settle\nscreenshot one\n";
    struct Case {
        const char* what;
        // A pointer to the member that this case replaces, so one loop can spoil a different
        // option each time.
        std::string headless::Options::*option;
        std::string path;
        std::string message;
    };
    const std::string file = dir + "/a-file";
    // Each row has one unusable path and expects it back in the message exactly as given. The
    // third row differs from the second in that the folder doesn't exist and can't be created,
    // because its parent is a plain file.
    const Case cases[] = {
        {"save folder that is a file", &headless::Options::saveDir, file, "--save-dir " + file + ": not a folder"},
        {"shots folder that is a file", &headless::Options::shotsDir, file, "--shots " + file + ": not a folder"},
        {"shots folder under a file", &headless::Options::shotsDir, file + "/shots", "--shots " + file + "/shots: cannot be made"},
        {"script that is not there", &headless::Options::script, dir + "/none.play", dir + "/none.play: cannot read the script"},
        {"script that is a folder", &headless::Options::script, dir, dir + ": cannot read the script: it is a folder"},
        {"art that is not there", &headless::Options::artDir, dir + "/no-art", "the art in " + dir + "/no-art was refused"},
    };
    for (const Case& c : cases) {
        headless::Options options;
        options.script = dir + "/shot.play";
        options.artDir = TD_TEST_DIR "/headless/demo_art";
        // Comes after the usable defaults, so exactly one option is bad; set earlier, the script
        // and art rows would be overwritten by them.
        options.*c.option = c.path;
        testing::internal::CaptureStderr();
        int status = headless::run(options, demo::DemoGame::make);
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(status, 1) << c.what;
        EXPECT_NE(err.find(c.message), std::string::npos) << c.what << ": " << err;
    }
    std::filesystem::remove_all(dir);
}

}  // namespace

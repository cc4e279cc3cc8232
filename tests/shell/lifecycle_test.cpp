// The app leaving and coming back, device keys, the advertisement notice's freeze, the pauses of
// clock and score, and the network verdict, over the real game. (Play scripts in tests/play/
// lifecycle*.play walk the same rules from the player's side.)
#include "game_session.h"

namespace {

using shelltest::GameSession;
using display::Value;

constexpr const char* kSession = "tarrowglobe77";
constexpr const char* kPartOne = "aqhvmkozmysb6yksav";
constexpr const char* kPartTwo = "xpahdkgrbfjym566";

class Lifecycle : public GameSession {
protected:
    // What a restart would find in a store: its flushed fields only.
    std::optional<Value> stored(const char* store, const char* field) {
        sdl::SqliteStoreProvider stores(dir + "/save.db");
        return stores.open(store).get(field);
    }
    std::size_t storedCount(const char* store) {
        sdl::SqliteStoreProvider stores(dir + "/save.db");
        return stores.open(store).size();
    }
    void key() { play({"key Back"}); }
};

TEST_F(Lifecycle, ADeviceKeySavesOnTheGamePageOnly) {
    toGamePage();
    play({"wait 2000"});
    game().records.globe1.array = {5, 3};
    key();
    EXPECT_EQ(stored(kPartOne, "array"), Value::array({5, 3}));
    EXPECT_EQ(stored(kSession, "score"), Value(14));
    EXPECT_EQ(shell().GAMEMC.child("kkTxt").text(), "1");

    // The play page: what is in memory is not written.
    play({"tap HOMEBTN", "expect screen a2"});
    game().records.com.score = 999;
    game().records.globe1.array = {9};
    key();
    EXPECT_EQ(stored(kSession, "score"), Value(14));
    EXPECT_EQ(stored(kPartOne, "array"), Value::array({5, 3}));

    // The score page has just emptied every store; a save there would bring a game back.
    play({"tap play_btn", "expect screen a6"});
    shell().FIN_LEV_FUN();
    play({"expect screen a7"});
    key();
    for (const char* store : {kSession, kPartOne, kPartTwo}) EXPECT_EQ(storedCount(store), 0u) << store;

    // The loading screen: nothing is loaded yet, a save would write an empty game.
    play({"restart", "wait 1000", "expect screen a1"});
    key();
    for (const char* store : {kSession, kPartOne, kPartTwo}) EXPECT_EQ(storedCount(store), 0u) << store;
}

TEST_F(Lifecycle, LeavingTheGamePageSavesTheRecordOfThePartInPlay) {
    struct Case {
        int part;
        const char* saves;
        const char* untouched;
        const char* saveTxt;
        int score, timeCnt;  // saved at the background, three seconds into play
    };
    for (Case c : {Case{1, kPartOne, kPartTwo, "", 21, 477}, Case{2, kPartTwo, kPartOne, "2", 721, 297}}) {
        SCOPED_TRACE(c.part);
        endRun();
        if (c.part == 2) {
            saved(kSession, "Parts_Completed", 2);
            saved(kSession, "score", 700);
            saved(kSession, "timeCnt", 300);
            saved(kPartTwo, "GLOBE_ARR", Value::array({"", 0, 0, 0, 0, 0, 0}));
            boot();
            play({"wait 3100", "tap play_btn", "expect screen a6", "expect StartGameMc label a2"});
        } else {
            toGamePage();
        }
        play({"wait 3000"});
        game().records.inUse().array = {4};
        play({"background"});
        EXPECT_EQ(stored(c.saves, "array"), Value::array({4}));
        EXPECT_EQ(stored(kSession, "score"), Value(c.score));
        EXPECT_EQ(stored(kSession, "timeCnt"), Value(c.timeCnt));
        EXPECT_EQ(storedCount(c.untouched), 0u);
        EXPECT_EQ(shell().GAMEMC.child("kkTxt").text(), std::to_string(c.part));
        EXPECT_EQ(shell().GAMEMC.child("SaveTxt").text(), c.saveTxt);
        EXPECT_TRUE(shell().timedeactive);
        play({"foreground"});
        EXPECT_FALSE(shell().timedeactive);
        EXPECT_TRUE(app().keepingAwake());
    }
}

TEST_F(Lifecycle, TheNoticeIsFrozenOnlyBetweenFrames2And88) {
    struct Case {
        int frame;  // where the notice is when the app leaves; 1: at rest
        bool frozen;
    };
    for (Case c : {Case{1, false}, Case{2, true}, Case{88, true}, Case{89, false}}) {
        SCOPED_TRACE(c.frame);
        endRun();
        toGamePage();
        if (c.frame > 1) adsNotice().gotoAndPlay(c.frame);
        play({"background"});
        EXPECT_EQ(shell().adStatus, c.frozen);
        advance(100);
        if (c.frame == 1 || c.frozen) {
            EXPECT_EQ(adsNotice().currentFrame(), c.frame);
        } else {
            EXPECT_GT(adsNotice().currentFrame(), c.frame);
        }
        advance(2000);
        if (c.frozen) {
            EXPECT_EQ(adsNotice().currentFrame(), c.frame);
        }
        play({"foreground"});
        EXPECT_FALSE(shell().adStatus);
        if (c.frozen) {
            advance(100);
            EXPECT_GT(adsNotice().currentFrame(), c.frame);  // plays on from where it stood
        } else if (c.frame == 1) {
            advance(1000);
            EXPECT_EQ(adsNotice().currentFrame(), 1);  // coming back never starts it
        }
    }
}

TEST_F(Lifecycle, WhileTheNoticePlaysInputIsLockedAndTheScoreStandsStill) {
    toGamePage();
    play({"wait 1000", "expect session score 7"});
    adsNotice().gotoAndPlay("a2");
    game().stage.processArrivals();
    EXPECT_TRUE(game().stage.inputLocked());
    play({"wait 3000", "expect session score 7", "expect ScoreTxt text \"7\"", "expect TimeTxt text \"476\""});
    // Past "a4" (frame 100) the notice rests at "a1" again and lifts the lock.
    play({"wait 1200", "expect ADS_PAL label a1", "expect HOMEBTN tappable"});
    EXPECT_FALSE(adsNotice().isPlaying());
    int score = game().records.com.score;
    play({"wait 1000"});
    EXPECT_EQ(game().records.com.score, score + 7);
}

TEST_F(Lifecycle, TheLoaderIsFrozenInTheBackgroundAndPlaysOnFromThere) {
    boot();
    play({"wait 1000"});
    int frame = shell().MAIN_LOADERMC.currentFrame();
    ASSERT_GE(frame, 2);
    play({"background"});
    EXPECT_TRUE(shell().OnLoaderComplete);
    play({"wait 5000", "expect screen a1", "expect mainloadmc visible"});
    EXPECT_EQ(shell().MAIN_LOADERMC.currentFrame(), frame);
    play({"foreground"});
    EXPECT_FALSE(shell().OnLoaderComplete);
    play({"wait 500"});
    EXPECT_GT(shell().MAIN_LOADERMC.currentFrame(), frame);
    play({"wait 1700", "expect screen a2"});
}

// A pause of play, however long, leaves the clock and the score in their phase: 300 ms into a
// second when paused, the next tick comes 700 ms after play goes on, not at once and not a whole
// second later.
TEST_F(Lifecycle, APauseKeepsTheClockAndTheScoreInTheirPhase) {
    struct Case {
        const char* what;
        const char* pause;
        const char* resume;
    };
    const Case cases[] = {
        {"the options open", "tap mute_btn", "tap MENU_PAL/CLS_BTN"},
        {"the app in the background", "background", "foreground"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        toGamePage();
        play({"wait 1300", "expect TimeTxt text \"479\"", c.pause, "wait 5000", "expect TimeTxt text \"479\"",
              "expect session score 7", c.resume, "wait 699", "expect TimeTxt text \"479\"", "expect session score 7",
              "wait 1", "expect TimeTxt text \"478\"", "expect session score 14", "wait 1000",
              "expect TimeTxt text \"477\"", "expect session score 21"});
        endRun();
    }
}

TEST_F(Lifecycle, LeavingWithTheMenuOpenLeavesNoPauseBehind) {
    toGamePage();
    // By the exit control's leaving (the menu lies over the control itself, so a tap cannot reach
    // it; leaving is called as a platform's back action would).
    play({"tap mute_btn", "expect MENU_PAL visible", "expect exitCtl/dm untappable"});
    shell().nExitFun();
    play({"settle", "expect screen a2", "tap play_btn", "expect MENU_PAL hidden", "wait 1000", "expect TimeTxt text \"479\""});
    // By a level start: the end-of-part-one message leads into part two.
    play({"tap mute_btn"});
    shell().MSG_FUN();
    play({"expect MENU_PAL hidden", "expect StartGameMc label a2", "wait 1000", "expect TimeTxt text \"478\""});
    EXPECT_FALSE(shell().MENU_CLICKED);
}

TEST_F(Lifecycle, TheNetworkVerdict) {
    using List = std::optional<std::vector<display::NetworkInterface>>;
    const List on = headless::ScriptedNetwork::listFor(headless::ScriptedNetwork::State::On);
    const List off = headless::ScriptedNetwork::listFor(headless::ScriptedNetwork::State::Off);
    const List none = std::nullopt, empty = std::vector<display::NetworkInterface>{};
    const List mixed = std::vector<display::NetworkInterface>{{"wlan0", false}, {"eth0", true}};
    struct Case {
        const char* what;
        List atLevelStart;
        std::vector<List> then;
        bool connected;
    };
    const Case cases[] = {
        {"an empty list before any verdict: not connected", empty, {}, false},
        {"an empty list keeps connected", on, {empty}, true},
        {"an empty list keeps not connected", off, {empty}, false},
        {"no list at all: connected", none, {}, true},
        {"no list after a loss: connected", off, {none}, true},
        {"one active interface of two", mixed, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        boot();
        network().setInterfaces(c.atLevelStart);  // on the loading screen: only the next level start tests
        play({"wait 3100", "tap play_btn", "tap next_btns", "expect screen a6"});
        for (const List& l : c.then) network().setInterfaces(l);
        game().stage.processArrivals();
        EXPECT_EQ(shell().hasWifi, c.connected);
        EXPECT_EQ(shell().gameInterPause, !c.connected);
        play({c.connected ? "expect INT_PAL hidden" : "expect INT_PAL visible"});
        play({c.connected ? "expect music 1" : "expect music 0"});
        endRun();
    }
}

TEST_F(Lifecycle, TheNoNetworkNoticeEndsTheAppAfterSaving) {
    toGamePage();
    play({"wait 2000", "network off"});
    game().records.globe1.array = {6};
    play({"tap INT_PAL/INT_OK"});
    EXPECT_EQ(app().quits(), 1);
    EXPECT_EQ(stored(kPartOne, "array"), Value::array({6}));
    EXPECT_EQ(stored(kSession, "timeCnt"), Value(478));
}

}  // namespace

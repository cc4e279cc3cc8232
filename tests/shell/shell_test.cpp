// The shell over the shipped art: the screens in order, leaving and coming back, a saved game of
// part two, the score page, and what repeated level starts leave behind.
#include <cctype>
#include <fstream>

#include "game_session.h"

namespace {

using Shell = shelltest::GameSession;

// The wait of 3100 ms outlasts the loader, so the run stands on the play page before the first
// tap. With nothing saved, play_btn leads to the instructions first, and only next_btns opens the
// game page.
TEST_F(Shell, FirstStartLeadsThroughTheInstructionsToLevelOne) {
    boot();
    play({"expect screen a1", "expect mainloadmc visible", "wait 3100", "expect screen a2", "expect LoadTxt text \"1\"",
          "tap play_btn", "expect played button", "expect screen a3", "tap next_btns", "expect played button",
          "expect screen a6", "expect StartGameMc label a1", "expect @level frame 1", "expect @zoom visible",
          "expect session timeCnt 480", "expect session score 0", "expect flag GLOBE_ARR 1 0"});
    EXPECT_EQ(game().shell.LEVEL_NUM, 1);
    // Addresses are compared, not contents: the shell has to work on the very record held in
    // game().records, because that is the one a save writes out.
    EXPECT_EQ(game().shell.MAIN_GLOBE, &game().records.globe1);
    EXPECT_EQ(game().shell.BtnVisibleArray, &game().records.globe1.Btn_VisibleArray);
}

TEST_F(Shell, HomeSavesAndPlayContinuesStraightToTheGamePage) {
    toGamePage();
    // Play adds 7 to the score and takes 1 from the clock each second, so three seconds give 21
    // and 480 - 3 = 477.
    play({"wait 3000", "expect session score 21", "expect session timeCnt 477", "expect ScoreTxt text \"21\"",
          "expect TimeTxt text \"477\""});
    game::PartRecord& r = game().records.globe1;
    r.ObjectTakeArr[3] = r.ObjectTakeArr[5] = 1;
    // Set straight in memory, so the 5 found at index 0 after the restart can only have come from
    // the save made by HOMEBTN.
    r.array = {5, 3};
    // The second wait is spent on the play page: a score still running there would read 42, not
    // 21. Frame 2 of play_btn goes with a saved game, and its tap skips the instructions.
    play({"tap HOMEBTN", "expect screen a2", "expect play_btn frame 2", "expect TimeTxt text \"477\"", "wait 3000",
          "expect session score 21", "restart", "wait 3100", "expect screen a2", "expect play_btn frame 2", "tap play_btn",
          "expect screen a6", "expect session score 21", "expect session timeCnt 477", "expect flag array 0 5"});
}

TEST_F(Shell, ASavedPartTwoGameOpensInPartTwo) {
    saved("tarrowglobe77", "Parts_Completed", 2);
    saved("tarrowglobe77", "score", 700);
    saved("tarrowglobe77", "timeCnt", 300);
    // The scratch store only serves to build a part-two record; the session's own save is not
    // touched by it.
    headless::MemoryStoreProvider scratch;
    game::Records part2(scratch);
    part2.globe2.GLOBE_ARR = {0, -1, 0, -1, -1, -1, -1};
    // Every stored field is copied under its own name, so the game loads a whole record and not
    // just GLOBE_ARR. This has to happen before boot().
    for (auto& [field, v] : part2.globe2.storedFields()) saved("xpahdkgrbfjym566", field, v);
    boot();
    play({"wait 3100", "expect screen a2", "expect play_btn frame 2", "expect LoadTxt text \"2\"",
          "expect TimeTxt text \"300\"", "tap play_btn", "expect screen a6", "expect StartGameMc label a2",
          "expect StartGameMc/MainGameMc2 frame 2", "expect session score 700"});
    EXPECT_EQ(game().shell.MAIN_GLOBE, &game().records.globe2);
    EXPECT_EQ(game().shell.LEVEL_NUM, 2);
}

TEST_F(Shell, TheEndShowsTheScoreAndClearsEveryStore) {
    toGamePage();
    // Leaving by HOMEBTN first puts a game into the stores; without it the size checks below would
    // not show that the end empties them.
    play({"wait 2000", "tap HOMEBTN", "tap play_btn", "expect screen a6"});
    game().shell.FIN_LEV_FUN();
    game().stage.processArrivals();
    // The total still shows the 14 of two seconds' play while the session score is already back at
    // 0, so it has to be taken before the reset.
    play({"expect screen a7", "expect total_txt text \"14\"", "expect session score 0", "expect session timeCnt 480",
          "expect music 0"});
    game::Records& r = game().records;
    EXPECT_EQ(r.TARROW_GLOBE().size(), 0u);
    EXPECT_EQ(r.TARROW_QUILLET1().size(), 0u);
    EXPECT_EQ(r.TARROW_QUILLET2().size(), 0u);
    play({"tap again_btn", "expect played button", "expect screen a2", "expect play_btn frame 1", "tap play_btn",
          "expect screen a3"});
}

TEST_F(Shell, RepeatedLevelStartsLeaveOneHandlerAndOneSave) {
    toGamePage();
    // With the start made by toGamePage() this makes four level starts. Handlers that piled up
    // would make a single tap leave the page several times over.
    for (int i = 0; i < 3; ++i) game().shell.LEVEL_START_FUN();
    game().stage.processArrivals();
    display::Clip home = game().shell.GAMEMC.child("HOMEBTN");
    EXPECT_EQ(home.handlerCount(display::EventType::Tap), 1);
    EXPECT_EQ(game().shell.GAMEMC.find("MSG_PAL/MSG_OK").handlerCount(display::EventType::Tap), 1);
    play({"tap HOMEBTN", "expect screen a2"});
}

// The exit control leaves for the play page: it is shown where it leads somewhere (the
// instructions, the game page), not on the loading screen or the play page itself.
TEST_F(Shell, ExitControlSavesOnlyFromTheGamePage) {
    boot();
    play({"wait 2100", "expect exitCtl hidden", "wait 1000", "expect screen a2", "expect exitCtl hidden"});
    // Off the game page nothing is loaded to save: leaving writes nothing.
    game().shell.nExitFun();
    game().stage.processArrivals();
    EXPECT_EQ(game().records.TARROW_GLOBE().size(), 0u);
    EXPECT_EQ(game().records.TARROW_QUILLET1().size(), 0u);
    play({"tap play_btn", "expect exitCtl/dm tappable", "tap exitCtl/dm", "expect screen a2", "expect exitCtl hidden"});
    EXPECT_EQ(game().records.TARROW_GLOBE().size(), 0u);
    // Only now is there a game to keep: one second of play is worth 7 points, and the part's store
    // is no longer empty after leaving.
    play({"tap play_btn", "tap next_btns", "expect screen a6", "wait 1000", "tap exitCtl/dm", "expect screen a2",
          "expect play_btn frame 2", "expect session score 7"});
    EXPECT_GT(game().records.TARROW_QUILLET1().size(), 0u);
}

// A new game only once the old one is safe: stores that cannot keep it aside change nothing, and
// the player is told in the notice line.
TEST_F(Shell, ANewGameThatCannotKeepTheOldOneAsideChangesNothing) {
    // Only setAside fails; everything else behaves like the plain memory store. The third value is
    // the reason that the notice line repeats in brackets.
    struct Refusing : headless::MemoryStoreProvider {
        display::SetAside setAside() override { return {false, "", "the disk is read-only"}; }
    };
    headless::RunPlatform platform = headless::desktopPlatform(art(), {dir, "", "linux"});
    // The stores have to be swapped before the session is built, which is why this test makes its
    // own session instead of calling boot().
    platform.openStores = [] { return std::make_unique<Refusing>(); };
    session = std::make_unique<headless::PlaySession>(art(), *pictures, platform, factory());
    // The tapped object and one second of play give the game something to lose: array begins with
    // 1 and the score is 7, and both must still stand after NEW_OK is refused.
    play({"wait 3100", "tap play_btn", "tap next_btns", "tap @zoom/obj1_0", "settle", "wait 1000", "tap mute_btn",
          "tap MENU_PAL/NEW_BTN", "tap NEW_PAL/NEW_OK", "expect screen a6", "expect NEW_PAL hidden",
          "expect MENU_PAL visible", "expect flag array 0 1", "expect session score 7", "expect NoticeLine visible",
          "expect NoticeLine/NoticeTxt text-has \"could not be kept aside (the disk is read-only)\""});
}

TEST_F(Shell, EndOfPartOneStartsPartTwoWithoutSaving) {
    toGamePage();
    // The end-of-part message is put in place by hand, so part one need not be played through;
    // MSG_FUN then has to clear the flag again.
    game().shell.MSG_PRESSED = true;
    game().shell.MSG_FUN();
    game().stage.processArrivals();
    play({"expect StartGameMc label a2", "expect MSG_PAL hidden", "expect session Parts_Completed 2"});
    EXPECT_FALSE(game().shell.MSG_PRESSED);
    EXPECT_EQ(game().shell.MAIN_GLOBE, &game().records.globe2);
    // Parts_Completed is 2 in memory only at this point; the session's store is still empty.
    EXPECT_EQ(game().records.TARROW_GLOBE().size(), 0u);
    // Nothing saved since: the next start continues part one as it was.
    play({"restart", "wait 3100", "expect LoadTxt text \"1\"", "expect play_btn frame 1"});
}

// Two locks and one unlock leave input open. A counter would still stand at 1 here and swallow the
// tap on HOMEBTN.
TEST_F(Shell, InputLockIsNotCounted) {
    toGamePage();
    game().shell.DisabledFunc();
    game().shell.DisabledFunc();
    game().shell.EnabledFunc();
    play({"tap HOMEBTN", "expect screen a2"});
}

}  // namespace

namespace {

// The file's change counter (bytes 24..27 of an SQLite header): one more for every transaction.
unsigned changeCounter(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // Zeroed first, so a missing or too short file counts as 0 instead of giving leftover bytes.
    unsigned char b[28] = {};
    in.read(reinterpret_cast<char*>(b), sizeof b);
    // The counter is stored with its highest byte first: bytes 0, 0, 1, 2 give 258. Each byte is
    // made unsigned before the shift, since a top byte of 128 or more would overflow an int.
    return (unsigned(b[24]) << 24) | (unsigned(b[25]) << 16) | (unsigned(b[26]) << 8) | unsigned(b[27]);
}

class SaveMoment : public shelltest::GameSession, public testing::WithParamInterface<const char*> {};

TEST_P(SaveMoment, SavesBothRecordsInOneTransaction) {
    toGamePage();
    play({"wait 2000"});
    // Read right before the command, so earlier writes do not count. Afterwards an unchanged
    // counter would mean no save, and two more would mean session and part were written apart,
    // where a crash in between could leave them from different moments.
    const unsigned before = changeCounter(dir + "/save.db");
    play({GetParam()});
    EXPECT_EQ(changeCounter(dir + "/save.db"), before + 1);
    EXPECT_EQ(game().records.TARROW_GLOBE().get("score"), display::Value(14));
    EXPECT_GT(game().records.TARROW_QUILLET1().size(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Shell, SaveMoment, testing::Values("tap HOMEBTN", "tap exitCtl/dm", "background", "key back"),
                         [](const auto& info) {
                             // Test names may not hold spaces or slashes, so "tap exitCtl/dm"
                             // becomes tap_exitCtl_dm. New commands must still differ after this
                             // replacement, as the names have to be unique.
                             std::string name = info.param;
                             // The cast matters because isalnum is undefined for negative char
                             // values.
                             for (char& c : name) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return name;
                         });

}  // namespace

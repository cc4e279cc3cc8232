// The play mechanics end to end, on a small test level: hotspots armed and retired, items used
// on targets, counted objects, a nested close-up, paging, pick-ups, the inspection window, a zoom
// view that survives a restart, the puzzle kinds and a wait of the level.
#include <functional>

#include "fixture_level.h"
#include "tests/shell/game_session.h"

namespace {

// The shipped shell and panel art, with the test level in place of the first room.
const display::Library& testArt() {
    static display::Library lib = [] {
        display::Library l = shelltest::shippedArt();
        fixture::addTestLevel(l);
        return l;
    }();
    return lib;
}

class Mechanics : public shelltest::GameSession {
protected:
    const display::Library& art() override { return testArt(); }
    display::GameFactory factory() override {
        return [](display::Stage& stage, const display::Services& services) {
            auto g = std::make_unique<game::Game>(stage, services);
            g->setLevel(1, std::make_unique<fixture::TestLevel>(g->context));
            return std::unique_ptr<display::HostedGame>(std::move(g));
        };
    }
    void SetUp() override {
        GameSession::SetUp();
        toGamePage();
    }
    game::PartRecord& record() { return game().records.globe1; }
    void restartLevel() {
        shell().LEVEL_START_FUN();
        game().stage.processArrivals();
    }
    display::Clip at(const std::string& path) {
        if (path.rfind("@zoom/", 0) == 0) return game().shell.GAME_LEVEL_MC_ZOOMCLIP.find(path.substr(6));
        if (path.rfind("@level/", 0) == 0) return game().shell.GAME_LEVEL_MC.find(path.substr(7));
        return game().shell.GAMEMC.find(path);
    }
};

TEST_F(Mechanics, ANewLevelArmsItsHotspotsByTheRecord) {
    struct Case {
        const char* hotspot;
        bool armed;
    };
    const Case cases[] = {{"@zoom/m1", true},  {"@zoom/m2", true},  {"@zoom/m3", true},  {"@zoom/m4", false},
                          {"@zoom/m5", true},  {"@zoom/m7", false}, {"@zoom/m10", false}, {"@zoom/m11", false}};
    for (const auto& c : cases)
        EXPECT_EQ(run((std::string("expect ") + c.hotspot + " tappable").c_str()).empty(), c.armed) << c.hotspot;
    // No arrow shows in the long shot of this level; DownBtn only in a zoom view.
    play({"expect @level/RightBtn hidden", "expect @level/DownBtn hidden", "tap @zoom/m2", "expect @zoom/m2 frame 2",
          "expect @level/DownBtn visible", "expect @level/RightBtn hidden", "expect @level/CloseBtn hidden"});
    EXPECT_EQ(record().TopCount, 2);
}

TEST_F(Mechanics, AnItemOnItsTargetOpensTheCloseUpAWrongOneOnlyDeselects) {
    play({"tap @zoom/obj1_0", "expect played object", "expect @zoom/obj1_0 hidden", "settle", "expect flag array 0 1",
          "expect @level/pannals/content/md1 visible", "tap @zoom/obj6_0", "settle", "expect flag array 0 6",
          "expect flag array 1 1", "tap @zoom/m1", "expect @zoom/m1/m1_1 label a1"});
    // Nothing selected: nothing happens.
    play({"tap @zoom/m1/m1_1/hitMc", "expect @zoom/m1/m1_1 frame 1"});
    // The wrong item: it stays in the panel and is no longer selected.
    play({"tap @level/pannals/content/md6", "expect @level/pannals/content/md6 frame 2", "tap @zoom/m1/m1_1/hitMc",
          "expect @level/pannals/content/md6 frame 1", "expect @zoom/m1/m1_1 frame 1", "expect flag array 0 6"});
    EXPECT_FALSE(game().inventory.PAN_PRESSED);
    // The right item: used up, the close-up opens and shows what it hid.
    play({"tap @level/pannals/content/md1", "tap @zoom/m1/m1_1/hitMc", "expect @zoom/m1/m1_1 frame 2",
          "expect flag HitProcessArr 1 1", "settle", "expect @zoom/m1/m1_1 label a4", "expect flag array 0 6",
          "tap @zoom/m1/m1_1/obj2_0", "settle", "expect flag ObjectTakeArr 2 1"});
    EXPECT_EQ(record().array, (std::vector<int>{2, 6}));
    // DownBtn closes; the full pass retires m1 (its object is taken) and its mirror shows it solved.
    play({"tap @level/DownBtn", "expect @zoom/m1 frame 1", "expect @zoom/m1 untappable", "expect flag CompleteArr 1 1",
          "expect @zoom/m1/m1_2 label a2", "expect @level/DownBtn hidden"});
}

TEST_F(Mechanics, ThreeCopiesAreOneItemUsedThreeTimes) {
    play({"tap @zoom/m2", "tap @zoom/m2/m2_1/obj10_1", "settle", "expect flag OBJECT10COUNT 1",
          "expect @level/pannals/content/md10/stxt text \"1\"", "tap @zoom/m2/m2_1/obj10_2", "wait 300"});
    // A further copy is shown big in the middle, not flown to the panel.
    EXPECT_GT(game().shell.GAME_LEVEL_MC.child("called").scaleX(), 1.2);
    play({"settle", "tap @zoom/m2/m2_1/obj10_3", "settle", "expect flag OBJECT10COUNT 3",
          "expect @level/pannals/content/md10/stxt text \"3\"", "tap @level/DownBtn", "tap @zoom/m5"});
    EXPECT_EQ(record().array, (std::vector<int>{10}));
    struct Use {
        const char* count;  // the label after the use ("" once the item left the panel)
        int markers;
    };
    const Use uses[] = {{"2", 1}, {"1", 2}, {"", 3}};
    for (const auto& u : uses) {
        play({"tap @level/pannals/content/md10", "tap @zoom/m5/m5_1/hitMc"});
        for (int i = 1; i <= 3; ++i)
            EXPECT_EQ(at("@zoom/m5/m5_1/s" + std::to_string(i)).visible(), i <= u.markers) << "use " << u.markers;
        if (*u.count) {
            EXPECT_EQ(at("@level/pannals/content/md10/stxt").text(), u.count);
            EXPECT_EQ(at("@zoom/m5/m5_1").currentFrame(), 1);
        }
    }
    EXPECT_TRUE(record().array.empty());
    EXPECT_EQ(record().ObjectTakeArr[10], 0);
    EXPECT_EQ(record().hitCount(10), 3);
    play({"settle", "expect @zoom/m5/m5_1 label a3", "expect @zoom/m5/m5_1/obj8_0 tappable"});
}

TEST_F(Mechanics, ANestedCloseUpBacksOutWithDownBtnThenItsPuzzleOpensIt) {
    play({"tap @zoom/m3", "tap @zoom/m3/m3_1/clickmc", "expect @zoom/m3/m3_1 label a2"});
    EXPECT_TRUE(game().zoom.DOWNPARENT_PRESSED);
    play({"tap @level/DownBtn", "expect @zoom/m3/m3_1 label a1", "expect @zoom/m3 frame 2"});
    EXPECT_FALSE(game().zoom.DOWNPARENT_PRESSED);
    play({"tap @zoom/m3/m3_1/clickmc", "tap @zoom/m3/m3_1/c2", "tap @zoom/m3/m3_1/c1", "tap @zoom/m3/m3_1/c2",
          "expect flag HitProcessArr 12 1", "expect @level/DownBtn untappable", "settle", "expect @zoom/m3 frame 1",
          "expect @zoom/m3 untappable", "expect @level/DownBtn hidden"});
    EXPECT_FALSE(game().zoom.DOWNPARENT_PRESSED);
    EXPECT_FALSE(game().zoom.DOWNPARENT_CLIP.exists());
}

TEST_F(Mechanics, PagingGoesSevenPagesDownAndBack) {
    for (const char* obj : {"obj1_0", "obj5_0", "obj6_0", "obj7_0", "obj9_0", "obj11_0", "obj13_0"})
        play({(std::string("tap @zoom/") + obj).c_str(), "settle"});
    display::Clip content = at("@level/pannals/content");
    // The sixth and seventh held items lie below the panel's page: they cannot be tapped.
    play({"expect @level/pannals/content/md1 untappable", "expect @level/pannals/content/md13 tappable"});
    play({"tap @level/pannals/Up_Arr", "expect @level/pannals/Down_Arr untappable", "wait 500"});
    EXPECT_DOUBLE_EQ(content.y(), -390);
    play({"expect @level/pannals/content/md1 tappable", "expect @level/pannals/content/md13 untappable"});
    for (int i = 2; i <= 8; ++i) play({"tap @level/pannals/Up_Arr", "settle"});
    EXPECT_DOUBLE_EQ(content.y(), -2730);
    for (int i = 1; i <= 7; ++i) play({"tap @level/pannals/Down_Arr", "settle"});
    EXPECT_DOUBLE_EQ(content.y(), 0);
    play({"tap @level/pannals/Down_Arr", "settle"});
    EXPECT_DOUBLE_EQ(content.y(), 0);
    play({"reveal @level/pannals/content/md1", "tap @level/pannals/content/md1", "expect @level/pannals/content/md1 frame 2"});
}

TEST_F(Mechanics, APickUpWhileScrolledBringsTheTopSlotBack) {
    play({"tap @zoom/obj1_0", "settle", "tap @level/pannals/Up_Arr", "settle"});
    EXPECT_DOUBLE_EQ(at("@level/pannals/content").y(), -390);
    play({"tap @zoom/obj5_0", "wait 200"});
    EXPECT_DOUBLE_EQ(at("@level/pannals/content").y(), 0);
    play({"settle", "expect @level/pannals/content/md5 tappable"});
    display::Clip md5 = at("@level/pannals/content/md5"), nn0 = at("@level/pannals/content/nn0");
    EXPECT_DOUBLE_EQ(md5.y(), nn0.y());
}

TEST_F(Mechanics, APickUpInsideTheInspectionWindowUsesUpTheInspectedItem) {
    play({"tap @zoom/m2", "tap @zoom/m2/m2_1/obj4_0", "settle", "tap @level/DownBtn", "tap @level/pannals/content/md4",
          "expect @level/InWind label in_1", "expect @level/CloseBtn visible", "expect @level/pannals/content/md4 frame 1",
          "tap @level/InWind/obj12_0", "settle", "expect @level/InWind label empty", "expect @level/CloseBtn hidden",
          "expect flag array 0 12"});
    EXPECT_EQ(record().array, (std::vector<int>{12}));
    EXPECT_EQ(game().inventory.INV_ID, 0);
}

TEST_F(Mechanics, ALevelStartForgetsWhatWasInspected) {
    play({"tap @zoom/m2", "tap @zoom/m2/m2_1/obj4_0", "settle", "tap @level/DownBtn", "tap @level/pannals/content/md4",
          "expect @level/InWind label in_1"});
    game().shell.LEVEL_START_FUN();
    game().stage.processArrivals();
    play({"expect @level/InWind label empty", "tap @zoom/obj1_0", "settle"});
    EXPECT_EQ(record().array, (std::vector<int>{1, 4}));  // item 4 is still held
}

TEST_F(Mechanics, AZoomViewLeftOpenIsOpenAgainAfterARestart) {
    int index = game().shell.GAME_LEVEL_MC_ZOOMCLIP.childIndex(at("@zoom/m2"));
    play({"tap @zoom/m2", "tap HOMEBTN", "restart", "wait 3100", "tap play_btn", "expect @zoom/m2 frame 2",
          "expect @level/DownBtn visible", "expect @zoom/m2/m2_1/obj3_0 tappable"});
    // Only the open hotspot was touched; every hotspot still got its number for Auto_Zoom.
    EXPECT_EQ(at("@zoom/m1").handlerCount(display::EventType::Tap), 0);
    EXPECT_EQ(at("@zoom/m5").value("pid"), 5);
    play({"tap @level/DownBtn", "expect @zoom/m2 frame 1", "expect @zoom/m1 tappable"});
    EXPECT_EQ(game().shell.GAME_LEVEL_MC_ZOOMCLIP.childIndex(at("@zoom/m2")), index);
    EXPECT_EQ(record().TopCount, 0);
}

TEST_F(Mechanics, ACopyAlreadyTakenStartsNoFlightAndLeavesInputFree) {
    play({"tap @zoom/m2", "tap @zoom/m2/m2_1/obj10_1", "settle"});
    display::Clip copy = at("@zoom/m2/m2_1/obj10_1");
    copy.setVisible(true);
    game::Game& g = game();
    copy.on(display::EventType::Tap,
            g.objectTake.ObjectTakeClipFun(g.shell.GAMEMC, g.scroll.ContentClip, g.scroll.CalledClip, record()));
    play({"tap @zoom/m2/m2_1/obj10_1", "expect @level/DownBtn tappable", "expect flag OBJECT10COUNT 1"});
}

}  // namespace

namespace {

// The puzzle kinds a close-up can hold, on the test level: the taps of each case, then whether
// the close-up opened. Counters open on exact counts once their precondition holds; buttons on
// the first presses in order; a wrong try is undone only by entering the close-up anew.
TEST_F(Mechanics, PuzzleKindsOpenOnTheirTargetOnly) {
    struct Case {
        const char* what;
        const char* hotspot;
        bool precondition;               // m1 opened (the counters need it)
        std::vector<const char*> parts;  // tapped in this order
        bool opens;
    };
    const Case cases[] = {
        {"counters at their counts", "m8", true, {"c1", "c3", "c2", "c3", "c1", "c3"}, true},
        {"counters without the precondition", "m8", false, {"c1", "c1", "c2", "c3", "c3", "c3"}, false},
        {"a counter tapped once too often", "m8", true, {"c1", "c1", "c1", "c2", "c3", "c3", "c3"}, false},
        {"buttons in order", "m9", false, {"b2", "b3", "b1"}, true},
        {"a wrong first press, then the order", "m9", false, {"b1", "b2", "b3", "b1"}, false},
    };
    for (const Case& c : cases) {
        record().HitProcessArr[fixture::kM1Opened] = c.precondition ? 1 : 0;
        std::string h = c.hotspot;
        play({("tap @zoom/" + h).c_str()});
        for (const char* part : c.parts) play({("tap @zoom/" + h + "/" + h + "_1/" + part).c_str()});
        play({"wait 600"});
        EXPECT_EQ(at("@zoom/" + h + "/" + h + "_1").currentLabel(), c.opens ? "a2" : "a1") << c.what;
        if (!c.opens) {
            play({"tap @level/DownBtn"});
            continue;
        }
        // Solved: the parts take no more taps, and the close-up is rebuilt solved.
        EXPECT_EQ(at("@zoom/" + h + "/" + h + "_1/" + c.parts[0]).handlerCount(display::EventType::Tap), 0) << c.what;
        play({"tap @level/DownBtn"});
        record().HitProcessArr[h == "m8" ? fixture::kM8Rung : fixture::kM9Pressed] = 0;  // for the cases after
        record().CompleteArr[h == "m8" ? 8 : 9] = 0;
        restartLevel();
    }
}

// Tiles in a row (t1 - t2 - t3), from pictures 3, 1, 2: each case taps from the start arrangement.
// Only neighbours swap, and both pictures change places while the tiles go back to their homes;
// any other pair only drops the selection, so the next two taps are a pair of their own. The row
// is counted only after a swap: laid before its precondition held, a pair that does not swap
// leaves it shut.
TEST_F(Mechanics, TilesSwapOnlyWithANeighbourAndAreCountedAfterASwap) {
    struct Case {
        const char* what;
        bool precondition;              // m1 opened (the row needs it)
        std::vector<const char*> taps;  // tapped in this order; "m1" opens m1 (sets the precondition)
        std::vector<int> pictures;      // t1..t3 after the taps
        bool opens;
    };
    const Case cases[] = {
        {"a neighbour pair swaps", true, {"t1", "t2"}, {1, 3, 2}, false},
        {"the other way round too", true, {"t3", "t2"}, {3, 2, 1}, false},
        {"the ends are not neighbours", true, {"t1", "t3"}, {3, 1, 2}, false},
        {"a tile with itself", true, {"t2", "t2"}, {3, 1, 2}, false},
        {"a pair dropped, then a pair of its own", true, {"t1", "t3", "t3", "t2"}, {3, 2, 1}, false},
        {"laid in two swaps", true, {"t1", "t2", "t2", "t3"}, {1, 2, 3}, true},
        {"laid without the precondition", false, {"t1", "t2", "t2", "t3"}, {1, 2, 3}, false},
        {"laid, then a pair that does not swap", false, {"t1", "t2", "t2", "t3", "m1", "t1", "t3"}, {1, 2, 3}, false},
        {"laid, then a swap and back", false, {"t1", "t2", "t2", "t3", "m1", "t1", "t2", "t1", "t2"}, {1, 2, 3}, true},
    };
    auto& level = dynamic_cast<fixture::TestLevel&>(*game().level(1));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        record().HitProcessArr[fixture::kM1Opened] = c.precondition ? 1 : 0;
        play({"tap @zoom/m6"});
        for (const char* t : c.taps) {
            if (std::string(t) == "m1") {
                record().HitProcessArr[fixture::kM1Opened] = 1;
                continue;
            }
            play({(std::string("tap @zoom/m6/m6_1/") + t).c_str()});
            if (level.tileSelection->second) play({"settle"});  // the slide of a swap
        }
        play({"settle"});
        std::vector<int> pictures;
        for (int i = 1; i <= 3; ++i) {
            display::Clip tile = at("@zoom/m6/m6_1/t" + std::to_string(i));
            pictures.push_back(tile.currentFrame());
            EXPECT_EQ(tile.value("FID"), tile.currentFrame()) << "t" << i;
            EXPECT_EQ(tile.x(), tile.value("dx")) << "t" << i << " is back at its home";
            EXPECT_EQ(tile.y(), tile.value("dy")) << "t" << i << " is back at its home";
        }
        EXPECT_EQ(pictures, c.pictures);
        EXPECT_FALSE(level.tileSelection->pending());
        EXPECT_FALSE(game().stage.inputLocked());
        EXPECT_EQ(record().HitProcessArr[fixture::kM6Laid], c.opens ? 1 : 0);
        EXPECT_EQ(at("@zoom/m6/m6_1").currentLabel(), c.opens ? "a2" : "a1");
        play({"tap @level/DownBtn"});
        record().HitProcessArr[fixture::kM6Laid] = 0;  // for the cases after
        restartLevel();
    }
}

// A wait of the level that leaves input free acts only where it was made: the zoom view open then
// (or none) is still the one open, not closed, replaced or opened anew, the level has not started
// again and the game page is shown. A full pass over the open view keeps it.
TEST_F(Mechanics, AWaitOfTheLevelActsOnlyOnTheViewItWasMadeIn) {
    struct Case {
        const char* what;
        const char* view;  // open when the wait is made; "" none
        std::function<void()> meanwhile;
        bool acts;
    };
    auto& level = dynamic_cast<fixture::TestLevel&>(*game().level(1));
    auto lines = [this](std::vector<const char*> l) {
        return [this, l] {
            for (const char* line : l) play({line});
        };
    };
    const Case cases[] = {
        {"the view still open", "m2", [] {}, true},
        {"no view, and none opened", "", [] {}, true},
        {"a pass over the open view", "m2", [this] { game().zoom.refresh(); }, true},
        {"the view closed", "m2", lines({"tap @level/DownBtn"}), false},
        {"the view closed and another opened", "m2", lines({"tap @level/DownBtn", "tap @zoom/m5"}), false},
        {"the view closed and opened again", "m2", lines({"tap @level/DownBtn", "tap @zoom/m2"}), false},
        {"a view opened", "", lines({"tap @zoom/m2"}), false},
        {"the level started again", "", [this] { restartLevel(); }, false},
        {"gone home", "", lines({"tap HOMEBTN", "expect screen a2"}), false},  // the last: it leaves the page
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (record().TopCount != 0) play({"tap @level/DownBtn"});
        if (*c.view) play({(std::string("tap @zoom/") + c.view).c_str()});
        bool acted = false;
        level.waitThen(100, [&acted] { acted = true; });
        c.meanwhile();
        advance(100);
        EXPECT_EQ(acted, c.acts);
    }
}

// Two long-shot animations set going by one level start: input stays locked until the slower one
// comes to rest, not only the first.
TEST_F(Mechanics, TwoAnimationsHoldTheLockUntilTheLastComesToRest) {
    record().HitProcessArr[fixture::kLampsDue] = 1;
    restartLevel();
    play({"wait 200", "expect @zoom/lamp1 label a3", "expect @zoom/lamp2 label a2", "expect @zoom/m1 untappable", "settle",
          "expect @zoom/lamp2 label a3", "expect @zoom/m1 tappable", "expect flag HitProcessArr 22 1"});
}

}  // namespace

// One of two animations under the lock stops short of its rest (sent back, as a level start or a
// closed view does): it holds nothing, and the other one's rest lifts the lock.
TEST_F(Mechanics, AnAnimationStoppedShortOfItsRestHoldsNoLock) {
    record().HitProcessArr[fixture::kLampsDue] = 1;
    restartLevel();
    play({"wait 20", "expect @zoom/lamp2 label a2"});
    at("@zoom/lamp2").stop();
    play({"wait 200", "expect @zoom/lamp1 label a3", "expect @zoom/lamp2 label a2"});
    EXPECT_FALSE(game().stage.inputLocked());
    play({"expect @zoom/m1 tappable"});
}

// The inspection window of part two, from a part-two record: each view rebuilt from its flags,
// the taps and items that move it on, the objects it gives up, and the rooms that hook it up.
#include <algorithm>

#include "Room_Language/LevelWiring.h"
#include "Level_Class/Part_2_InnerWin.h"
#include "part_two_session.h"

namespace {

using game::Part_2_InnerWin;
using game::Window;
using game::WindowHookup;

// A room of level 8 with nothing in it but the hookup of the window, as the room says.
class HookupRoom : public game::LevelWiring {
public:
    HookupRoom(game::RoomContext& g, WindowHookup when) : LevelWiring(g) {
        define({.room = {.level = 8, .window = when, .which = Window::PartTwo}});
    }
};

class PartTwoWindow : public leveltest::PartTwoSession {
protected:
    void SetUp() override {
        PartTwoSession::SetUp();
        game().setLevel(8, std::make_unique<HookupRoom>(game().context, WindowHookup::AfterWiring));
        atLevel(8);
    }
    void open(int item) { play({("tap @level/pannals/content/md" + std::to_string(item)).c_str()}); }
};

// Item 17's view sets its event only where the room in play has hooked the window up.
class Hookup : public leveltest::PartTwoSession, public ::testing::WithParamInterface<WindowHookup> {};

TEST_P(Hookup, ARoomHooksTheWindowUpWhereItSaysOrNotAtAll) {
    game().setLevel(8, std::make_unique<HookupRoom>(game().context, GetParam()));
    record().ObjectTakeArr[17] = 1;
    record().array.push_back(17);
    atLevel(8);
    play({"tap @level/pannals/content/md17", "expect @level/InWind label a2", "tap @level/CloseBtn"});
    EXPECT_EQ(event(Part_2_InnerWin::kItem17Seen), GetParam() != WindowHookup::None);
}

INSTANTIATE_TEST_SUITE_P(PartTwoWindow, Hookup,
                         ::testing::Values(WindowHookup::None, WindowHookup::AfterWiring, WindowHookup::LastWiringStep));

TEST_F(PartTwoWindow, LookingIsAllItTakesForTheCluesOfItems17And25) {
    struct Case {
        int item;
        const char* label;
        int event;
    };
    const Case cases[] = {{17, "a2", Part_2_InnerWin::kItem17Seen}, {25, "a6", Part_2_InnerWin::kItem25Seen}};
    hold({17, 25});
    for (const Case& c : cases) {
        open(c.item);
        play({(std::string("expect @level/InWind label ") + c.label).c_str(), "tap @level/CloseBtn",
              "expect @level/InWind label empty"});
        EXPECT_TRUE(event(c.event)) << c.item;
    }
}

TEST_F(PartTwoWindow, Item22TakesOneTapUnderLockAndIsShownOpenAfterwards) {
    hold({22});
    open(22);
    play({"expect @level/InWind/in_1 label a1", "tap @level/InWind/in_1/clickmc"});
    EXPECT_TRUE(event(Part_2_InnerWin::kItem22Tapped));
    EXPECT_TRUE(game().stage.inputLocked());
    play({"settle", "expect @level/InWind/in_1 label a3", "tap @level/CloseBtn"});
    // Opened again: the switches' page at once, and nothing to tap.
    open(22);
    play({"expect @level/InWind/in_1 label a3", "expect @level/InWind/in_1/clickmc missing"});
}

// Items 10 and 14: the right item opens them without the lock; the object inside, once taken,
// uses up the inspected item and closes the window.
TEST_F(PartTwoWindow, Items10And14GiveUpTheirObjectAndGiveWayToIt) {
    struct Case {
        int item, view, used, revealed, event;
    };
    const Case cases[] = {{10, 3, 11, 13, Part_2_InnerWin::kItem10Used}, {14, 4, 9, 15, Part_2_InnerWin::kItem14Used}};
    for (const Case& c : cases) {
        hold({c.item, c.used, 1});
        std::string view = "@level/InWind/in_" + std::to_string(c.view);
        std::string md = "tap @level/pannals/content/md";
        open(c.item);
        // A wrong item only clears the selection; the right one still works after it.
        play({(md + "1").c_str(), ("tap " + view + "/hitMc").c_str(), ("expect " + view + " label a1").c_str(),
              "expect @level/pannals/content/md1 frame 1", (md + std::to_string(c.used)).c_str(),
              ("tap " + view + "/hitMc").c_str()});
        EXPECT_FALSE(game().stage.inputLocked()) << c.item;
        play({"settle", ("expect " + view + " label a2").c_str()});
        EXPECT_TRUE(event(c.event));
        // Reopened before the object is taken: open, the object waiting.
        std::string object = view + "/obj" + std::to_string(c.revealed) + "_0";
        play({"tap @level/CloseBtn"});
        open(c.item);
        play({("expect " + view + " label a2").c_str(), ("tap " + object).c_str(), "settle",
              "expect @level/InWind label empty", "expect @level/CloseBtn hidden"});
        EXPECT_EQ(std::count(record().array.begin(), record().array.end(), c.item), 0);
        EXPECT_EQ(record().ObjectTakeArr[c.revealed], 1);
    }
}

TEST_F(PartTwoWindow, Item18TakesATapThenItem20AndResumesWhereItWasLeft) {
    hold({18, 20});
    open(18);
    play({"tap @level/InWind/in_5/clickmc", "settle", "expect @level/InWind/in_5 label a3", "tap @level/CloseBtn"});
    EXPECT_TRUE(event(Part_2_InnerWin::kItem18Tapped));
    EXPECT_FALSE(event(Part_2_InnerWin::kItem18Used));
    // Reopened after the tap: the sealed chart, unlocked, taking item 20.
    open(18);
    play({"expect @level/InWind/in_5 label a3", "tap @level/pannals/content/md20", "tap @level/InWind/in_5/hitMc"});
    EXPECT_TRUE(event(Part_2_InnerWin::kItem18Used));
    EXPECT_TRUE(game().stage.inputLocked());
    play({"settle", "expect @level/InWind/in_5 label a5", "tap @level/CloseBtn"});
    open(18);
    play({"expect @level/InWind/in_5 label a5"});
}

}  // namespace

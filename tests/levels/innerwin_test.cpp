// The part-one inspection window's views that level 1 does not reach: the item used, then a tap,
// then an object (item 13); the view that only needs looking at (item 19); the tap views (30, 32).
#include "Level_Class/InnerWin.h"
#include "part_one_session.h"

namespace {

using game::InnerWin;

using Window = leveltest::PartOneSession;

TEST_F(Window, Item13TakesItem16ThenATapThenGivesUpObject17) {
    hold({13, 16});
    play({"tap @level/pannals/content/md13", "expect @level/InWind label a3", "expect @level/InWind/in_3 label a1",
          "tap @level/InWind/in_3", "expect @level/InWind/in_3 label a1",  // nothing selected: nothing happens
          "tap @level/pannals/content/md16", "tap @level/InWind/in_3", "settle", "expect @level/InWind/in_3 label a3"});
    EXPECT_TRUE(event(InnerWin::kItem13Opened));
    EXPECT_FALSE(event(InnerWin::kItem13Tapped));
    play({"tap @level/InWind/in_3", "settle", "expect @level/InWind/in_3 label a5", "tap @level/InWind/in_3/obj17_0",
          "settle", "expect @level/InWind label empty", "expect @level/CloseBtn hidden"});
    EXPECT_TRUE(event(InnerWin::kItem13Tapped));
    EXPECT_EQ(record().array, (std::vector<int>{17}));  // item 13 gave way to what it held
}

TEST_F(Window, Item19IsSeenByOpeningIt) {
    hold({19});
    play({"tap @level/pannals/content/md19", "expect @level/InWind label a4", "tap @level/CloseBtn",
          "expect @level/InWind label empty"});
    EXPECT_TRUE(event(InnerWin::kItem19Seen));
}

TEST_F(Window, TapViewsTakeOneTapAndShowTheirClueAfterwards) {
    struct Case {
        int item;
        const char* label;
        const char* view;
        int event;
    };
    const Case cases[] = {{30, "a5", "in_5", InnerWin::kItem30Tapped}, {32, "a6", "in_6", InnerWin::kItem32Tapped}};
    hold({30, 32});
    for (const auto& c : cases) {
        std::string md = "@level/pannals/content/md" + std::to_string(c.item);
        std::string view = std::string("@level/InWind/") + c.view;
        play({("tap " + md).c_str(), ("expect @level/InWind label " + std::string(c.label)).c_str(),
              ("tap " + view + "/clickMc").c_str(), "settle", ("expect " + view + " label a3").c_str()});
        EXPECT_TRUE(event(c.event)) << c.view;
        // Opened again: the clue at once, and no tap to take.
        play({"tap @level/CloseBtn", ("tap " + md).c_str(), ("expect " + view + " label a3").c_str(),
              ("tap " + view).c_str(), "settle", ("expect " + view + " label a3").c_str(), "tap @level/CloseBtn"});
    }
}

TEST_F(Window, AWrongItemOnAViewOnlyClearsTheSelection) {
    hold({4, 3, 2});
    play({"tap @level/pannals/content/md4", "tap @level/pannals/content/md3", "tap @level/InWind/in_1",
          "expect @level/InWind/in_1 label a1", "expect @level/pannals/content/md3 frame 1",
          "tap @level/pannals/content/md2", "tap @level/InWind/in_1", "settle", "expect @level/InWind/in_1 label a3"});
    EXPECT_TRUE(event(InnerWin::kItem4Opened));
}

}  // namespace

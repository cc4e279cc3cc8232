// Levels 8 and 9 from a part-two record: both rooms played through together, from the oil store's
// first entry to the door of level 10, and the rules a playthrough passes too quickly: the chart
// table's drag held within its bounds and its order started again by a wrong drop, the three
// weights on the hatch with their markers, and the wheels and switches that wait for their clues.
#include <algorithm>
#include <vector>

#include "Level_Class/Level8.h"
#include "Level_Class/Level9.h"
#include "display/internal/host_stage.h"
#include "part_two_session.h"

namespace {

using game::Level8;
using game::Level9;

class Levels8And9 : public leveltest::PartTwoSession {
protected:
    void SetUp() override {
        PartTwoSession::SetUp();
        atLevel(8);
    }
    void tap(const std::string& path) { play({("tap " + path).c_str()}); }
    void take(const std::string& path) { play({("tap " + path).c_str(), "settle"}); }
    static std::string md(int k) { return "@level/pannals/content/md" + std::to_string(k); }
    // Selects item K (or opens it in the window, for an item that has a view there).
    void select(int k) { play({("reveal " + md(k)).c_str(), ("tap " + md(k)).c_str()}); }
    void use(int k, const std::string& target) {
        select(k);
        play({("tap " + target).c_str(), "settle"});
    }
    void back() { tap("@level/DownBtn"); }
    // Taps part `part` of hotspot n's nested close-up until it shows `frame`.
    void setPart(int n, int part, int frame) {
        std::string p = "@zoom/m" + std::to_string(n) + "/m" + std::to_string(n) + "_1/c" + std::to_string(part);
        play({("tap-until " + p + " frame " + std::to_string(frame)).c_str()});
    }
    void drop(int rock) {
        play({("drag @zoom/m18/m18_1/RoundMc @zoom/m18/m18_1/c" + std::to_string(rock)).c_str(), "settle"});
    }
    display::Clip rock(int i) { return zoom("m18/m18_1/c" + std::to_string(i)); }
    std::vector<int> lit() {
        std::vector<int> on;
        for (int i = 1; i <= 6; ++i)
            if (rock(i).currentFrame() == 2) on.push_back(i);
        return on;
    }
    bool held(int k) { return std::count(record().array.begin(), record().array.end(), k) == 1; }
    void openChartTable() { play({"tap @zoom/m18", "tap @zoom/m18/m18_1/clickmc"}); }
    // The record of a player in level 9 who has read the reef chart, the tube still held.
    void chartRead() {
        record().HitProcessArr[16] = 1;
        record().HitProcessArr[Level9::kChartRead] = 1;
        atLevel(9);
        hold({18});
    }
    display::HostStage& stage() { return session->stage(); }
};

TEST_F(Levels8And9, BothRoomsArePlayedThroughFromTheOilStoreToLevel10sDoor) {
    play({"expect @level frame 2", "expect @level/RightBtn visible", "expect @level/LeftBtn hidden"});
    take("@zoom/obj8_0");
    take("@zoom/obj19_0");
    tap("@zoom/m13");
    take("@zoom/m13/m13_1/obj9_0");
    back();
    play({"expect @zoom/m13/m13_2 label a2", "tap @zoom/m10"});
    use(19, "@zoom/m10/m10_1/hitMc");
    take("@zoom/m10/m10_1/obj20_0");
    back();
    tap("@zoom/m12");
    use(8, "@zoom/m12/m12_1/hitMc");
    take("@zoom/m12/m12_1/obj10_0");
    take("@zoom/m12/m12_1/obj21_2");
    back();
    // m11 wants the knob from level 9; another item only clears the selection.
    tap("@zoom/m11");
    use(20, "@zoom/m11/m11_1/hitMc");
    play({"expect @zoom/m11/m11_1 label a1", ("expect " + md(20) + " frame 1").c_str()});
    back();
    // Up to the chart room: read the chart, sail the course.
    play({"tap @level/RightBtn", "expect @level frame 3", "expect @level/LeftBtn visible",
          "expect @level/RightBtn hidden"});
    take("@zoom/obj18_0");
    select(18);
    play({"tap @level/InWind/in_5/clickmc", "settle"});
    use(20, "@level/InWind/in_5/hitMc");
    play({"expect @level/InWind/in_5 label a5", "tap @level/CloseBtn"});
    openChartTable();
    for (int r : {5, 2, 4, 6, 1, 3}) drop(r);
    play({"expect @zoom/m18/m18_1 label a4"});
    EXPECT_FALSE(held(18));
    EXPECT_FALSE(game().zoom.DOWNPARENT_PRESSED);
    take("@zoom/m18/m18_1/obj16_0");
    back();
    // Down again: the knob opens the cabinet, whose tag is the wheels' code.
    play({"tap @level/LeftBtn", "expect @level frame 2", "tap @zoom/m11"});
    use(16, "@zoom/m11/m11_1/hitMc");
    take("@zoom/m11/m11_1/obj17_0");
    back();
    select(17);
    play({"expect @level/InWind label a2", "tap @level/CloseBtn", "tap @zoom/m14", "tap @zoom/m14/m14_1/clickmc"});
    for (int i = 1; i <= 4; ++i) setPart(14, i, Level8::M14_FIN_ARRAY[i]);
    play({"settle", "expect @zoom/m14/m14_1 label a4"});
    EXPECT_FALSE(held(17));
    take("@zoom/m14/m14_1/obj11_0");
    back();
    select(10);
    use(11, "@level/InWind/in_3/hitMc");
    take("@level/InWind/in_3/obj13_0");
    tap("@zoom/m15");
    use(13, "@zoom/m15/m15_1/hitMc");
    take("@zoom/m15/m15_1/obj22_0");
    take("@zoom/m15/m15_1/obj21_1");
    back();
    select(22);
    play({"tap @level/InWind/in_1/clickmc", "settle", "tap @level/CloseBtn", "tap @zoom/m16",
          "tap @zoom/m16/m16_1/clickmc"});
    for (int i = 1; i <= 12; ++i) setPart(16, i, Level8::M16_FIN_ARRAY[i]);
    play({"settle", "expect @zoom/m16/m16_1 label a4"});
    EXPECT_FALSE(held(22));
    take("@zoom/m16/m16_1/obj12_0");
    back();
    // Up for good: the net, the float, the rope and the hatch.
    play({"tap @level/RightBtn", "tap @zoom/m20"});
    use(12, "@zoom/m20/m20_1/hitMc");
    take("@zoom/m20/m20_1/obj14_0");
    back();
    select(14);
    use(9, "@level/InWind/in_4/hitMc");
    take("@level/InWind/in_4/obj15_0");
    tap("@zoom/m17");
    select(15);
    tap("@zoom/m17/m17_1/hitMc");
    // The lock taken at the cut lasts through the close of the zoom view until the weight is down.
    play({"wait 500", "expect @zoom/m17 frame 1"});
    EXPECT_TRUE(game().stage.inputLocked());
    play({"settle", "expect @zoom/m17/m17_2/m17_2_1 label a3"});
    take("@zoom/m17/m17_2/m17_2_1/obj21_3");
    tap("@zoom/m19");
    for (int i = 0; i < Level9::kWeights; ++i) use(Level9::kWeight, "@zoom/m19/m19_1/hitMc");
    play({"expect @zoom/m19 frame 1", "expect @zoom/m19/m19_2 label a2", "expect @level/RightBtn visible",
          "tap @level/RightBtn", "expect @level frame 4"});
    for (int e : {14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32}) EXPECT_TRUE(event(e)) << e;
    EXPECT_TRUE(record().array.empty());
}

// The ship follows the finger only within the table: a disc at a bound is still dragged, past it
// it goes home at once, and the release that follows judges nothing, even over the right rock.
TEST_F(Levels8And9, TheShipIsHeldWithinTheTableAndAReleaseAfterItWasCutOffJudgesNothing) {
    chartRead();
    openChartTable();
    display::Clip ship = zoom("m18/m18_1/RoundMc");
    const double homeX = ship.x(), homeY = ship.y();
    double ox, oy;  // the table's origin on the stage (its close-up is not scaled)
    zoom("m18/m18_1").globalToLocal(0, 0, ox, oy);
    ox = -ox, oy = -oy;
    struct Case {
        double x, y;
        bool held;
    };
    const Case cases[] = {{230, 0, true},  {231, 0, false}, {-230, 0, true},  {-231, 0, false},
                          {0, 160, true},  {0, 161, false}, {0, -160, true},  {0, -161, false}};
    for (const Case& c : cases) {
        ship = zoom("m18/m18_1/RoundMc");  // the nested view is made afresh after a held drop
        display::Rect b = ship.bounds();
        stage().pointerDown(b.x + b.w / 2, b.y + b.h / 2);
        stage().pointerMove(ox + c.x, oy + c.y);
        advance(50);
        EXPECT_EQ(ship.x() == c.x && ship.y() == c.y, c.held) << c.x << ", " << c.y << " at " << ship.x() << ", " << ship.y();
        if (!c.held) {
            EXPECT_TRUE(ship.x() == homeX && ship.y() == homeY) << c.x << ", " << c.y;
        }
        display::Rect r = rock(5).bounds();
        stage().pointerMove(r.x + r.w / 2, r.y + r.h / 2);
        advance(50);
        stage().pointerUp(r.x + r.w / 2, r.y + r.h / 2);
        advance(50);
        // Held, the ship lands on rock 5, the first of the course; cut off, it lights nothing.
        EXPECT_EQ(rock(5).currentFrame(), c.held ? 2 : 1) << c.x << ", " << c.y;
        EXPECT_TRUE(ship.x() == homeX && ship.y() == homeY);
        if (c.held) play({"tap @level/DownBtn", "tap @zoom/m18/m18_1/clickmc"});  // the order starts over
    }
}

TEST_F(Levels8And9, AWrongDropPutsEveryRockOutAndTheOrderStartsAgain) {
    atLevel(9);
    hold({18});
    openChartTable();
    drop(5);
    EXPECT_EQ(lit(), std::vector<int>{});  // the chart not read yet: no drop counts
    record().HitProcessArr[Level9::kChartRead] = 1;
    drop(5);
    drop(2);
    drop(5);  // a lit rock is passed over
    EXPECT_EQ(lit(), (std::vector<int>{2, 5}));
    drop(6);  // not the next of the course
    EXPECT_EQ(lit(), std::vector<int>{});
    drop(5);
    drop(2);
    drop(4);
    // Out of the nested view and back: every rock out, the course from its start.
    play({"tap @level/DownBtn", "tap @zoom/m18/m18_1/clickmc"});
    EXPECT_EQ(lit(), std::vector<int>{});
    for (int r : {5, 2, 4, 6, 1}) drop(r);
    EXPECT_EQ(lit(), (std::vector<int>{1, 2, 4, 5, 6}));
    EXPECT_TRUE(held(18));
    drop(3);
    play({"expect @zoom/m18/m18_1 label a4", "expect @zoom/m18/m18_1/obj16_0 tappable"});
    EXPECT_FALSE(held(18));
}

// The three weights: each use hangs one (its marker, in the close-up and the long shot, kept over a
// restart), the panel's count goes down, and the third opens the hatch and the way right.
TEST_F(Levels8And9, TheHatchTakesThreeWeightsOneByOneAndShowsEachOnItsMarkers) {
    atLevel(9);
    record().ObjectTakeArr[Level9::kWeight] = 1;
    record().heldCount(Level9::kWeight) = 3;
    for (int d = 1; d <= 3; ++d) record().copyTaken(Level9::kWeight, d) = 1;
    record().array.push_back(Level9::kWeight);
    restartLevel();
    auto markers = [this](const std::string& clip, int shown) {
        for (int i = 1; i <= 3; ++i)
            EXPECT_EQ(zoom(clip + "/s" + std::to_string(i)).visible(), i <= shown) << clip << " s" << i;
    };
    markers("m19/m19_2", 0);
    tap("@zoom/m19");
    markers("m19/m19_1", 0);
    use(Level9::kWeight, "@zoom/m19/m19_1/hitMc");
    markers("m19/m19_1", 1);
    play({("expect " + md(21) + "/stxt text 2").c_str()});
    back();
    markers("m19/m19_2", 1);
    play({"quit", "wait 3100", "tap play_btn", "wait 3100", "expect @level frame 3"});
    markers("m19/m19_2", 1);
    tap("@zoom/m19");
    markers("m19/m19_1", 1);
    use(Level9::kWeight, "@zoom/m19/m19_1/hitMc");
    markers("m19/m19_1", 2);
    play({"expect @level/RightBtn hidden"});
    use(Level9::kWeight, "@zoom/m19/m19_1/hitMc");
    play({"expect @zoom/m19 frame 1", "expect @zoom/m19/m19_2 label a2", "expect @level/RightBtn visible",
          "expect @zoom/m19 untappable"});
    EXPECT_EQ(record().hitCount(Level9::kWeight), 3);
    EXPECT_FALSE(held(Level9::kWeight));
}

// The wheels of m14 and the switches of m16 set right before their clue was seen do nothing; seen,
// a part turned away and back opens them, and the clue's item is spent.
struct ClueCase {
    const char* name;
    int hotspot, item, positions;
    std::vector<int> target;
    std::vector<const char*> seeClue;  // script lines, the item's view open
};

class CluesFirst : public Levels8And9, public ::testing::WithParamInterface<ClueCase> {};

TEST_P(CluesFirst, ACombinationSetBeforeItsClueDoesNothing) {
    const ClueCase& c = GetParam();
    hold({c.item});
    std::string m = "@zoom/m" + std::to_string(c.hotspot);
    std::string content = m + "/m" + std::to_string(c.hotspot) + "_1";
    play({("tap " + m).c_str(), ("tap " + content + "/clickmc").c_str()});
    for (int i = 1; i <= int(c.target.size()); ++i) setPart(c.hotspot, i, c.target[i - 1]);
    play({"settle", ("expect " + content + " label a2").c_str()});
    EXPECT_TRUE(held(c.item));
    // The clue seen now, in the window: the row that already matches still waits for a tap.
    select(c.item);
    for (const char* line : c.seeClue) play({line});
    play({"tap @level/CloseBtn", ("expect " + content + " label a2").c_str()});
    for (int t = 0; t < c.positions; ++t) tap(content + "/c1");
    play({"wait 299", ("expect " + content + " label a2").c_str(), "settle",
          ("expect " + content + " label a4").c_str()});
    EXPECT_FALSE(held(c.item));
}

INSTANTIATE_TEST_SUITE_P(
    Levels8And9, CluesFirst,
    ::testing::Values(ClueCase{"wheels", 14, 17, 3, {1, 2, 3, 2}, {"expect @level/InWind label a2"}},
                      ClueCase{"switches", 16, 22, 2, {2, 1, 1, 2, 2, 1, 1, 2, 2, 1, 2, 1},
                               {"tap @level/InWind/in_1/clickmc", "settle"}}),
    [](const ::testing::TestParamInfo<ClueCase>& info) { return std::string(info.param.name); });

}  // namespace

// Levels 10 and 11 from a part-two record: the two rooms played through together, from the lamp
// store as far as the landing allows, the landing, back for the tide clock, and on to level 12's
// door; and the rules a playthrough passes too quickly: the tide clock waits for both boards, the
// ring swaps only neighbours and opens only after the plate was seen, a tile selection does not
// outlive its view, and a save in the moment after the balance's second weight.
#include <algorithm>

#include "Level_Class/Level10.h"
#include "Level_Class/Level11.h"
#include "part_two_session.h"

namespace {

using game::Level10;
using game::Level11;

class Levels10And11 : public leveltest::PartTwoSession {
protected:
    void SetUp() override {
        PartTwoSession::SetUp();
        atLevel(10);
    }
    void take(const std::string& path) { play({("tap " + path).c_str(), "settle"}); }
    void use(int object, const std::string& target) {
        play({("tap @level/pannals/content/md" + std::to_string(object)).c_str(), ("tap " + target).c_str(), "settle"});
    }
    void go(const char* arrow) { play({(std::string("tap @level/") + arrow).c_str(), "settle"}); }
    void close() { play({"tap @level/DownBtn", "settle"}); }
    display::Clip tile(int i) { return zoom("m23/m23_1/m" + std::to_string(i)); }
    void swap(int a, int b) {
        play({("tap @zoom/m23/m23_1/m" + std::to_string(a)).c_str(), ("tap @zoom/m23/m23_1/m" + std::to_string(b)).c_str(),
              "settle"});
    }
    // Brings moon i to tile i, one tile after the other, by swaps of neighbours (never across 8-1).
    void layTheRing() {
        for (int i = 1; i < 8; ++i) {  // seven in place, the eighth is too
            if (zoom("m23/m23_1").currentLabel() != "a2") return;  // laid, and opened
            int at = i;
            while (at < 8 && tile(at).currentFrame() != i) ++at;
            for (; at > i; --at) swap(at, at - 1);
        }
    }
    std::vector<int> ring() {
        std::vector<int> frames;
        for (int i = 1; i <= 8; ++i) frames.push_back(tile(i).currentFrame());
        return frames;
    }
    Level10& level10() { return dynamic_cast<Level10&>(*game().level(10)); }
    bool held(int k) { return std::count(record().array.begin(), record().array.end(), k) == 1; }
    void holdWeights() {
        record().heldCount(Level11::kWeight) = 2;
        for (int d = 1; d <= 2; ++d) record().copyTaken(Level11::kWeight, d) = 1;
        hold({Level11::kWeight});
    }
};

TEST_F(Levels10And11, BothRoomsArePlayedTogetherToLevel12sDoor) {
    play({"expect @level frame 4", "expect @level/RightBtn visible", "expect @level/LeftBtn hidden",
          "expect @zoom/m24/m24_2 label a1", "expect @level/InWind label empty"});
    take("@zoom/obj23_0");
    // Before the lever, the cabinet's lock does not take the key, which stays selected.
    play({"tap @zoom/m24", "tap @level/pannals/content/md23", "tap @zoom/m24/m24_1/hitMc", "settle",
          "expect @zoom/m24/m24_1 label a1", "expect @level/pannals/content/md23 frame 2"});
    play({"tap @level/pannals/content/md23"});
    close();
    // The lever, pulled, springs back: every visit shows it up and plays it again.
    play({"tap @zoom/m21", "expect @zoom/m21/m21_1 label a1", "tap @zoom/m21/m21_1/clickmc", "settle",
          "expect @zoom/m21/m21_1 label a3", "expect flag HitProcessArr 40 1"});
    close();
    play({"tap @zoom/m21", "expect @zoom/m21/m21_1 label a1", "expect @zoom/m21/m21_1/clickmc tappable"});
    close();
    play({"tap @zoom/m24", "expect @zoom/m24/m24_1/catch hidden"});
    use(23, "@zoom/m24/m24_1/hitMc");
    play({"expect @zoom/m24/m24_1 label a2", "expect flag HitProcessArr 38 1", "expect @zoom/m24/m24_1/hitMc1 tappable"});
    close();
    play({"expect @zoom/m24/m24_2 label a2"});

    // Next door: the two tide boards.
    go("RightBtn");
    play({"expect @level frame 5", "expect @zoom/m25 untappable", "expect @level/RightBtn hidden", "tap @zoom/m28",
          "expect flag HitProcessArr 33 1"});
    close();
    play({"tap @zoom/m29", "expect flag HitProcessArr 34 1"});
    close();
    go("LeftBtn");

    // The tide clock: six taps on the left button, eight on the right.
    play({"tap @zoom/m22", "tap @zoom/m22/m22_1/clickmc"});
    for (int i = 0; i < 6; ++i) play({"tap @zoom/m22/m22_1/c1"});
    for (int i = 0; i < 8; ++i) play({"tap @zoom/m22/m22_1/c2"});
    play({"settle", "expect @zoom/m22/m22_1 label a4", "expect flag HitProcessArr 35 1"});
    EXPECT_FALSE(game().zoom.DOWNPARENT_PRESSED);
    take("@zoom/m22/m22_1/obj28_0");
    close();

    // The boat hook brings up the bag in the sea shaft: the flat key.
    go("RightBtn");
    play({"expect @zoom/m28 untappable", "expect @zoom/m29 untappable", "tap @zoom/m26"});
    use(28, "@zoom/m26/m26_1/hitMc");
    play({"expect @zoom/m26/m26_1 label a2", "tap @zoom/m26/m26_1/clickmc", "settle", "expect @zoom/m26/m26_1 label a4"});
    take("@zoom/m26/m26_1/obj24_0");
    close();
    go("LeftBtn");

    play({"tap @zoom/m24"});
    use(24, "@zoom/m24/m24_1/hitMc1");
    take("@zoom/m24/m24_1/obj25_0");
    close();
    play({"expect @zoom/m24/m24_2 label a3", "expect @zoom/m24/m24_2/obj25_0 hidden", "expect @zoom/m21 untappable",
          "tap @level/pannals/content/md25", "expect @level/InWind label a6", "expect flag HitProcessArr 41 1",
          "tap @level/CloseBtn"});

    // The ring: the moons laid in the plate's order; the plate goes, the hub gives two weights.
    play({"tap @zoom/m23", "tap @zoom/m23/m23_1/clickmc"});
    EXPECT_EQ(ring(), (std::vector<int>{2, 7, 4, 8, 6, 5, 1, 3}));
    layTheRing();
    play({"settle", "expect @zoom/m23/m23_1 label a4", "expect flag HitProcessArr 42 1"});
    EXPECT_FALSE(held(25));
    take("@zoom/m23/m23_1/obj26_1");
    take("@zoom/m23/m23_1/obj26_2");
    close();
    play({"expect @zoom/m23/m23_2 label a2", "expect @zoom/m23/m23_2/obj26_1 hidden", "expect @zoom/m23 untappable"});

    // The balance takes both weights; its view closes by itself and the first stone glows.
    go("RightBtn");
    play({"tap @zoom/m31"});
    use(Level11::kWeight, "@zoom/m31/m31_1/hitMc");
    play({"expect @zoom/m31/m31_1/s1 visible", "expect @zoom/m31/m31_1/s2 hidden", "expect @zoom/m31/m31_1 label a1"});
    play({"tap @level/pannals/content/md26", "tap @zoom/m31/m31_1/hitMc", "expect @zoom/m31/m31_1 label a2",
          "wait 100", "expect @zoom/m31 frame 2", "settle", "expect @zoom/m31 frame 1",
          "expect @zoom/m31/m31_2 label a2", "expect @zoom/m31/m31_2/m31_2_1 label a1",
          "expect @zoom/m31/m31_2/m31_2_1/clickmc1 tappable", "expect @zoom/m31/m31_2/m31_2_1/clickmc2 missing"});
    // Only the next stone takes a tap.
    for (int k = 1; k <= Level11::kStones; ++k) {
        std::string stone = "@zoom/m31/m31_2/m31_2_1/clickmc" + std::to_string(k);
        play({("tap " + stone).c_str(), "settle"});
        EXPECT_TRUE(event(Level11::kStone1 + k - 1)) << k;
    }
    // The cistern drains and the niche opens by itself: its close-up plays on its own.
    play({"expect @zoom/m32 label a3", "expect @zoom/m25 frame 2", "expect @zoom/m25/m25_1 label a3",
          "expect flag CompleteArr 25 0"});
    take("@zoom/m25/m25_1/obj27_0");
    close();
    play({"expect @zoom/m25 untappable", "tap @zoom/m27", "tap @zoom/m27/m27_1/clickmc",
          "expect @zoom/m27/m27_1 label a2", "tap @level/DownBtn", "expect @zoom/m27/m27_1 label a1",
          "tap @zoom/m27/m27_1/clickmc"});
    use(27, "@zoom/m27/m27_1/hitMc");
    take("@zoom/m27/m27_1/obj29_0");
    close();
    // The hatch: the wheel on, a turn; the view closes, the ladder comes down, the way right.
    play({"tap @zoom/m30"});
    use(29, "@zoom/m30/m30_1/hitMc");
    play({"tap @zoom/m30/m30_1/clickmc", "wait 400", "expect @zoom/m30 frame 1", "expect @level/RightBtn visible",
          "expect @level/LeftBtn visible", "settle",
          "expect @zoom/m33 label a3", "expect @zoom/m30/m30_2 label a3", "expect @zoom/m30 untappable"});
    EXPECT_FALSE(game().stage.inputLocked());
    EXPECT_TRUE(record().array.empty());
    go("RightBtn");
    play({"expect @level frame 6"});
}

TEST_F(Levels10And11, TheTideClockOpensOnlyOnceBothBoardsWereSeen) {
    play({"tap @zoom/m22", "tap @zoom/m22/m22_1/clickmc"});
    for (int i = 0; i < 6; ++i) play({"tap @zoom/m22/m22_1/c1"});
    for (int i = 0; i < 8; ++i) play({"tap @zoom/m22/m22_1/c2"});
    play({"expect @zoom/m22/m22_1/b1 frame 7", "expect @zoom/m22/m22_1/b2 frame 7", "expect @zoom/m22/m22_1/b3 frame 9",
          "expect @zoom/m22/m22_1/b4 frame 9", "settle", "expect @zoom/m22/m22_1 label a2"});
    record().HitProcessArr[Level10::kLeftBoardSeen] = 1;
    play({"tap @zoom/m22/m22_1/c1", "expect @zoom/m22/m22_1/b1 frame 8", "expect @zoom/m22/m22_1/b3 frame 9"});
    for (int i = 0; i < 8; ++i) play({"tap @zoom/m22/m22_1/c1"});
    play({"settle", "expect @zoom/m22/m22_1 label a2"});  // one board is not enough
    record().HitProcessArr[Level10::kRightBoardSeen] = 1;
    // Nine further taps on one button bring the same setting back, and now it opens.
    for (int i = 0; i < 9; ++i) play({"tap @zoom/m22/m22_1/c2"});
    play({"expect @zoom/m22/m22_1/c1 untappable", "expect flag HitProcessArr 35 1", "wait 299",
          "expect @zoom/m22/m22_1 label a2", "settle", "expect @zoom/m22/m22_1 label a4"});
}

// A tap pair that is not a neighbour pair changes nothing; tiles 8 and 1 are neighbours.
TEST_F(Levels10And11, OnlyNeighboursSwapAndTheRingOpensOnlyAfterThePlate) {
    play({"tap @zoom/m23", "tap @zoom/m23/m23_1/clickmc"});
    const std::vector<int> start = ring();
    struct Pair { int a, b; bool swaps; };
    for (Pair p : {Pair{1, 3, false}, Pair{4, 4, false}, Pair{2, 6, false}, Pair{8, 1, true}, Pair{1, 8, true}}) {
        std::vector<int> before = ring();
        swap(p.a, p.b);
        std::vector<int> after = before;
        if (p.swaps) std::swap(after[p.a - 1], after[p.b - 1]);
        EXPECT_EQ(ring(), after) << p.a << "-" << p.b;
        EXPECT_FALSE(level10().M23_SELECTION->pending());
        EXPECT_EQ(tile(p.a).x(), tile(p.a).value("dx"));
    }
    EXPECT_EQ(ring(), start);
    layTheRing();
    play({"settle", "expect @zoom/m23/m23_1 label a2"});  // laid, but the plate was not seen
    // The plate seen now: the check runs only after a swap, so a swap and its reverse open it.
    record().HitProcessArr[Level10::kPlateSeen] = 1;
    swap(1, 2);
    play({"expect @zoom/m23/m23_1 label a2"});
    swap(1, 2);
    play({"expect flag HitProcessArr 42 1", "settle", "expect @zoom/m23/m23_1 label a4"});
    // Out and in again: the ring starts over at its start arrangement.
    record().HitProcessArr[Level10::kTilesSolved] = 0;
    play({"tap @level/DownBtn", "tap @zoom/m23", "tap @zoom/m23/m23_1/clickmc"});
    EXPECT_EQ(ring(), start);
}

// A tile selected and then left (the nested view closed, or the room left and entered again)
// names a tile that is gone: nothing is selected any more, and the next two taps swap.
TEST_F(Levels10And11, ATileSelectionDoesNotOutliveItsView) {
    const std::vector<int> swapped{2, 4, 7, 8, 6, 5, 1, 3};  // tiles 2 and 3 of the start arrangement
    for (bool leaveTheRoom : {false, true}) {
        play({"tap @zoom/m23", "tap @zoom/m23/m23_1/clickmc", "tap @zoom/m23/m23_1/m1", "tap @level/DownBtn"});
        if (leaveTheRoom) {
            play({"tap @level/DownBtn", "tap @level/RightBtn", "settle", "tap @level/LeftBtn", "settle"});
            EXPECT_FALSE(level10().M23_SELECTION->pending());
            play({"tap @zoom/m23"});
        }
        play({"tap @zoom/m23/m23_1/clickmc"});
        EXPECT_FALSE(level10().M23_SELECTION->pending()) << leaveTheRoom;
        play({"tap @zoom/m23/m23_1/m2", "tap @zoom/m23/m23_1/m3", "settle"});
        EXPECT_EQ(ring(), swapped) << leaveTheRoom;
        EXPECT_FALSE(game().stage.inputLocked());
        play({"tap @level/DownBtn", "tap @level/DownBtn"});
    }
}

// The app ends in the 300 ms after the second weight: the zoom view reopened from that save
// rests balanced and unlocked, and closing it wakes the stones.
TEST_F(Levels10And11, ASaveRightAfterTheSecondWeightLeavesTheBalanceUnlocked) {
    atLevel(11);
    holdWeights();
    play({"tap @zoom/m31"});
    use(Level11::kWeight, "@zoom/m31/m31_1/hitMc");
    play({"tap @level/pannals/content/md26", "tap @zoom/m31/m31_1/hitMc", "wait 100", "expect @zoom/m31 frame 2",
          "quit", "wait 3100", "tap play_btn", "wait 3100", "expect screen a6", "expect @level frame 5",
          "expect @zoom/m31 frame 2", "settle", "expect @zoom/m31/m31_1 label a2"});
    EXPECT_FALSE(game().stage.inputLocked());
    play({"tap @level/DownBtn", "settle", "expect @zoom/m31 frame 1", "expect @zoom/m31/m31_2/m31_2_1 label a1",
          "expect @zoom/m31/m31_2/m31_2_1/clickmc1 tappable"});
    EXPECT_FALSE(game().stage.inputLocked());
}

}  // namespace

// Level 12, the lantern room, from a part-two record: the room played through to the score page
// and into the new game after it, and the rules a playthrough passes too quickly: the switches
// and their card, the prism case's two items in turn, one prism for each gap whichever comes
// first, a prism offered again to a gap already done, and an ending cut off by a save.
#include <algorithm>
#include <utility>

#include "Level_Class/Level12.h"
#include "part_two_session.h"

namespace {

using game::Level12;

class Level12Rules : public leveltest::PartTwoSession {
protected:
    void SetUp() override {
        PartTwoSession::SetUp();
        atLevel(12);
    }
    void take(const std::string& path) { play({("tap " + path).c_str(), "settle"}); }
    void use(int object, const std::string& target) {
        play({("tap @level/pannals/content/md" + std::to_string(object)).c_str(), ("tap " + target).c_str(), "settle"});
    }
    void setSwitches() {
        for (int i = 1; i <= 5; ++i)
            if (Level12::M34_FIN_ARRAY[i] == 2) play({("tap @zoom/m34/m34_1/c" + std::to_string(i)).c_str()});
    }
    bool held(int k) { return std::count(record().array.begin(), record().array.end(), k) == 1; }
    // Both prisms taken from the opened case, the rest of the room done: only the lens is left.
    void onlyTheLensLeft() {
        for (int e = Level12::kLockerOpened; e <= Level12::kCaseOpened; ++e) record().HitProcessArr[e] = 1;
        for (int k = 30; k <= 33; ++k) record().ObjectTakeArr[k] = 1;
        for (int d = 1; d <= 2; ++d) record().copyTaken(Level12::kPrism, d) = 1;
        record().heldCount(Level12::kPrism) = 2;
        hold({Level12::kPrism});
    }
};

TEST_F(Level12Rules, ThePlayerLightsTheLampAndTheGameEndsOnTheScorePageThenStartsAfresh) {
    play({"expect @level frame 6", "expect @zoom/m39 label a1", "expect @zoom/m40 label a1",
          "expect @level/InWind label empty"});
    take("@zoom/obj30_0");
    play({"tap @zoom/m36"});
    use(Level12::kLockerKey, "@zoom/m36/m36_1/hitMc");
    take("@zoom/m36/m36_1/obj31_0");
    take("@zoom/m36/m36_1/obj32_0");
    play({"tap @level/DownBtn", "expect @zoom/m36/m36_2 label a2", "expect @zoom/m36/m36_2/obj31_0 hidden",
          "tap @zoom/m35"});
    use(Level12::kScrewdriver, "@zoom/m35/m35_1/hitMc");
    play({"expect @zoom/m35/m35_1 label a3", "tap @zoom/m35/m35_1/clickmc", "expect @zoom/m35/m35_1 label a4",
          "expect flag HitProcessArr 61 1", "tap @level/DownBtn", "expect @zoom/m35/m35_1 label a3",
          "tap @level/DownBtn", "expect @zoom/m35 tappable", "tap @zoom/m34", "tap @zoom/m34/m34_1/clickmc"});
    setSwitches();
    play({"settle", "expect @zoom/m34/m34_1 label a4", "expect flag HitProcessArr 62 1"});
    EXPECT_FALSE(game().zoom.DOWNPARENT_PRESSED);
    take("@zoom/m34/m34_1/obj33_0");
    play({"tap @level/DownBtn", "expect @zoom/m35 untappable", "expect @zoom/m34/m34_2/obj33_0 hidden"});
    use(Level12::kCaseKey, "@zoom/m39/hitMc");
    play({"expect @zoom/m39 label a2", "expect flag HitProcessArr 63 1"});
    use(Level12::kSpanner, "@zoom/m39/hitMc1");
    play({"expect @zoom/m39 label a4"});
    take("@zoom/m39/obj34_1");
    take("@zoom/m39/obj34_2");
    play({"expect @level/pannals/content/md34/stxt text \"2\""});
    // Home and continue, then the app ends and starts again: the room is rebuilt as it was left.
    play({"tap HOMEBTN", "tap play_btn", "expect screen a6", "expect @zoom/m39 label a4", "restart", "wait 3100",
          "tap play_btn", "expect screen a6", "expect @level frame 6", "expect @zoom/m39/obj34_1 hidden",
          "tap @zoom/m37"});
    use(Level12::kPrism, "@zoom/m37/m37_1/hitMc");
    play({"expect @zoom/m37/m37_1 label a3", "tap @level/DownBtn", "expect @zoom/m37/m37_2 label a2",
          "expect @level/pannals/content/md34/stxt text \"1\"", "tap @zoom/m38"});
    game().records.com.score = 7000;
    use(Level12::kPrism, "@zoom/m38/m38_1/hitMc");
    play({"expect screen a7", "expect session score 0", "expect session timeCnt 480",
          "expect session Parts_Completed 1"});
    int shown = std::stoi(shell().GAMEMC.child("total_txt").text());
    EXPECT_GE(shown, 7000);  // the score reached, with the seconds the lamp took to light
    EXPECT_EQ((shown - 7000) % 7, 0);
    for (int e = Level12::kLockerOpened; e <= Level12::kLampLighting; ++e) EXPECT_EQ(record().HitProcessArr[e], 0) << e;
    EXPECT_EQ(game().records.TARROW_QUILLET2().size(), 0u);
    EXPECT_FALSE(game().stage.inputLocked());
    // The way to play again: a new game from empty stores, in the hall of part one.
    play({"restart", "wait 3100", "expect screen a2", "expect play_btn frame 1", "tap play_btn", "expect screen a3",
          "tap next_btns", "expect screen a6", "expect StartGameMc label a1", "expect @level frame 1",
          "expect session score 0", "expect flag GLOBE_ARR 1 0", "expect @zoom/obj1_0 tappable"});
    EXPECT_EQ(shell().LEVEL_NUM, 1);
    EXPECT_EQ(shell().MAIN_GLOBE, &game().records.globe1);
    EXPECT_TRUE(game().records.globe1.array.empty());
}

TEST_F(Level12Rules, AgainLeadsToThePlayPageOfANewGame) {
    onlyTheLensLeft();
    record().HitProcessArr[Level12::kLeftPrism] = 1;
    play({"tap @zoom/m38"});
    use(Level12::kPrism, "@zoom/m38/m38_1/hitMc");
    play({"expect screen a7", "expect again_btn tappable", "tap again_btn", "expect played button", "expect screen a2",
          "expect play_btn frame 1", "expect LoadTxt text \"1\"", "tap play_btn", "tap next_btns",
          "expect @level frame 1"});
}

// The switches open only as the card shows and once it was read; every opening of the nested
// close-up starts them down again, and a switch taken past "up" is down again.
TEST_F(Level12Rules, TheSwitchesOpenTheDrawerOnlyAfterTheCardWasRead) {
    play({"tap @zoom/m34", "tap @zoom/m34/m34_1/clickmc"});
    play({"tap @zoom/m34/m34_1/c1", "expect @zoom/m34/m34_1/c1 frame 2", "tap @zoom/m34/m34_1/c1",
          "expect @zoom/m34/m34_1/c1 frame 1"});
    setSwitches();  // right, but the card was not read
    play({"wait 1000", "expect @zoom/m34/m34_1 label a2", "expect @zoom/m34/m34_1/c2 tappable"});
    EXPECT_FALSE(game().stage.inputLocked());
    record().HitProcessArr[Level12::kCardRead] = 1;
    play({"tap @level/DownBtn", "expect @zoom/m34/m34_1 label a1", "tap @zoom/m34/m34_1/clickmc"});
    for (int i = 1; i <= 5; ++i) play({("expect @zoom/m34/m34_1/c" + std::to_string(i) + " frame 1").c_str()});
    setSwitches();
    play({"expect flag HitProcessArr 62 1", "expect @zoom/m34/m34_1/c1 untappable", "wait 299",
          "expect @zoom/m34/m34_1 label a2"});
    EXPECT_TRUE(game().stage.inputLocked());
    play({"settle", "expect @zoom/m34/m34_1 label a4", "expect @zoom/m34/m34_1/obj33_0 tappable"});
    EXPECT_FALSE(game().zoom.DOWNPARENT_PRESSED);
}

// The case takes the key first, then the spanner; the spanner first is refused and kept.
TEST_F(Level12Rules, ThePrismCaseTakesTheKeyThenTheSpanner) {
    hold({Level12::kSpanner, Level12::kCaseKey});
    use(Level12::kSpanner, "@zoom/m39/hitMc");
    play({"expect @zoom/m39 label a1"});
    EXPECT_TRUE(held(Level12::kSpanner));
    use(Level12::kCaseKey, "@zoom/m39/hitMc");
    play({"expect @zoom/m39 label a2"});
    use(Level12::kSpanner, "@zoom/m39/hitMc1");
    play({"expect @zoom/m39 label a4", "expect @zoom/m39/obj34_1 tappable", "expect @zoom/m39/obj34_2 tappable"});
    EXPECT_TRUE(record().array.empty());
}

// One prism for each gap, whichever comes first: the second closes its zoom view at once and the
// lamp lights, and the game ends.
class Level12Gaps : public Level12Rules, public ::testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(Level12Gaps, EitherGapLastLightsTheLamp) {
    auto [first, second] = GetParam();
    auto gap = [](int n) { return "@zoom/m" + std::to_string(n) + "/m" + std::to_string(n) + "_1/hitMc"; };
    onlyTheLensLeft();
    play({("tap @zoom/m" + std::to_string(first)).c_str()});
    use(Level12::kPrism, gap(first));
    play({"expect @zoom/m40 label a1", "tap @level/DownBtn", ("tap @zoom/m" + std::to_string(second)).c_str(),
          "tap @level/pannals/content/md34", ("tap " + gap(second)).c_str(), "wait 400", "expect @zoom/m40 label a2",
          ("expect @zoom/m" + std::to_string(second) + " frame 1").c_str()});
    EXPECT_TRUE(event(Level12::kLensWhole) && event(Level12::kLampDue) && event(Level12::kLampLighting));
    play({"settle", "expect screen a7"});
}

INSTANTIATE_TEST_SUITE_P(Orders, Level12Gaps, ::testing::Values(std::pair{37, 38}, std::pair{38, 37}));

// A prism offered again to a gap already fitted is refused and kept, even where the art of the
// gap's target lasts past its resting label: the target stopped listening when its event was set.
class Level12LastingTarget : public Level12Rules {
protected:
    const display::Library& art() override {
        static display::Library lib = [] {
            display::Library l = shelltest::shippedArt();
            display::Symbol s = *l.find("l12_m37_1");
            for (display::Layer& layer : s.layers)
                for (const display::Placement& p : layer.places)
                    if (p.name == "hitMc") layer.last = s.frames;
            l.add(s);
            return l;
        }();
        return lib;
    }
};

TEST_F(Level12LastingTarget, APrismOfferedToAGapAlreadyFittedIsRefusedAndKept) {
    onlyTheLensLeft();
    play({"tap @zoom/m37"});
    use(Level12::kPrism, "@zoom/m37/m37_1/hitMc");
    play({"expect @zoom/m37/m37_1 label a3", "expect @zoom/m37/m37_1/hitMc untappable"});
    use(Level12::kPrism, "@zoom/m37/m37_1/hitMc");
    EXPECT_EQ(record().heldCount(Level12::kPrism), 1);
    EXPECT_EQ(record().hitCount(Level12::kPrism), 1);
    play({"expect @zoom/m37/m37_1 label a3", "expect @level/pannals/content/md34 visible", "tap @level/DownBtn",
          "tap @zoom/m38"});
    use(Level12::kPrism, "@zoom/m38/m38_1/hitMc");
    play({"settle", "expect screen a7"});
}

// Left while the lamp was lighting (saved after its event): the next start of the room ends the
// game at once. Left after the lens was whole but before the lamp was started: it starts now.
TEST_F(Level12Rules, AnEndingCutOffBySavingGoesOnAtTheNextStart) {
    onlyTheLensLeft();
    for (int e : {Level12::kLeftPrism, Level12::kRightPrism, Level12::kLensWhole}) record().HitProcessArr[e] = 1;
    restartLevel();
    play({"expect flag HitProcessArr 68 1", "expect @zoom/m40 label a2", "quit", "wait 3100", "expect screen a2"});
    EXPECT_EQ(record().HitProcessArr[Level12::kLampLighting], 1);
    play({"tap play_btn", "expect screen a7"});
}

}  // namespace

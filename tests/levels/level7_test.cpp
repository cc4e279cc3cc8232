// Level 7 from a part-two record: the level played through to the Right arrow, and the rules a
// playthrough passes too quickly: the dial's order and wrap, the bells' exact strikes, a save in
// the middle of the last strike, and the hammer in the panel.
#include <algorithm>

#include "Level_Class/Level7.h"
#include "part_two_session.h"

namespace {

using game::Level7;

class Level7Rules : public leveltest::PartTwoSession {
protected:
    void take(const char* path) { play({(std::string("tap ") + path).c_str(), "settle"}); }
    void use(int object, const std::string& target) {
        play({("tap @level/pannals/content/md" + std::to_string(object)).c_str(), ("tap " + target).c_str(), "settle"});
    }
    // Turns the dial to `position` and selects it.
    void select(int position) {
        play({("tap-until @zoom/m4/m4_1/RoundMc by @zoom/m4/m4_1/RoundClickMc frame " + std::to_string(position)).c_str(),
              "tap @zoom/m4/m4_1/RoundSelectMc"});
    }
    void strike(int bell, int times) {
        for (int i = 0; i < times; ++i) use(Level7::kHammer, "@zoom/m5/m5_1/s_" + std::to_string(bell));
    }
    bool held(int k) { return std::count(record().array.begin(), record().array.end(), k) == 1; }
    display::Clip lamp(int i) { return zoom("m4/m4_1/glowclip/l" + std::to_string(i)); }
};

TEST_F(Level7Rules, ThePlayerWalksThroughTheRoomToTheRightArrow) {
    play({"expect @zoom/m8 untappable", "expect @level/RightBtn hidden", "expect @level/InWind label empty"});
    take("@zoom/obj2_0");
    play({"tap @zoom/m7"});
    take("@zoom/m7/m7_1/obj1_0");
    play({"tap @level/DownBtn", "tap @zoom/m3"});
    use(1, "@zoom/m3/m3_1/hitMc");
    play({"expect @zoom/m3/m3_1 label a3"});
    use(2, "@zoom/m3/m3_1/hitMc");
    take("@zoom/m3/m3_1/obj3_0");
    play({"tap @level/DownBtn", "expect @zoom/m3/m3_2 label a3", "expect @zoom/m3/m3_2/obj3_0 hidden", "tap @zoom/m4",
          "tap @zoom/m4/m4_1/clickmc"});
    for (int p : {1, 3, 6, 4}) select(p);
    play({"settle", "expect @zoom/m4/m4_1 label a4", "expect flag HitProcessArr 3 1"});
    EXPECT_FALSE(game().zoom.DOWNPARENT_PRESSED);
    take("@zoom/m4/m4_1/obj4_0");
    play({"tap @level/DownBtn", "tap @zoom/m6"});
    use(3, "@zoom/m6/m6_1/hitMc");
    play({"expect @zoom/m6/m6_1 label a3", "tap @level/DownBtn", "tap @zoom/m5"});
    strike(1, 3);
    strike(3, 1);
    strike(2, 4);
    // The last strike closes the zoom view; the counterweight runs down in the long shot and m8 opens.
    play({"settle", "expect @zoom/m5 frame 1", "expect @zoom/m5/m5_2/m5_2_1 label a3", "expect @zoom/m8/m8_2 label a2",
          "expect @zoom/m8 tappable", "expect flag CompleteArr 8 0", "tap @zoom/m8"});
    EXPECT_FALSE(held(Level7::kHammer));
    take("@zoom/m8/m8_1/obj5_0");
    play({"tap @level/DownBtn", "tap @zoom/m2"});
    use(5, "@zoom/m2/m2_1/hitMc");
    take("@zoom/m2/m2_1/obj6_0");
    play({"tap @level/DownBtn", "tap @zoom/m1"});
    use(6, "@zoom/m1/m1_1/hitMc");
    take("@zoom/m1/m1_1/obj7_0");
    play({"tap @level/DownBtn", "tap @zoom/m9", "tap @zoom/m9/m9_1/clickmc"});
    use(7, "@zoom/m9/m9_1/hitMc");
    play({"expect @zoom/m9 frame 1", "expect @level/RightBtn visible", "expect @zoom/m9/m9_2 label a2"});
    EXPECT_FALSE(game().zoom.DOWNPARENT_PRESSED);
    for (int e = 1; e <= 13; ++e) EXPECT_TRUE(event(e)) << e;
    EXPECT_TRUE(record().array.empty());
    // Still there after the app has ended and started again from its save.
    play({"quit", "wait 3100", "tap play_btn", "wait 3100", "expect screen a6", "expect @level/RightBtn visible", "expect @zoom/m9 untappable"});
}

TEST_F(Level7Rules, TheDialWrapsFromPosition8ToPosition1WithTheRingAtRest) {
    play({"tap @zoom/m4", "tap @zoom/m4/m4_1/clickmc"});
    display::Clip dial = zoom("m4/m4_1/RoundMc"), ring = zoom("m4/m4_1/glowclip");
    for (int position = 2; position <= 8; ++position) {
        play({"tap @zoom/m4/m4_1/RoundClickMc"});
        EXPECT_EQ(dial.currentFrame(), position);
        EXPECT_EQ(ring.rotation(), Level7::M4_GLOW_ROT_ARR[position]);
    }
    play({"tap @zoom/m4/m4_1/RoundClickMc"});
    EXPECT_EQ(dial.currentFrame(), 1);
    EXPECT_EQ(ring.rotation(), 0);
}

TEST_F(Level7Rules, TheDialOrderCountsOnlyOnceTheCabinetIsWoundAndKeepsItsStepsUntilTheViewCloses) {
    play({"tap @zoom/m4", "tap @zoom/m4/m4_1/clickmc"});
    select(1);
    EXPECT_FALSE(lamp(1).visible());  // not wound yet
    record().HitProcessArr[Level7::kCabinetWound] = 1;
    select(1);
    select(3);
    select(5);  // a wrong sign keeps what was lit
    EXPECT_TRUE(lamp(1).visible() && lamp(2).visible());
    EXPECT_FALSE(lamp(3).visible());
    // Out of the nested view and back: the dial and the ring start over, the step reached stays.
    play({"tap @level/DownBtn", "tap @zoom/m4/m4_1/clickmc", "expect @zoom/m4/m4_1/RoundMc frame 1"});
    EXPECT_FALSE(lamp(1).visible());
    select(6);
    select(4);
    play({"expect flag HitProcessArr 3 0", "wait 299", "expect @zoom/m4/m4_1 label a2", "settle",
          "expect @zoom/m4/m4_1 label a4"});
    EXPECT_TRUE(event(Level7::kDialSolved));
}

TEST_F(Level7Rules, TheDialOrderStartsOverWhenTheZoomViewOpensAgain) {
    record().HitProcessArr[Level7::kCabinetWound] = 1;
    play({"tap @zoom/m4", "tap @zoom/m4/m4_1/clickmc"});
    select(1);
    select(3);
    play({"tap @level/DownBtn", "tap @level/DownBtn", "tap @zoom/m4", "tap @zoom/m4/m4_1/clickmc"});
    select(6);
    select(4);
    play({"settle", "expect @zoom/m4/m4_1 label a2"});
    EXPECT_FALSE(lamp(1).visible());
}

// The strikes count only when exact and after the plaque is clean; a strike too many spoils the
// tally until the zoom view opens again. The hammer is back in the panel after every strike.
TEST_F(Level7Rules, TheBellsTakeExactlyTheirStrikesOnAFreshTally) {
    hold({Level7::kHammer});
    play({"tap @zoom/m5"});
    strike(1, 3);
    strike(2, 4);
    strike(3, 1);
    EXPECT_FALSE(event(Level7::kStrikesRight));  // before the plaque was clean
    EXPECT_TRUE(held(Level7::kHammer));
    play({"expect @level/pannals/content/md4 visible", "expect @zoom/m5/m5_1/HamClip label a3"});
    record().HitProcessArr[Level7::kPlaqueCleaned] = 1;
    strike(1, 1);  // too late now: bell 1 has four
    EXPECT_FALSE(event(Level7::kStrikesRight));
    play({"tap @level/DownBtn", "tap @zoom/m5", "expect @zoom/m5/m5_1/HamClip label a1"});
    EXPECT_EQ(record().CRCT_COUNT, 0);
    strike(1, 4);
    strike(1, 0);
    play({"tap @level/DownBtn", "tap @zoom/m5"});
    strike(2, 4);
    strike(1, 3);
    strike(3, 1);
    play({"settle", "expect @zoom/m5 frame 1", "expect @level/pannals/content/md4 hidden"});
    EXPECT_TRUE(event(Level7::kStrikesRight) && event(Level7::kLockerOpened));
    EXPECT_FALSE(held(Level7::kHammer));
}

// A save between the last strike's events 5 and 6: reopened, the zoom view ends the strike.
TEST_F(Level7Rules, AStrikeCutOffByASaveEndsWhenTheZoomViewReopens) {
    for (int e : {Level7::kCabinetWound, Level7::kCabinetOpened, Level7::kDialSolved, Level7::kPlaqueCleaned,
                  Level7::kStrikesRight})
        record().HitProcessArr[e] = 1;
    record().ObjectTakeArr[Level7::kHammer] = 1;
    record().TopCount = 5;
    restartLevel();
    play({"settle", "expect @zoom/m5 frame 1", "expect @zoom/m5/m5_2/m5_2_1 label a3", "expect @zoom/m8 tappable",
          "expect @zoom/m1 tappable"});
    EXPECT_TRUE(event(Level7::kStrikesDone) && event(Level7::kWeightDue) && event(Level7::kLockerOpened));
    EXPECT_FALSE(game().stage.inputLocked());
}

TEST_F(Level7Rules, M8StaysShutUntilTheCounterweightHasRunDown) {
    play({"expect @zoom/m8 untappable", "expect @zoom/m8/m8_2 label a1"});
    record().HitProcessArr[Level7::kStrikesDone] = 1;
    restartLevel();  // the long shot shows: the counterweight runs down now
    play({"expect @zoom/m8 untappable", "settle", "expect @zoom/m8 tappable"});
    restartLevel();
    play({"expect @zoom/m5/m5_2/m5_2_1 label a3", "expect @zoom/m8 tappable"});
    EXPECT_FALSE(game().stage.inputLocked());
}

TEST_F(Level7Rules, TheRoomHooksUpNoInspectionWindow) {
    hold({17});
    play({"tap @level/pannals/content/md17", "expect @level/InWind label a2", "tap @level/CloseBtn"});
    EXPECT_FALSE(event(20));
}

}  // namespace

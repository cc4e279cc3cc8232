// The hint card of the game page over the shipped art, with hints of the test's own: its tiers a
// tap apart, what it holds while open, the glow it lights and gives back, where it stands, and the
// card without a hint.
#include "Main_Game/HintPanel.h"
#include "Main_Game/TextWrap.h"
#include "game_session.h"

namespace {

game::Hint threeTiers(int level, std::string glow) {
    game::Hint h;
    h.available = true;
    h.tiers = {"Look at the safe.", "It opens to a code of four digits.", "Set the dials to 6 3 9 5."};
    h.level = level;
    h.glow = std::move(glow);
    return h;
}

// The hint the card is given, whenever it asks, and the levels it asked for.
game::Hint next;
std::vector<int> levelsAsked;

class HintCard : public shelltest::GameSession {
protected:
    // The game page of a new game, with `hint` as the next step whenever the card asks.
    void toGamePageWith(game::Hint hint) {
        toGamePage();
        levelsAsked.clear();
        next = std::move(hint);
        shell().hint.source = [](const game::Rooms&, const game::PartRecord&, int level, const game::PlayerView&) {
            levelsAsked.push_back(level);
            return next;
        };
    }
    display::Clip clip(const char* path) {
        std::string error;
        display::Clip c = headless::findClip(game(), path, error);
        EXPECT_TRUE(c) << error;
        return c;
    }
    display::Clip card() { return clip("HINT_PAL/card"); }
};

TEST_F(HintCard, ShowsTheTiersOneTapApartAndNothingAfterTheThird) {
    toGamePageWith(threeTiers(1, "@zoom/m5"));
    EXPECT_EQ(run("expect hint 1 \"Look at the safe.\""), "the hint panel is not open");
    play({"tap hint_btn", "expect played button", "expect HINT_PAL visible", "expect hint 1 \"Look at the safe.\"",
          "expect HINT_PAL/card/more text \"1 of 3 · tap for more\""});
    EXPECT_EQ(levelsAsked, std::vector<int>{1});
    EXPECT_EQ(run("expect hint 2 \"It opens to a code of four digits.\""), "tier 2 is not shown yet (the panel shows tier 1)");
    EXPECT_EQ(run("expect hint 1 \"Look at the clock.\""), "hint tier 1 shows \"Look at the safe.\"");
    EXPECT_EQ(run("expect hint 4 \"x\""), "usage: expect hint TIER \"TEXT\" (TIER 1, 2 or 3)");
    play({"tap HINT_PAL/card", "expect played button", "expect hint 1 \"Look at the safe.\"",
          "expect hint 2 \"It opens to a code of four digits.\""});
    // A tap on the words themselves shows the next tier too.
    const display::Rect words = card().child("tier1").bounds();
    session->stage().tap(words.x + 40, words.y + words.h / 2);
    play({"expect hint 3 \"Set the dials to 6 3 9 5.\"", "expect HINT_PAL/card/more text \"3 of 3\""});
    const std::size_t sounds = sound().played().size();
    play({"tap HINT_PAL/card", "expect hint 3 \"Set the dials to 6 3 9 5.\"", "expect HINT_PAL/card/more text \"3 of 3\""});
    EXPECT_EQ(sound().played().size(), sounds);  // nothing more to show: no tap is heard
    play({"tap HINT_PAL/card/CLS", "expect played button", "expect HINT_PAL hidden"});
    EXPECT_EQ(run("expect hint 1 \"Look at the safe.\""), "the hint panel is not open");
}

// A tier that does not fit the card's width is broken between words, and the next tier starts
// under its last line.
TEST_F(HintCard, StacksEachTierUnderTheLinesOfTheOneBefore) {
    game::Hint h = threeTiers(1, "@zoom/m5");
    h.tiers[0] = "The small brass key from the tin box by the clock fits the drawer of the writing desk.";
    toGamePageWith(h);
    play({"tap hint_btn", "tap HINT_PAL/card"});
    EXPECT_EQ(run(("expect hint 1 \"" + h.tiers[0] + "\"").c_str()), "");
    auto linesOf = [](const std::string& text) { return 1 + int(std::count(text.begin(), text.end(), '\n')); };
    const int first = linesOf(card().child("tier1").text()), second = linesOf(card().child("tier2").text());
    EXPECT_GE(first, 3);
    // The second tier lies below every line of the first (the fields centre their lines in boxes
    // taller than them, so their boxes overlap; their texts do not).
    const display::Rect one = card().child("tier1").bounds(), two = card().child("tier2").bounds();
    const double lineHeight = 16 * 1.17;
    const double firstBottom = one.y + one.h / 2 + first * lineHeight / 2;
    const double secondTop = two.y + two.h / 2 - second * lineHeight / 2;
    EXPECT_GT(secondTop, firstBottom);
}

// Tiers too long for the card together are drawn smaller, and when that is not enough the first
// gives way: the last line stays above the count.
TEST_F(HintCard, DrawsTiersTooLongTogetherSmallerToKeepThemOnTheCard) {
    game::Hint h = threeTiers(1, "@zoom/m5");
    h.tiers[1] = "The answer is shown by the painted tile behind the left panel in this room and the painted "
                 "tile behind the right panel in this room.";
    h.tiers[2] = "Swap neighbouring moon tiles until, from the first, they show the new moon, the waxing "
                 "crescent, the first quarter, the waxing gibbous, the full moon, the waning gibbous, the "
                 "last quarter and the waning crescent.";
    toGamePageWith(h);
    play({"tap hint_btn", "tap HINT_PAL/card", "tap HINT_PAL/card"});
    display::Clip last = card().child("tier3");
    const std::string text = last.text();
    const int lines = 1 + int(std::count(text.begin(), text.end(), '\n'));
    const double scale = last.scaleX();
    EXPECT_LT(scale, 1);
    const display::Rect at = last.bounds();
    const double bottom = at.y + at.h / 2 + lines * 16 * 1.17 * scale / 2;
    EXPECT_LE(bottom, card().child("more").bounds().y);
    play({"expect HINT_PAL/card/tier1 hidden", "expect HINT_PAL/card/tier2 visible", "expect hint 1 \"Look at the safe.\""});
}

// While the card is open it takes every tap outside itself and the clock and the score stand
// still, as with the options open; closed, they go on from where they were.
TEST_F(HintCard, HoldsTheClockAndTakesEveryTapOutsideItself) {
    toGamePageWith(threeTiers(1, "@zoom/m5"));
    play({"wait 2000", "expect TimeTxt text \"478\"", "tap hint_btn", "settle"});
    for (const char* under : {"exitCtl/dm", "HOMEBTN", "walk_btn", "hint_btn", "mute_btn", "@zoom/m5", "@zoom/obj1_0",
                              "StartGameMc/MainGameMc1/pannals/Down_Arr"})
        EXPECT_EQ(run(("expect " + std::string(under) + " untappable").c_str()), "") << under;
    play({"expect HINT_PAL/card tappable", "expect HINT_PAL/card/CLS tappable", "tap 200 440", "tap 60 240",
          "expect HINT_PAL visible", "wait 5000", "expect TimeTxt text \"478\"", "expect session score 14",
          "tap HINT_PAL/card/CLS", "wait 1000", "expect TimeTxt text \"477\"", "expect session score 21",
          "expect @zoom/m5 tappable"});
}

// The card lies under the game page's notices: one that comes while it is open covers it.
TEST_F(HintCard, ANoticeThatComesWhileItIsOpenCoversIt) {
    toGamePageWith(threeTiers(1, "@zoom/m5"));
    play({"tap hint_btn", "network off", "settle", "expect INT_PAL/INT_OK tappable", "expect HINT_PAL/card/CLS untappable",
          "network on", "expect HINT_PAL visible", "expect HINT_PAL/card/CLS tappable"});
}

// The step's clip glows while the card is open and has its own glow back after (a waiting tap
// area's); the card stands where it covers none of it.
TEST_F(HintCard, LightsTheGlowAwayFromTheCardAndGivesTheClipsOwnBack) {
    toGamePageWith(threeTiers(1, "@zoom/m5"));
    display::Clip safe = clip("@zoom/m5");
    const display::Glow own{0x66ccffff, 5, 1};
    safe.setGlow(own);
    play({"tap hint_btn"});
    ASSERT_TRUE(safe.glow());
    EXPECT_EQ(safe.glow()->color, display::Glow{}.color);
    const display::Rect lit = safe.bounds(), at = card().bounds();
    EXPECT_TRUE(at.x + at.w <= lit.x || lit.x + lit.w <= at.x || at.y + at.h <= lit.y || lit.y + lit.h <= at.y)
        << "the card at " << at.x << "," << at.y << " covers the safe at " << lit.x << "," << lit.y;
    play({"tap HINT_PAL/card/CLS"});
    ASSERT_TRUE(safe.glow());
    EXPECT_EQ(safe.glow()->color, own.color);
}

// A step in another room lights the arrow that walks there, whatever clip of that room it names.
TEST_F(HintCard, AStepInAnotherRoomLightsTheArrowThatLeadsThere) {
    toGamePageWith(threeTiers(2, "@zoom/m12"));
    play({"tap hint_btn"});
    EXPECT_TRUE(clip("@level/RightBtn").glow());
    EXPECT_FALSE(clip("@level/LeftBtn").glow());
    play({"tap HINT_PAL/card/CLS"});
    EXPECT_FALSE(clip("@level/RightBtn").glow());
}

// What the step names in the long shot is covered by the close-up the player has open: the first
// thing to tap from there glows instead, unless the step names a thing in that close-up.
TEST_F(HintCard, UnderAnOpenCloseUpTheFirstThingToTapGlows) {
    struct Case {
        const char* glow;      // what the step names
        const char* firstTap;  // its first gesture from the close-up
        const char* glowing;   // what glows
        const char* dark;      // and what does not
    } cases[] = {
        {"@zoom/m2", "@zoom/m2/m2_1/obj4_0", "@zoom/m2/m2_1/obj4_0", "@zoom/m2"},  // the close-up's own hotspot
        {"@zoom/m5", "@level/DownBtn", "@level/DownBtn", "@zoom/m5"},              // another hotspot of the room
        {"@zoom/m2/m2_1/obj4_0", "@level/DownBtn", "@zoom/m2/m2_1/obj4_0", "@level/DownBtn"},  // in the close-up
        {"@level/pannals/content/md1", "@level/DownBtn", "@level/pannals/content/md1", "@level/DownBtn"},  // the panel
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.glow);
        endRun();
        game::Hint h = threeTiers(1, c.glow);
        h.gestures = {{.kind = game::Gesture::Kind::Tap, .path = c.firstTap}, {.kind = game::Gesture::Kind::Settle}};
        toGamePageWith(h);
        play({"tap @zoom/m2", "settle", "tap hint_btn"});
        EXPECT_TRUE(clip(c.glowing).glow());
        EXPECT_FALSE(clip(c.dark).glow());
    }
}

TEST_F(HintCard, OpensAgainAtTheTierReachedUntilTheStepChanges) {
    toGamePageWith(threeTiers(1, "@zoom/m5"));
    play({"tap hint_btn", "tap HINT_PAL/card", "tap HINT_PAL/card/CLS", "tap hint_btn",
          "expect hint 2 \"It opens to a code of four digits.\"", "tap HINT_PAL/card/CLS"});
    next.tiers[0] = "Look at the clock.";
    play({"tap hint_btn", "expect hint 1 \"Look at the clock.\""});
    EXPECT_EQ(run("expect hint 2 \"It opens to a code of four digits.\""), "tier 2 is not shown yet (the panel shows tier 1)");
}

TEST_F(HintCard, WithoutAHintOffersTheWalkthroughOfThePartInPlay) {
    toGamePageWith(game::Hint{});
    play({"wait 1000", "tap hint_btn", "settle", "expect HINT_PAL/card/none visible", "expect HINT_PAL/card/more hidden",
          "expect HINT_PAL/card/tier1 hidden", "expect hint 1 \"No hint here yet. The walkthrough shows the way.\"",
          "expect HINT_PAL/card/WALK tappable"});
    EXPECT_EQ(run("expect hint 2 \"x\""), "there is no hint: the panel says \"No hint here yet. The walkthrough shows the way.\"");
    play({"tap HINT_PAL/card/WALK", "expect played button", "expect opened walkthrough-part-one", "expect HINT_PAL hidden",
          "wait 1000", "expect TimeTxt text \"478\""});
}

// The app going to the background saves as with the options open and leaves the card as it was;
// leaving the game page or starting a level leaves no pause and no glow behind.
TEST_F(HintCard, LeavingWithTheCardOpenLeavesNoPauseNorGlowBehind) {
    toGamePageWith(threeTiers(1, "@zoom/m5"));
    play({"tap hint_btn", "tap HINT_PAL/card", "background", "foreground",
          "expect hint 2 \"It opens to a code of four digits.\"", "wait 1000", "expect TimeTxt text \"480\""});
    EXPECT_GT(game().records.TARROW_QUILLET1().size(), 0u);
    shell().nExitFun();  // as a platform's back action would: the card lies over the exit control
    play({"settle", "expect screen a2", "tap play_btn", "expect HINT_PAL hidden", "wait 1000", "expect TimeTxt text \"479\""});
    EXPECT_FALSE(clip("@zoom/m5").glow());
    play({"tap hint_btn"});
    shell().MSG_FUN();  // a level start: the end of part one leads into part two
    play({"expect HINT_PAL hidden", "expect StartGameMc label a2", "wait 1000", "expect TimeTxt text \"478\""});
    EXPECT_FALSE(shell().hint.isOpen());
}

TEST(HintCardPlace, TakesTheCornerThatCoversLeastOfTheGlow) {
    const double w = 320, h = 260;
    struct Case {
        const char* what;
        display::Rect glow;
        double x, y;  // where the card goes
    } cases[] = {
        {"nothing glows", {}, 468, 56},
        {"an item in the panel", {13, 120, 64, 64}, 468, 56},
        {"the right arrow", {738, 232, 60, 60}, 102, 56},
        {"the left arrow", {92, 232, 60, 60}, 468, 56},
        {"the top of the room, right", {500, 60, 200, 100}, 102, 56},
        {"the whole top of the room", {100, 50, 690, 120}, 468, 208},
        {"the bottom right", {520, 380, 200, 90}, 468, 56},
    };
    for (const Case& c : cases) {
        display::Rect at = game::cardPlace(c.glow, w, h);
        EXPECT_EQ(at.x, c.x) << c.what;
        EXPECT_EQ(at.y, c.y) << c.what;
    }
}

TEST(TextWrap, BreaksBetweenWordsAtTheWidth) {
    EXPECT_EQ(game::wrapText("Look at the grandfather clock.", 1000, 16, false),
              std::vector<std::string>{"Look at the grandfather clock."});
    EXPECT_EQ(game::wrapText("  Look at   the clock. ", 1000, 16, false), std::vector<std::string>{"Look at the clock."});
    EXPECT_EQ(game::wrapText("Look at the grandfather clock.", 120, 16, false),
              (std::vector<std::string>{"Look at the", "grandfather", "clock."}));
    EXPECT_EQ(game::wrapText("Unscrewtheescutcheon first", 60, 16, false),
              (std::vector<std::string>{"Unscrewtheescutcheon", "first"}));
    EXPECT_TRUE(game::wrapText("", 100, 16, false).empty());
}

}  // namespace

// Every part finishes on hints alone: from a new game, the next step is asked for and followed
// (`follow-hint`, as a player would make it) until the end of part one's message, then through
// part two to the score page; and the same with the game saved in the middle of every room and
// started again. A hint that leads nowhere (nothing changes in the record or the view), a state
// the hints come back to, or far more steps than the game needs fail the test, naming the state
// and the hint.
#include <set>

#include "Main_Game/Game.h"
#include "tests/shell/game_session.h"

namespace {

constexpr int kStepLimit = 600;     // the whole game takes about 210
constexpr int kSaveAfterSteps = 3;  // hints followed in a room before its save, when saving

class HintsAlone : public shelltest::GameSession {
protected:
    // Where the game is: the screen, the part and room, the record, the view open.
    std::string state() {
        game::GameClass& s = shell();
        std::string out = "screen " + s.GAMEMC.currentLabel();
        if (!s.onGamePage() || !s.MAIN_GLOBE) return out;
        const game::PartRecord& r = *s.MAIN_GLOBE;
        out += ", part " + std::to_string(r.part()) + ", level of the part " + std::to_string(s.LEVEL_NUM) +
               ", zoom view " + std::to_string(r.TopCount) + (game().zoom.DOWNPARENT_PRESSED ? " (nested open)" : "") +
               ", window " + s.GAME_LEVEL_MC.child("InWind").currentLabel() + ", selected " +
               std::to_string(game().inventory.PAN_PRESSED ? game().inventory.PAN_ID : 0) +
               (s.GAMEMC.child("MSG_PAL").visible() ? ", end-of-part message" : "");
        for (auto& [field, value] : r.storedFields()) out += "\n  " + field + " " + value.dump();
        return out;
    }
    std::string hintAbout() {
        display::HintPlan plan = game().hintPlan();
        return plan.state == display::HintPlan::State::Follow ? plan.about : "(none)";
    }
    void saveAndContinue() { play({"tap HOMEBTN", "restart", "wait 3100", "tap play_btn", "expect screen a6"}); }

    // Follows hints to the score page; with `saving`, the game is saved and started again in the
    // middle of every room.
    void followToTheEnd(bool saving) {
        std::set<std::string> seen{state()};
        std::set<std::pair<int, int>> saved;  // (part, level) saved in
        int inRoom = 0, room = 0;
        bool partOneEnded = false;
        for (int steps = 0; steps < kStepLimit; ++steps) {
            if (shell().GAMEMC.currentLabel() == "a7") {
                EXPECT_TRUE(partOneEnded) << "the game ended without part one's end-of-part message";
                // Every clip a hint named is in the art (as a strict run requires).
                EXPECT_EQ(session->misses(), std::set<std::string>{});
                if (saving) {
                    EXPECT_EQ(saved.size(), 12u) << "not every room was saved in";
                }
                return;
            }
            partOneEnded = partOneEnded || shell().GAMEMC.child("MSG_PAL").visible();
            std::string before = state();
            std::string hint = hintAbout();
            std::string failed = run("follow-hint");
            ASSERT_EQ(failed, "") << "after " << steps << " steps, in " << before;
            std::string after = state();
            ASSERT_NE(after, before) << "the hint \"" << hint << "\" leads nowhere, in " << before;
            ASSERT_TRUE(seen.insert(after).second)
                << "the hint \"" << hint << "\" comes back to a state already seen: " << after;

            int here = shell().MAIN_GLOBE ? shell().MAIN_GLOBE->part() * 10 + shell().LEVEL_NUM : 0;
            inRoom = here == room ? inRoom + 1 : 0;
            room = here;
            if (saving && here && inRoom == kSaveAfterSteps && saved.insert({here / 10, here % 10}).second) {
                saveAndContinue();
                seen = {state()};  // the game goes on from the long shot, maybe as it was before
            }
        }
        FAIL() << "the game did not end in " << kStepLimit << " steps; now " << state();
    }
};

TEST_F(HintsAlone, EveryPartFinishesFromANewGame) {
    toGamePage();
    followToTheEnd(false);
}

TEST_F(HintsAlone, EveryPartFinishesFromASaveInTheMiddleOfEachRoom) {
    toGamePage();
    followToTheEnd(true);
}

}  // namespace

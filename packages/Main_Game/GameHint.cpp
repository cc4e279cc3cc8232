// The hint of the state the game is in, for the play-script runner's `follow-hint`: the engine's
// next step (Hints.h) from the view the player has open, as script commands.
#include "Hints/Hints.h"
#include "Main_Game/Game.h"

#ifndef TD_NO_FOLLOW_HINT
namespace game {

namespace {
std::vector<std::string> commandOf(const Gesture& g) {
    switch (g.kind) {
        case Gesture::Kind::Tap:
            if (!g.until.empty()) return {"tap-until", g.until, "by", g.path, "frame", std::to_string(g.frame)};
            return {"tap", g.path};
        case Gesture::Kind::UseItem: return {"use", "@level/pannals/content/md" + std::to_string(g.object), g.path};
        case Gesture::Kind::Drag: return {"drag", g.path, g.to};
        case Gesture::Kind::Settle: return {"settle"};
    }
    return {"settle"};
}
}  // namespace

display::HintPlan Game::hintPlan() const {
    using State = display::HintPlan::State;
    if (!shell.onGamePage() || !shell.MAIN_GLOBE) return {};
    // The end of part one: its message's button goes on.
    if (shell.GAMEMC.child("MSG_PAL").visible())
        return {.state = State::Follow,
                .about = "go on to the next part",
                .gestures = {{"tap", "MSG_PAL/MSG_OK"}, {"settle"}}};
    const PartRecord& record = *shell.MAIN_GLOBE;
    int level = shell.LEVEL_NUM + (record.part() == 2 ? kLevelsPerPart : 0);
    bool windowOpen = shell.GAME_LEVEL_MC.child("InWind").currentLabel() != "empty";
    PlayerView view{.closeUp = record.TopCount,
                    .nested = zoom.DOWNPARENT_PRESSED,
                    .window = windowOpen ? inventory.INV_GO_NUM : 0,
                    .selected = inventory.PAN_PRESSED ? inventory.PAN_ID : 0};
    Hint hint = nextHint(rooms, record, level, view);
    if (!hint.available) return {.state = State::None};
    display::HintPlan plan{.state = State::Follow, .about = hint.tiers[Hint::How], .glow = hint.glow};
    for (const Gesture& g : hint.gestures) plan.gestures.push_back(commandOf(g));
    return plan;
}

}  // namespace game
#endif

// What the player has open besides the room, which the hints start from (the hint card and the
// play-script runner's `follow-hint`), and for `follow-hint` the engine's next step (Hints.h)
// from there as script commands.
#include "Hints/Hints.h"
#include "Main_Game/Game.h"

namespace game {

PlayerView Game::playerView() const {
    const PartRecord& record = *shell.MAIN_GLOBE;
    bool windowOpen = shell.GAME_LEVEL_MC.child("InWind").currentLabel() != "empty";
    return {.closeUp = record.TopCount,
            .nested = zoom.DOWNPARENT_PRESSED,
            .window = windowOpen ? inventory.INV_GO_NUM : 0,
            .selected = inventory.PAN_PRESSED ? inventory.PAN_ID : 0};
}

int Game::levelInPlay() const {
    return shell.LEVEL_NUM + (records.com.part() == 2 ? kLevelsPerPart : 0);
}

#ifndef TD_NO_FOLLOW_HINT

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
    Hint hint = nextHint(rooms, record, levelInPlay(), playerView());
    if (!hint.available) return {.state = State::None};
    display::HintPlan plan{.state = State::Follow, .about = hint.tiers[Hint::How], .glow = hint.glow};
    for (const Gesture& g : hint.gestures) plan.gestures.push_back(commandOf(g));
    return plan;
}

#endif

}  // namespace game

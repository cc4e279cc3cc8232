// Each kind of puzzle, wired once.
#include "Level_Class/LevelWiring.h"

#include "Level_Class/RoomContext.h"

namespace game {

using display::Clip;

// The alternative the variant holds decides by its type which overload of wireCombination is
// called.
void Wiring::wirePuzzle(Clip content, const Puzzle& puzzle, const Step& step, const std::string& opening) {
    std::visit([&](const auto& kind) { wireCombination(content, kind, step, opening); }, puzzle);
}

void Wiring::wireCombination(Clip content, const Combination& p, const Step& step, const std::string& opening) {
    auto part = [content, &p](int i) { return content.child(p.part + std::to_string(i)); };
    // What takes the tap for part i: its button, or the part itself.
    auto control = [content, &p, part](int i) {
        return p.button.empty() ? part(i) : content.child(p.button + std::to_string(i));
    };
    // The handler keeps a pointer to the definition, and part and control refer to it too, so the
    // puzzle must outlive every tap on these clips.
    const Combination* def = &p;
    const int event = step.event;
    auto turn = [this, content, def, event, opening, part, control](Clip tapped) {
        int i = int(tapped.value("num"));
        Clip turned = part(i);
        // With 4 frames, a part on 3 goes to 4 and a part on 4 goes back to 1.
        turned.gotoAndStop(turned.currentFrame() >= def->framesOf(i) ? 1 : turned.currentFrame() + 1);
        for (int j = 1; j <= def->parts(); ++j)
            if (part(j).currentFrame() != def->target[j - 1]) return;
        // Needs are looked at only on a tap. If the parts are already right when the missing event
        // gets set, nothing opens until a further tap again leaves them all on target.
        for (int e : def->needs)
            if (!this->event(e)) return;
        for (int j = 1; j <= def->parts(); ++j) disarm(control(j));
        setEvent(event);
        if (def->spends) g.inventory.PANNAL_SPLICE_FUN(def->spends, *MAIN_CLASS);
        lock();
        bool unlockFirst = def->unlockBeforeOpening;
        // What the delayed step uses is copied into it, so it doesn't read the definition.
        g.stage.after(def->delayMs, [this, content, opening, unlockFirst] {
            if (unlockFirst) unlock();
            content.gotoAndPlay(opening);
        });
    };
    for (int i = 1; i <= p.parts(); ++i) {
        if (!p.button.empty()) {
            part(i).stop();
            control(i).gotoAndStop(1);
        }
        // The index goes on the clip that takes the tap, because turn reads num from there and
        // then finds the part.
        armPart(control(i), i, turn);
    }
}

}  // namespace game

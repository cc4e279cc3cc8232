// Each kind of puzzle, wired once.
#include "Room_Language/LevelWiring.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <type_traits>

#include "Game_Process/InventoryClass.h"
#include "Globe/PartRecord.h"
#include "Room_Language/RoomContext.h"

namespace game {

using display::Clip;
using display::EventType;

namespace {
// A selected tile: a bright, wide halo, so that it stands out at phone size over a brass ring too
// (the default glow, soft and yellow, is all but lost there).
constexpr display::Glow kSelectedTile{.color = 0xfffff4ff, .blur = 9, .strength = 7};
}  // namespace

void Wiring::wirePuzzle(Clip content, const Puzzle& puzzle, const Step& step, const std::string& opening,
                        const Chain& chain) {
    std::visit(
        [&](const auto& kind) {
            if constexpr (std::is_same_v<std::decay_t<decltype(kind)>, Strikes>)
                wireKind(content, kind, step, opening, chain);
            else
                wireKind(content, kind, step, opening);
        },
        puzzle);
}

// What every kind does once it is solved: the parts stop listening, the step's event is set, the
// spent item leaves the panel, input is locked, and after the delay the content goes on: played
// into its opening animation, or sent to the resting state that follows.
template <class Kind>
void Wiring::solvedPuzzle(Clip content, const Kind& p, const Step& step, const std::string& opening) {
    int controls = p.parts();
    if constexpr (requires { p.controls(); }) controls = p.controls();
    for (int j = 1; j <= controls; ++j) disarm(partControl(content, p, j));
    setEvent(step.event);
    if (p.spends) g.inventory.PANNAL_SPLICE_FUN(p.spends, *MAIN_CLASS);
    openAfter(content, opening, p.delayMs, p.unlockBeforeOpening, step.animates);
}

void Wiring::openAfter(Clip content, const std::string& opening, int delayMs, bool unlockFirst, bool play) {
    lock();
    g.stage.after(delayMs, [this, content, opening, unlockFirst, play] {
        if (unlockFirst) unlock();
        if (play)
            content.gotoAndPlay(opening);
        else
            content.gotoAndStop(opening);
    });
}

void Wiring::wireKind(Clip content, const ByHand& p, const Step& step, const std::string& opening) {
    const ByHand* def = &p;
    bool play = step.animates;
    p.wire(content, [this, content, def, opening, play] {
        openAfter(content, opening, def->delayMs, def->unlockBeforeOpening, play);
    });
}

bool Wiring::preconditionsHold(const std::vector<int>& needs) const {
    for (int e : needs)
        if (!event(e)) return false;
    return true;
}

Clip Wiring::partControl(Clip content, const Combination& p, int i) {
    return content.child((p.button.empty() ? p.part : p.button) + std::to_string(i));
}
Clip Wiring::partControl(Clip content, const Counters& p, int i) { return content.child(p.part + std::to_string(i)); }
Clip Wiring::partControl(Clip content, const Order& p, int i) { return content.child(p.part + std::to_string(i)); }
Clip Wiring::partControl(Clip content, const DragOrder& p, int i) { return content.child(p.part + std::to_string(i)); }
Clip Wiring::partControl(Clip content, const Swaps& p, int i) { return content.child(p.part + std::to_string(i)); }

void Wiring::wireKind(Clip content, const Order& p, const Step& step, const std::string& opening) {
    const Order* def = &p;
    const int event = step.event;
    auto presses = std::make_shared<std::vector<int>>();  // new with every wiring: entering anew starts over
    auto press = [this, content, def, event, opening, presses](Clip pressed) {
        pressed.gotoAndStop(2);
        presses->push_back(int(pressed.value("num")));
        if (int(presses->size()) < def->parts() || !preconditionsHold(def->needs)) return;
        if (!std::equal(def->order.begin(), def->order.end(), presses->begin())) return;
        for (int j = 1; j <= def->parts(); ++j) disarm(partControl(content, *def, j));
        setEvent(event);
        content.gotoAndStop(opening);
    };
    for (int i = 1; i <= p.parts(); ++i) armPart(partControl(content, p, i), i, press);
}

void Wiring::wireKind(Clip content, const Combination& p, const Step& step, const std::string& opening) {
    const Combination* def = &p;
    const Step* s = &step;
    auto turn = [this, content, def, s, opening](Clip tapped) {
        auto part = [content, def](int i) { return content.child(def->part + std::to_string(i)); };
        int i = int(tapped.value("num"));
        for (int j : def->turns.empty() ? std::vector<int>{i} : def->turns.at(i - 1)) {
            Clip turned = part(j);
            turned.gotoAndStop(turned.currentFrame() >= def->framesOf(j) ? 1 : turned.currentFrame() + 1);
        }
        for (int j = 1; j <= def->parts(); ++j)
            if (part(j).currentFrame() != def->target[j - 1]) return;
        if (preconditionsHold(def->needs)) solvedPuzzle(content, *def, *s, opening);
    };
    if (!p.button.empty())
        for (int i = 1; i <= p.parts(); ++i) content.child(p.part + std::to_string(i)).stop();
    for (int i = 1; i <= p.controls(); ++i) {
        if (!p.button.empty()) partControl(content, p, i).gotoAndStop(1);
        armPart(partControl(content, p, i), i, turn);
    }
}

// The tiles show their start frames, each with its home and its picture (FID), and no tile is
// selected: a selection left from a view that was left named a tile that is gone.
void Wiring::wireKind(Clip content, const Swaps& p, const Step& step, const std::string& opening) {
    const Swaps* def = &p;
    const Step* s = &step;
    dropSelection(*p.selection);
    auto select = [this, content, def, s, opening](Clip tapped) {
        SwapSelection& sel = *def->selection;
        if (sel.second) return;  // a swap is under way
        tapped.setValue("FID", tapped.currentFrame());
        tapped.setGlow(kSelectedTile);
        if (!sel.first) {
            sel.first = tapped;
            return;
        }
        sel.second = tapped;
        const std::vector<int>& near = def->neighbours.at(int(sel.first.value("num")) - 1);
        if (std::find(near.begin(), near.end(), int(tapped.value("num"))) == near.end()) return dropSelection(sel);
        lock();
        Clip a = sel.first, b = sel.second;
        g.stage.tweens().to(a, {.x = b.value("dx"), .y = b.value("dy")}, def->slideMs);
        g.stage.tweens().to(b, {.x = a.value("dx"), .y = a.value("dy")}, def->slideMs);
        g.stage.after(def->slideMs + 1, [this, content, def, s, opening] { swapped(content, *def, *s, opening); });
    };
    for (int i = 1; i <= p.parts(); ++i) {
        Clip tile = partControl(content, p, i);
        tile.setValue("dx", tile.x());
        tile.setValue("dy", tile.y());
        tile.gotoAndStop(p.start.at(i - 1));
        tile.setValue("FID", p.start.at(i - 1));
        tile.setGlow(std::nullopt);
        armPart(tile, i, select);
    }
}

// The end of a swap's slide: the two pictures have changed places, the tiles are back at their
// homes, nothing is selected; then the tiles are counted.
void Wiring::swapped(Clip content, const Swaps& p, const Step& step, const std::string& opening) {
    SwapSelection& sel = *p.selection;
    Clip a = sel.first, b = sel.second;
    dropSelection(sel);
    if (!a || !b) return unlock();
    int fa = int(a.value("FID")), fb = int(b.value("FID"));
    for (auto [tile, frame] : {std::pair{a, fb}, std::pair{b, fa}}) {
        tile.gotoAndStop(frame);
        tile.setValue("FID", frame);
        tile.setPos(tile.value("dx"), tile.value("dy"));
    }
    int correct = 0;
    for (int j = 1; j <= p.parts(); ++j) correct += partControl(content, p, j).currentFrame() == p.target[j - 1];
    if (correct == p.parts() && preconditionsHold(p.needs)) return solvedPuzzle(content, p, step, opening);
    unlock();
}

void Wiring::dropSelection(SwapSelection& sel) {
    for (Clip tile : {sel.first, sel.second})
        if (tile) tile.setGlow(std::nullopt);
    sel = {};
}

void Wiring::wireKind(Clip content, const Counters& p, const Step& step, const std::string& opening) {
    const Counters* def = &p;
    const Step* s = &step;
    auto count = [this, content, def, s, opening](Clip tapped) {
        tapped.setValue("count", tapped.value("count") + 1);
        // A counter whose art draws the tap (a bell swinging) plays it from its second frame and
        // comes to rest on its first again: what it shows does not tell the count.
        if (tapped.totalFrames() > 1) tapped.gotoAndPlay(2);
        for (int j = 1; j <= def->parts(); ++j)
            if (int(partControl(content, *def, j).value("count")) != def->counts[j - 1]) return;
        if (preconditionsHold(def->needs)) solvedPuzzle(content, *def, *s, opening);
    };
    for (int i = 1; i <= p.parts(); ++i) {
        Clip counter = partControl(content, p, i);
        counter.setValue("count", 0);
        armPart(counter, i, count);
    }
}

// The dial at position 1, the ring unlit; the step of the order reached stays as it is.
void Wiring::wireKind(Clip content, const Dial& p, const Step& step, const std::string& opening) {
    const Dial* def = &p;
    Clip dial = content.child(p.dial), ring = content.child(p.ring);
    Clip turn = content.child(p.turn), select = content.child(p.select);
    bool play = step.animates;
    dial.gotoAndStop(1);
    ring.gotoAndStop(1);
    ring.setRotation(p.rotations.at(0));
    for (int i = 1; i <= p.parts(); ++i) ring.child(p.lamp + std::to_string(i)).setVisible(false);
    turn.setButtonMode(true);
    turn.on(EventType::Tap, display::Handler::fresh([def, dial, ring](const display::Event&) {
        // The wrap comes first: past the last position the dial is at 1 again, and the ring with it.
        int next = dial.currentFrame() % def->positions() + 1;
        dial.gotoAndStop(next);
        ring.setRotation(def->rotations.at(std::size_t(next - 1)));
    }));
    select.on(EventType::Tap, display::Handler::fresh([this, def, content, dial, ring, turn, select, opening,
                                                       play](const display::Event&) {
        int& next = *def->progress;
        int at = dial.currentFrame();
        if (!preconditionsHold(def->needs) || next > def->parts() || at != def->order[std::size_t(next - 1)]) return;
        for (int i = 1; i <= next; ++i) ring.child(def->lamp + std::to_string(i)).setVisible(true);
        ++next;
        ring.setRotation(def->rotations.at(std::size_t(at - 1)));
        if (next <= def->parts()) return;
        disarm(turn);
        disarm(select);
        openAfter(content, opening, def->delayMs, def->unlockBeforeOpening, play);
    }));
}

// A fresh tally whenever the slots are wired. The strike that solves is judged once, as it lands
// ("a2"); its end ("a3") then lets the chain go on.
void Wiring::wireKind(Clip content, const Strikes& p, const Step& step, const std::string& opening,
                      const Chain& chain) {
    const Strikes* def = &p;
    const int event = step.event;
    MAIN_CLASS->CRCT_COUNT = 0;
    auto tally = std::make_shared<HitTally>();
    tally->wanted.push_back(0);  // 1-based
    tally->wanted.insert(tally->wanted.end(), p.counts.begin(), p.counts.end());
    tally->counts.assign(tally->wanted.size(), 0);
    auto solvedNow = std::make_shared<bool>(false);
    Clip striker = content.child(p.striker);
    striker.setValue("dx", striker.x());
    striker.setValue("dy", striker.y());
    for (int j = 1; j <= p.parts(); ++j) {
        Clip slot = content.child(p.slot + std::to_string(j));
        slot.setButtonMode(true);
        slot.on(EventType::Tap, display::Handler::fresh([this, content, def, j, striker,
                                                         tally](const display::Event& e) {
            InventoryClass& inv = g.inventory;
            if (!MAIN_CLASS) return;
            g.hits.zoomCount.ZOOM_SHOT_HIT_COUNT(*e.current, content, g.scroll.ContentClip, def->tool, inv,
                                                 inv.PAN_PRESSED, inv.PAN_ID, *MAIN_CLASS, j, striker, *tally);
        }));
    }
    const Chain* c = &chain;
    labels(striker, {{"a1", [striker] { striker.gotoAndStop("a1"); }},
                     {"a2",
                      [this, def, event, solvedNow] {
                          lock();
                          *solvedNow = MAIN_CLASS->CRCT_COUNT == def->parts() && !this->event(event) &&
                                       preconditionsHold(def->needs);
                          if (!*solvedNow) return;
                          setEvent(event);
                          g.inventory.PANNAL_SPLICE_FUN(def->tool, *MAIN_CLASS);
                      }},
                     {"a3", [this, def, content, striker, solvedNow, opening, c] {
                          striker.gotoAndStop("a3");
                          unlock();
                          striker.setPos(striker.value("dx"), striker.value("dy"));
                          const auto& held = MAIN_CLASS->array;
                          if (std::find(held.begin(), held.end(), def->tool) != held.end())
                              g.inventory.item(def->tool).setVisible(true);
                          if (!*solvedNow) return;
                          *solvedNow = false;
                          // The chain goes on: to its next label, or where the step stays on its
                          // own, its scripts run again there and find the state reached.
                          if (content.currentLabel() == opening)
                              wireChain(content, *c);
                          else
                              content.gotoAndStop(opening);
                      }}});
}

namespace {
// One wiring's drag: whether the disc is held, the next step of the order, and the handlers that
// live only while it is held (the release, anywhere over the game, and the bounds check per tick).
// The handlers hold the drag weakly: the disc's press handler owns it.
struct Drag {
    bool pressed = false;
    int next = 1;
    std::optional<display::Handler> release, tick;
    // The disc stops following, goes home, and the listening of the held drag ends.
    void end(Clip disc, Clip root) {
        pressed = false;
        if (release) root.off(EventType::Release, *release);
        if (!disc.exists()) return;  // the close-up is gone: nothing to send home
        if (tick) disc.off(EventType::Tick, *tick);
        disc.stopDrag();
        disc.setPos(disc.value("dx"), disc.value("dy"));
    }
};
}  // namespace

void Wiring::wireKind(Clip content, const DragOrder& p, const Step& step, const std::string& opening) {
    const DragOrder* def = &p;
    const Step* s = &step;
    Clip disc = content.child(p.disc);
    Clip root = g.shell.GAMEMC;
    auto drag = std::make_shared<Drag>();
    std::weak_ptr<Drag> weak = drag;
    auto target = [content, def](int i) { return partControl(content, *def, i); };
    auto allOut = [def, target] {
        for (int i = 1; i <= def->parts(); ++i) {
            target(i).setValue("num", i);
            target(i).setValue("hitted", 0);
            target(i).gotoAndStop(1);
        }
    };
    allOut();
    disc.setValue("dx", disc.x());
    disc.setValue("dy", disc.y());
    drag->tick = display::Handler::fresh([weak, disc, root, def](const display::Event&) {
        auto d = weak.lock();
        if (!d || !d->pressed) return;
        if (std::abs(disc.x()) > def->boundX || std::abs(disc.y()) > def->boundY) d->end(disc, root);
    });
    drag->release = display::Handler::fresh([this, weak, disc, root, def, s, content, opening, target, allOut](
                                                const display::Event& e) {
        auto d = weak.lock();
        if (!d) return root.off(EventType::Release, *e.handler);  // its close-up went while it was held
        if (!d->pressed) return;
        if (!disc.exists()) return d->end(disc, root);
        if (preconditionsHold(def->needs)) {
            for (int i = 1; i <= def->parts(); ++i) {
                Clip t = target(i);
                if (t.value("hitted") != 0 || !disc.hitTestObject(t)) continue;
                if (d->next <= def->parts() && i == def->order[d->next - 1]) {
                    t.setValue("hitted", 1);
                    t.gotoAndStop(2);
                    ++d->next;
                } else {
                    d->next = 1;
                    allOut();
                }
                break;
            }
        }
        d->end(disc, root);
        if (d->next <= def->parts()) return;
        disc.setButtonMode(false);
        disc.offAll(EventType::Press);
        solvedPuzzle(content, *def, *s, opening);
    });
    disc.stop();
    disc.setButtonMode(true);
    disc.on(EventType::Press, display::Handler::fresh([drag, disc, root](const display::Event&) {
        if (drag->pressed) return;
        drag->pressed = true;
        disc.startDrag();
        root.on(EventType::Release, *drag->release);
        disc.on(EventType::Tick, *drag->tick);
    }));
}

}  // namespace game

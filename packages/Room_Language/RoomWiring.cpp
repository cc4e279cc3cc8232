// Room definitions turned into label scripts (the words are in RoomDefinition.h).
#include "Room_Language/LevelWiring.h"

#include <algorithm>
#include <memory>

#include "Room_Language/ArtNames.h"
#include "Room_Language/RoomContext.h"

namespace game {

using display::Clip;
using display::EventType;

namespace {
// A tap area of a step: a child of the chain's clip, or the clip itself. The clip itself may
// still listen for the step before it, so it is cleared first.
Clip areaOf(Clip clip, const Step& step) {
    if (!step.area.empty()) return clip.child(step.area);
    clip.offAll(EventType::Tap);
    return clip;
}
}  // namespace

void Wiring::wireChain(Clip clip, const Chain& chain) {
    // The scripts share the labels; the chain itself lives in the level's definitions.
    auto at = std::make_shared<const ChainLabels>(chain);
    const Chain* c = &chain;
    const int last = int(chain.steps.size());
    auto isSet = [this](int e) { return event(e); };
    // The tap area each step armed: it stops listening as soon as the step's event is set, so a
    // target whose art lasts past its resting label takes no second item (a second copy of a
    // counted object spent on a target already done).
    auto armed = std::make_shared<std::vector<Clip>>(chain.steps.size());
    auto done = [armed](int s) {
        Clip area = (*armed)[s];
        if (area.exists()) disarm(area);
        (*armed)[s] = Clip();
    };
    for (int s = 0; s <= last; ++s) {
        // A step that stays on its label (the next resting state shows there too) leaves that
        // label to the script of the first state that rests there.
        bool sharesLabel = s > 0 && at->rest[s] == at->rest[s - 1];
        display::Script rest = [this, clip, c, at, s, last, isSet, armed, done] {
            clip.gotoAndStop(at->rest[s]);
            showPictures(clip, c->pictures);
            if (s > 0) {
                unlockAtRest(clip);
                if (!c->steps[s - 1].animates) {
                    setEvent(c->steps[s - 1].event);
                    done(s - 1);
                }
            }
            int reached = c->replays ? s : c->reached(isSet);
            if (reached > s && at->rest[reached] != at->rest[s]) return clip.gotoAndStop(at->rest[reached]);
            int state = std::max(s, reached);  // a state reached that rests on this label is the one shown
            if (state < last) {
                (*armed)[state] = armStep(clip, *c, state, *at);
                return;
            }
            for (const ObjectRef& o : c->reveals) wireObject(clip.child(o.name()), o);
            if (c->seen) setEvent(c->seen);
            if (c->shown) c->shown();
            if (!c->solved.act || (c->solved.guard && !once(c->solved.guard))) return;
            if (c->solved.holdsLock) lock();
            c->solved.act();
        };
        if (!sharesLabel) clip.setLabelScript(at->rest[s], std::move(rest));
        if (s == last) break;
        const Step* step = &chain.steps[s];
        if (!at->puzzle[s].empty())
            clip.setLabelScript(at->puzzle[s], [this, clip, c, at, s, step, isSet] {
                int reached = c->reached(isSet);
                if (reached > s) return clip.gotoAndStop(at->rest[reached]);
                clip.gotoAndStop(at->puzzle[s]);
                showPictures(clip, c->pictures);
                if (step->puzzle)
                    wirePuzzle(clip, *step->puzzle, *step, at->animation[s], *c);
                else  // an item used in the nested close-up
                    armItem(resolver(*step), clip, clip.child("hitMc"), step->object);
            });
        if (!at->animation[s].empty())
            clip.setLabelScript(at->animation[s], [this, clip, c, s, step, done] {
                showPictures(clip, c->pictures);
                setEvent(step->event);
                done(s);
                if (step->whenDone) step->whenDone();
                if (step->kind == Step::Kind::Nested) clearNested();
                if (!step->puzzle) return lockWhilePlaying(clip);
                bool locks = std::visit(
                    [](const auto& kind) {
                        if constexpr (requires { kind.locksOpening; }) return kind.locksOpening;
                        return false;
                    },
                    *step->puzzle);
                if (locks) lockWhilePlaying(clip);
            });
    }
}

Clip Wiring::armStep(Clip clip, const Chain& chain, int s, const ChainLabels& at) {
    const Step& step = chain.steps[s];
    const std::string next = step.animates ? at.animation[s] : at.rest[s + 1];
    switch (step.kind) {
    case Step::Kind::Item: {
        showMarkers(clip, step);
        if (step.needs && !event(step.needs)) return {};  // its target does not listen yet
        Clip area = areaOf(clip, step);
        if (area == clip) {  // the clip as a whole takes the tap; the resolver still needs its hitMc
            clip.on(EventType::Tap, itemHandler(resolver(step), clip, clip.child("hitMc"), step.object));
        } else {
            armItem(resolver(step), clip, area, step.object);
        }
        return area;
    }
    case Step::Kind::Tap: {
        int e = step.event;
        bool play = step.animates;
        Clip area = areaOf(clip, step);
        if (step.glows) area.setGlow(display::Glow{});
        armTap(area, [this, clip, area, e, next, play] {
            area.setGlow(std::nullopt);
            setEvent(e);
            if (play)
                clip.gotoAndPlay(next);
            else
                clip.gotoAndStop(next);
        });
        return {};  // a plain tap area stops listening at its tap
    }
    case Step::Kind::Nested:
        armNested(clip, clip.child(step.area), at.puzzle[s]);
        return {};
    case Step::Kind::Puzzle:
        wirePuzzle(clip, *step.puzzle, step, next, chain);
        return {};
    case Step::Kind::Auto:
        if (!step.needs || !event(step.needs)) return {};
        setEvent(step.event);
        clip.gotoAndPlay(next);
        return {};
    }
    return {};
}

Resolver Wiring::resolver(const Step& step) {
    HitProcess& hits = g.hits;
    switch (step.resolve) {
    case Resolve::ZoomShot:
    case Resolve::LongShot: break;
    case Resolve::ZoomShotSame:
        return [&hits, slot = step.hitSlot](Clip t, Clip h, Clip c, int e, InventoryClass& i, bool p, int s,
                                            PartRecord& r) {
            hits.zoomSame.ZOOM_SHOT_SAME_HIT(t, h, c, e, i, p, s, r, slot);
        };
    case Resolve::ZoomShotSameAnim:
    case Resolve::LongShotSameAnim:
        return [&hits](Clip t, Clip h, Clip c, int e, InventoryClass& i, bool p, int s, PartRecord& r) {
            hits.copyPlaysOn.use(t, h, c, e, i, p, s, r);
        };
    }
    return [&hits](Clip t, Clip h, Clip c, int e, InventoryClass& i, bool p, int s, PartRecord& r) {
        hits.single.use(t, h, c, e, i, p, s, r);
    };
}

void Wiring::wireHotspot(const Hotspot& h) {
    const Hotspot* d = &h;
    hotspot(h.n, [this, d] { longShotOf(*d); }, [this, d] { zoomViewOf(*d); });
}

void Wiring::longShotOf(const Hotspot& h) {
    Clip m = hotspotClip(h.n);
    m.gotoAndStop("a1");
    showPictures(m, h.pictures);
    Clip mirror;
    if (const std::optional<Chain>& chain = h.mirror.chain) {
        mirror = m.child("m" + std::to_string(h.n) + "_2");
        mirror.gotoAndStop(ChainLabels(*chain).rest[chain->reached([this](int e) { return event(e); })]);
        wireChain(mirror, *chain);
    } else if (!h.mirror.states.empty()) {
        mirror = m.child("m" + std::to_string(h.n) + "_2");
        // Before its close-up is done, the mirror shows the markers of the copies used on it.
        if (!showState(mirror, h.mirror.states) && h.closeUp)
            for (const Step& step : h.closeUp->steps) showMarkers(mirror, step);
    }
    for (const LongShotClip& c : h.inMirror)
        if (c.chain && (!c.onlyAfter || event(c.onlyAfter)))
            wireChain(m.child("m" + std::to_string(h.n) + "_2").child(c.name), *c.chain);
    if (h.refreshOn && event(h.refreshOn)) refresh();
    if (h.longShot) h.longShot(mirror);
}

void Wiring::zoomViewOf(const Hotspot& h) {
    Clip m = hotspotClip(h.n);
    m.gotoAndStop("a2");
    if (h.zoomSeen) setEvent(h.zoomSeen);
    // A dial's order starts over with every opening of its zoom view (not of its nested view).
    if (h.closeUp)
        for (const Step& step : h.closeUp->steps)
            if (const Dial* dial = step.puzzle ? std::get_if<Dial>(&*step.puzzle) : nullptr) *dial->progress = 1;
    if (h.zoomOpens) h.zoomOpens();
    if (h.closeUp) wireChain(m.child("m" + std::to_string(h.n) + "_1"), *h.closeUp);
    for (const ObjectRef& o : h.zoomObjects) wireObject(m.child(o.name()), o);
}

void Wiring::wireLongShotClip(const LongShotClip& c) {
    Clip clip = CLIP.child(c.name);
    if (c.sendToA1) clip.gotoAndStop("a1");
    if (c.chain) return wireChain(clip, *c.chain);
    const std::vector<MirrorState>* states = &c.states;
    clip.setLabelScript("a1", [this, clip, states] { showState(clip, *states); });
    for (const MirrorState& s : c.states) {
        std::string label = s.label;
        if (label == "a1") continue;  // "a1" decides; a state shown there needs no script of its own
        clip.setLabelScript(label, [clip, label] { clip.gotoAndStop(label); });
    }
}

bool Wiring::showState(Clip clip, const std::vector<MirrorState>& states) {
    clip.gotoAndStop("a1");
    for (auto s = states.rbegin(); s != states.rend(); ++s) {
        if (s->onceTaken ? !taken(s->onceTaken) : !event(s->event)) continue;
        bool all = true;
        for (int e : s->also) all = all && event(e);
        if (!all) continue;
        if (s->sets) setEvent(s->sets);
        clip.gotoAndStop(s->label);
        showPictures(clip, s->pictures);
        for (const ObjectRef& o : s->objects) wireObject(clip.child(o.name()), o);
        return true;
    }
    return false;
}

void Wiring::showMarkers(Clip clip, const Step& step) {
    for (int i = 1; i <= step.markers; ++i)
        clip.child("s" + std::to_string(i)).setVisible(i <= MAIN_CLASS->hitCount(step.object));
}

void Wiring::showPictures(Clip clip, const std::vector<Picture>& pictures) {
    for (const Picture& p : pictures) {
        Clip picture = clip.find(p.clipName());
        if (p.until)
            picture.setVisible(!event(p.until));
        else if (p.onlyAfter)
            picture.setVisible(event(p.onlyAfter) && !taken(p.of));
        else if (taken(p.of))
            picture.setVisible(false);
    }
}

bool Wiring::taken(const ObjectRef& o) const {
    if (o.object == 0) return false;  // a part of the clip, not an object
    return o.copy ? MAIN_CLASS->copyTaken(o.object, o.copy) == 1 : taken(o.object);
}

void Wiring::wireObject(Clip clip, const ObjectRef& o) {
    if (o.copy) return wireCopy(clip, o.object, o.copy);
    wireObject(clip);
}

void LevelWiring::setUpAgain(const std::string& name) {
    if (const LongShotClip* c = definition().longShotClip(name)) wireLongShotClip(*c);
}

void LevelWiring::wireHotspotAgain(int n) {
    if (const Hotspot* h = definition().hotspot(n)) wireHotspot(*h);
}

void LevelWiring::COLLECTING_OBJ_FUN() {
    for (int k : definition().room.looseObjects) wireObject(CLIP.child(obj(k).name()));
}

void LevelWiring::ZoomScriptFun() {
    const RoomDefinition& d = definition();
    COLLECTING_OBJ_FUN();
    for (const Hotspot& h : d.hotspots) wireHotspot(h);
    for (const LongShotClip& c : d.longShotClips) {
        if (c.onlyAfter && !event(c.onlyAfter))
            CLIP.child(c.name).gotoAndStop("a1");
        else
            wireLongShotClip(c);
    }
    moreWiring();
    if (d.room.window == WindowHookup::LastWiringStep) hookUpWindow();
}

nlohmann::ordered_json LevelWiring::expectedArt() const {
    const RoomDefinition& d = definition();
    ArtNames names;
    names.room(d.room);
    for (const Hotspot& h : d.hotspots) names.hotspot(h);
    for (const LongShotClip& c : d.longShotClips) names.longShotClip(c);
    return names.levelSection(d.room.level);
}

}  // namespace game

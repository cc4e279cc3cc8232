#include "Hints/Hints.h"

#include <algorithm>

#include "Game_Process/InventoryClass.h"
#include "Globe/PartRecord.h"
#include "Hints/Answers.h"
#include "Hints/Words.h"
#include "Level_Class/Rooms.h"
#include "Room_Language/InspectionWindow.h"
#include "Room_Language/RoomDefinition.h"

namespace game {

namespace {

std::string hotspotPath(int n) { return cat({"@zoom/m", std::to_string(n)}); }
std::string closeUpPath(int n) { return cat({hotspotPath(n), "/m", std::to_string(n), "_1"}); }
std::string mirrorPath(int n) { return cat({hotspotPath(n), "/m", std::to_string(n), "_2"}); }
std::string itemPath(int object) { return "@level/pannals/content/md" + std::to_string(object); }
std::string windowViewPath(int k) { return "@level/InWind/in_" + std::to_string(k); }
std::string within(const std::string& clip, const std::string& child) {
    return child.empty() ? clip : cat({clip, "/", child});
}
bool revealsObject(const std::vector<ObjectRef>& refs, int object) {
    return std::any_of(refs.begin(), refs.end(), [object](const ObjectRef& o) { return o.object == object; });
}
bool setsEvent(const Chain& c, int e) {
    return c.seen == e || std::any_of(c.steps.begin(), c.steps.end(), [e](const Step& s) { return s.event == e; });
}
// A thing its room has not named is still shown by its glow.
std::string named(const char* hint) { return *hint ? hint : "the glowing spot"; }

// Where the gestures of a step are made: the long shot, a hotspot's zoom view, or the inspection
// window's view of an item.
struct Place {
    enum Kind { LongShot, CloseUp, Window } kind = LongShot;
    int n = 0;     // the hotspot, or the window's position
    int item = 0;  // the window's item
};

// A step the player can take now, in the room of `level`.
struct Action {
    int level = 0;
    bool take = false;  // an object taken: done before what it serves
    Place place{};
    bool nested = false;  // its first two gestures open the nested close-up that holds the step
    bool fresh = false;   // the step must start from its view opened anew
    std::string glow{};
    std::array<std::string, 3> tiers{};
    std::vector<Gesture> gestures{};  // made once at its place
};

// What a hint reads of the part: its rooms' definitions and its record, never copied.
class Reader {
public:
    Reader(const Rooms& rooms, const PartRecord& record, int levelInPlay)
        : rooms_(rooms), r_(record), part_(record.part()), levelInPlay_(levelInPlay), held_(record.heldItems()) {}
    int part() const { return part_; }
    int firstLevel() const { return 6 * part_ - 5; }
    int lastLevel() const { return 6 * part_; }
    int levelInPlay() const { return levelInPlay_; }
    const RoomDefinition* room(int level) const { return rooms_.definition(level); }
    const std::array<Chain, 7>& windowViews() const {
        return (part_ == 1 ? rooms_.innerWin() : rooms_.innerWin2()).views();
    }
    int windowItem(int k) const { return InventoryClass::INV_ARR[std::size_t(part_)][std::size_t(k)]; }

    bool event(int e) const { return e > 0 && e < int(r_.HitProcessArr.size()) && r_.HitProcessArr[std::size_t(e)]; }
    bool allSet(const std::vector<int>& events) const {
        return std::all_of(events.begin(), events.end(), [this](int e) { return event(e); });
    }
    bool taken(const ObjectRef& o) const {
        if (o.copy > 0 && r_.isCounted(o.object)) return r_.copyTaken(o.object, o.copy) == 1;
        return o.object > 0 && o.object < int(r_.ObjectTakeArr.size()) && r_.ObjectTakeArr[std::size_t(o.object)];
    }
    bool holds(int object) const {
        if (r_.isCounted(object)) return r_.counter(PartRecord::heldCountName(object)) > 0;
        return std::find(held_.begin(), held_.end(), object) != held_.end();
    }
    bool opens(int hotspot) const {
        return hotspot > 0 && hotspot < int(r_.CompleteArr.size()) && !r_.CompleteArr[std::size_t(hotspot)];
    }
    bool arrow(int level, int button) const {
        return r_.Btn_VisibleArray[std::size_t(part_)][std::size_t(level - firstLevel() + 1)][std::size_t(button)] == 1;
    }
    int reached(const Chain& chain) const {
        return chain.reached([this](int e) { return event(e); });
    }

    std::string roomName(int level) const {
        const RoomDefinition* d = room(level);
        return d && *d->room.hint ? d->room.hint : "the next room";
    }
    // " in this room", " in the study"
    std::string inRoom(int level) const { return level == levelInPlay_ ? " in this room" : " in " + roomName(level); }
    std::string objectName(int object) const {
        for (int level = firstLevel(); level <= lastLevel(); ++level)
            if (const RoomDefinition* d = room(level))
                for (const auto& [k, name] : d->objectNames)
                    if (k == object) return name;
        return "the object";
    }

    // Where object `object` was found: "from the tin box", "found in the study", ...
    std::string origin(int object) const {
        for (int level = firstLevel(); level <= lastLevel(); ++level) {
            const RoomDefinition* d = room(level);
            if (!d) continue;
            const auto& loose = d->room.looseObjects;
            if (std::find(loose.begin(), loose.end(), object) != loose.end())
                return "found in " + roomName(level);
            std::string where;
            for (const Hotspot& h : d->hotspots) {
                bool found = revealsObject(h.zoomObjects, object) ||
                             (h.closeUp && revealsObject(h.closeUp->reveals, object)) ||
                             (h.mirror.chain && revealsObject(h.mirror.chain->reveals, object));
                for (const MirrorState& s : h.mirror.states) found = found || revealsObject(s.objects, object);
                for (const LongShotClip& c : h.inMirror)
                    found = found || (c.chain && revealsObject(c.chain->reveals, object));
                if (found) where = named(h.hint);
            }
            for (const LongShotClip& c : d->longShotClips)
                if (c.chain && revealsObject(c.chain->reveals, object)) where = named(c.hint);
            if (!where.empty()) return cat({"from ", where, level == levelInPlay_ ? "" : " in " + roomName(level)});
        }
        const auto& views = windowViews();
        for (int k = 1; k <= 6; ++k)
            if (revealsObject(views[std::size_t(k)].reveals, object)) return "from " + objectName(windowItem(k));
        return "";
    }

    // What gives event `e`: "the framed star chart in the study", "the sealed envelope in your panel".
    std::string giver(int e) const {
        for (int level = firstLevel(); level <= lastLevel(); ++level) {
            const RoomDefinition* d = room(level);
            if (!d) continue;
            for (const Hotspot& h : d->hotspots)
                if (h.zoomSeen == e || (h.closeUp && setsEvent(*h.closeUp, e)) ||
                    (h.mirror.chain && setsEvent(*h.mirror.chain, e)))
                    return named(h.hint) + inRoom(level);
            for (const LongShotClip& c : d->longShotClips)
                if (c.chain && setsEvent(*c.chain, e)) return named(c.hint) + inRoom(level);
            for (const HandStep& s : d->handSteps)
                if (s.step.event == e) return named(s.step.hint) + inRoom(level);
        }
        const auto& views = windowViews();
        for (int k = 1; k <= 6; ++k)
            if (setsEvent(views[std::size_t(k)], e))
                return objectName(windowItem(k)) + " in your panel, looked at closely";
        return "";
    }

private:
    const Rooms& rooms_;
    const PartRecord& r_;
    int part_;
    int levelInPlay_;
    std::vector<int> held_;
};

// The steps the player can take now, room by room.
class Finder {
public:
    Finder(const Reader& read, const PlayerView& view) : r_(read), view_(view) {}

    std::vector<Action> actions;

    void room(int level) {
        const RoomDefinition* d = r_.room(level);
        if (!d) return;
        level_ = level;
        for (int k : d->room.looseObjects) {
            ObjectRef o = obj(k);
            if (r_.taken(o)) continue;
            std::string name = r_.objectName(k);
            Action a = base(Place{}, "@zoom/" + o.name());
            a.take = true;
            a.tiers = {cat({"Look around ", r_.roomName(level), ": something lies there in plain sight."}),
                       capital(name) + " can be taken.", cat({"Take ", name, " with a tap."})};
            a.gestures = Moves().tap(a.glow).list;
            actions.push_back(std::move(a));
        }
        for (const Hotspot& h : d->hotspots) hotspot(*d, h);
        for (const LongShotClip& c : d->longShotClips)
            if (c.chain && (!c.onlyAfter || r_.event(c.onlyAfter)))
                chain(*c.chain, "@zoom/" + c.name, Place{}, named(c.hint), "@zoom/" + c.name);
    }

    // The inspection window's views of the items held, worked from the room of `level` (one that
    // hooks the window up).
    void window(int level) {
        level_ = level;
        const auto& views = r_.windowViews();
        for (int k = 1; k <= 6; ++k) {
            int item = r_.windowItem(k);
            if (!r_.holds(item)) continue;
            std::string name = r_.objectName(item);
            std::size_t before = actions.size();
            chain(views[std::size_t(k)], windowViewPath(k), Place{Place::Window, k, item}, name, itemPath(item));
            // The view is the item close up: the item glows in the panel.
            for (std::size_t i = before; i < actions.size(); ++i)
                actions[i].tiers[0] = cat({"Look closely at ", name, " in your panel."});
        }
    }

private:
    Action base(Place at, std::string glow) const {
        Action a;
        a.level = level_;
        a.place = at;
        a.glow = std::move(glow);
        return a;
    }

    void hotspot(const RoomDefinition& d, const Hotspot& h) {
        const std::string thing = named(h.hint);
        const std::string glow = hotspotPath(h.n);
        // What the long shot itself offers: objects of the mirror's state, its own chain, clips in it.
        for (const MirrorState& s : h.mirror.states)
            if ((!s.event || r_.event(s.event)) && r_.allSet(s.also) && (!s.onceTaken || r_.taken(obj(s.onceTaken))))
                for (const ObjectRef& o : s.objects) take(o, Place{}, mirrorPath(h.n), thing);
        if (h.mirror.chain)
            chain(*h.mirror.chain, mirrorPath(h.n), Place{}, *h.mirror.hint ? h.mirror.hint : thing,
                  mirrorPath(h.n));
        for (const LongShotClip& c : h.inMirror)
            if (c.chain && (!c.onlyAfter || r_.event(c.onlyAfter))) {
                std::string clip = within(mirrorPath(h.n), c.name);
                chain(*c.chain, clip, Place{}, *c.hint ? c.hint : thing, clip);
            }

        if (!r_.opens(h.n) && view_.closeUp != h.n) return;
        Place at{Place::CloseUp, h.n};
        if (h.zoomSeen && !r_.event(h.zoomSeen)) look(at, thing, glow);
        for (const ObjectRef& o : h.zoomObjects) take(o, at, hotspotPath(h.n), thing);
        if (!h.closeUp) return;
        chain(*h.closeUp, closeUpPath(h.n), at, thing, glow);
        if (r_.reached(*h.closeUp) < int(h.closeUp->steps.size())) return;
        for (const HandStep& s : d.handSteps)
            if (s.hotspot == h.n && !r_.event(s.step.event)) step(s.step, closeUpPath(h.n), at, thing, glow);
    }

    void look(Place at, const std::string& thing, const std::string& glow) {
        Action a = base(at, glow);
        a.tiers = {cat({"Look at ", thing, "."}), "What it shows is worth remembering.",
                   at.kind == Place::Window ? cat({"Tap ", thing, " in the panel and take a good look."})
                                            : cat({"Open ", thing, " and take a good look."})};
        a.gestures = Moves().settle().list;
        actions.push_back(std::move(a));
    }

    void take(const ObjectRef& o, Place at, const std::string& clip, const std::string& thing) {
        if (r_.taken(o)) return;
        std::string name = r_.objectName(o.object);
        std::string path = cat({clip, "/", o.name()});
        Action a = base(at, at.kind == Place::Window    ? itemPath(at.item)
                            : at.kind == Place::CloseUp ? hotspotPath(at.n)
                                                        : path);
        a.take = true;
        a.tiers = {cat({"Look at ", thing, "."}), capital(name) + " can be taken from there.",
                   cat({"Take ", name, " with a tap."})};
        a.gestures = Moves().tap(path).list;
        actions.push_back(std::move(a));
    }

    // The next step of a chain, or what its final state offers.
    void chain(const Chain& c, const std::string& clip, Place at, const std::string& thing, const std::string& glow) {
        int s = r_.reached(c);
        if (s < int(c.steps.size())) return step(c.steps[std::size_t(s)], clip, at, thing, glow);
        for (const ObjectRef& o : c.reveals) take(o, at, clip, thing);
        if (c.seen && !r_.event(c.seen)) look(at, thing, glow);
    }

    void step(const Step& s, const std::string& clip, Place at, const std::string& thing, const std::string& glow) {
        if (s.needs && !r_.event(s.needs)) return;
        Action a = base(at, glow);
        a.tiers[0] = cat({"Look at ", thing, "."});
        Moves moves;
        switch (s.kind) {
            case Step::Kind::Item:
                if (!r_.holds(s.object)) return;
                itemWords(a, s, thing);
                moves.use(s.object, within(clip, s.area));
                break;
            case Step::Kind::Tap:
                a.tiers[1] = cat({"Something about ", thing, " gives way to a touch."});
                a.tiers[2] = cat({"Tap ", *s.hint ? s.hint : thing, "."});
                moves.tap(within(clip, s.area));
                break;
            case Step::Kind::Nested:
            case Step::Kind::Puzzle: {
                if (s.kind == Step::Kind::Nested) moves.tap(within(clip, s.area)), a.nested = true;
                if (!s.puzzle) {  // an item used in the nested close-up
                    if (!r_.holds(s.object)) return;
                    itemWords(a, s, thing);
                    moves.use(s.object, clip + "/hitMc");
                    break;
                }
                const std::vector<int>& needs = needsOf(*s.puzzle);
                if (!r_.allSet(needs)) return;
                Answer answer = answerOf(*s.puzzle, clip);
                if (answer.gestures.empty()) return;  // no answer the engine can read
                std::vector<std::string> clues;
                for (int e : needs)
                    if (std::string clue = r_.giver(e); !clue.empty()) clues.push_back(clue);
                a.tiers[1] = clues.empty() ? "Everything it needs is in front of you."
                                           : cat({"The answer is shown by ", listOf(clues), "."});
                a.tiers[2] = std::move(answer.how);
                a.fresh = answer.fresh;
                moves.list.insert(moves.list.end(), answer.gestures.begin(), answer.gestures.end());
                break;
            }
            case Step::Kind::Auto:
                // It plays by itself as its view shows once its cause is set (only a close-up needs
                // opening for it); without a cause, other code plays it on.
                if (!s.needs || at.kind != Place::CloseUp) return;
                a.tiers[1] = "Something has changed there.";
                a.tiers[2] = cat({"Open ", thing, " and watch."});
                moves.settle();
                break;
        }
        a.gestures = std::move(moves.list);
        actions.push_back(std::move(a));
    }

    void itemWords(Action& a, const Step& s, const std::string& thing) const {
        std::string name = r_.objectName(s.object);
        std::string from = r_.origin(s.object);
        // The step is offered only once the item is held: say where it came from, so that the
        // player knows which one is meant.
        a.tiers[1] = cat({"Use ", name, from.empty() ? "" : " ", from, " here."});
        a.tiers[2] = cat({"Select ", name, " in the panel, then tap ", thing, "."});
        if (s.markers > 1) a.tiers[2] += cat({" It takes ", std::to_string(s.markers), " of them, one at a time."});
    }

    const Reader& r_;
    const PlayerView& view_;
    int level_ = 0;
};

// How far each room of the part is from the room in play by the arrows shown, and the first arrow
// on the way: [level] = {distance, arrow}; distance -1 where no way leads.
struct Way {
    int distance = -1;
    int arrow = 0;
};
std::array<Way, 13> ways(const Reader& r) {
    std::array<Way, 13> way{};
    int from = r.levelInPlay();
    if (from < r.firstLevel() || from > r.lastLevel()) return way;
    way[std::size_t(from)] = {0, 0};
    std::vector<int> queue{from};
    for (std::size_t q = 0; q < queue.size(); ++q) {
        int at = queue[q];
        for (int button : {int(RightBtn), int(LeftBtn)}) {
            int next = button == RightBtn ? at + 1 : at - 1;
            if (next < r.firstLevel() || next > r.lastLevel() || way[std::size_t(next)].distance >= 0 ||
                !r.arrow(at, button))
                continue;
            way[std::size_t(next)] = {way[std::size_t(at)].distance + 1,
                                      at == from ? button : way[std::size_t(at)].arrow};
            queue.push_back(next);
        }
    }
    return way;
}

bool sameView(const Place& p, const PlayerView& v) {
    switch (p.kind) {
        case Place::LongShot: return !v.closeUp && !v.window;
        case Place::CloseUp: return v.closeUp == p.n && !v.window;
        case Place::Window: return v.window == p.n;
    }
    return false;
}

// The gestures from the view the player is in to the action's place, then the action's own.
std::vector<Gesture> from(const PlayerView& v, const Action& a) {
    Moves out;
    auto own = a.gestures.begin();
    if (sameView(a.place, v) && !a.fresh) {
        if (a.place.kind == Place::CloseUp && v.nested) {
            if (a.nested)
                own += 2;  // the nested close-up is open already
            else
                out.tap("@level/DownBtn");
        }
    } else {
        if (v.window) out.tap("@level/CloseBtn");
        if (v.closeUp && v.nested) out.tap("@level/DownBtn");
        if (v.closeUp) out.tap("@level/DownBtn");
        if (a.place.kind == Place::CloseUp) out.tap(hotspotPath(a.place.n));
        if (a.place.kind == Place::Window) out.tap(itemPath(a.place.item));
    }
    out.list.insert(out.list.end(), own, a.gestures.end());
    return std::move(out.list);
}

Hint hintOf(const Action& a, const PlayerView& v) {
    return {.available = true, .tiers = a.tiers, .level = a.level, .glow = a.glow, .gestures = from(v, a)};
}

// A step that only leads out of the view open, when nothing is left to do in it.
Hint out(int level, const char* where, const char* how, const char* button) {
    return {.available = true,
            .tiers = {where, "Nothing more to do there for now.", how},
            .level = level,
            .glow = button,
            .gestures = Moves().tap(button).list};
}

}  // namespace

Hint nextHint(const Rooms& rooms, const PartRecord& record, int levelInPlay) {
    return nextHint(rooms, record, levelInPlay, PlayerView{.closeUp = record.TopCount});
}

Hint nextHint(const Rooms& rooms, const PartRecord& record, int levelInPlay, const PlayerView& view) {
    Reader read(rooms, record, levelInPlay);
    std::array<Way, 13> way = ways(read);
    if (way[std::size_t(std::clamp(levelInPlay, 0, 12))].distance != 0) return {};
    Finder find(read, view);
    // The window is worked from the nearest room that hooks it up.
    int windowRoom = 0;
    for (int level = read.firstLevel(); level <= read.lastLevel(); ++level) {
        int d = way[std::size_t(level)].distance;
        if (d < 0) continue;
        find.room(level);
        const RoomDefinition* room = read.room(level);
        if (room && room->room.window != WindowHookup::None &&
            (!windowRoom || d < way[std::size_t(windowRoom)].distance))
            windowRoom = level;
    }
    if (windowRoom) find.window(windowRoom);

    // The nearest room first; in it, what the view open or the item selected offers, then objects
    // to take, then the rest in the rooms' order.
    const Action* best = nullptr;
    auto uses = [&](const Action& a) {
        return view.selected && std::any_of(a.gestures.begin(), a.gestures.end(), [&](const Gesture& g) {
                   return g.kind == Gesture::Kind::UseItem && g.object == view.selected;
               });
    };
    auto rank = [&](const Action& a) {
        bool here = a.level == levelInPlay &&
                    ((a.place.kind != Place::LongShot && sameView(a.place, view)) || uses(a));
        return way[std::size_t(a.level)].distance * 4 + (here ? 0 : 2) + (a.take ? 0 : 1);
    };
    for (const Action& a : find.actions)
        if (!best || rank(a) < rank(*best)) best = &a;

    if (!best) {
        // Nothing to do from here: the window or a zoom view that is open may hide what changed.
        if (view.window) return out(levelInPlay, "Close the window.", "Tap the close button.", "@level/CloseBtn");
        if (view.closeUp)
            return out(levelInPlay, "Step back into the room.", "Tap the arrow at the bottom.", "@level/DownBtn");
        return {};
    }
    if (best->level == levelInPlay) return hintOf(*best, view);

    // Another room: the way there is the step.
    bool right = way[std::size_t(best->level)].arrow == RightBtn;
    std::string room = read.roomName(best->level);
    Action go{.level = levelInPlay, .glow = right ? "@level/RightBtn" : "@level/LeftBtn"};
    go.tiers = {cat({"Go ", right ? "right" : "left", ", towards ", room, "."}),
                cat({"There is something to do in ", room, " now."}),
                cat({"Tap the arrow on the ", right ? "right" : "left", "."})};
    go.gestures = Moves().tap(go.glow).list;
    return hintOf(go, view);
}

}  // namespace game

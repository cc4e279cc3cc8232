#include "Hints/Hints.h"

#include <algorithm>
#include <cctype>
#include <deque>
#include <map>
#include <set>
#include <tuple>

#include "Game_Process/InventoryClass.h"
#include "Globe/PartRecord.h"
#include "Hints/Answers.h"
#include "Level_Class/InnerWin.h"
#include "Level_Class/Part_2_InnerWin.h"
#include "Level_Class/Rooms.h"
#include "Room_Language/RoomDefinition.h"

namespace game {

namespace {

using Kind = Gesture::Kind;

std::string capital(std::string s) {
    if (!s.empty()) s[0] = char(std::toupper(static_cast<unsigned char>(s[0])));
    return s;
}

Gesture tapOn(std::string path) { return {.kind = Kind::Tap, .path = std::move(path)}; }
Gesture settle() { return {.kind = Kind::Settle}; }
Gesture use(int object, std::string path) { return {.kind = Kind::UseItem, .path = std::move(path), .object = object}; }

std::string hotspotPath(int n) { return "@zoom/m" + std::to_string(n); }
std::string closeUpPath(int n) { return hotspotPath(n) + "/m" + std::to_string(n) + "_1"; }
std::string mirrorPath(int n) { return hotspotPath(n) + "/m" + std::to_string(n) + "_2"; }
std::string itemPath(int object) { return "@level/pannals/content/md" + std::to_string(object); }
std::string windowViewPath(int k) { return "@level/InWind/in_" + std::to_string(k); }
std::string within(const std::string& clip, const std::string& child) {
    return child.empty() ? clip : clip + "/" + child;
}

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
    Reader(const Rooms& rooms, const PartRecord& record) : rooms_(rooms), r_(record), part_(record.part()) {
        for (int k : record.heldItems()) held_.insert(k);
    }
    int part() const { return part_; }
    int firstLevel() const { return 6 * part_ - 5; }
    int lastLevel() const { return 6 * part_; }
    const RoomDefinition* room(int level) const { return rooms_.definition(level); }
    const std::array<Chain, 7>& windowViews() const {
        return part_ == 1 ? static_cast<const InspectionWindow&>(rooms_.innerWin()).views()
                          : rooms_.innerWin2().views();
    }
    const PartRecord& record() const { return r_; }

    bool event(int e) const { return e > 0 && e < int(r_.HitProcessArr.size()) && r_.HitProcessArr[e] == 1; }
    bool allSet(const std::vector<int>& events) const {
        return std::all_of(events.begin(), events.end(), [&](int e) { return event(e); });
    }
    bool taken(const ObjectRef& o) const {
        if (o.copy > 0 && r_.isCounted(o.object)) return r_.copyTaken(o.object, o.copy) == 1;
        return o.object > 0 && o.object < int(r_.ObjectTakeArr.size()) && r_.ObjectTakeArr[o.object] == 1;
    }
    bool holds(int object) const {
        if (r_.isCounted(object)) return r_.counter(PartRecord::heldCountName(object)) > 0;
        return held_.count(object) > 0;
    }
    bool opens(int hotspot) const {
        return hotspot > 0 && hotspot < int(r_.CompleteArr.size()) && r_.CompleteArr[hotspot] == 0;
    }
    bool arrow(int level, int button) const {
        int l = level - firstLevel() + 1;
        return r_.Btn_VisibleArray[part_][l][button] == 1;
    }
    int reached(const Chain& chain) const {
        return chain.reached([this](int e) { return event(e); });
    }

    std::string roomName(int level) const {
        const RoomDefinition* d = room(level);
        return d && !d->room.hint.empty() ? d->room.hint : "the next room";
    }
    std::string objectName(int object) const {
        for (int level = firstLevel(); level <= lastLevel(); ++level)
            if (const RoomDefinition* d = room(level))
                for (const auto& [k, name] : d->objectNames)
                    if (k == object) return name;
        return "the object";
    }

private:
    const Rooms& rooms_;
    const PartRecord& r_;
    int part_;
    std::set<int> held_;
};

// Where each object of the part is found and what gives each event, in a hint's words, worked out
// from the definitions as they are asked for.
class Origins {
public:
    explicit Origins(const Reader& read) : read_(read) {}

    // "from the tin box", "in the study", ...
    std::string ofObject(int object) const {
        const Reader& r = read_;
        for (int level = r.firstLevel(); level <= r.lastLevel(); ++level) {
            const RoomDefinition* d = r.room(level);
            if (!d) continue;
            auto has = [object](const std::vector<ObjectRef>& refs) {
                return std::any_of(refs.begin(), refs.end(),
                                   [object](const ObjectRef& o) { return o.object == object; });
            };
            std::string where;
            for (const Hotspot& h : d->hotspots) {
                bool found = has(h.zoomObjects) || (h.closeUp && has(h.closeUp->reveals)) ||
                             (h.mirror.chain && has(h.mirror.chain->reveals));
                for (const MirrorState& s : h.mirror.states) found = found || has(s.objects);
                for (const LongShotClip& c : h.inMirror) found = found || (c.chain && has(c.chain->reveals));
                if (found) where = h.hint;
            }
            for (const LongShotClip& c : d->longShotClips)
                if (c.chain && has(c.chain->reveals)) where = c.hint;
            if (std::count(d->room.looseObjects.begin(), d->room.looseObjects.end(), object))
                return "lying about in " + r.roomName(level);
            if (!where.empty()) return "from " + where + (level == levelInPlay_ ? "" : " in " + r.roomName(level));
        }
        const auto& views = r.windowViews();
        for (int k = 1; k <= 6; ++k)
            for (const ObjectRef& o : views[k].reveals)
                if (o.object == object) return "from " + r.objectName(InventoryClass::INV_ARR[r.part()][k]);
        return "";
    }

    // What gives event `e`: "the star chart in the study", "the sealed envelope in your panel".
    std::string ofEvent(int e) const {
        const Reader& r = read_;
        auto sets = [e](const Chain& c) {
            if (c.seen == e) return true;
            return std::any_of(c.steps.begin(), c.steps.end(), [e](const Step& s) { return s.event == e; });
        };
        for (int level = r.firstLevel(); level <= r.lastLevel(); ++level) {
            const RoomDefinition* d = r.room(level);
            if (!d) continue;
            std::string in = level == levelInPlay_ ? " in this room" : " in " + r.roomName(level);
            for (const Hotspot& h : d->hotspots)
                if (h.zoomSeen == e || (h.closeUp && sets(*h.closeUp)) || (h.mirror.chain && sets(*h.mirror.chain)))
                    return h.hint + in;
            for (const LongShotClip& c : d->longShotClips)
                if (c.chain && sets(*c.chain)) return c.hint + in;
            for (const HandStep& s : d->handSteps)
                if (s.step.event == e) return (s.step.hint.empty() ? d->hotspot(s.hotspot)->hint : s.step.hint) + in;
        }
        const auto& views = r.windowViews();
        for (int k = 1; k <= 6; ++k)
            if (sets(views[k]))
                return r.objectName(InventoryClass::INV_ARR[r.part()][k]) + " in your panel, looked at closely";
        return "";
    }

    void inRoom(int level) { levelInPlay_ = level; }

private:
    const Reader& read_;
    int levelInPlay_ = 0;
};

// The steps the player can take now, room by room.
class Finder {
public:
    Finder(const Reader& read, const Origins& origins, const PlayerView& view, int levelInPlay)
        : r_(read), origins_(origins), view_(view), levelInPlay_(levelInPlay) {}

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
            a.tiers = {"Look around " + r_.roomName(level) + ": something lies there in plain sight.",
                       capital(name) + " can be taken.", "Tap " + name + " to take it."};
            a.gestures = {tapOn(a.glow), settle()};
            actions.push_back(std::move(a));
        }
        for (const Hotspot& h : d->hotspots) hotspot(*d, h);
        for (const LongShotClip& c : d->longShotClips)
            if (c.chain && (!c.onlyAfter || r_.event(c.onlyAfter)))
                chain(*c.chain, "@zoom/" + c.name, Place{}, named(c.hint), "@zoom/" + c.name);
    }

    // The inspection window's views, worked from the room of `level` (one that hooks the window up).
    void window(int level) {
        level_ = level;
        const auto& views = r_.windowViews();
        for (int k = 1; k <= 6; ++k) {
            int item = InventoryClass::INV_ARR[r_.part()][k];
            if (!r_.holds(item)) continue;
            std::string name = r_.objectName(item);
            Place at{Place::Window, k, item};
            std::size_t before = actions.size();
            chain(views[k], windowViewPath(k), at, name, itemPath(item));
            for (std::size_t i = before; i < actions.size(); ++i) {
                // The item itself glows in the panel: the view is the item close up.
                actions[i].tiers[0] = "Look closely at " + name + " in your panel.";
            }
        }
    }

private:
    // A thing its room has not named is still shown by its glow.
    static std::string named(const std::string& hint) { return hint.empty() ? "the glowing spot" : hint; }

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
        for (const MirrorState& s : h.mirror.states) {
            bool shows =
                (!s.event || r_.event(s.event)) && r_.allSet(s.also) && (!s.onceTaken || r_.taken(obj(s.onceTaken)));
            if (shows)
                for (const ObjectRef& o : s.objects) take(o, Place{}, mirrorPath(h.n), thing);
        }
        if (h.mirror.chain)
            chain(*h.mirror.chain, mirrorPath(h.n), Place{}, h.mirror.hint.empty() ? thing : h.mirror.hint,
                  mirrorPath(h.n));
        for (const LongShotClip& c : h.inMirror)
            if (c.chain && (!c.onlyAfter || r_.event(c.onlyAfter)))
                chain(*c.chain, within(mirrorPath(h.n), c.name), Place{}, c.hint.empty() ? thing : c.hint,
                      within(mirrorPath(h.n), c.name));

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
        a.tiers = {"Look at " + thing + ".", "What it shows is worth remembering.",
                   at.kind == Place::Window ? "Tap " + thing + " in the panel and take a good look."
                                            : "Open " + thing + " and take a good look."};
        a.gestures = {settle()};
        actions.push_back(std::move(a));
    }

    void take(const ObjectRef& o, Place at, const std::string& clip, const std::string& thing) {
        if (r_.taken(o)) return;
        std::string name = r_.objectName(o.object);
        Action a = base(at, at.kind == Place::Window    ? itemPath(at.item)
                            : at.kind == Place::CloseUp ? hotspotPath(at.n)
                                                        : clip + "/" + o.name());
        a.take = true;
        a.tiers = {"Look at " + thing + ".", capital(name) + " can be taken from there.",
                   "Tap " + name + " to take it."};
        a.gestures = {tapOn(clip + "/" + o.name()), settle()};
        actions.push_back(std::move(a));
    }

    // The next step of a chain, or what its final state offers.
    void chain(const Chain& c, const std::string& clip, Place at, const std::string& thing, const std::string& glow) {
        int s = r_.reached(c);
        if (s < int(c.steps.size())) return step(c.steps[s], clip, at, thing, glow);
        for (const ObjectRef& o : c.reveals) take(o, at, clip, thing);
        if (c.seen && !r_.event(c.seen)) look(at, thing, glow);
    }

    void step(const Step& s, const std::string& clip, Place at, const std::string& thing, const std::string& glow) {
        if (s.needs && !r_.event(s.needs)) return;
        Action a = base(at, glow);
        a.tiers[0] = "Look at " + thing + ".";
        switch (s.kind) {
            case Step::Kind::Item:
                if (!r_.holds(s.object)) return;
                itemWords(a, s, thing);
                a.gestures = {use(s.object, within(clip, s.area)), settle()};
                break;
            case Step::Kind::Tap:
                a.tiers[1] = "Something about " + thing + " gives way to a touch.";
                a.tiers[2] = "Tap " + (s.hint.empty() ? thing : s.hint) + ".";
                a.gestures = {tapOn(within(clip, s.area)), settle()};
                break;
            case Step::Kind::Nested:
            case Step::Kind::Puzzle: {
                std::vector<Gesture> open;
                if (s.kind == Step::Kind::Nested) open = {tapOn(within(clip, s.area)), settle()}, a.nested = true;
                if (!s.puzzle) {  // an item used in the nested close-up
                    if (!r_.holds(s.object)) return;
                    itemWords(a, s, thing);
                    a.gestures = open;
                    a.gestures.insert(a.gestures.end(), {use(s.object, clip + "/hitMc"), settle()});
                    break;
                }
                if (!r_.allSet(needsOf(*s.puzzle))) return;
                Answer answer = answerOf(*s.puzzle, clip);
                if (answer.gestures.empty()) return;  // no answer the engine can read
                std::vector<std::string> clues;
                for (int e : needsOf(*s.puzzle))
                    if (std::string clue = origins_.ofEvent(e); !clue.empty()) clues.push_back(clue);
                a.tiers[1] = clues.empty() ? "Everything it needs is in front of you."
                                           : "The answer is shown by " + listOf(clues) + ".";
                a.tiers[2] = answer.how;
                a.fresh = answer.fresh;
                a.gestures = open;
                a.gestures.insert(a.gestures.end(), answer.gestures.begin(), answer.gestures.end());
                break;
            }
            case Step::Kind::Auto:
                // It plays by itself as its view shows once its cause is set (only a close-up needs
                // opening for it); without a cause, other code plays it on.
                if (!s.needs || at.kind != Place::CloseUp) return;
                a.tiers[1] = "Something has changed there.";
                a.tiers[2] = "Open " + thing + " and watch.";
                a.gestures = {settle()};
                break;
        }
        actions.push_back(std::move(a));
    }

    void itemWords(Action& a, const Step& s, const std::string& thing) {
        std::string name = r_.objectName(s.object);
        std::string from = origins_.ofObject(s.object);
        a.tiers[1] = "Try " + name + (from.empty() ? "" : " " + from) + " here.";
        a.tiers[2] = "Select " + name + " in the panel, then tap " + thing + ".";
        if (s.markers > 1) a.tiers[2] += " It takes " + std::to_string(s.markers) + " of them, one at a time.";
    }

    const Reader& r_;
    const Origins& origins_;
    const PlayerView& view_;
    int levelInPlay_;
    int level_ = 0;
};

// The rooms the player can walk to from `from` by the arrows shown: level -> first arrow on the way.
std::map<int, std::pair<int, int>> ways(const Reader& r, int from) {
    std::map<int, std::pair<int, int>> way;  // level -> (distance, first arrow)
    if (from < r.firstLevel() || from > r.lastLevel()) return way;
    way[from] = {0, 0};
    std::deque<int> queue{from};
    while (!queue.empty()) {
        int at = queue.front();
        queue.pop_front();
        for (auto [button, next] : {std::pair{int(RightBtn), at + 1}, std::pair{int(LeftBtn), at - 1}}) {
            if (next < r.firstLevel() || next > r.lastLevel() || way.count(next) || !r.arrow(at, button)) continue;
            way[next] = {way[at].first + 1, at == from ? button : way[at].second};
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
    std::vector<Gesture> out;
    std::vector<Gesture> own = a.gestures;
    bool stay = sameView(a.place, v) && !a.fresh;
    if (stay && a.place.kind == Place::CloseUp) {
        if (v.nested && a.nested)
            own.erase(own.begin(), own.begin() + 2);  // the nested close-up is open already
        else if (v.nested)
            out.insert(out.end(), {tapOn("@level/DownBtn"), settle()});
        out.insert(out.end(), own.begin(), own.end());
        return out;
    }
    if (stay) {
        out.insert(out.end(), own.begin(), own.end());
        return out;
    }
    if (v.window) out.insert(out.end(), {tapOn("@level/CloseBtn"), settle()});
    if (v.closeUp) {
        if (v.nested) out.insert(out.end(), {tapOn("@level/DownBtn"), settle()});
        out.insert(out.end(), {tapOn("@level/DownBtn"), settle()});
    }
    if (a.place.kind == Place::CloseUp) out.insert(out.end(), {tapOn(hotspotPath(a.place.n)), settle()});
    if (a.place.kind == Place::Window) out.insert(out.end(), {tapOn(itemPath(a.place.item)), settle()});
    out.insert(out.end(), own.begin(), own.end());
    return out;
}

Hint hintOf(const Action& a, std::vector<Gesture> gestures) {
    return {.available = true, .tiers = a.tiers, .level = a.level, .glow = a.glow, .gestures = std::move(gestures)};
}

}  // namespace

Hint nextHint(const Rooms& rooms, const PartRecord& record, int levelInPlay) {
    return nextHint(rooms, record, levelInPlay, PlayerView{.closeUp = record.TopCount});
}

Hint nextHint(const Rooms& rooms, const PartRecord& record, int levelInPlay, const PlayerView& view) {
    Reader read(rooms, record);
    std::map<int, std::pair<int, int>> way = ways(read, levelInPlay);
    if (way.empty()) return {};
    Origins origins(read);
    origins.inRoom(levelInPlay);
    Finder find(read, origins, view, levelInPlay);
    for (auto& [level, route] : way) find.room(level);
    // The window is worked from the nearest room that hooks it up.
    int windowRoom = 0;
    for (auto& [level, route] : way) {
        const RoomDefinition* d = read.room(level);
        if (d && d->room.window != WindowHookup::None && (!windowRoom || route.first < way[windowRoom].first))
            windowRoom = level;
    }
    if (windowRoom) find.window(windowRoom);

    // The nearest room first; in it, what the view open offers, then objects to take, then the rest
    // in the rooms' order.
    const Action* best = nullptr;
    auto key = [&](const Action& a) {
        int here = a.level == levelInPlay && sameView(a.place, view) && a.place.kind != Place::LongShot ? 0 : 1;
        return std::tuple{way[a.level].first, here, a.take ? 0 : 1};
    };
    for (const Action& a : find.actions)
        if (!best || key(a) < key(*best)) best = &a;

    if (!best) {
        // Nothing to do from here: a zoom view or the window that is open may hide what changed.
        if (view.window)
            return {.available = true,
                    .tiers = {"Close the window.", "Nothing more to see in it for now.", "Tap the close button."},
                    .level = levelInPlay,
                    .glow = "@level/CloseBtn",
                    .gestures = {tapOn("@level/CloseBtn"), settle()}};
        if (view.closeUp)
            return {.available = true,
                    .tiers = {"Step back into the room.", "Nothing more to do here for now.",
                              "Tap the arrow at the bottom."},
                    .level = levelInPlay,
                    .glow = "@level/DownBtn",
                    .gestures = {tapOn("@level/DownBtn"), settle()}};
        return {};
    }
    if (best->level == levelInPlay) return hintOf(*best, from(view, *best));

    // Another room: the way there is the step.
    int arrow = way[best->level].second;
    std::string side = arrow == RightBtn ? "right" : "left";
    std::string button = arrow == RightBtn ? "@level/RightBtn" : "@level/LeftBtn";
    std::string room = read.roomName(best->level);
    Action go{.level = levelInPlay, .glow = button};
    go.tiers = {"Go " + side + ", towards " + room + ".", "There is something to do in " + room + " now.",
                "Tap the arrow on the " + side + "."};
    go.gestures = {tapOn(button), settle()};
    return hintOf(go, from(view, go));
}

}  // namespace game

/*
 * Checks the data that defines a room or an inspection window before it is played, and records
 * which events it sets and which it waits for. A Checker walks one definition from hotspots and
 * long-shot clips down through chains, steps and puzzles, noting faults with the path to the field
 * instead of stopping at the first. Its walk ends with the search for events set twice, after
 * which the faults are thrown together as one BadRoom or dropped, and the register of events is
 * handed out. The registers of a whole part are then compared with each other, since an event may
 * be set in one room and awaited in another.
 */
#include "Room_Language/RoomCheck.h"

#include <algorithm>
#include <functional>
#include <map>
#include <set>

#include "Globe/PartTables.h"
#include "Hit_Process/Resolvers.h"

namespace game {

namespace {

std::string at(const std::string& path, const char* field) { return path + "." + field; }
// The index comes in counting from 0 and is printed counting from 1, as the definitions number
// their parts: at("room", "looseObjects", 0) gives "room.looseObjects[1]".
std::string at(const std::string& path, const char* field, std::size_t i) {
    return path + "." + field + "[" + std::to_string(i + 1) + "]";
}

// Any number other than 1 gets the second part's table, so the callers must have settled the part
// beforehand. The Checker keeps the reference, so the table has to outlive it.
const PartTable& tableOf(int part) { return part == 1 ? globe1Table() : globe2Table(); }

// Walks one room (or window), collecting its faults and the events it sets and waits for.
class Checker {
public:
    Checker(int part, std::string where) : part_(part), table_(tableOf(part)), where_(std::move(where)) {}

    // Only notes the fault and returns, so the walk carries on with the bad value. Code after a
    // fault must therefore not index or dereference with what was just rejected.
    void fault(const std::string& field, const std::string& why) {
        faults_.push_back(where_ + ": " + field + ": " + why);
    }
    // Joins the faults with line breaks into one exception, so that a single run shows them all;
    // with no faults it does nothing.
    void throwIfFaults() const {
        if (faults_.empty()) return;
        std::string all;
        for (const std::string& f : faults_) all += (all.empty() ? "" : "\n") + f;
        throw BadRoom(all);
    }
    // Returned as a reference that can be changed, so that the walks can move the register out
    // once they are done.
    EventRegister& events() { return events_; }

    // An event the definition sets (required: 0 is no event) or waits for (0: none).
    void sets(const std::string& field, int e) {
        // An event outside the part's range is reported and left out of the register, so the
        // comparisons across rooms see valid numbers alone.
        if (inRange(field, e, true)) events_.sets.push_back({e, where_ + ": " + field});
    }
    void setsIfAny(const std::string& field, int e) {
        if (e) sets(field, e);
    }
    void reads(const std::string& field, int e) {
        // 0 drops out before the range check and leaves neither a fault nor an entry; a negative
        // number does reach the check and is a fault.
        if (e && inRange(field, e, false)) events_.reads.push_back({e, where_ + ": " + field});
    }
    void readsAll(const std::string& field, const std::vector<int>& events) {
        for (std::size_t i = 0; i < events.size(); ++i) reads(field + "[" + std::to_string(i + 1) + "]", events[i]);
    }

    // Here 0 is a fault like any other number out of range. Where an object is optional, the
    // caller tests for 0 first.
    void object(const std::string& field, int k) {
        if (k < 1 || k > table_.objects)
            fault(field, "object " + std::to_string(k) + " is not one of this part's objects 1.." +
                             std::to_string(table_.objects));
    }
    // 0 means that the object is not counted, and is also the answer for a number that is no
    // object at all.
    int copies(int k) const {
        for (const CountedObject& c : table_.counted)
            if (c.object == k) return c.copies;
        return 0;
    }
    void counted(const std::string& field, int k) {
        object(field, k);
        // The range is tested again so that a number outside it gets one fault from object() and
        // not a second one about copies.
        if (k >= 1 && k <= table_.objects && copies(k) == 0)
            fault(field, "object " + std::to_string(k) + " is not a counted object of this part");
    }
    void ref(const std::string& field, const ObjectRef& o) {
        object(field, o.object);
        // A counted object must be named with a copy and an uncounted one without. With 3 copies,
        // copy 3 passes while copy 4 and copy 0 are faults; with no copies, copy 0 passes and copy
        // 1 is a fault.
        int n = copies(o.object);
        if (o.copy && (n == 0 || o.copy > n))
            fault(field, "object " + std::to_string(o.object) + " has no copy " + std::to_string(o.copy));
        if (!o.copy && n)
            fault(field, "object " + std::to_string(o.object) + " is counted: name one of its copies 1.." +
                             std::to_string(n));
    }
    void refs(const std::string& field, const std::vector<ObjectRef>& list) {
        for (std::size_t i = 0; i < list.size(); ++i) ref(field + "[" + std::to_string(i + 1) + "]", list[i]);
    }
    void pictures(const std::string& field, const std::vector<Picture>& list) {
        for (std::size_t i = 0; i < list.size(); ++i) {
            const Picture& p = list[i];
            std::string f = field + "[" + std::to_string(i + 1) + "]";
            // A picture takes its clip from an object or from a name of its own; one with neither
            // has nothing to show. The name is not looked at when there is an object.
            if (p.of.object) ref(f, p.of);
            else if (p.name.empty()) fault(f, "a picture of no object needs the name of its clip");
            reads(f + ".onlyAfter", p.onlyAfter);
            reads(f + ".until", p.until);
        }
    }
    void states(const std::string& field, const std::vector<MirrorState>& list) {
        for (std::size_t i = 0; i < list.size(); ++i) {
            const MirrorState& s = list[i];
            std::string f = field + "[" + std::to_string(i + 1) + "]";
            if (s.label.empty()) fault(f + ".label", "missing");
            // A state starts from exactly one source, an event or an object taken. With neither,
            // the missing event is reported here, and the reads() further down stays silent on the
            // 0, so there is one fault and not two.
            if (s.onceTaken) {
                object(f + ".onceTaken", s.onceTaken);
                if (s.event) fault(f, "from an event or from an object taken, not both");
            } else if (!s.event) {
                fault(f + ".event", "missing (or onceTaken)");
            }
            reads(f + ".event", s.event);
            readsAll(f + ".also", s.also);
            setsIfAny(f + ".sets", s.sets);
            pictures(f + ".pictures", s.pictures);
            refs(f + ".objects", s.objects);
        }
    }

    void chain(const std::string& path, const Chain& c) {
        // A chain has one label to begin with and one more per step, plus one for a nested
        // close-up and what animates adds. A nested step that does not animate and a tap step
        // whose animates counts 1 imply 1 + 2 + 2 = 5 labels. A chain that lists no labels is not
        // held to the count.
        int labels = 1;
        for (std::size_t s = 0; s < c.steps.size(); ++s) {
            const Step& step = c.steps[s];
            labels += 1 + (step.kind == Step::Kind::Nested) + step.animates;
            this->step(at(path, "steps", s), step);
        }
        if (!c.labels.empty() && int(c.labels.size()) != labels)
            fault(at(path, "labels"), "names " + std::to_string(c.labels.size()) + " labels where its steps imply " +
                                          std::to_string(labels));
        refs(at(path, "reveals"), c.reveals);
        setsIfAny(at(path, "seen"), c.seen);
        // Both the guard and the held lock belong to the act run on solving, so either one without
        // an act is a fault.
        if ((c.solved.guard || c.solved.holdsLock) && !c.solved.act)
            fault(at(path, "solved"), c.solved.holdsLock ? "holds the lock for nothing to do" : "a guard with nothing to do");
        setsIfAny(at(path, "solved.guard"), c.solved.guard);
        pictures(at(path, "pictures"), c.pictures);
    }

    void step(const std::string& f, const Step& s) {
        // A step played on elsewhere records the event of the code that plays it on.
        if (s.kind == Step::Kind::Auto && !s.needs) {
            // Such a step is entered as waiting for its event, not as setting it. Otherwise the
            // code that really sets it would be reported as a second setter, and the check of the
            // whole part could not tell when nobody sets it. The range check comes first because
            // the event is required here, while reads() would let a 0 pass.
            if (inRange(f + ".event", s.event, true)) reads(f + ".event", s.event);
        } else {
            sets(f + ".event", s.event);
        }
        switch (s.kind) {
        case Step::Kind::Item: {
            // These three ways of resolving work on one copy among several, so the object must be
            // a counted one; the others take any object of the part.
            bool copy = s.resolve == Resolve::ZoomShotSame || s.resolve == Resolve::ZoomShotSameAnim ||
                        s.resolve == Resolve::LongShotSameAnim;
            if (copy)
                counted(f + ".object", s.object);
            else
                object(f + ".object", s.object);
            // An object that is not counted has 0 copies, so even one marker is too many for it.
            if (s.markers && s.markers > copies(s.object))
                fault(f + ".markers", std::to_string(s.markers) + " markers for " + std::to_string(copies(s.object)) +
                                          " copies");
            if (s.resolve == Resolve::ZoomShotSame) {
                const auto& slots = ZoomShotSameHit::HITARR.at(std::size_t(part_));
                // The bounds are tested before the slot is read, and the order of the conditions
                // keeps a bad number from indexing the table. Slot 0 is never valid, and an entry
                // of 0 means that the part has no such slot.
                if (s.hitSlot < 1 || s.hitSlot >= int(slots.size()) || slots[std::size_t(s.hitSlot)] == 0)
                    fault(f + ".hitSlot", "this part has no hit slot " + std::to_string(s.hitSlot));
            }
            reads(f + ".needs", s.needs);
            break;
        }
        case Step::Kind::Tap: break;
        case Step::Kind::Nested:
            if (s.area.empty()) fault(f + ".area", "a nested close-up opens from a tap area");
            // A nested close-up without a puzzle is there for an object, so the object is checked
            // only in that case.
            if (!s.puzzle) object(f + ".object", s.object);
            break;
        case Step::Kind::Puzzle:
            if (!s.puzzle) fault(f + ".puzzle", "missing");
            break;
        case Step::Kind::Auto: reads(f + ".needs", s.needs); break;
        }
        if (s.markers && s.kind != Step::Kind::Item) fault(f + ".markers", "only an item step shows markers");
        if (s.glows && s.kind != Step::Kind::Tap) fault(f + ".glows", "only a tap area glows");
        // The puzzle is checked whatever the kind of step, so one inside a nested close-up is
        // covered too. The visit picks the puzzle() overload for the kind held; a kind added to
        // the variant without an overload does not compile.
        if (s.puzzle) std::visit([&](const auto& kind) { puzzle(f + ".puzzle", kind); }, *s.puzzle);
    }

    // What every kind may have: preconditions, an item spent, a delay.
    template <class Kind>
    void common(const std::string& f, const Kind& p) {
        // Each check applies only if the kind has a field of that name: ByHand has no needs, Dial
        // no spends, Order no delayMs. A new kind gets these checks by using the same names; under
        // another name the field is passed over without a word.
        if constexpr (requires { p.needs; }) readsAll(f + ".needs", p.needs);
        if constexpr (requires { p.spends; })
            if (p.spends) object(f + ".spends", p.spends);
        if constexpr (requires { p.delayMs; })
            if (p.delayMs < 0) fault(f + ".delayMs", "negative");
    }
    // A list of part numbers each in 1..parts; with `all`, every part exactly once.
    void partNumbers(const std::string& f, const std::vector<int>& list, int parts, bool all) {
        // Completeness is not tested directly. The callers that ask for all take the number of
        // parts from the list's own length, so a list with no number out of range and none twice
        // must hold every part. {2, 3, 1} passes; {2, 2, 1} is faulted at [2], which also accounts
        // for the absent 3.
        std::set<int> seen;
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (list[i] < 1 || list[i] > parts)
                fault(f + "[" + std::to_string(i + 1) + "]", std::to_string(list[i]) + " is not one of the parts 1.." +
                                                                std::to_string(parts));
            else if (all && !seen.insert(list[i]).second)
                fault(f + "[" + std::to_string(i + 1) + "]", "part " + std::to_string(list[i]) + " twice");
        }
    }
    // framesOf is asked with the part's number, counting from 1, for each entry of the list, so it
    // must be able to answer for the whole length of the list.
    void frames(const std::string& f, const std::vector<int>& list, const std::function<int(int)>& framesOf) {
        for (std::size_t i = 0; i < list.size(); ++i) {
            int n = framesOf(int(i) + 1);
            if (list[i] < 1 || list[i] > n)
                fault(f + "[" + std::to_string(i + 1) + "]", std::to_string(list[i]) + " is not one of its frames 1.." +
                                                                std::to_string(n));
        }
    }

    void puzzle(const std::string& f, const Combination& p) {
        common(f, p);
        if (p.part.empty()) fault(f + ".part", "missing");
        if (p.target.empty()) fault(f + ".target", "missing");
        // The sizes are compared before the targets because framesOf() throws out_of_range when it
        // is asked for a part beyond a list that is too short. With frames {4} and target {2, 4,
        // 5}, the single entry serves all three parts and the third target is a fault.
        if (p.frames.size() != 1 && p.frames.size() != p.target.size())
            fault(f + ".frames", "one entry for all parts, or one per part (" + std::to_string(p.parts()) + ")");
        else
            frames(f + ".target", p.target, [&p](int i) { return p.framesOf(i); });
        if (!p.turns.empty() && p.button.empty()) fault(f + ".turns", "turned together only by buttons");
        // A button may turn just some of the parts, so the numbers need only be in range.
        for (std::size_t i = 0; i < p.turns.size(); ++i) partNumbers(at(f, "turns", i), p.turns[i], p.parts(), false);
    }
    void puzzle(const std::string& f, const Swaps& p) {
        common(f, p);
        if (p.part.empty()) fault(f + ".part", "missing");
        // The number of tiles is the length of target, so the other two tables are measured
        // against it. Both are reported by their own length, for example 8 entries for 9 tiles.
        auto sized = [&](const char* field, std::size_t n) {
            if (int(n) != p.parts())
                fault(f + "." + field, std::to_string(n) + " entries for " + std::to_string(p.parts()) + " tiles");
        };
        sized("start", p.start.size());
        sized("neighbours", p.neighbours.size());
        auto pictures = [&p](int) { return p.parts(); };  // each tile has a frame for every picture
        frames(f + ".start", p.start, pictures);
        frames(f + ".target", p.target, pictures);
        for (std::size_t i = 0; i < p.neighbours.size(); ++i) {
            partNumbers(at(f, "neighbours", i), p.neighbours[i], p.parts(), false);
            if (std::count(p.neighbours[i].begin(), p.neighbours[i].end(), int(i) + 1))
                fault(at(f, "neighbours", i), "a tile is not its own neighbour");
        }
        // The definition makes a selection by default, so this catches a room that passes an empty
        // pointer of its own.
        if (!p.selection) fault(f + ".selection", "missing");
    }
    void puzzle(const std::string& f, const Counters& p) {
        common(f, p);
        if (p.part.empty()) fault(f + ".part", "missing");
        if (p.counts.empty()) fault(f + ".counts", "missing");
        // A count of 0 is allowed: such a part must be left untapped for the puzzle to open.
        for (std::size_t i = 0; i < p.counts.size(); ++i)
            if (p.counts[i] < 0) fault(at(f, "counts", i), "negative");
    }
    void puzzle(const std::string& f, const Order& p) {
        common(f, p);
        if (p.part.empty()) fault(f + ".part", "missing");
        if (p.order.empty()) fault(f + ".order", "missing");
        // The order also fixes how many buttons there are, so each button must be pressed exactly
        // once.
        partNumbers(f + ".order", p.order, p.parts(), true);
    }
    void puzzle(const std::string& f, const DragOrder& p) {
        common(f, p);
        if (p.disc.empty()) fault(f + ".disc", "missing");
        if (p.part.empty()) fault(f + ".part", "missing");
        if (p.order.empty()) fault(f + ".order", "missing");
        // As with the pressed buttons, the order sets the number of targets, and a target cannot
        // come up twice in it.
        partNumbers(f + ".order", p.order, p.parts(), true);
        if (p.boundX <= 0 || p.boundY <= 0) fault(f + ".bound", "the drag needs room to move in");
    }
    void puzzle(const std::string& f, const Dial& p) {
        common(f, p);
        // The first pair is spelled out because the type of the list is deduced from it. The
        // second members are pointers, so the strings are not copied.
        for (auto [field, name] : {std::pair{"dial", &p.dial}, {"ring", &p.ring}, {"lamp", &p.lamp}, {"turn", &p.turn},
                                   {"select", &p.select}})
            if (name->empty()) fault(f + "." + field, "missing");
        if (p.rotations.empty()) fault(f + ".rotations", "missing: one per position");
        if (p.order.empty()) fault(f + ".order", "missing");
        // The order holds positions of the dial and not parts, so the same position may come back.
        // With 8 rotations {3, 8, 3} passes and a 9 is a fault.
        for (std::size_t i = 0; i < p.order.size(); ++i)
            if (p.order[i] < 1 || p.order[i] > p.positions())
                fault(at(f, "order", i), std::to_string(p.order[i]) + " is not one of the dial's positions 1.." +
                                             std::to_string(p.positions()));
        if (!p.progress) fault(f + ".progress", "missing");
    }
    void puzzle(const std::string& f, const Strikes& p) {
        common(f, p);
        object(f + ".tool", p.tool);
        // The strikes are tallied in the part's record, so this kind can be used only in a part
        // whose record has that field.
        if (!table_.hasCrctCount) fault(f, "this part's record keeps no tally of strikes (CRCT_COUNT)");
        if (p.slot.empty()) fault(f + ".slot", "missing");
        if (p.striker.empty()) fault(f + ".striker", "missing");
        if (p.counts.empty()) fault(f + ".counts", "missing");
        // Unlike the counters, a slot with a count of 0 is refused.
        for (std::size_t i = 0; i < p.counts.size(); ++i)
            if (p.counts[i] < 1) fault(at(f, "counts", i), "a slot takes at least one strike");
    }
    void puzzle(const std::string& f, const ByHand& p) {
        common(f, p);
        // An empty function would throw when called, so a puzzle without its wiring is stopped
        // here.
        if (!p.wire) fault(f + ".wire", "missing");
    }

    void hotspot(const Hotspot& h, std::pair<int, int> range) {
        std::string m = "m" + std::to_string(h.n);
        if (h.n < range.first || h.n > range.second)
            fault(m, "not one of the level's hotspots m" + std::to_string(range.first) + "..m" +
                         std::to_string(range.second));
        // The mirror is walked like any other long-shot clip first, so its states and events are
        // recorded, and is then held to the tighter rules of its own.
        longShotClip(h.mirror, m + ".mirror");
        if (!h.mirror.name.empty() || h.mirror.sendToA1 || h.mirror.onlyAfter)
            fault(m + ".mirror", "a mirror is the hotspot's own m" + std::to_string(h.n) +
                                     "_2, shown with its long shot: no name, sendToA1 or onlyAfter");
        pictures(m + ".pictures", h.pictures);
        reads(m + ".refreshOn", h.refreshOn);
        if (h.closeUp) chain(m + ".closeUp", *h.closeUp);
        refs(m + ".zoomObjects", h.zoomObjects);
        if (h.closeUp && !h.zoomObjects.empty()) fault(m + ".zoomObjects", "only a zoom view without content has them");
        setsIfAny(m + ".zoomSeen", h.zoomSeen);
        // These clips follow the opposite rule to the mirror itself: each needs a name and a
        // chain. The name also ends the path under which its faults are reported.
        for (const LongShotClip& c : h.inMirror) {
            if (c.name.empty()) fault(m + ".inMirror", "a clip in the mirror needs its name");
            longShotClip(c, m + ".inMirror." + c.name);
            if (!c.chain) fault(m + ".inMirror." + c.name, "a clip in the mirror has a chain");
        }
        if (!h.inMirror.empty() && h.mirror.states.empty())
            fault(m + ".inMirror", "lies on a state of the mirror: it has none");
    }

    void longShotClip(const LongShotClip& c, const std::string& f) {
        if (c.chain && !c.states.empty()) fault(f, "a chain or states, not both");
        if (c.chain) chain(f + ".chain", *c.chain);
        states(f + ".states", c.states);
        reads(f + ".onlyAfter", c.onlyAfter);
    }

    // No event set in two places of one room.
    void setOnce() {
        // The map keeps the first place that set an event, and each later one is reported against
        // it. The places already begin with the room's name, so the text goes straight into the
        // list; fault() would put the name in front a second time. It sees only what is recorded
        // so far, so it must run after the walk.
        std::map<int, std::string> first;
        for (const EventUse& u : events_.sets) {
            auto [it, fresh] = first.emplace(u.event, u.where);
            if (!fresh)
                faults_.push_back(u.where + ": event " + std::to_string(u.event) + " is already set by " + it->second);
        }
    }

private:
    // True means that the event may be recorded. False comes with a fault, except for a 0 that is
    // not required, which simply means no event.
    bool inRange(const std::string& field, int e, bool required) {
        if (e == 0 && !required) return false;
        if (e >= 1 && e <= table_.events) return true;
        fault(field, e == 0 ? std::string("missing: every step sets an event")
                            : "event " + std::to_string(e) + " is not one of this part's events 1.." +
                                  std::to_string(table_.events));
        return false;
    }

    int part_;
    const PartTable& table_;
    std::string where_;
    std::vector<std::string> faults_;
    EventRegister events_;
};

// Walks a room; with `check`, throws its faults.
EventRegister walkRoom(const RoomDefinition& d, bool check) {
    const Room& room = d.room;
    // Thrown at once, even when faults are not asked for, because the part, its table and the
    // range of hotspots all follow from the level and nothing could be looked up without it.
    if (room.level < 1 || room.level > 12)
        throw BadRoom("a room of level " + std::to_string(room.level) + ": room.level: not one of the levels 1..12");
    // Levels 1 to 6 belong to the first part and 7 to 12 to the second.
    int part = room.level <= 6 ? 1 : 2;
    Checker c(part, "level " + std::to_string(room.level));
    for (std::size_t i = 0; i < room.looseObjects.size(); ++i)
        c.object(at("room", "looseObjects", i), room.looseObjects[i]);
    Window own = part == 1 ? Window::PartOne : Window::PartTwo;
    if (room.window != WindowHookup::None && room.which != own)
        c.fault("room.which", "hooks up the other part's inspection window");
    // The table counts levels from 1 within each part: level 6 reads entry 6 of part 1, level 7
    // entry 1 of part 2 and level 12 entry 6.
    auto range = MIN_MAX_ARR[std::size_t(part)][std::size_t((room.level - 1) % 6 + 1)];
    std::set<int> numbers;
    for (const Hotspot& h : d.hotspots) {
        // A hotspot defined twice is still walked, so the faults inside the second one are
        // reported as well.
        if (!numbers.insert(h.n).second) c.fault("m" + std::to_string(h.n), "defined twice");
        c.hotspot(h, range);
    }
    std::set<std::string> names;
    for (const LongShotClip& l : d.longShotClips) {
        // Clips without a name are kept out of the set, so two of them are each reported as
        // nameless and not as the same clip twice.
        if (!l.name.empty() && !names.insert(l.name).second) c.fault(l.name, "defined twice");
        if (l.name.empty()) c.fault("longShotClip", "a long-shot clip needs its name");
        c.longShotClip(l, l.name.empty() ? std::string("longShotClip") : l.name);
    }
    for (std::size_t i = 0; i < d.setByHand.size(); ++i)
        c.sets("setByHand[" + std::to_string(i + 1) + "]", d.setByHand[i]);
    // A hand step is what the room's own code arms at a close-up's final state: its event is one
    // the code sets, and its place a close-up of the room.
    for (std::size_t i = 0; i < d.handSteps.size(); ++i) {
        const HandStep& s = d.handSteps[i];
        // With an empty path the text begins with a dot, which is cut off here: ".handSteps[1]"
        // becomes "handSteps[1]".
        std::string f = at("", "handSteps", i).substr(1);
        const Hotspot* h = d.hotspot(s.hotspot);
        if (!h || !h->closeUp)
            c.fault(f + ".hotspot", "m" + std::to_string(s.hotspot) + " is no close-up of this room");
        // The event was recorded with setByHand above, so the hand step is only compared with that
        // list. Recording it here too would make setOnce() report it as set twice.
        if (std::find(d.setByHand.begin(), d.setByHand.end(), s.step.event) == d.setByHand.end())
            c.fault(f + ".step.event", "event " + std::to_string(s.step.event) + " is not one of setByHand");
        if (s.step.kind != Step::Kind::Tap && s.step.kind != Step::Kind::Item)
            c.fault(f + ".step", "a tap or an item, the steps a player makes on a clip the code arms");
        if (s.step.kind == Step::Kind::Item) c.object(f + ".step.object", s.step.object);
    }
    for (std::size_t i = 0; i < d.objectNames.size(); ++i)
        c.object(at("", "objectNames", i).substr(1), d.objectNames[i].object);
    // This has to come after everything that records a set event and before the faults are thrown,
    // or its own faults would be lost.
    c.setOnce();
    if (check) c.throwIfFaults();
    // events() gives a reference to a member, which would be copied without the move; the Checker
    // is not used again afterwards.
    return std::move(c.events());
}

EventRegister walkWindow(int part, const std::array<Chain, 7>& views, bool check) {
    Checker c(part, "inspection window of part " + std::to_string(part));
    // Entry 0 is unused, so the views run from 1 to 6, and the paths name them in_1 to in_6.
    for (std::size_t k = 1; k < views.size(); ++k) c.chain("in_" + std::to_string(k), views[k]);
    c.setOnce();
    if (check) c.throwIfFaults();
    return std::move(c.events());
}

}  // namespace

void checkRoom(const RoomDefinition& room) { walkRoom(room, true); }
// Faults are dropped here, save a level out of range, which still throws. A register can thus be
// had from a room with faults, with its invalid events left out.
EventRegister eventsOf(const RoomDefinition& room) { return walkRoom(room, false); }
void checkWindow(int part, const std::array<Chain, 7>& views) { walkWindow(part, views, true); }
EventRegister eventsOf(int part, const std::array<Chain, 7>& views) { return walkWindow(part, views, false); }

// Takes the registers of one part's rooms and windows. Event numbers are counted per part, so
// mixing parts would make unrelated events look like the same one.
void checkPart(int part, const std::vector<EventRegister>& rooms) {
    std::map<int, std::string> setters;
    std::vector<std::string> faults;
    for (const EventRegister& r : rooms)
        for (const EventUse& u : r.sets) {
            auto [it, fresh] = setters.emplace(u.event, u.where);
            // The same event from the same place is let through, so a register handed in twice
            // causes no faults; only a different place is a second setter.
            if (!fresh && it->second != u.where)
                faults.push_back(u.where + ": event " + std::to_string(u.event) + " is already set by " + it->second);
        }
    // A second pass, because a room may wait for an event that a later register sets; the setters
    // must all be known first.
    for (const EventRegister& r : rooms)
        for (const EventUse& u : r.reads)
            if (!setters.count(u.event))
                faults.push_back(u.where + ": event " + std::to_string(u.event) + " is set nowhere in part " +
                                 std::to_string(part));
    if (faults.empty()) return;
    std::string all;
    for (const std::string& f : faults) all += (all.empty() ? "" : "\n") + f;
    std::string free;
    // The unused events are added to the message so that whoever mends a clash can pick a new
    // number from it.
    for (int e : freeEvents(part, rooms)) free += (free.empty() ? "" : ", ") + std::to_string(e);
    throw BadRoom(all + "\n(events no room or window of part " + std::to_string(part) + " sets or waits for: " +
                  (free.empty() ? "none" : free) + ")");
}

// An event that is only waited for counts as used, too. With a table of 6 events of which 1 and 2
// are set and 4 is awaited, the result is 3, 5, 6, in rising order.
std::vector<int> freeEvents(int part, const std::vector<EventRegister>& rooms) {
    std::set<int> used;
    for (const EventRegister& r : rooms) {
        for (const EventUse& u : r.sets) used.insert(u.event);
        for (const EventUse& u : r.reads) used.insert(u.event);
    }
    std::vector<int> free;
    for (int e = 1; e <= tableOf(part).events; ++e)
        if (!used.count(e)) free.push_back(e);
    return free;
}

}  // namespace game

// The words a room is written in: what each hotspot shows in the long shot, the chain of steps
// its close-up takes the player through, the objects it reveals, and the one thing that happens
// when it is solved. A room's RoomDefinition is made once and never changes; it is checked when
// the room is made (RoomCheck.h). The wiring (LevelWiring.h) turns it into label scripts, targets,
// tap areas and pick-up handlers, and derives from the same steps the jump to the furthest state
// already reached, the input lock and its lifting, and the guards of one-time consequences.
//
// Every field of these rows has a default (`{}` where the type has one of its own), so a definition
// names only the fields it uses, as `{.n = 2, .pictures = {pic(3)}}`, without a
// missing-initializer warning.
//
// Labels are implied by the steps, in the order the art lays them out: every step rests at its own
// label ("a1" for the first), a nested puzzle has the label of its puzzle view next, and a step
// that animates has the label of its animation next; the label after the last step is the final
// resting state. A chain that names its labels may rest twice on one (a close-up that is its own
// solved view): that label shows whichever of the two states the record has reached.
#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "Room_Language/Puzzles.h"
#include "display/clip.h"

namespace game {

// An object clip obj<K>_<d>: the single object K (copy 0) or copy d of counted object K.
struct ObjectRef {
    int object = 0;
    int copy = 0;
    std::string name() const { return "obj" + std::to_string(object) + "_" + std::to_string(copy); }
};
inline ObjectRef obj(int object) { return {object, 0}; }
// Copies 1..n of counted object K.
std::vector<ObjectRef> copiesOf(int object, int n);

// A picture of an object in a long shot, hidden once the object is taken. `name` is the clip's
// instance name (or path) when it is not the object's own; with `onlyAfter`, it shows only once
// that event is set (and hides again when the object is taken). A picture of no object (object 0)
// with `onlyAfter` is a part that shows from that event on.
struct Picture {
    ObjectRef of{};
    std::string name{};
    int onlyAfter = 0;
    int until = 0;  // a part of the clip (object 0) that shows only until this event is set
    std::string clipName() const { return name.empty() ? of.name() : name; }
};
inline Picture pic(int object) { return {obj(object)}; }
std::vector<Picture> picturesOfCopies(int object, int n);

// Which resolver decides an item use (the families of Hit_Process).
enum class Resolve { ZoomShot, LongShot, ZoomShotSame, ZoomShotSameAnim, LongShotSameAnim };

// One step of a chain: what the player does at its resting label, and the event that records it.
struct Step {
    enum class Kind { Item, Tap, Nested, Puzzle, Auto };
    Kind kind = Kind::Item;
    int event = 0;
    int object = 0;                // Item: the object expected
    Resolve resolve = Resolve::ZoomShot;
    int hitSlot = 1;               // ZoomShotSame: the use that plays the content on
    std::string area{};            // the clip that takes the tap: a child of the chain's clip, "" for the clip itself
    int markers = 0;               // counted copies: markers s1..s<markers> show the copies used so far
    bool animates = true;          // false: the label after it is already the next resting label
    std::optional<Puzzle> puzzle{};  // Nested: the puzzle of the nested close-up
    int needs = 0;                   // the event the step waits for: until it is set, an Item
                                     // step's target does not listen and an Auto step does not play
    bool glows = false;              // Tap: its area glows while it waits for the tap
    std::function<void()> whenDone{};  // at its animation label, after its event: what else the step does
    const char* hint = "";           // Tap: what the player taps, in a hint's words ("the lid"), where it is
                                     // not the thing as a whole

    // The words a hint names the tap's area by.
    Step named(const char* hint) const;

    // The label after this step rests at once: it sets the step's event itself.
    Step resting() const;
    // The tap is taken on another clip (a child's name, or "" for the chain's own clip).
    Step on(std::string clip) const;
    // What else happens at the step's animation label.
    Step then(std::function<void()> act) const;
    // An item step whose target listens only once `event` is set (checked as its label shows).
    Step after(int event) const;
    // A tap step whose area glows while it waits, so that the player sees which one is next.
    Step glowing() const;
};

// Item K used on hitMc, decided by the single-object resolver of a close-up.
Step item(int object, int event);
// Item K used on the hitMc of a long-shot clip.
Step longShotItem(int object, int event);
// Copies of counted object K, one at a time, on hitMc; the content plays on at the use `hitSlot`
// asks for; markers s1..s<markers> show how many were used.
Step copies(int object, int event, int markers, int hitSlot = 1);
// One copy of counted object K on hitMc; the content plays on at every use.
Step copy(int object, int event);
// One copy of counted object K on the hitMc of a long-shot clip; it plays on at every use.
Step longShotCopy(int object, int event);
// A plain tap on `area` (clickMc, clickmc).
Step tap(std::string area, int event);
// A tap on clickmc opens a nested close-up (DownBtn leads back) that holds `puzzle`.
Step nested(Puzzle puzzle, int event);
// A tap on clickmc opens a nested close-up whose hitMc takes item K; the item plays the content
// on into the step's animation, which closes the nested close-up.
Step nestedItem(int object, int event);
// A puzzle whose parts are wired right at the step's resting label.
Step puzzle(Puzzle puzzle, int event);
// Nothing to do: once `needs` is set, the step sets its event and plays its animation as soon as
// its resting label shows (a close-up that something else has opened); before, it rests.
Step automatic(int needs, int event);
// Nothing to do here either: other code plays the clip on into the step's animation.
Step elsewhere(int event);

// A one-time consequence of reaching the final state: with a guard event, only the first time.
struct Consequence {
    int guard = 0;  // 0: every time the final state is reached
    std::function<void()> act{};
    // Input is locked before it acts and stays locked through what it starts (the close of the
    // zoom view, an animation in the long shot, the next close-up) until a later step of the room
    // lifts it: a chain that goes on past its own view.
    bool holdsLock = false;
};

// The chain of one clip (close-up content, a long-shot mirror or target, an inspection view).
struct Chain {
    std::vector<Step> steps{};
    std::vector<ObjectRef> reveals{};  // wired for pick-up at the final state (hidden once taken)
    int seen = 0;                      // event set whenever the final state shows (a clue view)
    std::function<void()> shown{};     // whatever else happens whenever the final state shows
    Consequence solved{};              // and what happens the first time (with a guard)
    std::vector<Picture> pictures{};   // in the chain's clip, shown by their rule at every label
    // The art's labels in the order the steps imply, where they are not "a1", "a2", ... (an
    // animation that passes a label without a script of its own).
    std::vector<std::string> labels{};
    // Every showing starts at the first step again, whatever the flags say: an animation that
    // plays again at every opening.
    bool replays = false;
    // The resting state reached: the one after the last step whose event is set (steps.size()
    // is the final state), 0 before any.
    int reached(const std::function<bool(int)>& event) const;
};

// The labels a chain's steps imply: rest[s] where step s rests (rest.back() is the final state),
// puzzle[s] its nested puzzle view, animation[s] its animation ("" where it has none).
struct ChainLabels {
    explicit ChainLabels(const Chain& chain);
    std::vector<std::string> rest, puzzle, animation;
};

// A state of a long-shot mirror: from `event` on it shows `label`, with pictures of objects that
// hide once taken, and objects that are taken from the long shot itself.
struct MirrorState {
    int event = 0;
    std::string label{};
    std::vector<Picture> pictures{};
    std::vector<ObjectRef> objects{};
    std::vector<int> also{};  // events that must be set as well
    int onceTaken = 0;        // instead of an event: from the moment this object is taken
    int sets = 0;             // an event set whenever this state shows (what is due from then on)
};

// A clip of the hotspot clip with labels of its own: a long-shot target (with a chain), or a clip
// that shows the label of its furthest state.
struct LongShotClip {
    std::string name{};
    const char* hint = "";  // what it is, in a hint's words (a literal): "the grandfather clock"
    std::optional<Chain> chain{};
    std::vector<MirrorState> states{};
    bool sendToA1 = false;  // sent to "a1" before its scripts are attached (its "a1" script then runs once)
    int onlyAfter = 0;      // at a level start: wired only once this event is set, else only sent to "a1"
};

// Zoom hotspot m<n>.
struct Hotspot {
    int n = 0;
    const char* hint = "";  // what it is, in a hint's words (a literal): "the writing desk's drawer"
    // The long-shot mirror m<n>_2, a long-shot clip of the hotspot's own (its name, sendToA1 and
    // onlyAfter unused): it shows the label of the furthest of its states whose event is set, or
    // "a1", or it has a chain of its own (opened in the long shot).
    LongShotClip mirror{};
    std::vector<Picture> pictures{};      // pictures on the hotspot's own long-shot frame
    int refreshOn = 0;                    // a full pass in the long shot once this event is set
    std::function<void(display::Clip mirror)> longShot{};  // what else the long shot does
    std::function<void()> zoomOpens{};    // what else happens as the zoom view opens, before its content is wired
    std::optional<Chain> closeUp{};       // the close-up content m<n>_1
    std::vector<ObjectRef> zoomObjects{}; // a zoom view without content: the objects on its frame 2
    int zoomSeen = 0;                     // event set whenever the zoom view opens (a clue view)
    // Clips inside the long-shot mirror, on the label of its furthest state, with chains of their
    // own (a weight that falls, stones to step on): wired whenever the long shot shows, once their
    // `onlyAfter` event is set.
    std::vector<LongShotClip> inMirror{};
};

// When a room hooks up the inspection window at its start: not at all, once its wiring is done
// (the last step of the level start), or as the last step of the wiring itself (ZoomScriptFun).
enum class WindowHookup { None, AfterWiring, LastWiringStep };
// Which window: part one's or part two's (their views: Level_Class's InnerWin, Part_2_InnerWin).
enum class Window { PartOne, PartTwo };

// One row per room: its overall level number, the loose objects in its long shot, and where and
// which inspection window it hooks up.
struct Room {
    int level = 0;
    const char* hint = "";  // the room, in a hint's words (a literal): "the hall"
    std::vector<int> looseObjects{};
    WindowHookup window = WindowHookup::AfterWiring;
    Window which = Window::PartOne;
};

// What a hint calls an object: its number, then its words (a literal).
struct ObjectName {
    int object = 0;
    const char* words = "";
};

// A step that the room's own code takes the player through (its event is one of `setByHand`),
// written down so that a hint knows it: at the final state of hotspot `hotspot`'s close-up, the
// player does `step` (a tap on a clip the code arms).
struct HandStep {
    int hotspot = 0;
    Step step{};
};

// A room whole, as its level class defines it once: the row, the hotspots, the long-shot clips,
// and the events its hand-written code sets (the definitions name every other event they set).
// Once made it never changes: the wiring's scripts refer into it, and whatever reads the rooms
// (the art test, a hint) walks it as data.
struct RoomDefinition {
    Room room{};
    std::vector<Hotspot> hotspots{};
    std::vector<LongShotClip> longShotClips{};
    std::vector<int> setByHand{};
    std::vector<HandStep> handSteps{};
    // What a hint calls each object first found in this room or in the inspection window's view of
    // one of its items: object number, then words ("the brass drawer knob").
    std::span<const ObjectName> objectNames{};  // a table of the room's own

    const Hotspot* hotspot(int n) const;
    const LongShotClip* longShotClip(const std::string& name) const;
};

}  // namespace game

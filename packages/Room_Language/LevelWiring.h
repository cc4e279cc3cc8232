// The pieces every level class wires its art with, so that a level class reads like its level:
// room definitions (RoomDefinition.h) turned into scripts, and the pieces they are made of, which
// a hotspot that does something irregular uses directly: hotspots with their "a1" (long shot) and
// "a2" (zoom view) scripts, targets for items, plain tap areas, objects to take, nested close-ups,
// and the moves after a solve.
#pragma once

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "Room_Language/LevelClass.h"
#include "Room_Language/RoomDefinition.h"
#include "display/clip.h"

namespace game {

struct RoomContext;
class PartRecord;
class InventoryClass;

// A resolver as the wiring calls it: target, hit area, panel content, expected object, the
// selection holder, the selection at the tap, the record.
using Resolver = std::function<void(display::Clip target, display::Clip hitArea, display::Clip content, int expected,
                                    InventoryClass& holder, bool pressed, int selected, PartRecord& record)>;

class Wiring {
public:
    explicit Wiring(RoomContext& game) : g(game) {}
    virtual ~Wiring() = default;

protected:
    // Definitions.
    // Attaches the label scripts of a chain to `clip`: each resting label jumps to the furthest
    // state reached or arms its step; animation labels set their event and lock input; the final
    // state wires what it reveals and runs its consequence.
    void wireChain(display::Clip clip, const Chain& chain);
    // Hotspot m<n>: its long-shot and zoom-view scripts from its definition.
    void wireHotspot(const Hotspot& hotspot);
    void wireLongShotClip(const LongShotClip& clip);
    // Shows the label of the furthest state whose event is set ("a1" if none) and hides the
    // pictures of that state whose objects are taken; false when no state is reached.
    bool showState(display::Clip clip, const std::vector<MirrorState>& states);
    // Markers s1..s<markers> of a copies step: as many show as copies were used.
    void showMarkers(display::Clip clip, const Step& step);
    void showPictures(display::Clip clip, const std::vector<Picture>& pictures);
    bool taken(const ObjectRef& object) const;
    void wireObject(display::Clip clip, const ObjectRef& object);
    // The parts of a puzzle in `content`, for `step` of `chain`; solved, the content plays
    // `opening` (or, for a step that stays on its label, the chain's scripts run again there).
    void wirePuzzle(display::Clip content, const Puzzle& puzzle, const Step& step, const std::string& opening,
                    const Chain& chain);
    // The clip of hotspot m<n>.
    display::Clip hotspotClip(int n) const { return CLIP.child("m" + std::to_string(n)); }

    // Keeps the level clip, the level's hotspot clip and the record in use.
    void keep(display::Clip levelClip, display::Clip zoomClip, PartRecord& record);

    // Flags of the record in use.
    bool event(int e) const;
    void setEvent(int e);
    bool taken(int object) const;
    // A one-time consequence: true (and the guard event set) only the first time.
    bool once(int guardEvent);
    void lock();
    void unlock();

    // Hotspot m<n>: attaches its "a1" and "a2" scripts and returns it.
    display::Clip hotspot(int n, display::Script a1, display::Script a2);
    // Attaches label scripts to a clip: {"a1", ...}, {"a2", ...}.
    static void labels(display::Clip clip, std::initializer_list<std::pair<const char*, display::Script>> scripts);

    // The resolver that decides an item step (Hit_Process): a single object, a copy that plays on
    // at every use, or a copy that plays on at the use the step's hit slot asks for.
    Resolver resolver(const Step& step);

    // A target: a tap on `hitArea` uses the selected item on `target` through `resolver`.
    // Every call makes a distinct handler (a target wired twice has two). This is the one
    // click-handler factory of every room: the steps of a definition name the resolver.
    display::Handler itemHandler(const Resolver& resolver, display::Clip target, display::Clip hitArea, int expected);
    void armItem(const Resolver& resolver, display::Clip target, display::Clip hitArea, int expected);
    // A plain tap area: marked tappable; the first tap unmarks it, stops its listening and runs `then`.
    static void armTap(display::Clip area, std::function<void()> then);
    // A puzzle part: value num = index, stopped, tappable, listening.
    static void armPart(display::Clip part, int index, std::function<void(display::Clip)> onTap);
    // Unmarked, and no longer listening for taps.
    static void disarm(display::Clip area);

    // Objects: wired for pick-up while not taken, hidden once taken.
    void wireObject(display::Clip object);
    // A copy d of counted object K: the same by its copy flag.
    void wireCopy(display::Clip object, int counted, int copy);

    // A nested close-up opened from close-up content by a tap on `clickmc`, which shows the
    // nested view's label: DownBtn brings the content back to "a1".
    void armNested(display::Clip content, display::Clip clickmc, const std::string& nestedLabel = "a2");
    void clearNested();
    // No tile of a Swaps puzzle selected, and no glow left on the tiles that were.
    static void dropSelection(SwapSelection& selection);

    // After a solve.
    void refresh();                 // the full pass over this level's hotspots
    void closeZoom();               // at once
    void closeZoomAfter(int ms);    // lock, wait, unlock, close
    // A wait that holds the lock: lock, wait, unlock, then `act`.
    void afterLocked(int ms, std::function<void()> act);
    void closeZoomLater(int ms);    // later(ms, close)
    // A wait of the level that leaves input free: by its end the player may have gone home,
    // walked to another level or closed the zoom view and opened another. It acts only if the
    // level has not started again since, the game page is shown, and the zoom view open when it
    // was made (or none) is still the one open.
    void later(int ms, std::function<void()> act);
    void redrawArrows();            // the arrows shown at once from the arrow table
    void autoZoom(int n);           // lead on into hotspot n
    void showArrow(int arrow);      // RightBtn .. DownBtn of this level, in the record's arrow table
    void hideArrow(int arrow);
    void setComplete(int hotspot, int value);
    // A hotspot that started retired (or was retired) opens: its completion value 0, then the
    // full pass that arms it.
    void reopen(int hotspot);

    RoomContext& g;
    display::Clip MAIN_CLIP, CLIP;
    PartRecord* MAIN_CLASS = nullptr;

private:
    void setArrow(int arrow, int shown);
    // Chain animations hold the input lock while they play. Several may play at once (two
    // long-shot clips set going by one level start): the lock is lifted when the last comes to
    // rest, not the first. One that stopped playing without reaching its rest (sent back, gone)
    // holds nothing.
    void lockWhilePlaying(display::Clip clip);
    void unlockAtRest(display::Clip clip);
    std::vector<display::Clip> playingUnderLock_;
    // Arms the step at its resting label; returns the item target it armed (none for the others).
    display::Clip armStep(display::Clip clip, const Chain& chain, int step, const ChainLabels& labels);
    void longShotOf(const Hotspot& hotspot);
    void zoomViewOf(const Hotspot& hotspot);
    void wireKind(display::Clip content, const Combination& puzzle, const Step& step, const std::string& opening);
    void wireKind(display::Clip content, const Counters& puzzle, const Step& step, const std::string& opening);
    void wireKind(display::Clip content, const Order& puzzle, const Step& step, const std::string& opening);
    void wireKind(display::Clip content, const Swaps& puzzle, const Step& step, const std::string& opening);
    void wireKind(display::Clip content, const ByHand& puzzle, const Step& step, const std::string& opening);
    void wireKind(display::Clip content, const DragOrder& puzzle, const Step& step, const std::string& opening);
    void wireKind(display::Clip content, const Dial& puzzle, const Step& step, const std::string& opening);
    void wireKind(display::Clip content, const Strikes& puzzle, const Step& step, const std::string& opening,
                  const Chain& chain);
    void swapped(display::Clip content, const Swaps& puzzle, const Step& step, const std::string& opening);
    // Locks input; after the delay the content goes on to `opening` (played into it, or sent there).
    void openAfter(display::Clip content, const std::string& opening, int delayMs, bool unlockFirst, bool play);
    template <class Kind>
    void solvedPuzzle(display::Clip content, const Kind& puzzle, const Step& step, const std::string& opening);
    bool preconditionsHold(const std::vector<int>& needs) const;
    // What takes the tap for part i: its button, or the part itself.
    static display::Clip partControl(display::Clip content, const Combination& puzzle, int i);
    static display::Clip partControl(display::Clip content, const Counters& puzzle, int i);
    static display::Clip partControl(display::Clip content, const Order& puzzle, int i);
    static display::Clip partControl(display::Clip content, const DragOrder& puzzle, int i);
    static display::Clip partControl(display::Clip content, const Swaps& puzzle, int i);
};

// A level class: at its start it keeps the three, wires the room from its definition
// (ZoomScriptFun) and hooks up the inspection window where and as the room says.
class LevelWiring : public Wiring, public LevelClass {
public:
    explicit LevelWiring(RoomContext& game) : Wiring(game) {}
    void LEVEL_START_FUN(display::Clip levelClip, display::Clip zoomClip, PartRecord& record) override;
    // What the room's definitions look up in the art, as a section entry of art expectations.
    nlohmann::ordered_json expectedArt() const;
    // The room's definition as its level class made it; it never changes.
    const RoomDefinition& definition() const;

protected:
    // The room's definition, given once by the level class's constructor and checked here: a
    // mistake throws BadRoom (RoomCheck.h), naming the room, the hotspot and the field.
    void define(RoomDefinition definition);

    // The loose objects, every hotspot and long-shot clip defined, then moreWiring() (and the
    // inspection window, for a room that hooks it up as the last step of its wiring).
    virtual void ZoomScriptFun();
    // The loose objects of the long shot: each one not taken is wired for pick-up, each one taken
    // is hidden.
    void COLLECTING_OBJ_FUN();
    // Hotspot m<n> of the definitions wired again during play: its scripts are attached afresh,
    // and its "a1" script runs once more for the long shot it shows.
    void wireHotspotAgain(int n);
    // The room's other long-shot clips and any hotspot wired by hand.
    virtual void moreWiring() {}
    // A long-shot clip of the room's definitions set up again during play: its "a1" script then
    // runs once more, so that a cause set meanwhile starts its animation at once.
    void setUpAgain(const std::string& longShotClip);

private:
    void hookUpWindow();
    // Shared, so that a script may keep what it refers into for as long as it lives.
    std::shared_ptr<const RoomDefinition> definition_;
};

}  // namespace game

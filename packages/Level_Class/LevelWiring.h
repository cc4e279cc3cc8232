// The pieces every level class wires its art with, so that a level class reads like its level:
// hotspots with their "a1" (long shot) and "a2" (zoom view) scripts, close-up content stepping
// between resting and animation labels, targets for items, plain tap areas, objects to take,
// nested close-ups, and the moves after a solve.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <utility>

#include "Level_Class/LevelClass.h"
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
    explicit Wiring(RoomContext& context) : g(context) {}
    virtual ~Wiring() = default;

protected:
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
    // Sends a long-shot clip to "a1" and attaches its scripts; its "a1" script then runs once.
    static void setUpLongShot(display::Clip clip, std::initializer_list<std::pair<const char*, display::Script>> scripts);

    // The resolvers, as the wiring calls them.
    Resolver zoomShotHit();             // a single object on close-up content
    Resolver longShotHit();             // a single object on a long-shot target
    Resolver zoomShotSameHitAnim();     // one copy of a counted object; plays on at every use
    Resolver longShotSameHitAnim();     // the same on a long-shot target
    Resolver zoomShotSameHit(int slot); // one copy; plays on at the use the hit slot asks for

    // A target: a tap on `hitArea` uses the selected item on `target` through `resolver`.
    // Every call makes a distinct handler (a target wired twice has two).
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
    // Hides an object's picture once the object is taken.
    void hideIfTaken(display::Clip picture, int object);

    // A nested close-up opened from close-up content by a tap on `clickmc`: DownBtn brings the
    // content back to "a1".
    void armNested(display::Clip content, display::Clip clickmc);
    void clearNested();

    // After a solve.
    void refresh();                 // the full pass over this level's hotspots
    void closeZoom();               // at once
    void closeZoomAfter(int ms);    // lock, wait, unlock, close
    void autoZoom(int n);           // lead on into hotspot n
    void showArrow(int arrow);      // RightBtn .. DownBtn of this level, in the record's arrow table
    void setComplete(int hotspot, int value);

    RoomContext& g;
    display::Clip MAIN_CLIP, CLIP;
    PartRecord* MAIN_CLASS = nullptr;
};

// A level class: at its start it keeps the three, wires the level (ZoomScriptFun) and whatever
// the level adds after it.
class LevelWiring : public Wiring, public LevelClass {
public:
    using Wiring::Wiring;
    void LEVEL_START_FUN(display::Clip levelClip, display::Clip zoomClip, PartRecord& record) override;

protected:
    virtual void ZoomScriptFun() = 0;
    // Runs after ZoomScriptFun at every level start (the inspection window's hookup).
    virtual void afterZoomScript() {}
};

}  // namespace game

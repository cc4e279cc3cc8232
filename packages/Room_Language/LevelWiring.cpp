/*
 * Carries out the shared actions of a level: starting it, arming taps, holding the input lock,
 * waiting and refreshing hotspots. A start keeps the clips and record, wires the room and then, if
 * the room asks for it, hooks up the window. The later helpers work on that kept state, so keep
 * must run before them. Scripts and timers capture this and call back into the same object.
 */
#include "Room_Language/LevelWiring.h"

#include "Room_Language/InspectionWindow.h"
#include "Room_Language/RoomCheck.h"
#include "Room_Language/RoomContext.h"

namespace game {

using display::Clip;
using display::EventType;
using display::Handler;

void Wiring::keep(Clip levelClip, Clip zoomClip, PartRecord& record) {
    MAIN_CLIP = levelClip;
    CLIP = zoomClip;
    MAIN_CLASS = &record;
    playingUnderLock_.clear();  // the shell lifted the lock for the new start
}

void LevelWiring::define(RoomDefinition definition) {
    if (definition_) throw BadRoom("room of level " + std::to_string(definition_->room.level) + ": defined twice");
    // The check runs before anything is stored, so a definition that fails leaves definition_
    // empty.
    checkRoom(definition);
    definition_ = std::make_shared<const RoomDefinition>(std::move(definition));
}

const RoomDefinition& LevelWiring::definition() const {
    if (!definition_) throw BadRoom("a level class started without defining its room");
    return *definition_;
}

void LevelWiring::LEVEL_START_FUN(Clip levelClip, Clip zoomClip, PartRecord& record) {
    keep(levelClip, zoomClip, record);
    ZoomScriptFun();
    if (definition().room.window == WindowHookup::AfterWiring) hookUpWindow();
}

void LevelWiring::hookUpWindow() {
    // The room's own definition picks the window, not the part currently in play.
    InspectionWindow& window = definition().room.which == Window::PartOne ? g.innerWin : g.innerWin2;
    window.hookUp(MAIN_CLIP, CLIP, *MAIN_CLASS);
}

// With no record kept yet, every event reads as not set. setEvent has no such test and needs a
// record; at() throws on an index out of range.
bool Wiring::event(int e) const { return MAIN_CLASS && MAIN_CLASS->HitProcessArr.at(e) == 1; }
void Wiring::setEvent(int e) { MAIN_CLASS->HitProcessArr.at(e) = 1; }
bool Wiring::taken(int object) const { return MAIN_CLASS && MAIN_CLASS->ObjectTakeArr.at(object) == 1; }

bool Wiring::once(int guardEvent) {
    if (event(guardEvent)) return false;
    setEvent(guardEvent);
    return true;
}

void Wiring::lock() { g.shell.DisabledFunc(); }
void Wiring::unlock() { g.shell.EnabledFunc(); }

void Wiring::lockWhilePlaying(Clip clip) {
    playingUnderLock_.push_back(clip);
    lock();
}

void Wiring::unlockAtRest(Clip clip) {
    // The clip that came to rest is removed by identity, whatever its play state, and all equal
    // entries go at once. With A and B both playing, A's rest leaves B listed and input locked;
    // B's rest empties the list and unlocks.
    std::erase_if(playingUnderLock_, [&clip](const Clip& c) { return c == clip || !c.exists() || !c.isPlaying(); });
    if (playingUnderLock_.empty()) unlock();
}

Clip Wiring::hotspot(int n, display::Script a1, display::Script a2) {
    Clip m = CLIP.child("m" + std::to_string(n));
    m.setLabelScript("a1", std::move(a1));
    m.setLabelScript("a2", std::move(a2));
    return m;
}

void Wiring::labels(Clip clip, std::initializer_list<std::pair<const char*, display::Script>> scripts) {
    for (auto& [label, script] : scripts) clip.setLabelScript(label, script);
}

Handler Wiring::itemHandler(const Resolver& resolver, Clip target, Clip hitArea, int expected) {
    return Handler::fresh([this, resolver, target, hitArea, expected](const display::Event&) {
        InventoryClass& inv = g.inventory;
        // The record and the selection are read at the tap, not at wiring, so the handler uses
        // what is current then.
        PartRecord* record = MAIN_CLASS;
        if (!record) return;
        resolver(target, hitArea, g.scroll.ContentClip, expected, inv, inv.PAN_PRESSED, inv.PAN_ID, *record);
    });
}

void Wiring::armItem(const Resolver& resolver, Clip target, Clip hitArea, int expected) {
    hitArea.setButtonMode(true);
    hitArea.on(EventType::Tap, itemHandler(resolver, target, hitArea, expected));
}

void Wiring::armTap(Clip area, std::function<void()> then) {
    area.setButtonMode(true);
    area.on(EventType::Tap, Handler::fresh([then](const display::Event& e) {
        e.current->setButtonMode(false);
        // Only this handler is removed, and before then() runs, so then() can arm the same area
        // again without having that undone.
        e.current->off(EventType::Tap, *e.handler);
        then();
    }));
}

void Wiring::armPart(Clip part, int index, std::function<void(Clip)> onTap) {
    // Callbacks read this number back to learn which part was tapped. It counts from 1: a swap,
    // for instance, looks up its neighbours at num - 1.
    part.setValue("num", index);
    part.stop();
    part.setButtonMode(true);
    part.on(EventType::Tap, Handler::fresh([part, onTap](const display::Event&) { onTap(part); }));
}

void Wiring::disarm(Clip area) {
    area.setButtonMode(false);
    // This drops every tap listener on the area, including those attached elsewhere.
    area.offAll(EventType::Tap);
}

void Wiring::wireObject(Clip object) {
    int k = ObjectTake::objectNumber(object.name());
    // With an array of size 5, numbers 1 to 4 are accepted; slot 0 is never used for an object
    // here.
    if (k < 1 || k >= int(MAIN_CLASS->ObjectTakeArr.size())) return;  // not an object of this part
    if (taken(k)) {
        object.setVisible(false);
        return;
    }
    object.setButtonMode(true);
    object.on(EventType::Tap, g.objectTake.ObjectTakeClipFun(g.shell.GAMEMC, g.scroll.ContentClip, g.scroll.CalledClip,
                                                             *MAIN_CLASS));
}

void Wiring::wireCopy(Clip object, int counted, int copy) {
    if (MAIN_CLASS->copyTaken(counted, copy) == 1) {
        object.setVisible(false);
        return;
    }
    object.setButtonMode(true);
    object.on(EventType::Tap, g.objectTake.ObjectTakeClipFun(g.shell.GAMEMC, g.scroll.ContentClip, g.scroll.CalledClip,
                                                             *MAIN_CLASS));
}

void Wiring::armNested(Clip content, Clip clickmc, const std::string& nestedLabel) {
    armTap(clickmc, [this, content, nestedLabel] {
        // The parent clip and flag are set before the jump, so a script at the nested label
        // already finds them.
        g.zoom.DOWNPARENT_CLIP = content;
        g.zoom.DOWNPARENT_PRESSED = true;
        content.gotoAndStop(nestedLabel);
    });
}

void Wiring::clearNested() { g.zoom.clearNested(); }

void Wiring::refresh() {
    int part = g.records.com.part();
    // The part and level number select the first and last hotspot that the pass covers.
    auto [first, last] = MIN_MAX_ARR[part][g.shell.LEVEL_NUM];
    g.zoom.ZOOM_CALL_FUN(g.shell.GAME_LEVEL_MC_ZOOMCLIP, first, last, *MAIN_CLASS);
}

void Wiring::closeZoom() { g.zoom.FINRES_FUN(); }

void Wiring::closeZoomAfter(int ms) {
    afterLocked(ms, [this] { g.zoom.FINRES_FUN(); });
}

void Wiring::afterLocked(int ms, std::function<void()> act) {
    lock();
    g.stage.after(ms, [this, act = std::move(act)] {
        // Unlocking comes before act, so a lock that act takes stays in force. Unlike later, this
        // runs act whatever happened during the wait.
        unlock();
        act();
    });
}

void Wiring::closeZoomLater(int ms) {
    later(ms, [this] { g.zoom.FINRES_FUN(); });
}

void Wiring::later(int ms, std::function<void()> act) {
    // Both counters are copied when the wait is made and compared when it ends. If levelStarts was
    // 4 and is 5 by then, act is dropped without a trace.
    g.stage.after(ms, [this, start = g.shell.levelStarts, view = g.zoom.viewChanges, act = std::move(act)] {
        if (g.shell.levelStarts == start && g.zoom.viewChanges == view && g.shell.onGamePage()) act();
    });
}

void Wiring::redrawArrows() { g.navigation.NAVIGATION_FUN(MAIN_CLIP); }

void Wiring::autoZoom(int n) { g.zoom.Auto_Zoom(CLIP.child("m" + std::to_string(n))); }

void Wiring::showArrow(int arrow) { setArrow(arrow, 1); }
void Wiring::hideArrow(int arrow) { setArrow(arrow, 0); }

void Wiring::setArrow(int arrow, int shown) {
    int part = g.records.com.part();
    // Without an arrow table this does nothing. It changes only the stored value; call
    // redrawArrows to show the change at once.
    if (g.shell.BtnVisibleArray) (*g.shell.BtnVisibleArray)[part][g.shell.LEVEL_NUM][arrow] = shown;
}

void Wiring::setComplete(int hotspot, int value) { MAIN_CLASS->CompleteArr.at(hotspot) = value; }

void Wiring::reopen(int hotspot) {
    // The value is reset first because refresh hands the record to the hotspot pass, which would
    // otherwise still see the old one.
    setComplete(hotspot, 0);
    refresh();
}

}  // namespace game

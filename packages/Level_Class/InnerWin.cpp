#include "Level_Class/InnerWin.h"

#include "Level_Class/RoomContext.h"

namespace game {

using display::Clip;

void InnerWin::InnerWindowFun(Clip levelClip, Clip zoomClip, PartRecord& record) {
    keep(levelClip, zoomClip, record);
    Clip w = window();
    labels(w, {{"a1", [this] { itemView(1, 2, kItem4Opened, 0); }},
               {"a2", [this] { itemView(2, 3, kItem5Opened, 6); }},
               {"a3", [this] { INN_WIN_FUN_3(); }},
               {"a4",
                [this] {
                    window().gotoAndStop("a4");
                    Clip view = inner(4);
                    view.gotoAndStop("a1");
                    setEvent(kItem19Seen);  // looking at it is all it takes
                }},
               {"a5", [this] { tapView(5, kItem30Tapped); }},
               {"a6", [this] { tapView(6, kItem32Tapped); }},
               {"empty", [this] { window().gotoAndStop("empty"); }}});
}

void InnerWin::itemView(int k, int expected, int event, int revealedObject) {
    window().gotoAndStop("a" + std::to_string(k));
    Clip view = inner(k);
    labels(view, {{"a1",
                   [this, view, expected, event]() {
                       if (this->event(event)) return view.gotoAndStop("a3");
                       view.gotoAndStop("a1");
                       view.on(display::EventType::Tap, itemHandler(zoomShotHit(), view, view.child("hitMc"), expected));
                   }},
                  {"a2",
                   [this, event] {
                       setEvent(event);
                       lock();
                   }},
                  {"a3", [this, view, event, revealedObject]() {
                       unlock();
                       if (!this->event(event)) return;
                       view.gotoAndStop("a3");
                       if (revealedObject) wireObject(view.child("obj" + std::to_string(revealedObject) + "_0"));
                   }}});
}

void InnerWin::INN_WIN_FUN_3() {
    window().gotoAndStop("a3");
    Clip view = inner(3);
    labels(view, {{"a1",
                   [this, view]() {
                       if (event(kItem13Opened)) return view.gotoAndStop("a3");
                       view.gotoAndStop("a1");
                       view.on(display::EventType::Tap, itemHandler(zoomShotHit(), view, view.child("hitMc"), 16));
                   }},
                  {"a2",
                   [this] {
                       setEvent(kItem13Opened);
                       lock();
                   }},
                  {"a3",
                   [this, view]() {
                       unlock();
                       if (event(kItem13Tapped)) return view.gotoAndStop("a5");
                       if (!event(kItem13Opened)) return;
                       view.gotoAndStop("a3");
                       // The item-use handler of "a1" is done: the next tap on the view is a plain one.
                       view.offAll(display::EventType::Tap);
                       armTap(view, [this, view]() {
                           setEvent(kItem13Tapped);
                           view.gotoAndPlay("a4");
                       });
                   }},
                  {"a4", [this] { lock(); }},
                  {"a5", [this, view]() {
                       unlock();
                       view.gotoAndStop("a5");
                       if (event(kItem13Tapped)) wireObject(view.child("obj17_0"));
                   }}});
}

void InnerWin::tapView(int k, int event) {
    window().gotoAndStop("a" + std::to_string(k));
    Clip view = inner(k);
    labels(view, {{"a1",
                   [this, view, event]() {
                       if (this->event(event)) return view.gotoAndStop("a3");
                       view.gotoAndStop("a1");
                       armTap(view.child("clickMc"), [this, view, event]() {
                           view.gotoAndPlay("a2");
                           setEvent(event);
                       });
                   }},
                  {"a2", [this] { lock(); }},
                  {"a3", [this, view]() {
                       view.gotoAndStop("a3");
                       unlock();
                   }}});
}

}  // namespace game

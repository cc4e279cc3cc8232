/*
 * Runs the inventory panel from taps on the item clips. INVENTORY_CLICK_FUN stores the clips and
 * the record and wires the items, so it has to come before the rest: until then the layout methods
 * find no record and return. A tap then either toggles the single selection or opens the
 * inspection window. The record's array decides which slot a held item gets, and removals, layouts
 * and the end of a refusal's shake all place items from it.
 */
#include "Game_Process/InventoryClass.h"

#include <algorithm>

#include "Game_Process/PlayContext.h"

namespace game {

using display::Clip;

namespace {
constexpr double kParkX = -500, kParkY = -100;
// A refusal's shake: offsets along x (design units) and tilts (degrees), each reached in its
// time; about a quarter of a second in all, unlocked: a tap meanwhile works as ever.
struct ShakeStep {
    double dx, rotation;
    std::int64_t ms;
};
// Offsets count from the item's home x, not from the previous step: with home 200 the item passes
// 188, 211, 192 and 205, then returns to 200.
constexpr ShakeStep kShake[] = {{-12, -10, 50}, {11, 9, 80}, {-8, -6, 70}, {5, 3, 60}, {0, 0, 50}};
// While it shakes the item is ringed in a soft red: the refusal reads in a still picture too.
constexpr display::Glow kRefused{0xe0483cff, 7, 2.5};
}  // namespace

Clip InventoryClass::item(int object) const { return CON_CLIP.child("md" + std::to_string(object)); }

// Wires every object of the part, held or not, so an item picked up later already answers taps.
// P_ID lets the one shared handler tell which item was tapped.
void InventoryClass::INVENTORY_CLICK_FUN(Clip panel, Clip content, Clip called, PartRecord& record) {
    PAN_CLIP = panel;
    CON_CLIP = content;
    CAL_CLIP = called;
    GLB_CLASS = &record;
    for (int k = 1; k <= record.total; ++k) {
        Clip md = item(k);
        md.setValue("P_ID", k);
        md.setButtonMode(true);
        md.on(display::EventType::Tap, display::Handler::of<&InventoryClass::PAN_CLICK_FUN>(this));
    }
}

void InventoryClass::PAN_CLICK_FUN(const display::Event& e) {
    Clip tapped = *e.current;
    int p = int(tapped.value("P_ID"));
    Clip window = g.shell.GAME_LEVEL_MC.child("InWind");
    bool windowEmpty = window.currentLabel() == "empty";
    int part = g.records.com.part();
    // Inspection can start only while the window is empty. In part 1, item 13 sits at position 3,
    // so the window goes to frame 3.
    if (windowEmpty)
        for (int pos = 1; pos <= 6; ++pos)
            if (INV_ARR[part][pos] == p) {
                INV_PRESSED = true;
                INV_ID = p;
                INV_GO_NUM = pos;
                break;
            }
    // With the window open, other items can still be selected, while a tap on the inspected item
    // itself reaches neither branch and does nothing.
    if (!INV_PRESSED || p != INV_ID) {
        if (!PAN_PRESSED) {
            PAN_PRESSED = true;
            PAN_ID = p;
            tapped.gotoAndStop(2);
        } else if (PAN_ID == p) {
            PAN_PRESSED = false;
            PAN_ID = 0;
            tapped.gotoAndStop(1);
        } else {
            item(PAN_ID).gotoAndStop(1);
            PAN_PRESSED = true;
            PAN_ID = p;
            tapped.gotoAndStop(2);
        }
    } else if (windowEmpty) {
        RESET_FUN();
        RESET_GO_FUN();
        window.gotoAndStop(INV_GO_NUM);
        Clip close = g.shell.GAME_LEVEL_MC.child("CloseBtn");
        close.setVisible(true);
    }
}

void InventoryClass::RESET_FUN() {
    PAN_PRESSED = false;
    PAN_ID = 0;
}

void InventoryClass::RESET_GO_FUN() {
    if (!GLB_CLASS) return;
    for (int k = 1; k <= GLB_CLASS->total; ++k) item(k).gotoAndStop(1);
}

void InventoryClass::RE_ORDER_FUN(int object) {
    Clip md = item(object);
    md.gotoAndStop(1);
    md.setPos(kParkX, kParkY);
}

void InventoryClass::PANNAL_SPLICE_FUN(int object, PartRecord& record) {
    auto it = std::find(record.array.begin(), record.array.end(), object);
    if (it == record.array.end()) return;
    // The layout visits held items only, so the removed one must be parked here or it would stay
    // in its old slot.
    RE_ORDER_FUN(object);
    record.array.erase(it);
    ARRANGE_FUN();
}

void InventoryClass::layoutSlots() {
    if (!GLB_CLASS) return;
    const std::vector<int>& held = GLB_CLASS->array;
    // Index 0 takes slot nn0, so an object inserted at the front of the array shows at the top and
    // shifts the others down one.
    for (std::size_t i = 0; i < held.size(); ++i) {
        Clip slot = CON_CLIP.child("nn" + std::to_string(i));
        Clip md = item(held[i]);
        md.setPos(slot.x(), slot.y());
        md.gotoAndStop(1);
        md.setVisible(true);
        md.setAlpha(1);
    }
}

void InventoryClass::showCount(int object) {
    if (!GLB_CLASS) return;
    Clip label = item(object).child("stxt");
    int count = GLB_CLASS->heldCount(object);
    label.setVisible(count > 0);
    if (count > 0) label.setText(std::to_string(count));
}

void InventoryClass::ARRANGE_FUN() {
    if (!g.shell.onGamePage() || !GLB_CLASS) return;
    layoutSlots();
    for (const CountedObject& c : GLB_CLASS->countedObjects()) showCount(c.object);
}

void InventoryClass::refuse(int object) {
    g.shell.playSound("refuse");
    Clip md = item(object);
    if (!md.exists()) return;
    md.setGlow(kRefused);
    // A refusal during an earlier shake reads a displaced x as home; settleX corrects that at the
    // end by using the slot's x.
    shake(md, md.x(), 0);
}

void InventoryClass::shake(Clip md, double home, std::size_t step) {
    if (step == std::size(kShake)) {
        // Held or not, the item ends where the record puts it: a layout during the shake (a
        // pick-up, a removal) moved it on, and the shake's steps must not leave it beside that.
        if (md.exists()) settleX(int(md.value("P_ID")));
        return;
    }
    const ShakeStep& s = kShake[step];
    g.stage.tweens().to(md, display::TweenTo{.x = home + s.dx, .rotation = s.rotation}, s.ms, display::Ease::Linear,
                        [this, md, home, step] {
                            if (md.exists()) shake(md, home, step + 1);
                        });
}

// Only x, rotation and glow are restored, since the shake never changes y.
void InventoryClass::settleX(int object) {
    Clip md = item(object);
    md.setRotation(0);
    md.setGlow(std::nullopt);
    if (!GLB_CLASS) return;
    const std::vector<int>& held = GLB_CLASS->array;
    auto it = std::find(held.begin(), held.end(), object);
    if (it == held.end())
        md.setX(kParkX);
    else
        md.setX(CON_CLIP.child("nn" + std::to_string(it - held.begin())).x());
}

void InventoryClass::clearInspection() {
    INV_PRESSED = false;
    INV_ID = 0;
    INV_GO_NUM = 0;
}

}  // namespace game

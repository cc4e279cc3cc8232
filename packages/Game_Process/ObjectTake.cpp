#include "Game_Process/ObjectTake.h"

#include "Game_Process/PlayContext.h"

namespace game {

using display::Clip;
using display::Ease;
using display::Handler;
using display::TweenTo;

namespace {
constexpr double kTopSlotX = 45, kTopSlotY = 85;       // where the top slot shows, in level units
constexpr double kShowX = 400, kShowY = 240;           // a further copy is shown big mid-screen
constexpr double kParkX = 1000, kParkY = 0;
constexpr std::int64_t kFlightMs = 500, kScrollMs = 200;
}  // namespace

int ObjectTake::objectNumber(const std::string& name, bool* counted) {
    // "obj" + K (one to three digits) + "_" + d.
    if (name.size() < 6 || name.size() > 8 || name.rfind("obj", 0) != 0 || name[name.size() - 2] != '_') return 0;
    std::string digits = name.substr(3, name.size() - 5);
    for (char c : digits)
        if (c < '0' || c > '9') return 0;
    if (counted) *counted = name.back() != '0';
    return std::stoi(digits);
}

bool ObjectTake::isCounted(int object) const {
    int part = g.records.com.part();
    for (int i = 1; i < 4; ++i)
        if (SAMEOBJArr[part][i] == object) return true;
    return false;
}

Handler ObjectTake::ObjectTakeClipFun(Clip root, Clip content, Clip called, PartRecord& record) {
    OBJ_MAIN_CLIP = root;
    OBJ_CONTENT_CLIP = content;
    OBJ_CALLED_CLIP = called;
    OBJ_CALLED_CLASS = &record;
    return Handler::of<&ObjectTake::take>(this);
}

void ObjectTake::take(const display::Event& e) {
    PartRecord* record = OBJ_CALLED_CLASS;
    if (!record) return;
    Clip object = *e.current;
    g.shell.playSound("object");
    bool counted = false;
    int k = objectNumber(object.name(), &counted);
    if (k < 1 || k >= int(record->ObjectTakeArr.size())) return;
    int copy = object.name().back() - '0';
    g.shell.DisabledFunc();
    // The object leaves the room first: taking it may close the inspection window it lies in,
    // and the object with it.
    object.setButtonMode(false);
    object.off(display::EventType::Tap, Handler::of<&ObjectTake::take>(this));
    object.setVisible(false);
    InventoryClass& inv = g.inventory;
    if (record->ObjectTakeArr[k] == 0) {
        record->ObjectTakeArr[k] = 1;
        // Only an object that lies inside the open inspection window uses up the inspected item.
        Clip window = g.shell.GAME_LEVEL_MC.child("InWind");
        bool insideWindow = false;
        for (Clip at = object.parent(); at; at = at.parent()) insideWindow = insideWindow || at == window;
        if (inv.INV_ID != 0 && inv.INV_PRESSED && insideWindow) {
            int part = g.records.com.part();
            inv.PANNAL_SPLICE_FUN(InventoryClass::INV_ARR[part][inv.INV_GO_NUM], *record);
            g.navigation.BTN_CLOSE_FUN();
        }
        record->array.insert(record->array.begin(), k);
    }
    Clip called = OBJ_CALLED_CLIP;
    called.setAlpha(1);
    called.gotoAndStop(k);
    inv.RESET_FUN();
    inv.RESET_GO_FUN();
    // The flight starts under the finger: the pointer in the flying clip's own parent's space
    // (the level clip), which is where the flight's end points are given too.
    double px, py;
    Clip flightSpace = called.parent() ? called.parent() : OBJ_MAIN_CLIP;
    flightSpace.globalToLocal(g.stage.pointerX(), g.stage.pointerY(), px, py);
    called.setPos(px, py);
    CollectNum = k;
    counted = counted || isCounted(k);

    auto land = [this, k] { flightEnded(k); };
    if (!counted) {
        TweenTo scroll;
        scroll.y = 0;
        g.stage.tweens().to(OBJ_CONTENT_CLIP, scroll, kScrollMs);
        TweenTo fly;
        fly.x = kTopSlotX;
        fly.y = kTopSlotY;
        g.stage.tweens().to(called, fly, kFlightMs, Ease::SineIn, land);
    } else if (copy >= 1 && record->isCounted(k) && record->copyTaken(k, copy) == 0) {
        bool first = record->heldCount(k) == 0;
        record->heldCount(k) += 1;
        record->copyTaken(k, copy) = 1;
        TweenTo fly;
        if (first) {
            fly.x = kTopSlotX;
            fly.y = kTopSlotY;
            g.stage.tweens().to(called, fly, kFlightMs, Ease::SineIn, land);
        } else {
            fly.x = kShowX;
            fly.y = kShowY;
            fly.scaleX = fly.scaleY = 2;
            g.stage.tweens().to(called, fly, kFlightMs, Ease::QuadOut, land);
        }
    } else {
        // A copy already taken starts no flight: nothing else would lift the lock.
        called.setPos(kParkX, kParkY);
        CollectNum = 0;
        g.shell.EnabledFunc();
    }
}

void ObjectTake::flightEnded(int k) {
    Clip called = OBJ_CALLED_CLIP;
    called.setPos(kParkX, kParkY);
    called.setScale(1, 1);
    g.shell.EnabledFunc();
    if (isCounted(k)) g.inventory.showCount(k);
    called.setGlow(std::nullopt);
    CollectNum = 0;
    g.inventory.layoutSlots();
}

}  // namespace game

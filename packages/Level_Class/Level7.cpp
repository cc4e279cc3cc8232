#include "Level_Class/Level7.h"

#include <algorithm>

#include "Room_Language/RoomContext.h"

namespace game {

using display::Clip;
using display::EventType;
using display::Handler;

namespace {
constexpr int kDialOpenDelayMs = 300;
constexpr int kBells = 3;
}  // namespace

Level7::Level7(RoomContext& game)
    : LevelWiring(game, Room{.level = 7, .looseObjects = {2}, .window = WindowHookup::None, .which = Window::PartTwo}) {
    hotspots = {
        // m1: the storm-lantern case, padlocked; the padlock key (6) opens it: the stair door key (7).
        {.n = 1,
         .mirror = {{kCaseOpened, "a2", {pic(7)}}},
         .closeUp = Chain{.steps = {item(6, kCaseOpened)}, .reveals = {obj(7)}}},
        // m2: the sea chest, nailed shut; the pry bar (5) opens it: the padlock key (6).
        {.n = 2,
         .mirror = {{kChestOpened, "a2", {pic(6)}}},
         .closeUp = Chain{.steps = {item(5, kChestOpened)}, .reveals = {obj(6)}}},
        // m3: the signal cabinet: wound with the crank (1), which powers the dial of m4, then
        // opened with the small brass key (2): the wire brush (3).
        {.n = 3,
         .mirror = {{kCabinetWound, "a2"}, {kCabinetOpened, "a3", {pic(3)}}},
         .closeUp = Chain{.steps = {item(1, kCabinetWound), item(2, kCabinetOpened)}, .reveals = {obj(3)}}},
        // m4: the signal dial, in a nested close-up: positions selected in order; its drawer
        // then opens on the bell hammer (4).
        {.n = 4,
         .mirror = {{kDialSolved, "a2", {pic(4)}}},
         .zoomOpens = [this] { M4_ORDER_COUNT = 1; },
         .closeUp = Chain{.steps = {nested(ByHand{.wire = [this](Clip c, std::function<void()> solved) {
                                                      wireDial(c, std::move(solved));
                                                  },
                                                  .delayMs = kDialOpenDelayMs},
                                           kDialSolved)},
                          .reveals = {obj(4)}}},
        // m5: the fog bells, struck with the hammer (by hand below); in the long shot their
        // counterweight runs down afterwards and opens m8.
        {.n = 5,
         .longShot = [this](Clip) { bellsLongShot(); },
         .zoomOpens = [this] { bellsCloseUp(hotspotClip(5).child("m5_1")); }},
        // m6: the salt-crusted brass plaque, scrubbed with the wire brush (3): the bells' strikes.
        {.n = 6, .mirror = {{kPlaqueCleaned, "a2"}}, .closeUp = Chain{.steps = {item(3, kPlaqueCleaned)}}},
        // m7: the rope basket, the winding crank (1) in it.
        {.n = 7, .closeUp = Chain{.reveals = {obj(1)}}},
        // m8: the iron locker, shut until the counterweight opens it: the pry bar (5).
        {.n = 8, .mirror = {{kLockerOpened, "a2", {pic(5)}}}, .closeUp = Chain{.reveals = {obj(5)}}},
        // m9: the stair door: its cover plate lifts on the keyhole, where the key (7) opens the way
        // to level 8.
        {.n = 9,
         .mirror = {{kWayOut, "a2"}},
         .closeUp = Chain{.steps = {nestedItem(7, kDoorUnlocked)}, .solved = {kWayOut, [this] {
                                                                             showArrow(RightBtn);
                                                                             closeZoom();
                                                                         }}}},
    };
}

Handler Level7::L7_FRAME7_SUBMC_CLICKFUN(Clip target, Clip hitArea, int expected) {
    return itemHandler(zoomShotHit(), target, hitArea, expected);
}

Handler Level7::L7_FRAME7_SUBMC_COUNT_CLICKFUN(Clip content, int expected, int slot, Clip striker,
                                               std::shared_ptr<HitTally> tally) {
    return Handler::fresh([this, content, expected, slot, striker, tally](const display::Event& e) {
        InventoryClass& inv = g.inventory;
        if (!MAIN_CLASS) return;
        g.hits.zoomCount.ZOOM_SHOT_HIT_COUNT(*e.current, content, g.scroll.ContentClip, expected, inv, inv.PAN_PRESSED,
                                             inv.PAN_ID, *MAIN_CLASS, slot, striker, *tally);
    });
}

// The dial's nested close-up: the dial at position 1, the ring unlit. A tap on the rim turns the
// dial on one position (from 8 back to 1); a tap on the centre selects the position shown, which
// lights the next lamp of the ring when it is the next one of the order and the cabinet is wound.
// The step reached counts on until the zoom view itself closes.
void Level7::wireDial(Clip content, std::function<void()> solved) {
    Clip dial = content.child("RoundMc");
    Clip glow = content.child("glowclip");
    Clip turn = content.child("RoundClickMc");
    Clip select = content.child("RoundSelectMc");
    dial.gotoAndStop(1);
    glow.gotoAndStop(1);
    glow.setRotation(0);
    for (int i = 1; i <= 4; ++i) glow.child("l" + std::to_string(i)).setVisible(false);
    turn.setButtonMode(true);
    turn.on(EventType::Tap, Handler::fresh([dial, glow](const display::Event&) {
        // The wrap comes first: past position 8 the dial is at 1 again, and the ring with it.
        int next = dial.currentFrame() + 1;
        if (next > kDialPositions) next = 1;
        dial.gotoAndStop(next);
        glow.setRotation(M4_GLOW_ROT_ARR.at(next));
    }));
    select.on(EventType::Tap, Handler::fresh([this, dial, glow, turn, select, solved](const display::Event&) {
        int at = dial.currentFrame();
        if (!event(kCabinetWound) || M4_ORDER_COUNT > 4 || at != M4_ORDER_FRAME_ARR[M4_ORDER_COUNT]) return;
        for (int i = 1; i <= M4_ORDER_COUNT; ++i) glow.child("l" + std::to_string(i)).setVisible(true);
        ++M4_ORDER_COUNT;
        glow.setRotation(M4_GLOW_ROT_ARR.at(at));
        if (M4_ORDER_COUNT <= 4) return;
        disarm(turn);
        disarm(select);
        solved();
    }));
}

// m5's close-up as its zoom view opens: the bells take strikes of the hammer on a fresh tally.
// Once the strikes are right, it only shows the bells; and a strike whose end a save cut off
// (event 5 without event 6) ends now as it would have: the zoom view closes and the counterweight
// runs down.
void Level7::bellsCloseUp(Clip content) {
    content.setLabelScript("a1", [this, content] {
        content.gotoAndStop("a1");
        if (event(kStrikesRight)) {
            if (once(kStrikesDone)) closeZoom();
            return;
        }
        MAIN_CLASS->CRCT_COUNT = 0;
        auto tally = std::make_shared<HitTally>();
        tally->wanted.assign(kStrikes.begin(), kStrikes.end());
        tally->counts.assign(kStrikes.size(), 0);
        Clip hammer = content.child("HamClip");
        hammer.setValue("dx", hammer.x());
        hammer.setValue("dy", hammer.y());
        for (int i = 1; i <= kBells; ++i) {
            Clip bell = content.child("s_" + std::to_string(i));
            bell.setButtonMode(true);
            bell.on(EventType::Tap, L7_FRAME7_SUBMC_COUNT_CLICKFUN(content, kHammer, i, hammer, tally));
        }
        L7_FRAME7_SUB5_M5_HAMPCLIPFUN(hammer);
    });
}

// The hammer: it rests raised ("a1"); a strike swings it down ("a2") and back up ("a3"), where it
// returns home and the hammer shows in the panel again while it is still held.
void Level7::L7_FRAME7_SUB5_M5_HAMPCLIPFUN(Clip hammer) {
    labels(hammer, {{"a1", [hammer] { hammer.gotoAndStop("a1"); }},
                    {"a2",
                     [this] {
                         lock();
                         if (MAIN_CLASS->CRCT_COUNT != kBells || event(kStrikesRight) || !event(kPlaqueCleaned)) return;
                         setEvent(kStrikesRight);
                         g.inventory.PANNAL_SPLICE_FUN(kHammer, *MAIN_CLASS);
                     }},
                    {"a3", [this, hammer] {
                         hammer.gotoAndStop("a3");
                         unlock();
                         hammer.setPos(hammer.value("dx"), hammer.value("dy"));
                         if (held(kHammer)) g.inventory.item(kHammer).setVisible(true);
                         if (MAIN_CLASS->CRCT_COUNT == kBells && event(kStrikesRight) && event(kPlaqueCleaned) &&
                             once(kStrikesDone))
                             closeZoom();
                     }}});
}

// m5 in the long shot: once the strikes are done, the counterweight on its chain (m5_2_1) is due
// to run down; it plays here, the first time the long shot shows after them.
void Level7::bellsLongShot() {
    Clip mirror = hotspotClip(5).child("m5_2");
    if (event(kStrikesDone) && !event(kWeightDue)) setEvent(kWeightDue);
    if (!event(kWeightDue)) return mirror.gotoAndStop("a1");
    mirror.gotoAndStop("a2");
    new_call_fun(mirror.child("m5_2_1"));
}

void Level7::new_call_fun(Clip weight) {
    labels(weight, {{"a1",
                     [this, weight] {
                         if (event(kWeightRunning)) return weight.gotoAndStop("a3");
                         if (!event(kWeightDue)) return weight.gotoAndStop("a1");
                         lock();
                         weight.gotoAndPlay("a2");
                     }},
                    {"a2",
                     [this] {
                         setEvent(kWeightRunning);
                         lock();
                     }},
                    {"a3", [this, weight] {
                         weight.gotoAndStop("a3");
                         unlock();
                         if (!once(kLockerOpened)) return;
                         setComplete(8, 0);
                         wireHotspotAgain(8);
                         refresh();
                     }}});
}

bool Level7::held(int object) const {
    const auto& a = MAIN_CLASS->array;
    return std::find(a.begin(), a.end(), object) != a.end();
}

}  // namespace game

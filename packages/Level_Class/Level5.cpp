#include "Level_Class/Level5.h"

#include "Room_Language/RoomContext.h"

namespace game {

using display::Clip;

namespace {
constexpr int kWheelDelayMs = 500;
constexpr int kCloseMs = 100;
// The bedposts' knobs, by their carvings.
constexpr const char* kKnobCarvings[] = {"the owl", "the cat", "the fish", "the bird"};
// What the hints call the objects first found here.
constexpr ObjectName kObjectNames[] = {
    {31, "the winch lever"},
    {32, "the gold locket"},
};
}  // namespace

Level5::Level5(RoomContext& game) : LevelWiring(game) {
    RoomDefinition d{.room = {.level = 5, .hint = "the bedroom", .looseObjects = {31}}};
    d.hotspots = {
        // m35: the child's drawing: an owl, a cat, a fish and a bird; looking at it is what the
        // bedposts need.
        {.n = 35, .hint = "the child's drawing", .zoomSeen = kDrawingSeen},
        // m36: the four carved bedpost knobs, pressed in the drawing's order.
        {.n = 36, .hint = "the carved bedposts",
         .mirror = {.states = {{kBedpostsPressed, "a2"}}},
         .closeUp = Chain{.steps = {puzzle(Order{.part = "m",
                                                 .order = fromOneBased(ansArr),
                                                 .needs = {kDrawingSeen},
                                                 .hint = "knobs",
                                                 .symbols = kKnobCarvings},
                                           kBedpostsPressed)
                                        .resting()}}},
        // m37: the jewel box, four wheels; the locket (32) inside.
        {.n = 37, .hint = "the jewel box",
         .mirror = {.states = {{kJewelBoxOpened, "a2", {pic(32)}}}},
         .closeUp = Chain{.steps = {nested(Combination{.part = "m",
                                                       .frames = {8},
                                                       .target = fromOneBased(kJewelBoxCode),
                                                       .needs = {kBedpostsPressed},
                                                       .delayMs = kWheelDelayMs,
                                                       .locksOpening = true,
                                                       .hint = "wheels"},
                                           kJewelBoxOpened)},
                          .reveals = {obj(32)}}},
        // m38: the balcony gate's lock, three wheels, its code engraved in the locket, which it
        // takes; it opens the gate and, behind it, the winch m39.
        {.n = 38, .hint = "the balcony gate's lock",
         .mirror = {.states = {{kGateUnlocked, "a2"}}},
         // However the lock's view was closed (by itself or by DownBtn first), the gate swings
         // when the long shot shows again.
         .longShot =
             [this](Clip) {
                 if (event(kGateGuard) && !event(kGateSwung)) setUpAgain("gate");
             },
         .closeUp = Chain{.steps = {nested(Combination{.part = "m",
                                                       .frames = {5},
                                                       .target = fromOneBased(kGateCode),
                                                       .needs = {kLocketOpened},
                                                       .delayMs = kWheelDelayMs,
                                                       .locksOpening = true,
                                                       .hint = "wheels"},
                                           kGateUnlocked)},
                          .solved = {kGateGuard, [this] { gateUnlocked(); }}}},
        // m39: the winch of the attic ladder: the lever (31) fits, a pull lets the ladder down.
        {.n = 39, .hint = "the ladder winch",
         .mirror = {.states = {{kLeverPulled, "a2"}}},
         .longShot =
             [this](Clip) {
                 if (!event(kLeverPulled) || !event(kWinchGuard) || !once(kLadderLet)) return;
                 setUpAgain("anchor1");
                 setUpAgain("anchor2");
             },
         .closeUp = Chain{.steps = {item(31, kLeverFitted).resting(),
                                    tap("clickMc", kLeverPulled).resting().named("the lever, to pull it over")},
                          .solved = {kWinchGuard, [this] { closeZoomLater(kCloseMs); }}}},
    };
    d.longShotClips = {
        // The balcony gate swings open once its lock is open.
        {.name = "gate", .hint = "the balcony gate",
         .chain = Chain{.steps = {automatic(kGateGuard, kGateSwung)},
                        .solved = {kGateOpenGuard, [this] { refresh(); }}},
         .sendToA1 = true},
        anchor("anchor1", kAnchor1Down),
        anchor("anchor2", kAnchor2Down),
    };
    d.setByHand = {kLadderLet};
    d.objectNames = kObjectNames;
    define(std::move(d));
}

// The ladder's two anchors come down together; the second one's end shows the way right.
LongShotClip Level5::anchor(const char* name, int event) {
    LongShotClip a{.name = name, .hint = "the attic ladder",
                   .chain = Chain{.steps = {automatic(kLadderLet, event)}}, .sendToA1 = true};
    if (event == kAnchor2Down)
        a.chain->shown = [this] {
            showArrow(RightBtn);
            redrawArrows();
        };
    return a;
}

// The gate's lock is open: the locket is spent, the winch can be reached, and a moment later the
// zoom view closes on the gate swinging open.
void Level5::gateUnlocked() {
    g.inventory.PANNAL_SPLICE_FUN(32, *MAIN_CLASS);
    reopen(39);
    closeZoomLater(kCloseMs);
}

}  // namespace game

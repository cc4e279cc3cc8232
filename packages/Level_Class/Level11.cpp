#include "Level_Class/Level11.h"

#include "Room_Language/RoomContext.h"

namespace game {

using display::Clip;

namespace {
// What the hints call the objects first found here.
constexpr ObjectName kObjectNames[] = {
    {24, "the flat iron key"},
    {27, "the pump crank"},
    {29, "the hatch wheel"},
};
}  // namespace

Level11::Level11(RoomContext& game) : LevelWiring(game) {
    RoomDefinition d{.room = {.level = 11, .hint = "the sea-door landing",
                              .window = WindowHookup::LastWiringStep, .which = Window::PartTwo}};
    // The stepping stones, stepped on in turn: only the next one takes a tap, and it glows.
    Chain stones{.solved = {.guard = kCisternDue, .act = [this] { setUpAgain("m32"); }, .holdsLock = true}};
    for (int i = 1; i <= kStones; ++i)
        stones.steps.push_back(
            tap("clickmc" + std::to_string(i), kStone1 + i - 1).glowing().named("the glowing stone"));
    d.hotspots = {
        // m25: the niche behind the cistern hatch; shut until the cistern drains, when it opens
        // by itself and its close-up plays on its own: the pump crank (27).
        {.n = 25, .hint = "the niche behind the cistern",
         .mirror = {.states = {{kNicheShown, "a2", {pic(27)}}}},
         .closeUp = Chain{.steps = {automatic(kNicheOpened, kNicheShown)}, .reveals = {obj(27)}}},
        // m26: the sea shaft, a net bag on a line far down: the boat hook (28) catches the line,
        // a tap pulls the bag up: the flat key (24).
        {.n = 26, .hint = "the sea shaft",
         .mirror = {.states = {{kBagHooked, "a2"}, {kBagPulled, "a3", {pic(24)}}}},
         .closeUp = Chain{.steps = {item(28, kBagHooked).resting(),
                                    tap("clickmc", kBagPulled).named("the line, to pull it up")},
                          .reveals = {obj(24)}}},
        // m27: the bilge pump; its socket close up (nested) takes the pump crank (27): pumped
        // dry, its sump gives the hatch wheel (29).
        {.n = 27, .hint = "the bilge pump",
         .mirror = {.states = {{kPumpWorked, "a2", {pic(29)}}}},
         .closeUp = Chain{.steps = {nestedItem(27, kPumpWorked)}, .reveals = {obj(29)}}},
        // m28, m29: the tide boards, left and right: the drums of level 10's tide clock.
        {.n = 28, .hint = "the left tide board", .closeUp = Chain{.seen = kLeftBoardSeen}},
        {.n = 29, .hint = "the right tide board", .closeUp = Chain{.seen = kRightBoardSeen}},
        // m30: the stair hatch in the ceiling: the hatch wheel (29) fits its spindle, a turn
        // opens it; a moment later the zoom view closes on its ladder coming down (m33), and the
        // way right is open. Input stays locked until the ladder is down.
        {.n = 30, .hint = "the stair hatch",
         .mirror = {.states = {{kWheelFitted, "a2"}, {kHatchOpened, "a3"}}},
         .longShot =
             [this](Clip) {
                 if (event(kWayOut) && !event(kLadderDown)) setUpAgain("m33");
             },
         .closeUp = Chain{.steps = {item(29, kWheelFitted).resting(),
                                    tap("clickmc", kHatchOpened).named("the wheel, to turn it")},
                          .solved = {.guard = kWayOut,
                                     .act = [this] {
                                         showArrow(RightBtn);
                                         closeZoomLater(kCloseAfterHatchMs);
                                     },
                                     .holdsLock = true}}},
        // m31: the tide balance, its pan empty: the two brass weights (26) go on it one at a
        // time; balanced, the zoom view closes and the stepping stones rise. The lock is taken
        // only the first time, so a view reopened from a save rests balanced and unlocked.
        {.n = 31, .hint = "the tide balance",
         .mirror = {.states = {{kStonesWake, "a2"}}},
         .longShot =
             [this](Clip) {
                 if (event(kStonesWake)) unlock();  // the lock the balance kept through the close of its view
             },
         .closeUp = Chain{.steps = {copies(kWeight, kWeightsOn, 2, 2).resting()},
                          .solved = {.guard = kStonesWake,
                                     .act = [this] { closeZoomLater(kCloseAfterWeightsMs); },
                                     .holdsLock = true}},
         .inMirror = {{.name = "m31_2_1",
         .hint = "the stepping stones", .chain = std::move(stones), .onlyAfter = kStonesWake}}},
    };
    d.longShotClips = {
        // The cistern drains and its hatch slides up; the niche m25 then opens by itself.
        {.name = "m32", .hint = "the cistern",
         .chain = Chain{.steps = {automatic(kCisternDue, kCisternDraining)},
                        .solved = {.guard = kNicheOpened,
                                   .act = [this] {
                                       setComplete(25, 0);
                                       autoZoom(25);
                                   },
                                   .holdsLock = true}},
         .sendToA1 = true},
        // The stair hatch's ladder comes down; its end lifts the lock the hatch took.
        {.name = "m33", .hint = "the hatch's ladder",
         .chain = Chain{.steps = {automatic(kWayOut, kLadderDown)}}, .sendToA1 = true},
    };
    d.objectNames = kObjectNames;
    define(std::move(d));
}

}  // namespace game

#include "Level_Class/Level4.h"

#include "Room_Language/RoomContext.h"

namespace game {

using display::Clip;

namespace {
constexpr int kPuzzleDelayMs = 500;

// What the hints call the objects first found here.
constexpr ObjectName kObjectNames[] = {
    {26, "the lever handle"},
    {27, "the brass weight"},
    {28, "the bell hammer"},
    {29, "the door handle"},
    {30, "the folded bell card"},
};
}  // namespace

Level4::Level4(RoomContext& game) : LevelWiring(game) {
    RoomDefinition d{.room = {.level = 4, .hint = "the kitchen", .looseObjects = {26}}};
    d.hotspots = {
        // m29: the dumbwaiter hatch: the lever handle (26) sends the car down; the zoom view
        // closes, and in the long shot the car comes down with the bell card (30).
        {.n = 29, .hint = "the dumbwaiter hatch",
         .mirror = {.chain = Chain{.steps = {automatic(kCarSent, kCarDown)},
                              .reveals = {obj(30)},
                              .shown = [this] { MAIN_CLASS->TopCount = 0; }}},
         .closeUp = Chain{.steps = {item(26, kLeverFitted)}, .solved = {kCarSent, [this] {
                                                                        setComplete(29, 1);
                                                                        closeZoom();
                                                                    }}}},
        // m30: the kitchen scale: the brass weight (27) raises the other pan, where the spice
        // cabinet's code is; reading it is what the cabinet needs.
        {.n = 30, .hint = "the kitchen scale",
         .mirror = {.states = {{kWeightOnScale, "a2"}}},
         .closeUp = Chain{.steps = {item(27, kWeightOnScale)}, .seen = kScaleRead}},
        // m31: the spice cabinet, three wheels; the bell hammer (28) inside.
        {.n = 31, .hint = "the spice cabinet",
         .mirror = {.states = {{kSpicesOpened, "a2", {pic(28)}}}},
         .closeUp = Chain{.steps = {nested(Combination{.part = "m",
                                                       .frames = {5},
                                                       .target = fromOneBased(kSpiceCode),
                                                       .needs = {kScaleRead},
                                                       .delayMs = kPuzzleDelayMs,
                                                       .locksOpening = true,
                                                       .hint = "wheels"},
                                           kSpicesOpened)},
                          .reveals = {obj(28)}}},
        // m32: the bread bin, three wheels, its code shown by level 3's magic lantern; the brass
        // weight (27) inside.
        {.n = 32, .hint = "the bread bin",
         .mirror = {.states = {{kBinOpened, "a2", {pic(27)}}}},
         .closeUp = Chain{.steps = {nested(Combination{.part = "m",
                                                       .frames = {9},
                                                       .target = fromOneBased(kBinCode),
                                                       .needs = {kLanternShown},
                                                       .delayMs = kPuzzleDelayMs,
                                                       .locksOpening = true,
                                                       .hint = "wheels"},
                                           kBinOpened)},
                          .reveals = {obj(27)}}},
        // m33: the servants' bell board: the hammer (28) hangs on it, then each bell is rung as
        // often as the bell card says; the card is spent, and the door handle (29) drops out.
        {.n = 33, .hint = "the servants' bell board",
         .mirror = {.states = {{kHammerFitted, "a2"}, {kBellsRung, "a3", {pic(29)}}}},
         .closeUp = Chain{.steps = {item(28, kHammerFitted),
                                    puzzle(Counters{.part = "m",
                                                    .counts = fromOneBased(kBellCounts),
                                                    .needs = {kBellCardRead},
                                                    .spends = 30,
                                                    .delayMs = kPuzzleDelayMs,
                                                    .hint = "bells"},
                                           kBellsRung)
                                        .resting()},
                          .reveals = {obj(29)}}},
        // m34: the back door's lock without a handle: the handle (29) opens it.
        {.n = 34, .hint = "the back door",
         .mirror = {.states = {{kHandleFitted, "a2"}}},
         .closeUp = Chain{.steps = {item(29, kHandleFitted)}, .solved = {kDoorOpened, [this] { doorOpened(); }}}},
    };
    d.longShotClips = {
        // door4: the back door in the long shot, swung open by m34 and open from then on.
        {.name = "door4", .hint = "the back door", .chain = Chain{.steps = {elsewhere(kDoorOpened)}}, .sendToA1 = true},
    };
    d.objectNames = kObjectNames;
    define(std::move(d));
}

// The handle turns: the door swings open in the long shot as the zoom view closes, on the way right;
// the way back to the library is gone.
void Level4::doorOpened() {
    CLIP.child("door4").gotoAndPlay(2);
    showArrow(RightBtn);
    hideArrow(LeftBtn);
    closeZoom();
}

}  // namespace game

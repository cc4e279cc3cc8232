#include "Level_Class/Level8.h"

#include "Room_Language/RoomContext.h"

namespace game {

using display::Clip;

namespace {
constexpr int kWheelPositions = 3;
constexpr int kSwitchPositions = 2;
constexpr int kOpenDelayMs = 300;
// The switches' two frames.
constexpr const char* kSwitchWords[] = {"down", "up"};
// What the hints call the objects first found here.
constexpr ObjectName kObjectNames[] = {
    {8, "the wire cutters"},
    {9, "the net shears"},
    {10, "the tin box"},
    {11, "the tin box's key"},
    {12, "the winch handle"},
    {13, "the brass padlock key"},
    {17, "the brass wheel tag"},
    {19, "the cleaning rag"},
    {20, "the seal knife"},
    {21, "an iron weight"},
    {22, "the keeper's logbook"},
};
}  // namespace

Level8::Level8(RoomContext& game) : LevelWiring(game) {
    RoomDefinition d{.room = {.level = 8, .hint = "the oil store", .looseObjects = {8, 19},
                              .window = WindowHookup::AfterWiring, .which = Window::PartTwo}};
    d.hotspots = {
        // m10: the sooty storm lamp; the rag (19) wipes its glass: the tube's seal breaker (20) lies
        // in its base.
        {.n = 10, .hint = "the sooty wall case",
         .mirror = {.states = {{kLampCleaned, "a2"}}},
         .closeUp = Chain{.steps = {item(19, kLampCleaned)}, .reveals = {obj(20)}}},
        // m11: the hook board, one hook missing; the hook (16, from level 9) on its peg lets the
        // board swing: the wheel tag (17) behind it.
        {.n = 11, .hint = "the wall cabinet",
         .mirror = {.states = {{kHookFitted, "a2", {pic(17)}}}},
         .closeUp = Chain{.steps = {item(16, kHookFitted)}, .reveals = {obj(17)}}},
        // m12: the wired crate; the pliers (8) cut its wire: the tin box (10) and an oil flask
        // (21, copy 2).
        {.n = 12, .hint = "the wired crate",
         .mirror = {.states = {{kCrateOpened, "a2", {pic(10), {{kFlask, 2}}}}}},
         .closeUp = Chain{.steps = {item(8, kCrateOpened)}, .reveals = {obj(10), {kFlask, 2}}}},
        // m13: the net on the wall, the knife (9) stuck in it.
        {.n = 13, .hint = "the tool board",
         .mirror = {.states = {{.label = "a2", .onceTaken = 9}}}, .closeUp = Chain{.reveals = {obj(9)}}},
        // m14: the wheel lock of the tool chest, in a nested close-up; its code is on the wheel tag
        // (17): the key of the tin box (11).
        {.n = 14, .hint = "the tool chest's lock",
         .mirror = {.states = {{kWheelsSolved, "a2", {pic(11)}}}},
         .closeUp = Chain{.steps = {nested(Combination{.part = "c",
                                                       .frames = {kWheelPositions},
                                                       .target = fromOneBased(M14_FIN_ARRAY),
                                                       .needs = {kWheelClue},
                                                       .spends = 17,
                                                       .delayMs = kOpenDelayMs,
                                                       .unlockBeforeOpening = false,
                                                       .locksOpening = true, .hint = "wheels"},
                                           kWheelsSolved)},
                          .reveals = {obj(11)}}},
        // m15: the oil bin, its padlock opened with the small key (13, from the tin box): the
        // keeper's logbook (22) and an oil flask (21, copy 1).
        {.n = 15, .hint = "the oil bin",
         .mirror = {.states = {{kBinOpened, "a2", {pic(22), {{kFlask, 1}}}}}},
         .closeUp = Chain{.steps = {item(13, kBinOpened)}, .reveals = {obj(22), {kFlask, 1}}}},
        // m16: the switchboard of the lamp room's circuits, in a nested close-up; the logbook (22)
        // shows how its switches must stand: the bolt (12) drops from its drawer. No mirror.
        {.n = 16, .hint = "the switchboard",
         .closeUp = Chain{.steps = {nested(Combination{.part = "c",
                                                       .frames = {kSwitchPositions},
                                                       .target = fromOneBased(M16_FIN_ARRAY),
                                                       .needs = {kSwitchClue},
                                                       .spends = 22,
                                                       .delayMs = kOpenDelayMs,
                                                       .unlockBeforeOpening = false,
                                                       .locksOpening = true,
                                                       .hint = "switches",
                                                       .symbols = kSwitchWords},
                                           kSwitchesSolved)},
                          .reveals = {obj(12)}}},
    };
    d.objectNames = kObjectNames;
    define(std::move(d));
}

}  // namespace game

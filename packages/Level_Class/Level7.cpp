#include "Level_Class/Level7.h"

#include "Room_Language/RoomContext.h"

namespace game {

namespace {
constexpr int kDialOpenDelayMs = 300;
// The dial's eight signs, and the bells by their engravings.
constexpr const char* kDialSigns[] = {"the star", "the diamond", "the anchor", "the sun",
                                      "the spade", "the moon", "the club", "the heart"};
constexpr const char* kBells[] = {"the triangle bell", "the circle bell", "the square bell"};
// What the hints call the objects first found here.
constexpr ObjectName kObjectNames[] = {
    {1, "the winding crank"},
    {2, "the small brass key"},
    {3, "the wire brush"},
    {4, "the bell hammer"},
    {5, "the pry bar"},
    {6, "the padlock key"},
    {7, "the stair door key"},
};
}  // namespace

Level7::Level7(RoomContext& game) : LevelWiring(game) {
    RoomDefinition d{.room = {.level = 7, .hint = "the watch room",
                              .looseObjects = {2}, .window = WindowHookup::None, .which = Window::PartTwo}};
    d.hotspots = {
        // m1: the storm-lantern case, padlocked; the padlock key (6) opens it: the stair door key (7).
        {.n = 1, .hint = "the storm-lantern case",
         .mirror = {.states = {{kCaseOpened, "a2", {pic(7)}}}},
         .closeUp = Chain{.steps = {item(6, kCaseOpened)}, .reveals = {obj(7)}}},
        // m2: the sea chest, nailed shut; the pry bar (5) opens it: the padlock key (6).
        {.n = 2, .hint = "the sea chest",
         .mirror = {.states = {{kChestOpened, "a2", {pic(6)}}}},
         .closeUp = Chain{.steps = {item(5, kChestOpened)}, .reveals = {obj(6)}}},
        // m3: the signal cabinet: wound with the crank (1), which powers the dial of m4, then
        // opened with the small brass key (2): the wire brush (3).
        {.n = 3, .hint = "the signal cabinet",
         .mirror = {.states = {{kCabinetWound, "a2"}, {kCabinetOpened, "a3", {pic(3)}}}},
         .closeUp = Chain{.steps = {item(1, kCabinetWound), item(2, kCabinetOpened)}, .reveals = {obj(3)}}},
        // m4: the signal dial, in a nested close-up: positions selected in order once the cabinet
        // is wound; its drawer then opens on the bell hammer (4).
        {.n = 4, .hint = "the signal dial",
         .mirror = {.states = {{kDialSolved, "a2", {pic(4)}}}},
         .closeUp = Chain{.steps = {nested(Dial{.dial = "RoundMc",
                                                .ring = "glowclip",
                                                .lamp = "l",
                                                .turn = "RoundClickMc",
                                                .select = "RoundSelectMc",
                                                .rotations = fromOneBased(M4_GLOW_ROT_ARR),
                                                .order = fromOneBased(M4_ORDER_FRAME_ARR),
                                                .needs = {kCabinetWound},
                                                .delayMs = kDialOpenDelayMs,
                                                .progress = M4_ORDER_COUNT,
                                                .hint = "dial",
                                                .symbols = kDialSigns},
                                           kDialSolved)},
                          .reveals = {obj(4)}}},
        // m5: the fog bells, struck with the hammer, once the plaque is clean, as often as it says.
        // The strike that gets them right closes the zoom view (a strike a save cut off ends as
        // the view opens again); in the long shot the counterweight on its chain (m5_2_1) then
        // runs down, the first time the long shot shows after them, and opens the locker m8.
        {.n = 5, .hint = "the fog bells",
         .mirror = {.states = {{.event = kStrikesDone, .label = "a2", .sets = kWeightDue}}},
         .closeUp = Chain{.steps = {puzzle(Strikes{.tool = kHammer,
                                                   .slot = "s_",
                                                   .striker = "HamClip",
                                                   .counts = fromOneBased(kStrikes),
                                                   .needs = {kPlaqueCleaned},
                                                   .hint = "bells with the bell hammer",
                                                   .symbols = kBells},
                                           kStrikesRight)
                                        .resting()},
                          .solved = {kStrikesDone, [this] { closeZoom(); }},
                          .labels = {"a1", "a1"}},  // the bells are their own solved view
         .inMirror = {{.name = "m5_2_1",
                       .hint = "the counterweight",
                       .chain = Chain{.steps = {automatic(kWeightDue, kWeightRunning)},
                                      .solved = {kLockerOpened,
                                                 [this] {
                                                     wireHotspotAgain(8);
                                                     reopen(8);
                                                 }}},
                       .onlyAfter = kWeightDue}}},
        // m6: the salt-crusted brass plaque, scrubbed with the wire brush (3): the bells' strikes.
        {.n = 6, .hint = "the brass plaque",
         .mirror = {.states = {{kPlaqueCleaned, "a2"}}}, .closeUp = Chain{.steps = {item(3, kPlaqueCleaned)}}},
        // m7: the rope basket, the winding crank (1) in it.
        {.n = 7, .hint = "the rope basket", .closeUp = Chain{.reveals = {obj(1)}}},
        // m8: the iron locker, shut until the counterweight opens it: the pry bar (5).
        {.n = 8, .hint = "the iron locker",
         .mirror = {.states = {{kLockerOpened, "a2", {pic(5)}}}}, .closeUp = Chain{.reveals = {obj(5)}}},
        // m9: the stair door: its cover plate lifts on the keyhole, where the key (7) opens the way
        // to level 8.
        {.n = 9, .hint = "the stair door",
         .mirror = {.states = {{kWayOut, "a2"}}},
         .closeUp = Chain{.steps = {nestedItem(7, kDoorUnlocked)}, .solved = {kWayOut, [this] {
                                                                             showArrow(RightBtn);
                                                                             closeZoom();
                                                                         }}}},
    };
    d.objectNames = kObjectNames;
    define(std::move(d));
}

}  // namespace game

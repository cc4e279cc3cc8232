#include "Level_Class/Level10.h"

#include "Room_Language/RoomContext.h"

namespace game {

using display::Clip;

namespace {
constexpr int kOpenDelayMs = 300;
// The moon tiles' pictures, frame by frame.
constexpr const char* kMoonPhases[] = {"the new moon", "the waxing crescent", "the first quarter", "the waxing gibbous",
                                       "the full moon", "the waning gibbous", "the last quarter", "the waning crescent"};
// What the hints call the objects first found here.
constexpr ObjectName kObjectNames[] = {
    {23, "the brass oil key"},
    {25, "the painted plate"},
    {26, "a brass weight"},
    {28, "the boat hook"},
};
}  // namespace

Level10::Level10(RoomContext& game) : LevelWiring(game) {
    RoomDefinition d{.room = {.level = 10, .hint = "the lamp store", .looseObjects = {23}, .which = Window::PartTwo}};
    d.hotspots = {
        // m21: the wick trimmer's lever on the bench: pulled, it lifts the catch of the oil
        // cabinet's first lock. It springs back, so every visit shows it up and pulls it again.
        {.n = 21, .hint = "the lever on the wick-trimming bench",
         .closeUp = Chain{.steps = {tap("clickmc", kLeverPulled)}, .replays = true}},
        // m22: the tide clock: four drums behind windows, the left pair turned by the left
        // button, the right pair by the right one; set to level 11's two boards, its drawer
        // gives the boat hook (28).
        {.n = 22, .hint = "the tide clock",
         .mirror = {.states = {{kDrumsSet, "a2", {pic(28)}}}},
         .closeUp = Chain{.steps = {nested(Combination{.part = "b",
                                                       .button = "c",
                                                       .turns = fromOneBased(M22_CHANGE_ARR),
                                                       .frames = {kDrumPositions},
                                                       .target = fromOneBased(M22_FIN_ARRAY),
                                                       .needs = {kLeftBoardSeen, kRightBoardSeen},
                                                       .delayMs = kOpenDelayMs,
                                                       .unlockBeforeOpening = false,
                                                       .locksOpening = true, .hint = "drums"},
                                           kDrumsSet)},
                          .reveals = {obj(28)}}},
        // m23: the lens ring, eight moon tiles; laid as the painted plate (item 25) shows, which
        // it then keeps, its hub opens on two brass weights (26).
        {.n = 23, .hint = "the lens ring",
         .mirror = {.states = {{kTilesSolved, "a2", picturesOfCopies(26, 2)}}},
         .closeUp = Chain{.steps = {nested(Swaps{.part = "m",
                                                 .start = fromOneBased(M23_FRMARRAY),
                                                 .neighbours = fromOneBased(M23_POSARRAY),
                                                 .target = fromOneBased(M23_FINARRAY),
                                                 .needs = {kPlateSeen},
                                                 .spends = 25,
                                                 .delayMs = kOpenDelayMs,
                                                 .selection = M23_SELECTION,
                                                 .hint = "moon tiles",
                                                 .symbols = kMoonPhases},
                                           kTilesSolved)},
                          .reveals = copiesOf(26, 2)}},
        // m24: the oil cabinet's two locks: the oil key (23) turns the first once the lever has
        // lifted its catch, level 11's flat key (24) the second: the painted plate (25).
        {.n = 24, .hint = "the oil cabinet",
         .mirror = {.states = {{kFirstLockOpen, "a2"}, {kCabinetOpened, "a3", {pic(25)}}}},
         .closeUp = Chain{.steps = {item(23, kFirstLockOpen).after(kLeverPulled).resting(),
                                    item(24, kCabinetOpened).on("hitMc1")},
                          .reveals = {obj(25)},
                          .pictures = {{.name = "catch", .until = kLeverPulled}}}},
    };
    d.objectNames = kObjectNames;
    define(std::move(d));
}

// A tile selection left from an earlier visit names a tile that is gone: it is dropped first.
void Level10::LEVEL_START_FUN(Clip levelClip, Clip zoomClip, PartRecord& record) {
    dropSelection(*M23_SELECTION);
    LevelWiring::LEVEL_START_FUN(levelClip, zoomClip, record);
}

}  // namespace game

#include "Level_Class/Level2.h"

#include "Room_Language/RoomContext.h"

namespace game {

using display::Clip;

namespace {
constexpr int kTileDelayMs = 500;
constexpr int kDoorDelayMs = 500;
constexpr int kDoorCloseMs = 100;

// The tile box's four symbols and the panel's two, frame by frame.
constexpr const char* kTileSymbols[] = {"sun", "moon", "star", "leaf"};
constexpr const char* kPanelSymbols[] = {"sun", "moon"};
// What the hints call the objects first found here.
constexpr ObjectName kObjectNames[] = {
    {15, "the window pole"},
    {16, "the watering can"},
    {18, "the polishing cloth"},
    {19, "the embroidered sampler"},
    {20, "the box of matches"},
    {21, "the small gear wheel"},
};
}  // namespace

Level2::Level2(RoomContext& game) : LevelWiring(game) {
    RoomDefinition d{.room = {.level = 2, .hint = "the study", .looseObjects = {15, 21}}};
    d.hotspots = {
        // m12: the high shelf, reached with the window pole (15): the watering can (16) falls and
        // is taken from the long shot.
        {.n = 12, .hint = "the high shelf",
         .mirror = {.states = {{kShelfReached, "a2", {}, {obj(16)}}}},
         .closeUp = Chain{.steps = {item(15, kShelfReached)}, .solved = {0, [this] {
                                                                          setComplete(12, 1);
                                                                          closeZoom();
                                                                      }}}},
        // m13: the writing bureau: the signet ring (17) opens its seal lock, the oil can (14) its
        // rusted inner drawer; the polishing cloth (18) inside.
        {.n = 13, .hint = "the writing bureau",
         .mirror = {.states = {{kSealOpened, "a2"}, {kDrawerOiled, "a3", {pic(18)}}}},
         .closeUp = Chain{.steps = {item(17, kSealOpened), item(14, kDrawerOiled)}, .reveals = {obj(18)}}},
        // m14: the tarnished wall mirror, polished with the cloth (18): the tile box's pattern shows
        // in it, and the tiles of m15 can be set.
        {.n = 14, .hint = "the tarnished wall mirror",
         .mirror = {.states = {{kMirrorPolished, "a2"}}},
         .closeUp = Chain{.steps = {item(18, kMirrorPolished)}}},
        // m15: the tile box, four symbols a tile; the sampler (19) inside.
        {.n = 15, .hint = "the tile box",
         .mirror = {.states = {{kTilesSolved, "a2", {pic(19)}}}},
         .closeUp = Chain{.steps = {nested(Combination{.part = "m",
                                                       .frames = {4},
                                                       .target = fromOneBased(ansArr),
                                                       .needs = {kMirrorPolished},
                                                       .delayMs = kTileDelayMs,
                                                       .hint = "tiles",
                                                       .symbols = kTileSymbols},
                                           kTilesSolved)},
                          .reveals = {obj(19)}}},
        // m16: the tile panel on the chimney breast, two faces a tile; the sampler (item 19) shows
        // the pattern in the inspection window and is spent; the matches (20) inside.
        {.n = 16, .hint = "the tile panel on the chimney breast",
         .mirror = {.states = {{kPanelSolved, "a2", {pic(20)}}}},
         .closeUp = Chain{.steps = {nested(Combination{.part = "m",
                                                       .frames = {2},
                                                       .target = fromOneBased(ansArr1),
                                                       .needs = {kPanelClue},
                                                       .spends = 19,
                                                       .delayMs = kTileDelayMs,
                                                       .hint = "tiles",
                                                       .symbols = kPanelSymbols},
                                           kPanelSolved)},
                          .reveals = {obj(20)}}},
        // m17: the oil lamp, lit with the matches (20); its light leads on into the dark corner, m18.
        {.n = 17, .hint = "the oil lamp",
         .mirror = {.states = {{kLampLit, "a2"}}},
         .closeUp = Chain{.steps = {item(20, kLampLit)}, .solved = {0, [this] {
                                                                      closeZoom();
                                                                      autoZoom(18);
                                                                  }}}},
        // m18: the dark corner and its clockwork music box: it shows itself once the lamp is lit,
        // and the gear wheel (21) sets it playing (its drum shows the door's code), which opens m20.
        {.n = 18, .hint = "the dark corner",
         .mirror = {.states = {{kMusicBoxShown, "a2"}}},
         .longShot =
             [this](Clip mirror) {
                 if (!event(kMusicBoxShown)) return;
                 for (const char* part : {"ff", "mm"}) mirror.child(part).setVisible(event(kMusicBoxWound));
             },
         .closeUp = Chain{.steps = {automatic(kLampLit, kMusicBoxShown),
                                    item(21, kMusicBoxWound).then([this] { reopen(20); })}}},
        // m19: the door to the library, its three-wheel lock in a nested close-up.
        {.n = 19, .hint = "the door to the library",
         .mirror = {.states = {{kDoorGuard, "a3"}}},
         .closeUp = Chain{.steps = {nested(Combination{.part = "m",
                                                       .frames = fromOneBased(kDoorWheelFrames),
                                                       .target = fromOneBased(kDoorCode),
                                                       .needs = {kMusicBoxWound},
                                                       .delayMs = kDoorDelayMs,
                                                       .locksOpening = true,
                                                       .hint = "wheels"},
                                           kDoorOpened)},
                          .solved = {0, [this] { doorOpened(); }}}},
        // m20: the framed star chart, a clue for level 3; it opens once the music box has played.
        {.n = 20, .hint = "the framed star chart",
         .mirror = {.states = {{kMusicBoxWound, "a2"}}}, .closeUp = Chain{.seen = kStarChartSeen}},
    };
    d.setByHand = {kDoorGuard};
    d.objectNames = kObjectNames;
    define(std::move(d));
}

// The door has swung open: a moment later the zoom view closes on the way right; the way back
// to the hall is gone.
void Level2::doorOpened() {
    afterLocked(kDoorCloseMs, [this] {
        if (!event(kDoorOpened) || !once(kDoorGuard)) return;
        showArrow(RightBtn);
        hideArrow(LeftBtn);
        closeZoom();
    });
}

}  // namespace game

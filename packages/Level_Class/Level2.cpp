#include "Level_Class/Level2.h"

#include "Level_Class/RoomContext.h"

namespace game {

using display::Clip;
using display::Handler;

namespace {
constexpr int kTileDelayMs = 500;
constexpr int kDoorDelayMs = 500;
constexpr int kDoorCloseMs = 100;

template <size_t N>
std::vector<int> table(const std::array<int, N>& oneBased) {
    return {oneBased.begin() + 1, oneBased.end()};
}
}  // namespace

Level2::Level2(RoomContext& game) : LevelWiring(game, Room{.level = 2, .looseObjects = {15, 21}}) {
    hotspots = {
        // m12: the bureau, opened with object 15; object 16 is then taken from the long shot.
        {.n = 12,
         .mirror = {{kBureauOpened, "a2", {}, {obj(16)}}},
         .closeUp = Chain{.steps = {item(15, kBureauOpened)}, .solved = {0, [this] {
                                                                          setComplete(12, 1);
                                                                          closeZoom();
                                                                      }}}},
        // m13: the wall mirror, in two steps (objects 17 and 14); object 18 behind it.
        {.n = 13,
         .mirror = {{kMirrorFirst, "a2"}, {kMirrorSecond, "a3", {pic(18)}}},
         .closeUp = Chain{.steps = {item(17, kMirrorFirst), item(14, kMirrorSecond)}, .reveals = {obj(18)}}},
        // m14: the oil lamp, lit with object 18: its light is what the tiles of m15 need.
        {.n = 14, .mirror = {{kLampLit, "a2"}}, .closeUp = Chain{.steps = {item(18, kLampLit)}}},
        // m15: the tile box, four pictures a tile; object 19 inside.
        {.n = 15,
         .mirror = {{kTilesSolved, "a2", {pic(19)}}},
         .closeUp = Chain{.steps = {nested(Combination{.part = "m",
                                                       .frames = {4},
                                                       .target = table(ansArr),
                                                       .needs = kLampLit,
                                                       .delayMs = kTileDelayMs},
                                           kTilesSolved)},
                          .reveals = {obj(19)}}},
        // m16: the tile panel on the chimney breast, two faces a tile; the view of item 19 shows
        // the pattern, and the item is spent; object 20 inside.
        {.n = 16,
         .mirror = {{kPanelSolved, "a2", {pic(20)}}},
         .closeUp = Chain{.steps = {nested(Combination{.part = "m",
                                                       .frames = {2},
                                                       .target = table(ansArr1),
                                                       .needs = kPanelClue,
                                                       .spends = 19,
                                                       .delayMs = kTileDelayMs},
                                           kPanelSolved)},
                          .reveals = {obj(20)}}},
        // m17: the dark corner, lit with object 20; it leads on into m18.
        {.n = 17,
         .mirror = {{kCornerLit, "a2"}},
         .closeUp = Chain{.steps = {item(20, kCornerLit)}, .solved = {0, [this] {
                                                                      closeZoom();
                                                                      autoZoom(18);
                                                                  }}}},
        // m18: the music box in the corner: it shows itself once the corner is lit, and object 21
        // winds it, which opens m20.
        {.n = 18,
         .mirror = {{kMusicBoxShown, "a2"}},
         .longShot =
             [this](Clip mirror) {
                 if (!event(kMusicBoxShown)) return;
                 for (const char* part : {"ff", "mm"}) mirror.child(part).setVisible(event(kMusicBoxWound));
             },
         .closeUp = Chain{.steps = {automatic(kCornerLit, kMusicBoxShown), item(21, kMusicBoxWound).then([this] {
                                        setComplete(20, 0);
                                        refresh();
                                    })}}},
        // m19: the door to the library, its three-wheel lock in a nested close-up.
        {.n = 19,
         .mirror = {{kDoorGuard, "a3"}},
         .closeUp = Chain{.steps = {nested(Combination{.part = "m",
                                                       .frames = table(kDoorWheelFrames),
                                                       .target = table(kDoorCode),
                                                       .needs = kMusicBoxWound,
                                                       .delayMs = kDoorDelayMs,
                                                       .locksOpening = true},
                                           kDoorOpened)},
                          .solved = {0, [this] { doorOpened(); }}}},
        // m20: the star chart, a clue for level 3; it opens once the music box has played.
        {.n = 20, .mirror = {{kMusicBoxWound, "a2"}}, .closeUp = Chain{.seen = kStarChartSeen}},
    };
}

Handler Level2::L2_FRAME2_SUBMC_CLICKFUN(Clip target, int expected) {
    return itemHandler(zoomShotHit(), target, target.child("hitMc"), expected);
}

// The door has swung open: a moment later the zoom view closes on the way right; the way back
// to the hall is gone.
void Level2::doorOpened() {
    lock();
    g.stage.after(kDoorCloseMs, [this] {
        unlock();
        if (!event(kDoorOpened) || !once(kDoorGuard)) return;
        showArrow(RightBtn);
        hideArrow(LeftBtn);
        closeZoom();
    });
}

}  // namespace game

#include "Level_Class/Level9.h"

#include "Room_Language/RoomContext.h"

namespace game {

using display::Clip;
using display::Handler;

namespace {
constexpr int kOpenDelayMs = 300;
constexpr int kCloseDelayMs = 300;
}  // namespace

Level9::Level9(RoomContext& game)
    : LevelWiring(game, Room{.level = 9, .looseObjects = {18}, .window = WindowHookup::LastWiringStep,
                             .which = Window::PartTwo}),
      // m17_2_1, in the rope's mirror: once the zoom view has closed on the cut rope, the weight
      // falls by itself (the lock taken at the cut lasts until it lies on the floor), and its copy
      // of object 21 is taken from the long shot.
      ropeCut_{.steps = {automatic(kRopeCutDue, kWeightFallen)}, .reveals = {{kWeight, 3}}} {
    hotspots = {
        // m17: the rope, tied off on a cleat, that holds a weight up under the beam; the rigging
        // knife (15) cuts it. The zoom view closes at once and the weight falls in the long shot.
        {.n = 17,
         .mirror = {{kRopeCut, "a2"}},
         .longShot =
             [this](Clip mirror) {
                 if (event(kRopeCut) && event(kRopeCutDue)) ROPE_CUT_FUN(mirror.child("m17_2_1"));
             },
         .closeUp = Chain{.steps = {item(15, kRopeCut)}, .solved = {kRopeCutDue, [this] {
                                                                       lock();  // on until the weight has fallen
                                                                       closeZoom();
                                                                   }}}},
        // m18: the chart table, in a nested close-up: the brass ship dragged onto the rocks in the
        // chart's order (item 18 is spent); its drawer gives the brass knob (16).
        {.n = 18,
         .mirror = {{kCourseSailed, "a2", {pic(16)}}},
         .closeUp = Chain{.steps = {nested(DragOrder{.disc = "RoundMc",
                                                     .part = "c",
                                                     .order = fromOneBased(M18_ORDERARR),
                                                     .needs = {kChartRead},
                                                     .boundX = kDragBoundX,
                                                     .boundY = kDragBoundY,
                                                     .spends = 18,
                                                     .delayMs = kOpenDelayMs},
                                           kCourseSailed)},
                          .reveals = {obj(16)}}},
        // m19: the hatch to the floor above, held down until its counterweight box holds three
        // weights (21); the markers s1..s3 show the weights hung so far. The way right opens.
        {.n = 19,
         .mirror = {{kWayOut, "a2"}},
         .closeUp = Chain{.steps = {copies(kWeight, kHatchWeighted, kWeights).resting()},
                          .solved = {kWayOut, [this] {
                                         showArrow(RightBtn);
                                         closeZoomAfter(kCloseDelayMs);
                                     }}}},
        // m20: the net hoisted under the ceiling, its winch without a handle; the handle (12) lets
        // it down: the glass float (14) in it.
        {.n = 20,
         .mirror = {{kNetLowered, "a2", {pic(14)}}},
         .closeUp = Chain{.steps = {item(12, kNetLowered)}, .reveals = {obj(14)}}},
    };
}

void Level9::ROPE_CUT_FUN(Clip rope) { wireChain(rope, ropeCut_); }

Handler Level9::L9_FRAME9_SUBMC_CLICKFUN(Clip target, Clip hitArea, int expected) {
    return itemHandler(zoomShotHit(), target, hitArea, expected);
}

Handler Level9::L9_FRAME9_SUBMC_SAME_CLICKFUN(Clip target, Clip hitArea, int expected, int hitSlot) {
    return itemHandler(zoomShotSameHit(hitSlot), target, hitArea, expected);
}

}  // namespace game

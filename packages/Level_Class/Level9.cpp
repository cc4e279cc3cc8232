#include "Level_Class/Level9.h"

#include "Room_Language/RoomContext.h"

namespace game {

using display::Clip;

namespace {
constexpr int kOpenDelayMs = 300;
constexpr int kCloseDelayMs = 300;
// What the hints call the objects first found here.
constexpr ObjectName kObjectNames[] = {
    {14, "the glass float"},
    {15, "the rigging knife"},
    {16, "the brass door knob"},
    {18, "the chart tube"},
};
}  // namespace

Level9::Level9(RoomContext& game) : LevelWiring(game) {
    RoomDefinition d{.room = {.level = 9, .hint = "the chart room", .looseObjects = {18},
                              .window = WindowHookup::LastWiringStep, .which = Window::PartTwo}};
    d.hotspots = {
        // m17: the rope, tied off on a cleat, that holds a weight up under the beam; the rigging
        // knife (15) cuts it. The zoom view closes at once and the weight falls in the long shot.
        {.n = 17, .hint = "the rope on the cleat",
         .mirror = {.states = {{kRopeCut, "a2"}}},
         .closeUp = Chain{.steps = {item(15, kRopeCut)},
                          // The lock lasts until the weight has fallen.
                          .solved = {.guard = kRopeCutDue, .act = [this] { closeZoom(); }, .holdsLock = true}},
         // m17_2_1, in the rope's mirror: once the zoom view has closed on the cut rope, the
         // weight falls by itself (the lock taken at the cut lasts until it lies on the floor),
         // and its copy of object 21 is taken from the long shot.
         .inMirror = {{.name = "m17_2_1",
                       .hint = "the weight",
                       .chain = Chain{.steps = {automatic(kRopeCutDue, kWeightFallen)}, .reveals = {{kWeight, 3}}},
                       .onlyAfter = kRopeCutDue}}},
        // m18: the chart table, in a nested close-up: the brass ship dragged onto the rocks in the
        // chart's order (item 18 is spent); its drawer gives the brass knob (16).
        {.n = 18, .hint = "the chart table",
         .mirror = {.states = {{kCourseSailed, "a2", {pic(16)}}}},
         .closeUp = Chain{.steps = {nested(DragOrder{.disc = "RoundMc",
                                                     .part = "c",
                                                     .order = fromOneBased(M18_ORDERARR),
                                                     .needs = {kChartRead},
                                                     .boundX = kDragBoundX,
                                                     .boundY = kDragBoundY,
                                                     .spends = 18,
                                                     .delayMs = kOpenDelayMs,
                                                     .hint = "rocks",
                                                     .discHint = "the brass ship"},
                                           kCourseSailed)},
                          .reveals = {obj(16)}}},
        // m19: the hatch to the floor above, held down until its counterweight box holds three
        // weights (21); the markers s1..s3 show the weights hung so far. The way right opens.
        {.n = 19, .hint = "the weight box by the stair door",
         .mirror = {.states = {{kWayOut, "a2"}}},
         .closeUp = Chain{.steps = {copies(kWeight, kHatchWeighted, kWeights).resting()},
                          .solved = {kWayOut, [this] {
                                         showArrow(RightBtn);
                                         closeZoomAfter(kCloseDelayMs);
                                     }}}},
        // m20: the net hoisted under the ceiling, its winch without a handle; the handle (12) lets
        // it down: the glass float (14) in it.
        {.n = 20, .hint = "the hoisted net",
         .mirror = {.states = {{kNetLowered, "a2", {pic(14)}}}},
         .closeUp = Chain{.steps = {item(12, kNetLowered)}, .reveals = {obj(14)}}},
    };
    d.objectNames = kObjectNames;
    define(std::move(d));
}

}  // namespace game

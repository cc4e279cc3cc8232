// Level 9, the chart room above the oil store: hotspots m17..m20 and the leather chart tube (18)
// lying loose. The chart table m18 holds a drag-in-order puzzle in a nested close-up: the brass
// ship dragged onto the six rocks of its sea in the reef chart's order (the chart is in the tube,
// opened in the inspection window). The rope m17, cut with the rigging knife (15), drops its
// counterweight in the long shot: the third copy of the weight (21). The hatch m19 takes all three
// weights and opens the way right, to level 10; the way left, back to level 8, is open from the
// start. The room hooks up the part-two inspection window as the last step of its wiring.
#pragma once

#include <array>

#include "Room_Language/LevelWiring.h"

namespace game {

class Level9 : public LevelWiring {
public:
    explicit Level9(RoomContext& game);

    // Events of level 9 (17 comes from the inspection window: the reef chart unrolled).
    enum : int { kChartRead = 17, kCourseSailed = 18, kNetLowered = 26, kRopeCut = 28, kRopeCutDue = 29,
                 kWeightFallen = 30, kHatchWeighted = 31, kWayOut = 32 };
    static constexpr int kWeight = 21;  // the counted object: three uses on the hatch m19
    static constexpr int kWeights = 3;

    // The rocks c1..c6 to drop the ship on, in this order ([0] unused).
    static constexpr std::array<int, 7> M18_ORDERARR{0, 5, 2, 4, 6, 1, 3};
    // The drag is held within these bounds of the chart table's close-up (its centre at 0, 0).
    static constexpr double kDragBoundX = 230, kDragBoundY = 160;
};

}  // namespace game

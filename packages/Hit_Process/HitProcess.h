// The item-use resolvers the levels wire their targets to, one of each.
#pragma once

#include "Hit_Process/Resolvers.h"

namespace game {

struct HitProcess {
    explicit HitProcess(Game& game)
        : zoomSingle(game), longSingle(game), zoomSameAnim(game), longSameAnim(game), zoomSame(game), zoomCount(game) {}

    ZoomShotSingleHit zoomSingle;
    LongShotSingleHit longSingle;
    ZoomShotSameAnimHit zoomSameAnim;
    LongShotSameAnimHit longSameAnim;
    ZoomShotSameHit zoomSame;
    ZoomShotSingleCountHit zoomCount;
};

}  // namespace game

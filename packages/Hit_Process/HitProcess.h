// The item-use resolvers the levels wire their targets to, one of each.
#pragma once

#include "Hit_Process/Resolvers.h"

namespace game {

struct HitProcess {
    explicit HitProcess(PlayContext& context)
        : zoomSingle(context), longSingle(context), zoomSameAnim(context), longSameAnim(context), zoomSame(context),
          zoomCount(context) {}

    ZoomShotSingleHit zoomSingle;
    LongShotSingleHit longSingle;
    ZoomShotSameAnimHit zoomSameAnim;
    LongShotSameAnimHit longSameAnim;
    ZoomShotSameHit zoomSame;
    ZoomShotSingleCountHit zoomCount;
};

}  // namespace game

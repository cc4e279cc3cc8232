// The item-use resolvers the levels wire their targets to, one of each.
#pragma once

#include "Hit_Process/Resolvers.h"

namespace game {

struct HitProcess {
    explicit HitProcess(PlayContext& context)
        : single(context), copyPlaysOn(context), zoomSame(context), zoomCount(context) {}

    SingleObjectHit single;
    CopyPlaysOnHit copyPlaysOn;
    ZoomShotSameHit zoomSame;
    ZoomShotSingleCountHit zoomCount;
};

}  // namespace game

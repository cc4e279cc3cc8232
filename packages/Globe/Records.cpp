/*
 * Ties the session record and the two part records to their stores, saves the session together
 * with the part in play, and routes completion checks.
 */
#include "Globe/Records.h"

namespace game {

Records::Records(display::StoreProvider& stores)
    : com(stores.open(kSessionStoreName)),
      globe1(globe1Table(), stores.open(globe1Table().storeName)),
      globe2(globe2Table(), stores.open(globe2Table().storeName)),
      stores_(&stores) {}

void Records::save() {
    com.stageFields();
    inUse().stageFields();
    stores_->flushTogether({&TARROW_GLOBE(), &inUse().store()});
}

// Hotspot numbers start at 1 in both parts, so the number alone cannot tell which record is meant.
void Records::ZoomCheckMcFun(int hotspot, PartRecord& /*record*/, int overallLevel) {
    if (overallLevel >= 1 && overallLevel <= 6)
        globe1.ZoomCheckFun(hotspot);
    else if (overallLevel >= 7 && overallLevel <= 12)
        globe2.ZoomCheckFun(hotspot);
}

}  // namespace game

#include "Game_Process/InventoryClass.h"

namespace game {

void InventoryClass::INVENTORY_CLICK_FUN(display::Clip panel, display::Clip content, display::Clip called,
                                         PartRecord& record) {
    PAN_CLIP = panel;
    CON_CLIP = content;
    CAL_CLIP = called;
    GLB_CLASS = &record;
    // The items are wired for selection once the panel is built.
}

void InventoryClass::ARRANGE_FUN() {
    // Held items are laid out at their slots once the panel is built.
}

void InventoryClass::clearInspection() {
    INV_PRESSED = false;
    INV_ID = 0;
    INV_GO_NUM = 0;
}

}  // namespace game

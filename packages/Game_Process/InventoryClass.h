// The inventory panel: held items at their slots, the selection and the inspection window.
#pragma once

#include "display/clip.h"

namespace game {

class Game;
class PartRecord;

class InventoryClass {
public:
    explicit InventoryClass(Game& game) : g(game) {}

    display::Clip PAN_CLIP, CON_CLIP, CAL_CLIP;
    PartRecord* GLB_CLASS = nullptr;
    bool PAN_PRESSED = false;
    int PAN_ID = 0;
    bool INV_PRESSED = false;
    int INV_ID = 0;
    int INV_GO_NUM = 0;

    void INVENTORY_CLICK_FUN(display::Clip panel, display::Clip content, display::Clip called, PartRecord& record);
    void ARRANGE_FUN();
    // Nothing is being inspected: the window was closed or sent to "empty".
    void clearInspection();

private:
    Game& g;
};

}  // namespace game

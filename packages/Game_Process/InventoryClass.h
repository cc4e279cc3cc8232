// The inventory panel: held items at their slots, the selection, and the inspection window that
// six items of each game part open instead of being selected.
#pragma once

#include <array>

#include "display/clip.h"

namespace game {

struct PlayContext;
class PartRecord;

class InventoryClass {
public:
    explicit InventoryClass(PlayContext& context) : g(context) {}

    // The inspectable items: [game part][position 1..6]; the position is InWind's frame.
    static constexpr std::array<std::array<int, 7>, 3> INV_ARR{{
        {},
        {{0, 4, 5, 13, 19, 30, 32}},
        {{0, 22, 17, 10, 14, 18, 25}},
    }};

    display::Clip PAN_CLIP, CON_CLIP, CAL_CLIP;
    PartRecord* GLB_CLASS = nullptr;
    // The selection.
    bool PAN_PRESSED = false;
    int PAN_ID = 0;
    // The inspection state: the window was opened on item INV_ID, at INV_ARR position INV_GO_NUM.
    bool INV_PRESSED = false;
    int INV_ID = 0;
    int INV_GO_NUM = 0;

    void INVENTORY_CLICK_FUN(display::Clip panel, display::Clip content, display::Clip called, PartRecord& record);
    void PAN_CLICK_FUN(const display::Event& e);
    void RESET_FUN();     // selection cleared; item clips keep their frames
    void RESET_GO_FUN();  // every item clip unselected
    // Takes object K out of the panel; nothing when it is not held.
    void PANNAL_SPLICE_FUN(int object, PartRecord& record);
    // Lays the held items out at their slots and writes the count labels (game page only).
    void ARRANGE_FUN();
    // The slot layout alone: what a pick-up does when its flight ends.
    void layoutSlots();
    // The count label of counted object K.
    void showCount(int object);
    // md<K> shows frame 1 and is parked out of sight.
    void RE_ORDER_FUN(int object);
    // Nothing is being inspected any more.
    void clearInspection();
    // Item K was tried where it does not go: it shakes in its slot and settles back, with a soft
    // sound. Only the picture moves; nothing of the record or the selection changes.
    void refuse(int object);

    display::Clip item(int object) const;

private:
    // Steps of a refusal's shake, each from where the last one left the item.
    void shake(display::Clip md, double home, std::size_t step);
    // md<K> back at x where the record puts it: its slot's, or parked when it is not held.
    void settleX(int object);

    PlayContext& g;
};

}  // namespace game

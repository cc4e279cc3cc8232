/*
 * Each entry point packs its arguments into an ItemUse and hands it to the shared base class,
 * which decides whether the tap counts. The work of an accepted use is a lambda run inside
 * resolve, before the selection is cleared, so capturing locals by reference is sound. Progress
 * lives outside the resolvers: in the record for counted objects, in the level's HitTally for
 * strikes.
 */
#include "Hit_Process/Resolvers.h"

#include <string>

#include "Game_Process/InventoryClass.h"
#include "Globe/PartRecord.h"

namespace game {

using display::Clip;

void SingleObjectHit::use(Clip target, Clip hitArea, Clip content, int expected, InventoryClass& holder, bool pressed,
                          int selected, PartRecord& record) {
    ItemUse use{target, hitArea, content, expected, holder, pressed, selected, record};
    useSingleObject(use);
}

void CopyPlaysOnHit::use(Clip target, Clip hitArea, Clip content, int expected, InventoryClass& holder, bool pressed,
                         int selected, PartRecord& record) {
    ItemUse use{target, hitArea, content, expected, holder, pressed, selected, record};
    useCopyAndPlayOn(use);
}

void ZoomShotSameHit::ZOOM_SHOT_SAME_HIT(Clip target, Clip hitArea, Clip content, int expected,
                                         InventoryClass& holder, bool pressed, int selected, PartRecord& record,
                                         int hitSlot) {
    ItemUse use{target, hitArea, content, expected, holder, pressed, selected, record};
    resolve(use, true, holdsCopy(use), [&] {
        int hits = useOneCopy(use);
        // The markers show every use so far, including those of earlier visits.
        for (int h = 1; h <= hits; ++h) target.child("s" + std::to_string(h)).setVisible(true);
        // The count is compared for equality, so the target plays on at one use only: in part 1,
        // slot 1 asks for 3, so uses 1 and 2 just show markers. `at` throws for a part or slot
        // above 2.
        if (hits == HITARR.at(record.part()).at(hitSlot)) playOn(target);
    });
}

int HitTally::slotsAtWanted() const {
    int n = 0;
    // A slot struck too often drops out again: wanted {0, 2, 3} with counts {0, 2, 4} gives 1.
    for (std::size_t j = 1; j < wanted.size() && j < counts.size(); ++j) n += counts[j] == wanted[j];
    return n;
}

void ZoomShotSingleCountHit::ZOOM_SHOT_HIT_COUNT(Clip slot, Clip target, Clip content, int expected,
                                                 InventoryClass& holder, bool pressed, int selected,
                                                 PartRecord& record, int slotIndex, Clip animation,
                                                 HitTally& tally) {
    ItemUse use{target, slot, content, expected, holder, pressed, selected, record};
    // Without the animation clip the tap is neither accepted nor refused. `usable` is plainly true
    // because no copy is spent.
    resolve(use, animation.exists(), true, [&] {
        // The tool is not spent: it only hides during the strike and keeps its place in the panel;
        // the level shows it again when the animation ends.
        Clip tool = holder.item(selected);
        tool.gotoAndStop(1);
        tool.setVisible(false);
        tally.counts.at(slotIndex) += 1;
        // Recomputed from the whole tally after the new strike, not incremented, since a strike
        // can also lower it.
        record.CRCT_COUNT = tally.slotsAtWanted();
        animation.setX(target.child("s_" + std::to_string(slotIndex)).x());
        animation.gotoAndPlay("a2");
    });
}

}  // namespace game

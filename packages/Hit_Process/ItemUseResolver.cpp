#include "Hit_Process/ItemUseResolver.h"

#include "Game_Process/InventoryClass.h"
#include "Globe/PartRecord.h"

namespace game {

void ItemUseResolver::resolve(const ItemUse& use, bool othersPresent, bool usable,
                              const std::function<void()>& accepted) const {
    bool cluesPresent = use.target.exists() && use.hitArea.exists() && use.content.exists() && othersPresent;
    if (use.pressed && use.selected != 0 && use.selected == use.expected && cluesPresent && usable) accepted();
    // A wrong item is refused where the player can see it, whether the sound is on or not: it
    // shakes in its slot. It stays in the panel and nothing is recorded.
    else if (use.pressed && use.selected != 0 && use.selected != use.expected && cluesPresent)
        use.holder.refuse(use.selected);
    // The selected item shows unselected whatever came of the tap. Its clip is the panel's own,
    // so this holds even when the content handed in is missing.
    if (use.selected != 0) use.holder.item(use.selected).gotoAndStop(1);
    // Cleared after every attempt: a target wired more than once thus acts once per tap, as the
    // handlers after the first find nothing selected.
    use.holder.RESET_FUN();
}

void ItemUseResolver::useSingleObject(const ItemUse& use) const {
    resolve(use, true, true, [&] {
        playOn(use.target);
        useUp(use);
    });
}

void ItemUseResolver::useCopyAndPlayOn(const ItemUse& use) const {
    resolve(use, true, holdsCopy(use), [&] {
        // The record first, so the target's label scripts find the copy already spent.
        useOneCopy(use);
        playOn(use.target);
    });
}

void ItemUseResolver::playOn(display::Clip target) { target.gotoAndPlay(target.currentFrame() + 1); }

void ItemUseResolver::useUp(const ItemUse& use) { use.holder.PANNAL_SPLICE_FUN(use.selected, use.record); }

bool ItemUseResolver::holdsCopy(const ItemUse& use) {
    // A selected counted item should always have a copy behind it, but the panel never hides the
    // clip of an item that is not held, and a count that reached 0 must not go negative: that
    // would show a held item the player never picked up and make the next pick-up count wrong.
    // So a count of 0 is treated as a wrong item, not as a use.
    return use.record.heldCount(use.expected) > 0;
}

int ItemUseResolver::useOneCopy(const ItemUse& use) {
    int k = use.selected;
    PartRecord& record = use.record;
    int& hits = record.hitCount(k);
    int& held = record.heldCount(k);
    hits += 1;
    held -= 1;
    if (held == 0) {
        // The last copy: the object counts as not taken, so a later copy enters the panel again.
        record.ObjectTakeArr[k] = 0;
        use.holder.PANNAL_SPLICE_FUN(k, record);
    } else {
        use.holder.showCount(k);
    }
    return hits;
}

}  // namespace game

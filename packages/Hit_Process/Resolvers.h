// The item-use resolvers. Level code wires each target with a tap handler that calls one of
// them with the target, its hit area, the panel content, the object the target wants, the
// selection holder, the selection as it stands at the tap, and the record in use. They all decide
// the same three cases (ItemUseResolver) and differ only in what an accepted use does. A target in
// the long shot takes an item exactly as one in a close-up does, so the zoom-shot and long-shot
// members of each kind are one resolver.
#pragma once

#include <array>
#include <vector>

#include "Hit_Process/ItemUseResolver.h"

namespace game {

// A single object on a target, close up (ZOOM_SHOT_HIT) or in the long shot (LONG_SHOT_HIT): it
// is used up and the target plays on.
class SingleObjectHit : public ItemUseResolver {
public:
    using ItemUseResolver::ItemUseResolver;
    void use(display::Clip target, display::Clip hitArea, display::Clip content, int expected, InventoryClass& holder,
             bool pressed, int selected, PartRecord& record);
};

// One copy of a counted object on a target, close up (ZOOM_SHOT_SAME_HIT_ANIM) or in the long shot
// (LONG_SHOT_SAME_HIT_ANIM), which plays on at every use.
class CopyPlaysOnHit : public ItemUseResolver {
public:
    using ItemUseResolver::ItemUseResolver;
    void use(display::Clip target, display::Clip hitArea, display::Clip content, int expected, InventoryClass& holder,
             bool pressed, int selected, PartRecord& record);
};

// One copy of a counted object on a target that needs several uses: each use shows one more of
// the target's markers s1, s2, ..., and the target plays on at the use its hit slot asks for.
class ZoomShotSameHit : public ItemUseResolver {
public:
    using ItemUseResolver::ItemUseResolver;

    // Uses after which the target plays on: [game part][hit slot], index 0 unused.
    static constexpr std::array<std::array<int, 3>, 3> HITARR{{{}, {{0, 3, 0}}, {{0, 3, 2}}}};

    void ZOOM_SHOT_SAME_HIT(display::Clip target, display::Clip hitArea, display::Clip content, int expected,
                            InventoryClass& holder, bool pressed, int selected, PartRecord& record, int hitSlot);
};

// Strikes on the slots of a counting puzzle: wanted[j] strikes are asked of slot j, counts[j] are
// made so far. Both 1-based, index 0 unused; the level makes a fresh tally each time it opens.
struct HitTally {
    std::vector<int> wanted, counts;
    // How many slots stand exactly at their wanted count.
    int slotsAtWanted() const;
};

// A tool used again and again on the slots s_<j> of a close-up (level 7's hammer): it stays in
// the panel; each strike is counted and the animation clip strikes at the slot.
class ZoomShotSingleCountHit : public ItemUseResolver {
public:
    using ItemUseResolver::ItemUseResolver;
    void ZOOM_SHOT_HIT_COUNT(display::Clip slot, display::Clip target, display::Clip content, int expected,
                             InventoryClass& holder, bool pressed, int selected, PartRecord& record, int slotIndex,
                             display::Clip animation, HitTally& tally);
};

}  // namespace game

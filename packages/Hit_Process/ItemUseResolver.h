// Using an item on a target: the player selects an item in the panel, then taps a target. What
// every item-use resolver shares — the three ways a tap can go — lives here once; each member of
// the family (Resolvers.h) only says what an accepted use does.
#pragma once

#include <functional>

#include "display/clip.h"

namespace game {

struct PlayContext;
class InventoryClass;
class PartRecord;

// One tap on a target, with the selection as it stood at the moment of the tap. The resolvers
// read these only while they run; nothing of a use is kept afterwards.
struct ItemUse {
    display::Clip target;   // the clip that plays on when the use is accepted
    display::Clip hitArea;  // tested for presence only
    display::Clip content;  // the panel content
    int expected = 0;       // the object the target wants
    InventoryClass& holder; // the selection, cleared at the end of every use
    bool pressed = false;   // an item was selected
    int selected = 0;       // its object number, 0 = none
    PartRecord& record;     // the part state record in use
};

class ItemUseResolver {
public:
    explicit ItemUseResolver(PlayContext& context) : g(context) {}

protected:
    // The three cases. A match (an item selected, it is the expected one, and the target, the
    // hit area, the panel content and whatever `othersPresent` stands for are all there, and
    // `usable` says the player can spend it) runs `accepted`, the member's own work. Every case
    // then shows the selected item unselected and clears the selection. A wrong item is also
    // refused where the player sees it (it shakes in its slot, a soft sound); a tap with nothing
    // selected or with a clip missing does nothing more. No penalty: the item stays in the panel.
    void resolve(const ItemUse& use, bool othersPresent, bool usable, const std::function<void()>& accepted) const;

    // The accepted uses of SingleObjectHit and CopyPlaysOnHit.
    // A single object: the target plays on and the item leaves the panel.
    void useSingleObject(const ItemUse& use) const;
    // One copy of a counted object, spent only if the player holds one; the target plays on.
    void useCopyAndPlayOn(const ItemUse& use) const;

    // Pieces of an accepted use.
    // The target plays on from the frame after the one it shows; its own label scripts take over.
    static void playOn(display::Clip target);
    // A single object is used up: it leaves the panel.
    static void useUp(const ItemUse& use);
    // One copy of a counted object is used: one more use counted, one copy fewer held. The last
    // copy leaves the panel and the object may be picked up again; otherwise its count label
    // shows what is left. Returns the object's hit count after this use.
    static int useOneCopy(const ItemUse& use);
    // Whether the player holds a copy of counted object K to spend.
    static bool holdsCopy(const ItemUse& use);

    PlayContext& g;
};

}  // namespace game

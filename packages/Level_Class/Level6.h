// Level 6, the attic, the end of part one: hotspots m40..m42 and, in the long shot, the signal
// lantern bb, its shutter rr and the lighthouse's beam yy sweeping far off. The sea trunk m40
// holds the telescope lens (33); fitted to the telescope m41 it finds the lighthouse, and the
// lantern can be filled with the lamp oil (34) from the shelf m42; lit, a tap on its shutter
// signals to the lighthouse and ends part one with the end-of-part message.
#pragma once

#include "Room_Language/LevelWiring.h"

namespace game {

class Level6 : public LevelWiring {
public:
    explicit Level6(RoomContext& game);

    // Events of level 6.
    enum : int { kTrunkOpened = 71, kLensFitted = 72, kTelescopeGuard = 73, kLighthouseFound = 74, kLanternLit = 75,
                 kSignalled = 76 };

protected:
    void moreWiring() override;

private:
    void telescopeMirror(display::Clip mirror);
    void signalled();
};

}  // namespace game

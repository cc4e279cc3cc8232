// Level 1, the first room of the old house, where a new game begins: hotspots m1..m11, four loose
// objects, a dial lock, three copies of object 10, a mirror that opens m7, and the long-shot target
// m10. Solving m9 opens the way right, to level 2.
#pragma once

#include <array>

#include "Level_Class/LevelWiring.h"

namespace game {

class Level1 : public LevelWiring {
public:
    using LevelWiring::LevelWiring;

    // Events of level 1.
    enum : int { kDrawerOpened = 1, kDialClue = 2, kDialOpened = 3, kLongTargetDone = 5, kM8Done = 6, kM7First = 7,
                 kM7Second = 8, kMirrorOpened = 9, kMirrorGuard = 10, kWheelFitted = 11, kWheelTurned = 12,
                 kWayOut = 13, kCopiesUsed = 14, kWheelGuard = 77 };

    // The m5 dial lock opens with dials f1..f4 at these frames ([0] unused).
    static constexpr std::array<int, 5> kDialTarget{0, 6, 3, 9, 5};

    // Click-handler factories.
    display::Handler L1_FRAME1_SUBMC_CLICKFUN(display::Clip target, int expected);
    display::Handler L1_FRAME1_SUBMC_CLICKFUN_Long(display::Clip target, int expected);
    display::Handler L1_FRAME1_SUBMC_SAME_CLICKFUN(display::Clip target, display::Clip hitArea, int expected);

protected:
    void ZoomScriptFun() override;
    void afterZoomScript() override;

private:
    display::Clip m(int n) const { return CLIP.child("m" + std::to_string(n)); }
    // Arms content's hitMc for `object` with the single-object factory.
    void armHit(display::Clip content, int object);
    void showMarkers(display::Clip clip, int hits);

    void M1FUN();
    void M2FUN();
    void M3FUN();
    void M4FUN();
    void M5FUN();
    void M6FUN();
    void M7FUN();
    void M8FUN();
    void M9FUN();
    void M10FUN();
    void M11FUN();
    void m7MirrorScripts(display::Clip mirror);
    void turnDial(display::Clip content, int i);
};

}  // namespace game

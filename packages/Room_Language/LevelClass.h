// What every level class offers the shell: its start, with the level clip, the level's hotspot
// clip and the part state record in use.
#pragma once

#include "display/clip.h"

namespace game {

class PartRecord;

class LevelClass {
public:
    virtual ~LevelClass() = default;
    virtual void LEVEL_START_FUN(display::Clip levelClip, display::Clip zoomClip, PartRecord& record) = 0;
};

}  // namespace game

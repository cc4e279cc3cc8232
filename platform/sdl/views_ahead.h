// The pictures of the views the player can open next, to rasterise before they open: the zoom
// view of every zoom hotspot the player can tap now (its symbol's frame labelled "a2"), and the
// long shots of the level clip's frames on either side of the one shown (where its arrows lead).
// Each picture at the size in pixels the canvas will draw it at, as far as the art says before
// the view is shown: the frame's own placements and, inside them, the first frames of the
// symbols placed, under the clip's matrix as it is now; turned ones at their pose.
#pragma once

#include <vector>

#include "display/internal/host_stage.h"
#include "platform/sdl/sdl_canvas.h"
#include "platform/sdl/svg_pictures.h"

namespace sdl {

// `levelClip`, when there is one, is the clip whose frames are the levels. (sx, sy): output
// pixels per design unit.
struct PicturesAhead {
    std::vector<Raster> upright;
    std::vector<PosedRaster> posed;
};
PicturesAhead picturesAhead(const display::HostStage& stage, const display::Clip& levelClip, double sx, double sy);

}  // namespace sdl

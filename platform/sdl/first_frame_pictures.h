// The pictures a start's first frame rasterised, at their sizes, kept in a small text file beside
// the save: the next start rasterises them on a thread of its own while SDL makes the window (the
// biggest cost of a first frame), and the first frame only uploads them. The file lists names,
// never pixels, so a stale or damaged one costs time, not looks: a picture is always drawn from
// the art as it is now, and one not asked for at that size is dropped after the first frame.
#pragma once

#include <string>
#include <vector>

#include "platform/sdl/svg_pictures.h"

namespace sdl {

// The file's entries that name an SVG inside the art folder at a size that fits a w × h output,
// as long as their pixels add up to at most two such outputs and they are at most
// SvgFiles::kFirstAsked (so a damaged file cannot make a start rasterise much); none when the
// file is missing or unreadable.
std::vector<Raster> readFirstFramePictures(const std::string& file, int w, int h);

// The list shipped with the art (the loading screen's pictures, in pixels in an 800 × 480
// window, in the same form), for a first start that has no list of its own yet: its entries read
// as above and scaled to a w × h window.
std::vector<Raster> readShippedFirstFramePictures(const std::string& file, int w, int h);

// Writes the list whole or not at all (a new file renamed over the old); false when it could not.
bool writeFirstFramePictures(const std::string& file, const std::vector<Raster>& pictures);

}  // namespace sdl

// How much of the view a finger can use to reach each element that takes taps, found with the
// stage's own hit test (hit areas, masks, what covers what, opaque pixels): the runner's
// `--min-tap N` check.
#pragma once

#include <string>
#include <vector>

#include "display/internal/host_stage.h"

namespace headless {

// An element a tap reaches and runs a handler on (tap, press or release), with the design
// pixels whose tap reaches it: the largest square of them and the box around them all.
struct TapArea {
    std::string path;   // from the stage's root, as Clip::path() gives it
    int frame = 0;      // the element's own frame
    std::string label;  // the label at or before it, "" if none
    int square = 0;     // the side of the largest square of points that reach it
    int width = 0, height = 0;  // the box around every point that reaches it
};

// Every element of the view that a tap would reach and run a handler on whose largest square
// of points reaching it is smaller than `side` × `side`. Nothing while input is locked (a tap
// then reaches nothing). A point is a design pixel, hit-tested at its centre.
std::vector<TapArea> smallTapAreas(const display::HostStage& stage, int side);

// "GameClass/level/m1 (frame 2 "a2") takes taps over 30 × 28 points: its largest square is 28 × 28"
std::string describe(const TapArea& a);

}  // namespace headless

// Paging of the inventory panel: `content` moves by pages of 390 units between its top (y = 0)
// and its lowest page.
#pragma once

#include "display/clip.h"

namespace game {

struct PlayContext;

class ScrollClass {
public:
    explicit ScrollClass(PlayContext& context) : g(context) {}

    static constexpr double kPage = 390;
    static constexpr double kLowest = -2690;  // paging up is allowed while y is above this

    display::Clip PannalsClip, ContentClip, CalledClip;

    // At level start, before the hotspots' pass, and after every page move.
    void arr_Fun(display::Clip panel, display::Clip content, display::Clip called);
    void udown_fun();  // Up_Arr: the next page down the strip
    void ddown_fun();  // Down_Arr: back towards the top
    void endFun();

private:
    void page(double by);
    PlayContext& g;
};

}  // namespace game

#include "Level_Class/Part_2_InnerWin.h"

namespace game {

std::array<Chain, 7> Part_2_InnerWin::views() {
    using W = Part_2_InnerWin;
    std::array<Chain, 7> views;
    // Items are taken on each view's hitMc. The views of items 10 and 14 rest at once after the
    // item: no lock on that path.
    views[1] = {.steps = {tap("clickmc", W::kItem22Tapped)}};                            // item 22: m16's switches
    views[2] = {.seen = W::kItem17Seen};                                                 // item 17: m14's wheels
    views[3] = {.steps = {item(11, W::kItem10Used).resting()}, .reveals = {obj(13)}};    // item 10: object 13
    views[4] = {.steps = {item(9, W::kItem14Used).resting()}, .reveals = {obj(15)}};     // item 14: object 15
    views[5] = {.steps = {tap("clickmc", W::kItem18Tapped), item(20, W::kItem18Used)}};  // item 18: m18's order
    views[6] = {.seen = W::kItem25Seen};                                                 // item 25: m23's ring
    return views;
}

}  // namespace game

#include "Level_Class/InnerWin.h"

namespace game {

std::array<Chain, 7> InnerWin::views() {
    using W = InnerWin;
    std::array<Chain, 7> views;
    // Items used on the views 1 to 3 are taken on the view as a whole.
    views[1] = {.steps = {item(2, W::kItem4Opened).on("")}};                              // item 4: the dial code
    views[2] = {.steps = {item(3, W::kItem5Opened).on("")}, .reveals = {obj(6)}};         // item 5: object 6 inside
    views[3] = {.steps = {item(16, W::kItem13Opened).on(""), tap("", W::kItem13Tapped)},  // item 13: then a tap
                .reveals = {obj(17)}};
    views[4] = {.seen = W::kItem19Seen};                                                  // item 19: looking is all
    views[5] = {.steps = {tap("clickMc", W::kItem30Tapped)}};                             // item 30
    views[6] = {.steps = {tap("clickMc", W::kItem32Tapped)}};                             // item 32
    return views;
}

}  // namespace game

#include "Level_Class/InnerWin.h"

namespace game {

InnerWin::InnerWin(RoomContext& game) : InspectionWindow(game, 1) {
    // Items used on the views 1 to 3 are taken on the view as a whole.
    views_[1] = {.steps = {item(2, kItem4Opened).on("")}};                          // item 4: the dial code
    views_[2] = {.steps = {item(3, kItem5Opened).on("")}, .reveals = {obj(6)}};     // item 5: object 6 inside
    views_[3] = {.steps = {item(16, kItem13Opened).on(""), tap("", kItem13Tapped)},  // item 13: then a tap
                 .reveals = {obj(17)}};
    views_[4] = {.seen = kItem19Seen};                                              // item 19: looking is all
    views_[5] = {.steps = {tap("clickMc", kItem30Tapped)}};                         // item 30
    views_[6] = {.steps = {tap("clickMc", kItem32Tapped)}};                         // item 32
}

}  // namespace game

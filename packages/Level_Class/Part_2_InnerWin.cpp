#include "Level_Class/Part_2_InnerWin.h"

namespace game {

Part_2_InnerWin::Part_2_InnerWin(RoomContext& game) : InspectionWindow(game, 2) {
    // Items are taken on each view's hitMc. The views of items 10 and 14 rest at once after the
    // item: no lock on that path.
    views_[1] = {.steps = {tap("clickmc", kItem22Tapped)}};                                // item 22: m16's switches
    views_[2] = {.seen = kItem17Seen};                                                     // item 17: m14's wheels
    views_[3] = {.steps = {item(11, kItem10Used).resting()}, .reveals = {obj(13)}};        // item 10: object 13
    views_[4] = {.steps = {item(9, kItem14Used).resting()}, .reveals = {obj(15)}};         // item 14: object 15
    views_[5] = {.steps = {tap("clickmc", kItem18Tapped), item(20, kItem18Used)}};         // item 18: m18's order
    views_[6] = {.seen = kItem25Seen};                                                     // item 25: m23's ring
}

}  // namespace game

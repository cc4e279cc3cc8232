// The five buttons on the level clip: walking between the levels of a game part, backing out of
// close-ups, closing the inspection window.
#pragma once

#include "display/clip.h"

namespace game {

struct PlayContext;

class Navigation {
public:
    explicit Navigation(PlayContext& context) : g(context) {}

    display::Clip NAV_MC;

    // Shows the arrows the view allows and wires all five buttons.
    void NAVIGATION_FUN(display::Clip level);
    void RightBtnFun();
    void LeftBtnFun();
    void UpBtnFun();
    void DownBtnFun();
    void CloseBtnFun();
    void LEVEL_CHECK_FUN();
    // Closes the inspection window.
    void BTN_CLOSE_FUN();

private:
    PlayContext& g;
};

}  // namespace game

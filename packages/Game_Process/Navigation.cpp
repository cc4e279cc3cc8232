/*
 * Sets which arrows show and handles taps on them and on the close button. Walking moves the level
 * clip by a frame, LEVEL_CHECK_FUN turns that frame into the level number, and the shell then
 * starts the level. NAVIGATION_FUN has to run first, since walking and closing work on the clip it
 * stores.
 */
#include "Game_Process/Navigation.h"

#include "Game_Process/PlayContext.h"

namespace game {

using display::Clip;
using display::EventType;
using display::Handler;

void Navigation::NAVIGATION_FUN(Clip level) {
    NAV_MC = level;
    level.child("CloseBtn").setVisible(false);
    auto& buttons = g.shell.BtnMcArray;
    if (g.zoom.DOWNPRESSED) {
        buttons[RightBtn].setVisible(false);
        buttons[LeftBtn].setVisible(false);
        buttons[UpBtn].setVisible(false);
        buttons[DownBtn].setVisible(true);
    } else if (g.shell.BtnVisibleArray) {
        int part = g.records.com.part();
        const auto& row = (*g.shell.BtnVisibleArray)[part][g.shell.LEVEL_NUM];
        for (int k = RightBtn; k <= DownBtn; ++k) buttons[k].setVisible(row[k] == 1);
    }
    auto wire = [](Clip button, const Handler& h) {
        button.setButtonMode(true);
        button.on(EventType::Tap, h);
    };
    wire(level.child("RightBtn"), Handler::of<&Navigation::RightBtnFun>(this));
    wire(level.child("LeftBtn"), Handler::of<&Navigation::LeftBtnFun>(this));
    wire(level.child("UpBtn"), Handler::of<&Navigation::UpBtnFun>(this));
    wire(level.child("DownBtn"), Handler::of<&Navigation::DownBtnFun>(this));
    wire(level.child("CloseBtn"), Handler::of<&Navigation::CloseBtnFun>(this));
}

void Navigation::RightBtnFun() {
    NAV_MC.nextFrame();
    LEVEL_CHECK_FUN();
}

void Navigation::LeftBtnFun() {
    NAV_MC.prevFrame();
    LEVEL_CHECK_FUN();
}

// The level clip's frame number is the level: on frame 3, LEVEL_NUM becomes 3 and GLOBE_ARR[3]
// becomes 0, while the other entries in 1..kLevelsPerPart get -1.
void Navigation::LEVEL_CHECK_FUN() {
    PartRecord* record = g.shell.MAIN_GLOBE;
    if (!record) return;
    for (int i = 1; i <= kLevelsPerPart; ++i) {
        bool here = NAV_MC.currentFrame() == i;
        if (here) g.shell.LEVEL_NUM = i;
        record->GLOBE_ARR[i] = here ? 0 : -1;
    }
    g.shell.LEVEL_START_FUN();
}

void Navigation::UpBtnFun() {}

void Navigation::DownBtnFun() {
    ZoomShots& zoom = g.zoom;
    if (zoom.DOWNPARENT_PRESSED && zoom.DOWNPARENT_CLIP) {
        // Copied first, because clearNested() empties DOWNPARENT_CLIP. This tap closes just the
        // nested close-up; the zoom view stays open until the next one.
        Clip content = zoom.DOWNPARENT_CLIP;
        zoom.clearNested();
        content.gotoAndStop("a1");
    } else {
        zoom.RESETFUN();
    }
}

void Navigation::CloseBtnFun() { BTN_CLOSE_FUN(); }

void Navigation::BTN_CLOSE_FUN() {
    g.inventory.clearInspection();
    NAV_MC.child("CloseBtn").setVisible(false);
    // PAN_CLICK_FUN opens the window only when it finds this label.
    NAV_MC.child("InWind").gotoAndStop("empty");
}

}  // namespace game

/*
 * Moves the panel's content one page per arrow tap, with input locked from the start of the move
 * until endFun unlocks it and wires the arrows for the new position.
 */
#include "Game_Process/ScrollClass.h"

#include "Game_Process/PlayContext.h"

namespace game {

using display::Clip;
using display::Handler;

namespace {
constexpr std::int64_t kPageMs = 500;
}

void ScrollClass::arr_Fun(Clip panel, Clip content, Clip called) {
    PannalsClip = panel;
    ContentClip = content;
    CalledClip = called;
    double y = content.y();
    if (y > kLowest) {
        Clip up = panel.child("Up_Arr");
        up.setButtonMode(true);
        up.on(display::EventType::Tap, Handler::of<&ScrollClass::udown_fun>(this));
    }
    if (y <= 0) {
        Clip down = panel.child("Down_Arr");
        down.setButtonMode(true);
        down.on(display::EventType::Tap, Handler::of<&ScrollClass::ddown_fun>(this));
    }
}

void ScrollClass::page(double by) {
    g.inventory.RESET_FUN();
    g.inventory.RESET_GO_FUN();
    double y = ContentClip.y();
    // The limit is tested before the move, so the content can end below kLowest: from -2340 a page
    // up is allowed and stops at -2730, where the next is refused.
    bool allowed = by < 0 ? y > kLowest : y < 0;
    // Returns before the lock is taken, since the tween's end is what lifts it.
    if (!allowed) return;
    g.shell.DisabledFunc();
    display::TweenTo to;
    to.y = y + by;
    g.stage.tweens().to(ContentClip, to, kPageMs, display::Ease::QuadOut, [this] { endFun(); });
}

void ScrollClass::udown_fun() { page(-kPage); }
void ScrollClass::ddown_fun() { page(kPage); }

void ScrollClass::endFun() {
    g.shell.EnabledFunc();
    arr_Fun(PannalsClip, ContentClip, CalledClip);
}

}  // namespace game

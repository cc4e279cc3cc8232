// Effects and music, the options menu with its switches, and the pages opened in the browser.
#include "Main_Game/Game.h"

namespace game {

using display::Clip;
using display::EventType;
using display::Handler;

namespace {
const char* const kMusic = "bgSound";

void listen(Clip c, const Handler& h) {
    c.setButtonMode(true);
    c.on(EventType::Tap, h);
}
}  // namespace

void GameClass::playSound(const std::string& name) {
    if (!ef_mut) g.services.sound.play(name);
}

void GameClass::stopAllSound() { g.services.sound.stopAll(); }

void GameClass::BgonFun() {
    // One copy of the loop at most: a loop already playing plays on.
    if (g.services.sound.loopsPlaying() == 0) g.services.sound.playLoop(kMusic);
    GAMEMC.find("MENU_PAL/bg_snd").gotoAndStop(1);
}

void GameClass::wireGamePageButtons() {
    listen(GAMEMC.child("walk_btn"), Handler::of<&GameClass::WALK_FUN>(this));
    listen(GAMEMC.child("mute_btn"), Handler::of<&GameClass::MUTE_FUN>(this));
}

void GameClass::MUTE_FUN() {
    playSound("button");
    Clip menu = GAMEMC.child("MENU_PAL");
    menu.setVisible(true);
    MENU_CLICKED = true;
    holdGameTimers(true);
    listen(menu.child("CLS_BTN"), Handler::of<&GameClass::CLS_BTN_FUN>(this));
    listen(menu.child("bg_snd"), Handler::of<&GameClass::bg_fun>(this));
    listen(menu.child("e_snd"), Handler::of<&GameClass::e_fun>(this));
    listen(menu.child("ratio_snd"), Handler::of<&GameClass::ratio_fun>(this));
    menu.child("bg_snd").gotoAndStop(bg_mut ? 2 : 1);
    menu.child("e_snd").gotoAndStop(ef_mut ? 2 : 1);
    menu.child("ratio_snd").gotoAndStop(g.services.app.keepsProportions() ? 1 : 2);
}

void GameClass::CLS_BTN_FUN() {
    playSound("button");
    GAMEMC.child("MENU_PAL").setVisible(false);
    MENU_CLICKED = false;
    holdGameTimers(false);
}

void GameClass::bg_fun() {
    Clip sw = GAMEMC.find("MENU_PAL/bg_snd");
    if (!bg_mut) {
        bg_mut = true;
        stopAllSound();
        sw.gotoAndStop(2);
    } else {
        bg_mut = false;
        sw.gotoAndStop(1);
        BgonFun();
    }
}

void GameClass::e_fun() {
    ef_mut = !ef_mut;
    GAMEMC.find("MENU_PAL/e_snd").gotoAndStop(ef_mut ? 2 : 1);
}

// The proportions switch, silent like the sound switches; unlike them its choice is the device's,
// kept by the platform across starts and new games.
void GameClass::ratio_fun() {
    const bool on = !g.services.app.keepsProportions();
    g.services.app.keepProportions(on);
    GAMEMC.find("MENU_PAL/ratio_snd").gotoAndStop(on ? 1 : 2);
}

void GameClass::WALK_FUN() {
    playSound("button");
    stopAllSound();
    GAMEMC.child("WALK_PAL").setVisible(false);
    int part = g.records.com.part();
    g.services.browser.open(g.settings.walkthrough[part]);
}

void GameClass::MAIN_PP_FUN() {
    playSound("button");
    g.services.browser.open(g.settings.privacyPolicy);
}

}  // namespace game

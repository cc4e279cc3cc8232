// Effects and music, the options menu with its switches, and the pages opened in the browser.
#include "Main_Game/Game.h"

namespace game {

using display::Clip;
using display::EventType;
using display::Handler;

namespace {
const char* const kMusic = "bgSound";
// The notice line: fully there long enough to read and copy an address, then fading.
constexpr std::int64_t kNoticeHoldMs = 15000, kNoticeFadeMs = 1000;
constexpr int kNoticeFadeSteps = 10;
// A button's press, for the buttons whose screen stays as it was (the page opens elsewhere).
constexpr double kPressedAlpha = 0.4;
constexpr std::int64_t kPressDownMs = 70, kPressUpMs = 180;

void listen(Clip c, const Handler& h) {
    c.setButtonMode(true);
    c.on(EventType::Tap, h);
}
}  // namespace

void GameClass::playSound(const std::string& name) {
    if (!ef_mut) g.services.sound.play(name);
}

void GameClass::stopAllSound() { g.services.sound.stopAll(); }

// Does not look at bg_mut: isConnectionOn and onResume test it before calling, and bg_fun clears
// it first. A new caller must do the same, or muted music starts again.
void GameClass::BgonFun() {
    // One copy of the loop at most: a loop already playing plays on.
    if (g.services.sound.loopsPlaying() == 0) g.services.sound.playLoop(kMusic);
    GAMEMC.find("MENU_PAL/bg_snd").gotoAndStop(1);
}

void GameClass::wireGamePageButtons() {
    listen(GAMEMC.child("walk_btn"), Handler::of<&GameClass::WALK_FUN>(this));
    listen(GAMEMC.child("hint_btn"), Handler::of<&HintPanel::open>(&hint));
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
    listen(menu.child("NEW_BTN"), Handler::of<&GameClass::NEW_FUN>(this));
    GAMEMC.child("NEW_PAL").setVisible(false);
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
        // Cleared before BgonFun, so the flag and the music agree from here on.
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

void GameClass::showPress(Clip button) {
    // A dip and back: the tap is seen even with the sound off, and when the page takes a while.
    button.setAlpha(1);
    g.stage.tweens().to(button, display::TweenTo{.alpha = kPressedAlpha}, kPressDownMs, display::Ease::Linear, [this, button] {
        // The screen may have moved on meanwhile (the privacy policy, then Start at once).
        if (button.exists()) g.stage.tweens().to(button, display::TweenTo{.alpha = 1}, kPressUpMs, display::Ease::QuadOut);
    });
}

void GameClass::WALK_FUN() {
    playSound("button");
    showPress(GAMEMC.child("walk_btn"));
    stopAllSound();
    GAMEMC.child("WALK_PAL").setVisible(false);
    int part = g.records.com.part();
    openPage(g.settings.walkthrough[part]);
}

void GameClass::MAIN_PP_FUN() {
    playSound("button");
    showPress(GAMEMC.child("PpBtn"));
    openPage(g.settings.privacyPolicy);
}

void GameClass::openPage(const std::string& target) {
    if (!g.services.browser.open(target)) pageFailed(target);
}

void GameClass::pageFailed(const std::string& target) {
    showNotice("Page not opened. Open it by hand: " + g.services.browser.location(target));
}

void GameClass::NEW_FUN() {
    playSound("button");
    Clip ask = GAMEMC.child("NEW_PAL");
    ask.setVisible(true);
    listen(ask.child("NEW_OK"), Handler::of<&GameClass::NEW_OK_FUN>(this));
    listen(ask.child("NEW_NO"), Handler::of<&GameClass::NEW_NO_FUN>(this));
}

void GameClass::NEW_NO_FUN() {
    playSound("button");
    GAMEMC.child("NEW_PAL").setVisible(false);
}

void GameClass::NEW_OK_FUN() {
    playSound("button");
    GAMEMC.child("NEW_PAL").setVisible(false);
    // The old game is kept where --reset keeps it; only once it is safe does this one end. When it
    // cannot be kept aside the game goes on as it was, and the player is told.
    display::SetAside aside = g.services.stores.setAside();
    if (!aside.done) {
        showNotice("No new game: the current one could not be kept aside (" + aside.problem + ").");
        return;
    }
    stopTimers();
    resetRecords();
    g.inventory.RESET_FUN();
    g.inventory.clearInspection();
    GAMEMC.child("MENU_PAL").setVisible(false);
    MENU_CLICKED = false;
    MSG_PRESSED = false;
    EnabledFunc();
    GAMEMC.gotoAndStop("a3");
}

void GameClass::showNotice(const std::string& line) {
    const int showing = ++noticeShown;
    Clip notice = GAMEMC.child("NoticeLine");
    notice.child("NoticeTxt").setText(line);
    notice.setVisible(true);
    notice.setAlpha(1);
    notice.setButtonMode(true);
    // Long enough to read an address and type it elsewhere, then faded out step by step: a step
    // of an older notice, or after a tap put it away, does nothing (a tween could not be stopped).
    g.stage.after(kNoticeHoldMs, [this, showing] { fadeNotice(showing, kNoticeFadeSteps); });
}

void GameClass::fadeNotice(int showing, int stepsLeft) {
    if (showing != noticeShown) return;
    Clip notice = GAMEMC.child("NoticeLine");
    if (stepsLeft <= 0) {
        notice.setVisible(false);
        return;
    }
    notice.setAlpha(double(stepsLeft - 1) / kNoticeFadeSteps);
    g.stage.after(kNoticeFadeMs / kNoticeFadeSteps, [this, showing, stepsLeft] { fadeNotice(showing, stepsLeft - 1); });
}

void GameClass::hideNotice() {
    ++noticeShown;  // a fade under way leaves it alone
    GAMEMC.child("NoticeLine").setVisible(false);
}

}  // namespace game

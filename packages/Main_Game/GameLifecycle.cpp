// The game page's clock and score, the app going to the background and coming back, device keys
// and the network gate.
#include <cmath>

#include "Main_Game/Game.h"

namespace game {

using display::Clip;

namespace {
constexpr int kClockStart = 480;
constexpr int kScorePerSecond = 7;
// The saved tag: fully there for a moment, then fading out.
constexpr std::int64_t kSavedHoldMs = 1600, kSavedFadeMs = 900;
constexpr std::int64_t kNotSavingHoldMs = 5000;
}  // namespace

void GameClass::sayIfNotSaving() {
    if (notSavingSaid || g.services.stores.saving() || !onGamePage()) return;
    notSavingSaid = true;
    Clip c = GAMEMC.child("NoSaveTag");
    c.setAlpha(1);
    g.stage.tweens().to(c, display::TweenTo{.alpha = 1}, kNotSavingHoldMs, display::Ease::Linear, [this, c] {
        if (c.exists()) g.stage.tweens().to(c, display::TweenTo{.alpha = 0}, kSavedFadeMs, display::Ease::Linear);
    });
}

void GameClass::showSaved() {
    // A save that was not kept is not said to be saved.
    if (!g.services.stores.saving()) return sayIfNotSaving();
    const int showing = ++savedShown;
    for (const char* name : {"SaveTag", "kkTxt"}) {
        Clip c = GAMEMC.child(name);
        c.setAlpha(1);
        // A hold (alpha 1 to 1), then the fade; a later save's hold outlasts this one's fade, as
        // the later tween writes last.
        g.stage.tweens().to(c, display::TweenTo{.alpha = 1}, kSavedHoldMs, display::Ease::Linear, [this, c, showing] {
            // Linear: it ends at exactly 0, where a curved ease may leave a trace of alpha.
            if (showing == savedShown && c.exists())
                g.stage.tweens().to(c, display::TweenTo{.alpha = 0}, kSavedFadeMs, display::Ease::Linear);
        });
    }
}

bool GameClass::playRunning() const {
    return onGamePage() && !timedeactive && !gameInterPause && !MENU_CLICKED && !hint.isOpen() && !MSG_PRESSED;
}

void GameClass::initAds() {
    g.stage.clock().cancel(tInt);
    tInt = g.stage.clock().every(1000, [this] { timerFun(); });
}

void GameClass::startGameTimers() {
    initAds();
    g.stage.clock().cancel(gid);
    gid = g.stage.clock().every(1000, [this] { gametimer(); });
    // The page's fields are made afresh with the art's placeholders; until the first running tick
    // (never, while play is paused from the start) they would show those, not the saved game.
    showClock();
    showScore();
}

// While the options or the hint card are open nothing on the page changes: the clock and the
// score are held rather than woken every second to do nothing, and go on from where they were.
void GameClass::holdGameTimers(bool held) {
    display::Clock& clock = g.stage.clock();
    for (display::TimerId t : {tInt, gid}) held ? clock.hold(t) : clock.release(t);
}

void GameClass::showClock() { GAMEMC.child("TimeTxt").setText(std::to_string(std::lround(g.records.com.timeCnt))); }
// The end-of-part message shows the score too; it stands still while the message is up, so the
// last score shown before it is the score at the end of the part.
void GameClass::showScore() {
    std::string score = std::to_string(g.records.com.score);
    GAMEMC.child("ScoreTxt").setText(score);
    GAMEMC.find("MSG_PAL/score_txt").setText(score);
}

void GameClass::timerFun() {
    if (!playRunning()) return;
    ComGlobe& com = g.records.com;
    com.timeCnt -= 1;
    if (com.timeCnt <= 0) {
        com.timeCnt = kClockStart;
        initAds();
    }
    showClock();
}

void GameClass::gametimer() {
    if (!playRunning()) return;
    ComGlobe& com = g.records.com;
    if (GAMEMC.child("ADS_PAL").currentLabel() == "a1") com.addScore(kScorePerSecond);
    showScore();
}

void GameClass::handleDeactivate() {
    if (GAMEMC.currentLabel() == "a1" && MAIN_LOADERMC.currentFrame() >= 2) {
        OnLoaderComplete = true;
        MAIN_LOADERMC.stop();
    }
    if (!onGamePage()) return;
    Clip ads = GAMEMC.child("ADS_PAL");
    if (ads.currentFrame() >= 2 && ads.currentFrame() <= 88) {
        adStatus = true;
        ads.stop();
    }
    stopAllSound();
    timedeactive = true;
    std::string part = std::to_string(g.records.com.Parts_Completed);
    GAMEMC.child("kkTxt").setText(part);
    if (g.records.com.Parts_Completed == 2) GAMEMC.child("SaveTxt").setText(part);
    g.records.save();
    showSaved();
}

void GameClass::onResume() {
    if (GAMEMC.currentLabel() == "a1" && OnLoaderComplete) {
        OnLoaderComplete = false;
        MAIN_LOADERMC.play();
    }
    if (onGamePage()) {
        if (adStatus) {
            adStatus = false;
            // Only a notice that was frozen plays on. The flag is also left by the interstitial of
            // the loading screen; a notice resting at "a1" must not start its announcement from
            // here: when it plays is the art's to say.
            Clip ads = GAMEMC.child("ADS_PAL");
            if (ads.currentFrame() >= 2) ads.play();
        }
        if (timedeactive && !bg_mut) BgonFun();
    }
    timedeactive = false;
}

void GameClass::handleActivate() { g.services.app.keepAwake(true); }

void GameClass::handleKeys(const std::string&) {
    if (!onGamePage()) return;
    GAMEMC.child("kkTxt").setText(std::to_string(g.records.com.Parts_Completed));
    g.records.save();
    showSaved();
}

void GameClass::onNetwork_ChangeHandler() { isConnectionOn(); }

void GameClass::isConnectionOn() {
    auto list = g.services.network.interfaces();
    if (!list) {
        // A platform that can give no list must not keep the game behind the notice for ever.
        hasWifi = true;
    } else if (!list->empty()) {
        hasWifi = false;
        for (auto& i : *list) hasWifi = hasWifi || i.active;
    }
    if (!onGamePage()) return;
    if (hasWifi) {
        GAMEMC.child("INT_PAL").setVisible(false);
        if (gameInterPause) {
            gameInterPause = false;
            destroyAd();
            g.stage.after(50, [this] { showSmartBanner(); });
        } else {
            showSmartBanner();
        }
        if (!timedeactive && !bg_mut) BgonFun();
    } else {
        gameInterPause = true;
        GAMEMC.child("INT_PAL").setVisible(true);
        stopAllSound();
    }
}

void GameClass::IN_PAL_OK_FUN() {
    // Ending the app loses nothing: the game is saved as when it goes to the background.
    g.records.save();
    g.services.app.quit();
}

}  // namespace game

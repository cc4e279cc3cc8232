// The game shell: its clip carries every screen as a frame label — loading screen "a1", play page
// "a2", instructions "a3", game page "a6", score page "a7" — and it starts levels on the game page.
#pragma once

#include <string>

#include "Game_Process/Shell.h"
#include "Main_Game/AdRetry.h"
#include "Main_Game/HintPanel.h"
#include "display/clip.h"
#include "display/clock.h"
#include "display/subscription.h"

namespace game {

class Game;
class PartRecord;

// The level in play (GAMEMC, GAME_LEVEL_MC, LEVEL_NUM, the arrows, ...) is the Shell's part, which
// the play mechanics and the rooms see.
class GameClass : public Shell {
public:
    explicit GameClass(Game& game) : hint(game), g(game) {}

    display::Clip MAIN_LOADERMC;

    // Clock, score and pauses.
    display::TimerId tInt = 0, gid = 0;
    bool timedeactive = false, gameInterPause = false, MENU_CLICKED = false;
    bool OnLoaderComplete = false, adStatus = false, hasWifi = false;
    // Requests again after the advertising service failed, one for each kind of advertisement.
    AdRetry bannerRetry, interstitialRetry;
    // Sound switches of the options menu.
    bool bg_mut = false, ef_mut = false;
    // The hint card over the room (HintPanel.h).
    HintPanel hint;

    // Start-up: the shell clip is made, then added to the display.
    void init();
    void GAME_START_FUN();

    void DisabledFunc() override;
    void EnabledFunc() override;

    void LEVEL_START_FUN() override;
    void LEVEL_PLAY_FUN(PartRecord& record);
    void GAME_MC_CHECK_FUN(int overallLevel);

    // Screens.
    void MAINLOADER_FUN();
    void PLAYPAGE_FUN();
    void INSTRUCTIONPAGE_FUN();
    void GAMEPAGE_FUN();
    void SCOREPAGE_FUN();

    // Taps.
    void MAIN_PLAY_FUN();
    void MAIN_NEXT_FUN();
    void MSG_FUN();
    void HOMEBTN_Fun();
    void nExitFun();
    void AGAIN_FUN();

    // End of the game, called by the last level.
    void FIN_LEV_FUN() override;

    // Clock, score, lifecycle and the network gate (GameLifecycle.cpp).
    void initAds();
    void timerFun();
    void gametimer();
    void startGameTimers();
    void holdGameTimers(bool held);
    void handleDeactivate();
    void onResume();
    void handleActivate();
    void handleKeys(const std::string& key);
    void isConnectionOn();
    void onNetwork_ChangeHandler();
    void IN_PAL_OK_FUN();
    bool playRunning() const;
    void showClock();
    void showScore();
    // The "Saved · part N" tag by the exit door (SaveTag with kkTxt on it): shown at a save on the
    // game page, held a moment, then faded out.
    void showSaved();

    // Sound, the options menu and the links out of the app (GameSound.cpp).
    void playSound(const std::string& name) override;
    void stopAllSound();
    void BgonFun();
    void MUTE_FUN();
    void CLS_BTN_FUN();
    void bg_fun();
    void e_fun();
    void ratio_fun();
    void WALK_FUN();
    void MAIN_PP_FUN();
    void wireGamePageButtons();
    // Opens a page in the browser; when it cannot be opened, now or once the browser has tried,
    // the notice line says so with the page's location.
    void openPage(const std::string& target);
    // A button whose tap leaves its screen as it was shows that it was pressed.
    void showPress(display::Clip button);
    void pageFailed(const std::string& target);

    // A new game from the options: NEW_BTN asks (NEW_PAL), NEW_OK sets the save aside and goes
    // to the instructions, NEW_NO goes back to the options.
    void NEW_FUN();
    void NEW_OK_FUN();
    void NEW_NO_FUN();

    // The notice line at the foot of every screen (NoticeLine, its text NoticeTxt): one line the
    // player must see, held a while, then faded; a tap on it puts it away.
    void showNotice(const std::string& line);
    void hideNotice();
    void fadeNotice(int showing, int stepsLeft);
    // The exit control leaves the game page; on the loading screen and the play page it has
    // nowhere to go, so it is not shown there.
    void showExitControl(bool shown);

    // Advertising, on Android only (GameAds.cpp).
    void startAdvertising();
    void LOAD_BANNER();
    void preloadInterstitialAd();
    void showPendingInterstitial();
    void showSmartBanner();
    void destroyAd();
    void ADS_PAL_FUN();
    bool adsEnabled() const;

    // The game page's timers: both cancelled.
    void stopTimers();
    bool onGamePage() const override;
    // The part state record of the game part being played.
    PartRecord& recordInUse() const;

private:
    Game& g;
    int savedShown = 0;  // counts the tag's showings: only the latest one fades it
    int noticeShown = 0;  // the same for the notice line
    // The records of a new game (the score page's, and a new game from the options).
    void resetRecords();
    // The "Saving is impossible" tag (NoSaveTag) under the top bar: shown once in a run, on the
    // game page, when the stores say that what is saved is not kept (StoreProvider::saving).
    void sayIfNotSaving();
    bool notSavingSaid = false;
    // The callbacks the services keep for this game: they end with it.
    display::Subscription networkChanges_, adNotifications_, pageFailures_;
};

}  // namespace game

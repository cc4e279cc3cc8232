#include "Main_Game/GameClass.h"

#include <cmath>

#include "Game_Process/InventoryClass.h"
#include "Game_Process/Navigation.h"
#include "Game_Process/ScrollClass.h"
#include "Game_Process/ZoomShots.h"
#include "Globe/Records.h"
#include "Room_Language/LevelClass.h"
#include "Main_Game/Game.h"

namespace game {

using display::Clip;
using display::Handler;

namespace {
constexpr int kNewGameClock = 480;
}  // namespace

void GameClass::init() {
    // The shell clip rests on its first frame at the origin until it is on the display.
    GAMEMC = g.stage.create("GameClass", "GameClass");
    GAMEMC.gotoAndStop(1);
    GAMEMC.setPos(0, 0);
    // Added to the display: the root's perspective, then the rest of start-up. Stretching the
    // design area over the screen and taking touches as single points are the platform's.
    g.stage.fieldOfView = 55;
    g.stage.perspectiveX = 400;
    g.stage.perspectiveY = 305;
    startAdvertising();
    GAME_START_FUN();
}

void GameClass::GAME_START_FUN() {
    GAMEMC.gotoAndStop("a1");
    preloadInterstitialAd();
    // The exit control lies on the shell clip over every screen.
    Clip dm = GAMEMC.find("exitCtl/dm");
    dm.setVisible(true);
    dm.setButtonMode(true);
    dm.on(display::EventType::Tap, Handler::of<&GameClass::nExitFun>(this));
    Clip notice = GAMEMC.child("NoticeLine");
    notice.setVisible(false);
    notice.on(display::EventType::Tap, Handler::of<&GameClass::hideNotice>(this));
    pageFailures_ = g.services.browser.onFailure([this](const std::string& target) { pageFailed(target); });
    // The loading screen is already showing: its script runs once for it.
    GAMEMC.setLabelScript("a1", [this] { MAINLOADER_FUN(); });
    GAMEMC.setLabelScript("a2", [this] { PLAYPAGE_FUN(); });
    GAMEMC.setLabelScript("a3", [this] { INSTRUCTIONPAGE_FUN(); });
    GAMEMC.setLabelScript("a6", [this] { GAMEPAGE_FUN(); });
    GAMEMC.setLabelScript("a7", [this] { SCOREPAGE_FUN(); });
}

void GameClass::DisabledFunc() { g.stage.setInputLocked(true); }
void GameClass::EnabledFunc() { g.stage.setInputLocked(false); }

bool GameClass::onGamePage() const { return GAMEMC.currentLabel() == "a6"; }

PartRecord& GameClass::recordInUse() const { return g.records.inUse(); }

void GameClass::showExitControl(bool shown) { GAMEMC.child("exitCtl").setVisible(shown); }

void GameClass::MAINLOADER_FUN() {
    GAMEMC.gotoAndStop("a1");
    showExitControl(false);
    MAIN_LOADERMC = GAMEMC.child("mainloadmc");
    Clip loader = MAIN_LOADERMC;
    loader.setLabelScript("a1", [loader]() {
        loader.gotoAndStop("a1");
        loader.gotoAndPlay("a2");
    });
    loader.setLabelScript("a2", [this] { DisabledFunc(); });
    loader.setLabelScript("a3", [this] {
        EnabledFunc();
        showPendingInterstitial();
    });
    loader.setLabelScript("a4", [this, loader]() {
        EnabledFunc();
        loader.gotoAndStop("a4");
        GAMEMC.gotoAndStop("a2");
    });
}

void GameClass::PLAYPAGE_FUN() {
    GAMEMC.gotoAndStop("a2");
    showExitControl(false);
    ComGlobe& com = g.records.com;
    Clip play = GAMEMC.child("play_btn");
    play.setButtonMode(true);
    // A saved game is continued whenever anything of it is saved: a session whose part record is
    // missing or unreadable goes on with that part afresh, its score and clock kept.
    if (g.records.loadSaved()) {
        play.gotoAndStop(2);
        GAMEMC.child("TimeTxt").setText(std::to_string(std::lround(com.timeCnt)));
    } else {
        play.gotoAndStop(1);
        if (com.Parts_Completed == 1) com.timeCnt = kNewGameClock;
    }
    GAMEMC.child("LoadTxt").setText(std::to_string(com.Parts_Completed));
    play.on(display::EventType::Tap, Handler::of<&GameClass::MAIN_PLAY_FUN>(this));
}

void GameClass::MAIN_PLAY_FUN() {
    playSound("button");
    Clip play = GAMEMC.child("play_btn");
    if (play.currentFrame() == 1)
        GAMEMC.gotoAndStop("a3");
    else if (play.currentFrame() == 2)
        GAMEMC.gotoAndStop("a6");
}

void GameClass::INSTRUCTIONPAGE_FUN() {
    GAMEMC.gotoAndStop("a3");
    showExitControl(true);
    Clip next = GAMEMC.child("next_btns");
    Clip privacy = GAMEMC.child("PpBtn");
    next.setButtonMode(true);
    privacy.setButtonMode(true);
    next.on(display::EventType::Tap, Handler::of<&GameClass::MAIN_NEXT_FUN>(this));
    privacy.on(display::EventType::Tap, Handler::of<&GameClass::MAIN_PP_FUN>(this));
}

void GameClass::MAIN_NEXT_FUN() {
    playSound("button");
    GAMEMC.gotoAndStop("a6");
}

void GameClass::GAMEPAGE_FUN() {
    GAMEMC.gotoAndStop("a6");
    showExitControl(true);
    for (const char* panel : {"INT_PAL", "WALK_PAL", "MENU_PAL", "NEW_PAL", "MSG_PAL"}) GAMEMC.child(panel).setVisible(false);
    MENU_CLICKED = false;  // the menu is hidden: nothing may stay paused by it
    hint.hide();           // nor by the hint card
    startGameTimers();
    showSmartBanner();
    LEVEL_START_FUN();
    // The tag lies over the room: it never takes a tap, seen or unseen.
    Clip noSave = GAMEMC.child("NoSaveTag");
    noSave.setMouseEnabled(false);
    noSave.setMouseChildren(false);
    sayIfNotSaving();
}

void GameClass::LEVEL_START_FUN() {
    Clip holder = GAMEMC.child("StartGameMc");
    int part = g.records.com.Parts_Completed;
    if (part == 1) {
        holder.gotoAndStop("a1");
        GAME_LEVEL_MC = holder.child("MainGameMc1");
        LEVEL_PLAY_FUN(g.records.globe1);
    } else if (part == 2) {
        holder.gotoAndStop("a2");
        GAME_LEVEL_MC = holder.child("MainGameMc2");
        LEVEL_PLAY_FUN(g.records.globe2);
    }
}

void GameClass::LEVEL_PLAY_FUN(PartRecord& record) {
    // A new start: the last one's waits will do nothing (Wiring::later), so none of them is left
    // to lift a lock it took; what this start plays locks again for itself.
    ++levelStarts;
    EnabledFunc();
    MAIN_GLOBE = &record;
    for (int n = 1; n <= kLevelsPerPart; ++n)
        if (record.GLOBE_ARR[n] == 0) {
            LEVEL_NUM = n;
            break;
        }
    BtnVisibleArray = &record.Btn_VisibleArray;

    Clip level = GAME_LEVEL_MC;
    level.child("InWind").gotoAndStop("empty");
    g.inventory.clearInspection();  // the window is closed: nothing is being inspected any more
    // Nothing of the last level's zoom view survives its start: the pass reopens a saved one.
    g.zoom.clearNested();
    g.zoom.DOWNPRESSED = false;
    g.zoom.MClip = Clip();
    BtnMcArray = {Clip(), level.child("RightBtn"), level.child("LeftBtn"), level.child("UpBtn"), level.child("DownBtn")};

    for (const char* panel : {"INT_PAL", "WALK_PAL", "MENU_PAL", "NEW_PAL", "MSG_PAL"}) GAMEMC.child(panel).setVisible(false);
    MENU_CLICKED = false;
    hint.hide();
    holdGameTimers(false);
    Clip ok = GAMEMC.find("MSG_PAL/MSG_OK");
    ok.setButtonMode(true);
    ok.on(display::EventType::Tap, Handler::of<&GameClass::MSG_FUN>(this));

    level.gotoAndStop(LEVEL_NUM);
    Clip home = GAMEMC.child("HOMEBTN");
    home.setButtonMode(true);
    home.on(display::EventType::Tap, Handler::of<&GameClass::HOMEBTN_Fun>(this));

    GAME_LEVEL_MC_ZOOMCLIP = level.child("Clip" + std::to_string(LEVEL_NUM));

    wireGamePageButtons();
    Clip intOk = GAMEMC.find("INT_PAL/INT_OK");
    intOk.setButtonMode(true);
    intOk.on(display::EventType::Tap, Handler::of<&GameClass::IN_PAL_OK_FUN>(this));
    networkChanges_ = g.services.network.onChange([this] { onNetwork_ChangeHandler(); });
    isConnectionOn();
    ADS_PAL_FUN();

    Clip panel = level.child("pannals");
    Clip content = panel.child("content");
    Clip called = level.child("called");
    g.scroll.arr_Fun(panel, content, called);
    int part = g.records.com.Parts_Completed;
    auto [first, last] = MIN_MAX_ARR[part][LEVEL_NUM];
    g.zoom.ZOOM_CALL_FUN(GAME_LEVEL_MC_ZOOMCLIP, first, last, record);
    g.inventory.INVENTORY_CLICK_FUN(panel, content, called, record);
    g.navigation.NAVIGATION_FUN(level);
    GAME_MC_CHECK_FUN(part == 2 ? LEVEL_NUM + kLevelsPerPart : LEVEL_NUM);
    g.inventory.ARRANGE_FUN();
}

void GameClass::GAME_MC_CHECK_FUN(int overallLevel) {
    LevelClass* level = g.level(overallLevel);
    if (level && MAIN_GLOBE) level->LEVEL_START_FUN(GAME_LEVEL_MC, GAME_LEVEL_MC_ZOOMCLIP, *MAIN_GLOBE);
}

void GameClass::MSG_FUN() {
    GAMEMC.child("MSG_PAL").setVisible(false);
    g.records.com.Parts_Completed = 2;
    MSG_PRESSED = false;
    LEVEL_START_FUN();
}

void GameClass::stopTimers() {
    g.stage.clock().cancel(tInt);
    g.stage.clock().cancel(gid);
    tInt = gid = 0;
}

void GameClass::HOMEBTN_Fun() {
    stopTimers();
    g.records.save();
    GAMEMC.gotoAndStop("a2");
}

void GameClass::nExitFun() {
    // Only the game page has a game in memory to save: elsewhere a save would write the defaults
    // over the saved game (on the loading screen nothing is loaded yet).
    if (onGamePage()) {
        stopTimers();
        g.records.save();
    }
    GAMEMC.gotoAndStop("a2");
}

void GameClass::FIN_LEV_FUN() {
    MENU_CLICKED = gameInterPause = timedeactive = MSG_PRESSED = adStatus = false;
    bg_mut = ef_mut = false;
    stopTimers();
    EnabledFunc();  // the score page takes taps, whatever the last room's end still held
    g.records.com.Parts_Completed = 1;
    destroyAd();
    GAMEMC.gotoAndStop("a7");
}

void GameClass::resetRecords() {
    Records& r = g.records;
    r.globe1.RESET_FUN();
    r.globe2.RESET_FUN();
    r.com.score = 0;
    r.com.timeCnt = kNewGameClock;
    r.com.Parts_Completed = 1;
}

void GameClass::SCOREPAGE_FUN() {
    GAMEMC.gotoAndStop("a7");
    showExitControl(true);
    Records& r = g.records;
    GAMEMC.child("total_txt").setText(std::to_string(r.com.score));
    r.clearStores();  // the three stores in one transaction
    resetRecords();
    stopAllSound();
    Clip again = GAMEMC.child("again_btn");
    again.setButtonMode(true);
    again.on(display::EventType::Tap, Handler::of<&GameClass::AGAIN_FUN>(this));
}

void GameClass::AGAIN_FUN() {
    playSound("button");
    GAMEMC.gotoAndStop("a2");
}

}  // namespace game

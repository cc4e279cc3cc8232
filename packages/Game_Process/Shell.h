// The shell as the play on the game page sees it. The shell (GameClass, in Main_Game) starts the
// levels and owns the game; the mechanics and the rooms below it call back into it to lock input,
// to start the level the player walked to, or to play an effect, and read which level is in play,
// its clips and its arrows. They reach the shell only through this, so no arrow points up.
#pragma once

#include <array>
#include <string>

#include "Globe/PartTables.h"
#include "display/clip.h"

namespace game {

class PartRecord;

class Shell {
public:
    virtual ~Shell() = default;

    // The level in play, set by each level start.
    display::Clip GAMEMC;                  // the shell clip
    display::Clip GAME_LEVEL_MC;           // the level clip of the game part
    display::Clip GAME_LEVEL_MC_ZOOMCLIP;  // the hotspot clip of the level
    PartRecord* MAIN_GLOBE = nullptr;      // the part state record in use
    int LEVEL_NUM = 0;                     // level of the part, 1..6
    // The arrow table in use: the record's own Btn_VisibleArray, not a copy.
    ArrowTable* BtnVisibleArray = nullptr;
    // [1] RightBtn, [2] LeftBtn, [3] UpBtn, [4] DownBtn of the level clip; [0] unused.
    std::array<display::Clip, 5> BtnMcArray;
    // The end-of-part message is showing: the clock and the score stand still.
    bool MSG_PRESSED = false;
    // How many level starts there have been: a level's wait belongs to the start it was made in.
    int levelStarts = 0;

    // The input lock of the whole game view.
    virtual void DisabledFunc() = 0;
    virtual void EnabledFunc() = 0;
    // Starts the level LEVEL_NUM of the part in play.
    virtual void LEVEL_START_FUN() = 0;
    // Plays effect `name` unless effects are muted.
    virtual void playSound(const std::string& name) = 0;
    virtual bool onGamePage() const = 0;
    // The end of the game, called by the last room once its last puzzle is done: the game page
    // closes on the score page.
    virtual void FIN_LEV_FUN() = 0;
};

}  // namespace game

// The game: the shell, the records and the play mechanics of one run of the app, made on a stage
// with the platform's services. Everything the game remembers lives here, so a restart (or a
// test) makes a fresh game.
#pragma once

#include <memory>
#include <string>

#include "Game_Process/InventoryClass.h"
#include "Game_Process/Navigation.h"
#include "Game_Process/ObjectTake.h"
#include "Game_Process/ScrollClass.h"
#include "Game_Process/ZoomShots.h"
#include "Globe/Records.h"
#include "Hit_Process/HitProcess.h"
#include "Level_Class/Rooms.h"
#include "Room_Language/InspectionWindow.h"
#include "Room_Language/RoomContext.h"
#include "Main_Game/GameClass.h"
#include "Main_Game/Settings.h"
#include "display/game_host.h"

namespace game {

using Services = display::Services;

class Game : public display::HostedGame {
public:
    // `format`: the tables and save format the records use (a test may give a later version's).
    Game(display::Stage& stage, const Services& services, const SaveFormat& format = currentSaveFormat());
    ~Game() override;
    static std::unique_ptr<display::HostedGame> make(display::Stage& stage, const Services& services);

    // The platform's side.
    void start() override;
    void deactivate() override;
    void activate() override;
    void quit() override;
    void key(const std::string& name) override;
    display::Clip shellClip() const override { return shell.GAMEMC; }
    display::Clip alias(const std::string& name) const override;
    std::optional<display::Value> field(const std::string& record, const std::string& name) const override;
    std::vector<std::string> pagingButtons() const override;
#ifndef TD_NO_FOLLOW_HINT
    display::HintPlan hintPlan() const override;  // GameHint.cpp
#endif
    std::optional<std::string> hintText(int tier, std::string& why) const override { return shell.hint.text(tier, why); }
    // What the player has open on the game page besides the room (GameHint.cpp); a level is in play.
    PlayerView playerView() const;
    // The overall level 1..12 in play (GameHint.cpp).
    int levelInPlay() const;

    // The level class of an overall level 1..12, or none.
    LevelClass* level(int overallLevel) const;
    void setLevel(int overallLevel, std::unique_ptr<LevelClass> level);

    display::Stage& stage;
    Services services;
    Settings settings;
    Records records;
    GameClass shell;
    // The rooms are made first, with the context they will use; the context then names the
    // mechanics below, and each mechanic is made with it.
    Rooms rooms;
    InspectionWindow& innerWin;   // the inspection window of part one, one of the rooms
    InspectionWindow& innerWin2;  // and that of part two
    RoomContext context;
    ScrollClass scroll;
    ZoomShots zoom;
    InventoryClass inventory;
    Navigation navigation;
    ObjectTake objectTake;
    HitProcess hits;
};

}  // namespace game

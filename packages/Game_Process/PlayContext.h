// What the play mechanics of the game page reach: the stage, the records, the shell, and one
// another. The game makes one and hands it to each mechanic; the rooms get it inside theirs
// (Room_Language/RoomContext.h).
#pragma once

#include "Game_Process/InventoryClass.h"
#include "Game_Process/Navigation.h"
#include "Game_Process/ObjectTake.h"
#include "Game_Process/ScrollClass.h"
#include "Game_Process/Shell.h"
#include "Game_Process/ZoomShots.h"
#include "Globe/Records.h"
#include "display/stage.h"

namespace game {

struct PlayContext {
    display::Stage& stage;
    Records& records;
    Shell& shell;
    ScrollClass& scroll;
    ZoomShots& zoom;
    InventoryClass& inventory;
    Navigation& navigation;
    ObjectTake& objectTake;
};

}  // namespace game

// What a room reaches: the play mechanics and what they reach (PlayContext), the item-use
// resolvers, and the inspection window of part one.
#pragma once

#include "Game_Process/PlayContext.h"
#include "Hit_Process/HitProcess.h"
#include "Level_Class/InnerWin.h"

namespace game {

struct RoomContext : PlayContext {
    HitProcess& hits;
    InnerWin& innerWin;
};

}  // namespace game

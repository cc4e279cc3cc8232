// What a room reaches: the play mechanics and what they reach (PlayContext), the item-use
// resolvers, and the inspection windows of both parts.
#pragma once

#include "Game_Process/PlayContext.h"
#include "Hit_Process/HitProcess.h"
#include "Level_Class/InnerWin.h"
#include "Level_Class/Part_2_InnerWin.h"

namespace game {

struct RoomContext : PlayContext {
    HitProcess& hits;
    InnerWin& innerWin;
    Part_2_InnerWin& innerWin2;
};

}  // namespace game

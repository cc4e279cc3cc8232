// What a room reaches: the play mechanics and what they reach (PlayContext), the item-use
// resolvers, and the inspection windows of both parts (rooms themselves, written in the language:
// the context knows them only as inspection windows).
#pragma once

#include "Game_Process/PlayContext.h"
#include "Hit_Process/HitProcess.h"

namespace game {

class InspectionWindow;

struct RoomContext : PlayContext {
    HitProcess& hits;
    InspectionWindow& innerWin;   // part one's
    InspectionWindow& innerWin2;  // part two's
};

}  // namespace game

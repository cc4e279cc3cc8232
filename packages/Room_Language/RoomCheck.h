// The checks a room's definition passes when the room is made, so that a mistake in it stops the
// game at its start with the room, the hotspot and the field named (as a bad art file names its
// file and field), not as a wrong label or an out-of-range flag somewhere in play.
//
// A room alone: its level and hotspot numbers lie in its part's ranges, every event and object in
// the part's flag arrays, a copy is one its counted object has, a step has what its kind needs, a
// puzzle's tables fit its parts (targets within the frames, neighbours and orders among the parts),
// the labels a chain names are as many as its steps imply, and no event is set in two places.
// A part, once all its rooms are made: no two rooms (or a room and the inspection window) set the
// same event, and every event a definition waits for is set somewhere in the part.
#pragma once

#include <array>
#include <stdexcept>
#include <string>
#include <vector>

#include "Room_Language/RoomDefinition.h"

namespace game {

// One line per fault: "level 3: m21.closeUp.steps[1].puzzle.target[2]: 11 is past its 10 frames".
struct BadRoom : std::logic_error {
    using std::logic_error::logic_error;
};

// Throws BadRoom with every fault of the room.
void checkRoom(const RoomDefinition& room);

// The events a room or a window sets, each with the place that sets it, and those it waits for.
struct EventUse {
    int event;
    std::string where;  // "level 3: m21.closeUp.steps[1]"
};
struct EventRegister {
    std::vector<EventUse> sets, reads;
};
EventRegister eventsOf(const RoomDefinition& room);
// The inspection window of a part: views 1..6 ([0] unused).
EventRegister eventsOf(int part, const std::array<Chain, 7>& views);
void checkWindow(int part, const std::array<Chain, 7>& views);

// Throws BadRoom when two places of the part set one event, or an event waited for is set nowhere;
// the message ends with the part's free events.
void checkPart(int part, const std::vector<EventRegister>& rooms);
// The events of the part that no room or window sets or waits for: numbers a new step may take.
std::vector<int> freeEvents(int part, const std::vector<EventRegister>& rooms);

}  // namespace game

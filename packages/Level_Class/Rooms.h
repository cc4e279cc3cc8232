// The rooms of the game: which level class serves each overall level 1..12, and the inspection
// windows of both parts. The shell asks here for the level to start and so needs no room of its own.
#pragma once

#include <array>
#include <memory>

#include "Room_Language/LevelClass.h"

namespace game {

class InspectionWindow;
struct RoomDefinition;
struct RoomContext;

class Rooms {
public:
    // The rooms keep `context` and use it only once a level starts, so it may still be in the
    // making.
    explicit Rooms(RoomContext& context);
    ~Rooms();

    // The level class of an overall level 1..12, or none.
    LevelClass* level(int overallLevel) const;
    // The definition of the room of an overall level 1..12, for code that reads the rooms as data;
    // none for a level without one.
    const RoomDefinition* definition(int overallLevel) const;
    void setLevel(int overallLevel, std::unique_ptr<LevelClass> level);
    // The inspection windows of part one and of part two.
    InspectionWindow& innerWin() const { return *innerWin_; }
    InspectionWindow& innerWin2() const { return *innerWin2_; }

private:
    std::unique_ptr<InspectionWindow> innerWin_, innerWin2_;
    std::array<std::unique_ptr<LevelClass>, 13> levels_;  // [1..12]
};

}  // namespace game

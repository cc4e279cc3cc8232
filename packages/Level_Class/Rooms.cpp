/*
 * Makes the two inspection windows and the twelve level classes, owns them, and hands them out by
 * overall level number. Once all are in place, the constructor gathers the events of each part's
 * window and six rooms and has them checked together. Lookups outside 1 to 12 give null, and a
 * level put in later replaces the one held.
 */
#include "Level_Class/Rooms.h"

#include "Level_Class/InnerWin.h"
#include "Level_Class/Level1.h"
#include "Level_Class/Level2.h"
#include "Level_Class/Level3.h"
#include "Level_Class/Level4.h"
#include "Level_Class/Level5.h"
#include "Level_Class/Level6.h"
#include "Level_Class/Level7.h"
#include "Level_Class/Level8.h"
#include "Level_Class/Level9.h"
#include "Level_Class/Level10.h"
#include "Level_Class/Level11.h"
#include "Level_Class/Level12.h"
#include "Level_Class/Part_2_InnerWin.h"
#include "Room_Language/InspectionWindow.h"
#include "Room_Language/RoomCheck.h"

namespace game {

Rooms::Rooms(RoomContext& context)
    : innerWin_(std::make_unique<InspectionWindow>(context, 1, InnerWin::views())),
      innerWin2_(std::make_unique<InspectionWindow>(context, 2, Part_2_InnerWin::views())) {
    setLevel(1, std::make_unique<Level1>(context));
    setLevel(2, std::make_unique<Level2>(context));
    setLevel(3, std::make_unique<Level3>(context));
    setLevel(4, std::make_unique<Level4>(context));
    setLevel(5, std::make_unique<Level5>(context));
    setLevel(6, std::make_unique<Level6>(context));
    setLevel(7, std::make_unique<Level7>(context));
    setLevel(8, std::make_unique<Level8>(context));
    setLevel(9, std::make_unique<Level9>(context));
    setLevel(10, std::make_unique<Level10>(context));
    setLevel(11, std::make_unique<Level11>(context));
    setLevel(12, std::make_unique<Level12>(context));
    // Each room checked its own definition as it was made; now each part as a whole: no event set
    // in two rooms, none waited for that no room sets.
    for (int part = 1; part <= 2; ++part) {
        const InspectionWindow& window = part == 1 ? *innerWin_ : *innerWin2_;
        std::vector<EventRegister> events{eventsOf(part, window.views())};
        // Part 1 covers levels 1 to 6 and part 2 covers 7 to 12.
        for (int level = 6 * part - 5; level <= 6 * part; ++level)
            events.push_back(eventsOf(static_cast<const LevelWiring&>(*levels_[level]).definition()));
        checkPart(part, events);
    }
}

// Defined here because the header only declares InspectionWindow, and unique_ptr needs the
// complete type to delete it.
Rooms::~Rooms() = default;

LevelClass* Rooms::level(int overallLevel) const {
    return overallLevel >= 1 && overallLevel <= 12 ? levels_[overallLevel].get() : nullptr;
}

// The dynamic cast gives null both for a level out of range and for a level class that isn't a
// LevelWiring, which setLevel accepts.
const RoomDefinition* Rooms::definition(int overallLevel) const {
    auto* room = dynamic_cast<const LevelWiring*>(level(overallLevel));
    return room ? &room->definition() : nullptr;
}

// The former level class is destroyed here, so pointers got earlier from level() or definition()
// for this number no longer hold. A number out of range leaves the table alone and the passed
// object is destroyed. The check across rooms isn't run again.
void Rooms::setLevel(int overallLevel, std::unique_ptr<LevelClass> level) {
    if (overallLevel >= 1 && overallLevel <= 12) levels_[overallLevel] = std::move(level);
}

}  // namespace game

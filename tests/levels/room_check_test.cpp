// A room's definition is checked when the room is made: each broken definition below is refused
// with the room, the hotspot and the field named, before any of it is wired; a part is checked as
// a whole once its rooms are made.
#include <gtest/gtest.h>

#include <functional>

#include "Room_Language/LevelWiring.h"
#include "Room_Language/RoomCheck.h"
#include "part_one_session.h"

namespace {

using namespace game;

// A small, sound room of level 2 (hotspots m12..m20 of part one): an item, a nested wheel lock,
// counted copies on a target, a tap, a long-shot clip.
RoomDefinition soundRoom() {
    // The tests below lean on the numbers used here. The steps set events 15 (m12), 16 and 17
    // (m13), 19 (m14) and 20 (the door), and m13's solved guard takes 18, so no event is set
    // twice. Renumbering one of them changes the fault texts expected further down.
    RoomDefinition d{.room = {.level = 2, .looseObjects = {15}}};
    // Keep the order m12, m13, m14: some cases reach these by index, such as hotspots[2] for m14,
    // and others by hotspot number through closeUp().
    d.hotspots = {
        {.n = 12,
         .mirror = {.states = {{15, "a2", {pic(16)}}}},
         .closeUp = Chain{.steps = {item(15, 15)}, .reveals = {obj(16)}}},
        {.n = 13,
         .closeUp = Chain{.steps = {nested(Combination{.part = "m", .frames = {4}, .target = {3, 1, 2}, .needs = {15}},
                                           16),
                                    tap("clickMc", 17)},
                          .solved = {18, [] {}}}},
        {.n = 14, .closeUp = Chain{.steps = {copies(10, 19, 3).resting()}}},
    };
    // The door's automatic step waits for event 17, which m13's second step sets, and then sets
    // 20. The check of a whole part uses this dependency.
    d.longShotClips = {{.name = "door", .chain = Chain{.steps = {automatic(17, 20)}}, .sendToA1 = true}};
    return d;
}

// Gives the checker's complaint as text, with an empty string for a definition that passes. Only
// BadRoom is caught, so an exception of another type leaves the helper and fails the test instead
// of passing for a fault.
std::string faultsOf(const RoomDefinition& d) {
    try {
        checkRoom(d);
    } catch (const BadRoom& e) {
        // The text is copied into the returned string, as the exception is gone once the handler
        // ends.
        return e.what();
    }
    return "";
}

// Finds a hotspot by its number, not its index, and returns a reference into d, so that a case can
// edit the definition in place. The hotspot must have a close-up, as all three of soundRoom() do.
Chain& closeUp(RoomDefinition& d, int hotspot) {
    for (Hotspot& h : d.hotspots)
        if (h.n == hotspot) return *h.closeUp;
    // A wrong hotspot number in a case ends the test here, rather than leaving the definition
    // unbroken and the missing fault hard to explain.
    throw std::out_of_range("no hotspot m" + std::to_string(hotspot));
}
// Valid only while m13's first step still holds its Combination: std::get throws once a case has
// put another kind of puzzle there.
Combination& wheels(RoomDefinition& d) { return std::get<Combination>(*closeUp(d, 13).steps[0].puzzle); }
// s counts from 0, while the fault texts count from 1: step(d, 13, 1) is the one reported as
// m13.closeUp.steps[2].
Step& step(RoomDefinition& d, int hotspot, int s) { return closeUp(d, hotspot).steps[std::size_t(s)]; }

// The baseline for the table below: a fault in the sound room itself would turn up in the text of
// every case.
TEST(RoomCheck, ASoundRoomPasses) { EXPECT_EQ(faultsOf(soundRoom()), ""); }

TEST(RoomCheck, ABrokenDefinitionIsRefusedNamingTheRoomTheHotspotAndTheField) {
    struct Case {
        const char* broken;
        // Receives a sound room by reference and spoils it; the check runs only after this has
        // returned.
        std::function<void(RoomDefinition&)> breakIt;
        // A part of the expected message, not the whole of it: some entries leave out the level or
        // stop in the middle of a sentence.
        const char* fault;
    };
    // Many values lie just past a limit, to pin the limit itself: event 79 of 78, object 35 of 34,
    // copy 4 of 3, wheel frame 5 of 4, level 13 of 12. Positions in the fault paths count from 1,
    // so target[1] = 5 is expected as target[2].
    const Case cases[] = {
        {"a hotspot of another level", [](RoomDefinition& d) { d.hotspots[2].n = 5; },
         "level 2: m5: not one of the level's hotspots m12..m20"},
        {"a hotspot twice", [](RoomDefinition& d) { d.hotspots[2].n = 12; }, "level 2: m12: defined twice"},
        {"an event past the part's", [](RoomDefinition& d) { step(d, 12, 0).event = 79; },
         "level 2: m12.closeUp.steps[1].event: event 79 is not one of this part's events 1..78"},
        {"a step that sets no event", [](RoomDefinition& d) { step(d, 12, 0).event = 0; },
         "level 2: m12.closeUp.steps[1].event: missing"},
        {"a precondition past the part's events", [](RoomDefinition& d) { wheels(d).needs = {15, 100}; },
         "level 2: m13.closeUp.steps[1].puzzle.needs[2]: event 100 is not one"},
        {"an object past the part's", [](RoomDefinition& d) { step(d, 12, 0).object = 35; },
         "level 2: m12.closeUp.steps[1].object: object 35 is not one of this part's objects 1..34"},
        {"a copy of an object that has none", [](RoomDefinition& d) { closeUp(d, 12).reveals = {{16, 1}}; },
         "level 2: m12.closeUp.reveals[1]: object 16 has no copy 1"},
        {"a copy past the counted ones", [](RoomDefinition& d) { closeUp(d, 12).reveals = {{10, 4}}; },
         "object 10 has no copy 4"},
        {"a counted object without its copy",
         [](RoomDefinition& d) { d.hotspots[0].mirror.states[0].pictures = {pic(10)}; },
         "level 2: m12.mirror.states[1].pictures[1]: object 10 is counted: name one of its copies 1..3"},
        {"copies of a single object", [](RoomDefinition& d) { step(d, 14, 0) = copies(16, 19, 0); },
         "level 2: m14.closeUp.steps[1].object: object 16 is not a counted object of this part"},
        {"more markers than copies", [](RoomDefinition& d) { step(d, 14, 0).markers = 4; },
         "level 2: m14.closeUp.steps[1].markers: 4 markers for 3 copies"},
        {"a hit slot part one does not have", [](RoomDefinition& d) { step(d, 14, 0).hitSlot = 2; },
         "level 2: m14.closeUp.steps[1].hitSlot: this part has no hit slot 2"},
        {"a wheel target past its frames", [](RoomDefinition& d) { wheels(d).target[1] = 5; },
         "level 2: m13.closeUp.steps[1].puzzle.target[2]: 5 is not one of its frames 1..4"},
        {"frames for some wheels only", [](RoomDefinition& d) { wheels(d).frames = {4, 4}; },
         "level 2: m13.closeUp.steps[1].puzzle.frames: one entry for all parts, or one per part (3)"},
        {"wheels turned together without buttons", [](RoomDefinition& d) { wheels(d).turns = {{1, 2}}; },
         "m13.closeUp.steps[1].puzzle.turns: turned together only by buttons"},
        {"a button turning a wheel that is not there",
         [](RoomDefinition& d) {
             // The button comes first, because turns without one are a fault of their own, as in
             // the case above. The entry {1, 4} then names wheel 4 where the target has three
             // wheels, and its place is turns[1][2].
             wheels(d).button = "c";
             wheels(d).turns = {{1, 4}};
         },
         "m13.closeUp.steps[1].puzzle.turns[1][2]: 4 is not one of the parts 1..3"},
        {"an order that presses a button twice",
         [](RoomDefinition& d) { step(d, 13, 0).puzzle = Order{.part = "b", .order = {1, 1, 3}}; },
         "m13.closeUp.steps[1].puzzle.order[2]: part 1 twice"},
        {"a tile that is its own neighbour",
         [](RoomDefinition& d) {
             // Tile 1 rightly names tile 2, but tile 2 names itself, hence neighbours[2]. Start
             // and target both have two entries, so their lengths give no cause for complaint.
             step(d, 13, 0).puzzle =
                 Swaps{.part = "m", .start = {2, 1}, .neighbours = {{2}, {2}}, .target = {1, 2}};
         },
         "m13.closeUp.steps[1].puzzle.neighbours[2]: a tile is not its own neighbour"},
        {"tiles without their start frames",
         [](RoomDefinition& d) {
             // The neighbours are right this time, and only the start is short: one frame against
             // two tiles.
             step(d, 13, 0).puzzle = Swaps{.part = "m", .start = {2}, .neighbours = {{2}, {1}}, .target = {1, 2}};
         },
         "m13.closeUp.steps[1].puzzle.start: 1 entries for 2 tiles"},
        {"a drag with no room to move",
         [](RoomDefinition& d) { step(d, 13, 0).puzzle = DragOrder{.disc = "ship", .part = "c", .order = {2, 1}}; },
         "m13.closeUp.steps[1].puzzle.bound: the drag needs room to move in"},
        {"a puzzle by hand with no wiring", [](RoomDefinition& d) { step(d, 13, 0).puzzle = ByHand{}; },
         "m13.closeUp.steps[1].puzzle.wire: missing"},
        {"labels that do not match the steps", [](RoomDefinition& d) { closeUp(d, 12).labels = {"a1", "a3"}; },
         "level 2: m12.closeUp.labels: names 2 labels where its steps imply 3"},
        {"one event set by two steps", [](RoomDefinition& d) { step(d, 13, 1).event = 15; },
         "level 2: m13.closeUp.steps[2].event: event 15 is already set by level 2: m12.closeUp.steps[1].event"},
        {"a guard that is a step's event too", [](RoomDefinition& d) { closeUp(d, 13).solved.guard = 16; },
         "level 2: m13.closeUp.solved.guard: event 16 is already set by level 2: m13.closeUp.steps[1].event"},
        {"a lock held for nothing", [](RoomDefinition& d) { closeUp(d, 13).solved = {.holdsLock = true}; },
         "level 2: m13.closeUp.solved: holds the lock for nothing to do"},
        {"a mirror state without its event", [](RoomDefinition& d) { d.hotspots[0].mirror.states[0].event = 0; },
         "level 2: m12.mirror.states[1].event: missing (or onceTaken)"},
        {"a mirror with states and a chain", [](RoomDefinition& d) { d.hotspots[0].mirror.chain = Chain{}; },
         "level 2: m12.mirror: a chain or states, not both"},
        {"a mirror set up as a clip of its own", [](RoomDefinition& d) { d.hotspots[0].mirror.sendToA1 = true; },
         "level 2: m12.mirror: a mirror is the hotspot's own m12_2"},
        {"a long-shot clip without its name", [](RoomDefinition& d) { d.longShotClips[0].name = ""; },
         "level 2: longShotClip: a long-shot clip needs its name"},
        {"a loose object past the part's", [](RoomDefinition& d) { d.room.looseObjects = {15, 40}; },
         "level 2: room.looseObjects[2]: object 40 is not one"},
        {"the other part's window", [](RoomDefinition& d) { d.room.which = Window::PartTwo; },
         "level 2: room.which: hooks up the other part's inspection window"},
        {"a hand step on a hotspot that is not the room's",
         [](RoomDefinition& d) { d.setByHand = {21}, d.handSteps = {{.hotspot = 20, .step = tap("clickmc", 21)}}; },
         "level 2: handSteps[1].hotspot: m20 is no close-up of this room"},
        {"a hand step whose event the room's code does not set",
         [](RoomDefinition& d) { d.handSteps = {{.hotspot = 13, .step = tap("clickmc", 21)}}; },
         "level 2: handSteps[1].step.event: event 21 is not one of setByHand"},
        {"a name for an object past the part's", [](RoomDefinition& d) {
             // Being static, the array outlives the lambda, so the definition can still refer to
             // it when the check runs after breakIt has returned.
             static constexpr ObjectName ghost[] = {{40, "a ghost"}};
             d.objectNames = ghost;
         },
         "level 2: objectNames[1]: object 40 is not one"},
        {"a level past the game's", [](RoomDefinition& d) { d.room.level = 13; },
         "a room of level 13: room.level: not one of the levels 1..12"},
    };
    for (const Case& c : cases) {
        // A new room for every case, so that one case's damage does not carry over into the next.
        RoomDefinition d = soundRoom();
        c.breakIt(d);
        std::string faults = faultsOf(d);
        // Searches for the fault instead of comparing the whole text, since one change may break
        // more than one rule and the expected texts are only fragments.
        EXPECT_NE(faults.find(c.fault), std::string::npos) << c.broken << "\n  got: " << faults;
    }
}

TEST(RoomCheck, EveryFaultOfARoomIsNamedAtOnce) {
    RoomDefinition d = soundRoom();
    step(d, 12, 0).object = 35;
    // Frame 9 on wheels of four frames, in a different hotspot from the first fault, so a check
    // that stopped at the first bad hotspot would miss it.
    wheels(d).target[0] = 9;
    std::string faults = faultsOf(d);
    EXPECT_NE(faults.find("m12.closeUp.steps[1].object"), std::string::npos) << faults;
    // The leading newline requires this fault to begin a line of its own, after the one about m12.
    EXPECT_NE(faults.find("\nlevel 2: m13.closeUp.steps[1].puzzle.target[1]"), std::string::npos) << faults;
}

TEST(RoomCheck, APartSetsEachEventInOnePlaceAndWaitsOnlyForEventsItSets) {
    // The counterpart of faultsOf() for a whole part: it takes the event registers of several
    // rooms, where a clash between two rooms can show.
    auto faults = [](const std::vector<EventRegister>& rooms) {
        try {
            checkPart(1, rooms);
        } catch (const BadRoom& e) {
            return std::string(e.what());
        }
        return std::string();
    };
    // Events 30 and 31 are used nowhere in soundRoom(), so the two rooms agree until a line below
    // makes them clash.
    RoomDefinition other{.room = {.level = 3}};
    other.hotspots = {{.n = 21, .closeUp = Chain{.steps = {tap("clickMc", 30)}, .seen = 31}}};
    EXPECT_EQ(faults({eventsOf(soundRoom()), eventsOf(other)}), "");
    // Event 17, which the door waits for, set by the other room as well.
    other.hotspots[0].closeUp->seen = 17;
    // The registers go in with level 2 first, and the expected text blames the later room, level
    // 3, and names level 2 as the one that already sets the event.
    std::string clash = faults({eventsOf(soundRoom()), eventsOf(other)});
    // Only the first line is compared, because the message goes on with the list of free numbers.
    EXPECT_EQ(clash.substr(0, clash.find('\n')),
              "level 3: m21.closeUp.seen: event 17 is already set by level 2: m13.closeUp.steps[2].event");
    // The message says which numbers are free: none of the two rooms' events is among them.
    EXPECT_NE(clash.find("sets or waits for: 1, 2, "), std::string::npos) << clash;
    // The space and the comma make this match the whole number 15, not the end of a longer one.
    EXPECT_EQ(clash.find(" 15,"), std::string::npos) << clash;
    // Waiting for an event no room sets.
    other.hotspots[0].closeUp->seen = 31;
    // The step now takes object 1, sets event 30 as before and waits for event 50, which neither
    // room sets. With seen back at 31, the earlier clash is gone and this is the fault left to
    // report.
    other.hotspots[0].closeUp->steps[0] = item(1, 30).after(50);
    std::string unset = faults({eventsOf(soundRoom()), eventsOf(other)});
    EXPECT_EQ(unset.substr(0, unset.find('\n')),
              "level 3: m21.closeUp.steps[1].needs: event 50 is set nowhere in part 1");
    // An event the room's own code sets is in the register too.
    other.setByHand = {50};
    // The step still waits for event 50; listing it in setByHand is enough to settle the
    // complaint.
    EXPECT_EQ(faults({eventsOf(soundRoom()), eventsOf(other)}), "");
}

// The check runs as the room is made, through the language: a level class with a broken
// definition cannot be made, and a room is defined once.
class RoomMade : public leveltest::PartOneSession {};

class ARoom : public LevelWiring {
public:
    ARoom(RoomContext& g, RoomDefinition d, bool twice = false) : LevelWiring(g) {
        // Copied before the first define(), which is handed d by move and may leave it empty. The
        // second call thus gets the same definition, and being second is the only ground for
        // refusing it.
        RoomDefinition again = d;
        define(std::move(d));
        if (twice) define(std::move(again));
    }
};

TEST_F(RoomMade, ABrokenRoomCannotBeMadeAndARoomIsDefinedOnce) {
    RoomDefinition broken = soundRoom();
    wheels(broken).target[2] = 7;
    // The exception leaves the constructor, so no half-made room remains.
    EXPECT_THROW(ARoom(game().context, broken), BadRoom);
    EXPECT_THROW(ARoom(game().context, soundRoom(), true), BadRoom);
    // The same context still takes a sound room after two refused ones.
    ARoom made(game().context, soundRoom());
    EXPECT_EQ(made.definition().hotspots.size(), 3u);
    EXPECT_EQ(made.definition().hotspot(13)->closeUp->steps.size(), 2u);
}

// Every room of the game can be read as its definition, by its overall level.
TEST_F(RoomMade, EveryRoomOfTheGameIsADefinitionToRead) {
    for (int level = 1; level <= 12; ++level) {
        const RoomDefinition* room = game().rooms.definition(level);
        // ASSERT rather than EXPECT: the lines after it dereference the pointer, so the test has
        // to stop on null.
        ASSERT_NE(room, nullptr) << level;
        // Catches a room filed under a level other than the one its own definition states.
        EXPECT_EQ(room->room.level, level);
        EXPECT_FALSE(room->hotspots.empty()) << level;
    }
    // One past the last level gives null, not an exception.
    EXPECT_EQ(game().rooms.definition(13), nullptr);
}

}  // namespace

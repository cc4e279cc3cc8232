#include "Level_Class/Level12.h"

#include "Room_Language/RoomContext.h"

namespace game {

using display::Clip;

namespace {
constexpr int kSwitchOpenDelayMs = 300;
// The switches' two frames.
constexpr const char* kSwitchWords[] = {"down", "up"};
// What the hints call the objects first found here.
constexpr ObjectName kObjectNames[] = {
    {30, "the locker key"},
    {31, "the screwdriver"},
    {32, "the spanner"},
    {33, "the prism case's key"},
    {34, "a spare prism"},
};
}  // namespace

Level12::Level12(RoomContext& game) : LevelWiring(game) {
    RoomDefinition d{.room = {.level = 12, .hint = "the lantern room", .looseObjects = {kLockerKey},
                              .window = WindowHookup::None, .which = Window::PartTwo}};
    d.hotspots = {
        // m34: the lamp's switchboard: its little door opens on five switches (a nested close-up);
        // set as the keeper's card shows, once it was read, they open a drawer: the case key (33).
        // Each switch alternates between down (frame 1) and up (frame 2): a turn past frame 2
        // wraps to frame 1.
        {.n = 34, .hint = "the lamp switchboard",
         .mirror = {.states = {{kSwitchesSet, "a2", {pic(kCaseKey)}}}},
         .closeUp = Chain{.steps = {nested(Combination{.part = "c",
                                                       .frames = {2},
                                                       .target = fromOneBased(M34_FIN_ARRAY),
                                                       .needs = {kCardRead},
                                                       .delayMs = kSwitchOpenDelayMs,
                                                       .unlockBeforeOpening = false,
                                                       .hint = "switches",
                                                       .symbols = kSwitchWords},
                                           kSwitchesSet)},
                          .reveals = {obj(kCaseKey)}}},
        // m35: the cover plate screwed to the wall; the screwdriver (31) takes it off, and the
        // keeper's card tucked behind it opens close up: the switches as they must stand.
        {.n = 35, .hint = "the cover plate on the parapet",
         .mirror = {.states = {{kPlateOff, "a2"}}},
         .closeUp = Chain{.steps = {item(kScrewdriver, kPlateOff)},
                          .shown = [this] { cardBehindPlate(hotspotClip(35).child("m35_1")); }}},
        // m36: the keeper's tool locker; its key (30) opens it: the screwdriver (31) and the
        // spanner (32).
        {.n = 36, .hint = "the tool locker",
         .mirror = {.states = {{kLockerOpened, "a2", {pic(kScrewdriver), pic(kSpanner)}}}},
         .closeUp = Chain{.steps = {item(kLockerKey, kLockerOpened)}, .reveals = {obj(kScrewdriver), obj(kSpanner)}}},
        // m37, m38: the left and the right gap of the great lens, a prism (34) each. The one that
        // makes the lens whole closes its zoom view at once; its long shot then lights the lamp.
        {.n = 37, .hint = "the left gap of the great lens",
         .mirror = {.states = {{kLeftPrism, "a2"}}},
         .longShot = [this](Clip) { lensLongShot(kLeftPrism); },
         .closeUp = Chain{.steps = {copy(kPrism, kLeftPrism)}, .shown = [this] { lensWhole(); }}},
        {.n = 38, .hint = "the right gap of the great lens",
         .mirror = {.states = {{kRightPrism, "a2"}}},
         .longShot = [this](Clip) { lensLongShot(kRightPrism); },
         .closeUp = Chain{.steps = {copy(kPrism, kRightPrism)}, .shown = [this] { lensWhole(); }}},
    };
    d.longShotClips = {
        // m39: the glazed case of spare prisms on the wall: its key (33) unlocks it, then the
        // spanner (32) undoes the clamp that holds its door: two prisms (34) inside.
        {.name = "m39", .hint = "the prism case",
         .chain = Chain{.steps = {longShotItem(kCaseKey, kCaseUnlocked).resting(),
                                  longShotItem(kSpanner, kCaseOpened).on("hitMc1")},
                        .reveals = copiesOf(kPrism, 2)},
         .sendToA1 = true},
        // m40: the lamp lit, its beam over the sea and the answer from the shore; then the end.
        {.name = "m40", .hint = "the lamp",
         .chain = Chain{.steps = {automatic(kLampDue, kLampLighting)}, .shown = [this] { g.shell.FIN_LEV_FUN(); }},
         .sendToA1 = true},
    };
    d.setByHand = {kLensWhole, kLampDue, kCardRead};
    // The card behind the plate is read close up (cardBehindPlate).
    d.handSteps = {{.hotspot = 35, .step = tap("clickmc", kCardRead).named("the keeper's card")}};
    d.objectNames = kObjectNames;
    define(std::move(d));
}

void Level12::lensWhole() {
    if (event(kLeftPrism) && event(kRightPrism) && once(kLensWhole)) closeZoom();
}

void Level12::lensLongShot(int prismEvent) {
    if (!event(prismEvent) || !event(kLensWhole) || !once(kLampDue)) return;
    setUpAgain("m40");
}

// The card opens from the plate's final state; the nested close-up reads it (DownBtn goes back
// to the wall, whose "a1" comes on to the plate taken off).
void Level12::cardBehindPlate(Clip content) {
    content.setLabelScript("a4", [this, content] {
        content.gotoAndStop("a4");
        unlock();
        setEvent(kCardRead);
    });
    armNested(content, content.child("clickmc"), "a4");
}

}  // namespace game

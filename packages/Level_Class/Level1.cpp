#include "Level_Class/Level1.h"

#include "Room_Language/RoomContext.h"

namespace game {

using display::Clip;

namespace {
constexpr int kDialFrames = 10;
constexpr int kDialOpenDelayMs = 1000;
constexpr int kCloseDelayMs = 50;
constexpr int kCopies = 3;  // of object 10
// What the hints call the objects first found here.
constexpr ObjectName kObjectNames[] = {
    {1, "the brass drawer knob"},
    {2, "the letter opener"},
    {3, "the screwdriver"},
    {4, "the sealed envelope"},
    {5, "the screwed walnut box"},
    {6, "the clock-winding key"},
    {7, "the silver key"},
    {8, "the pliers"},
    {9, "the padlock key"},
    {10, "a red volume"},
    {11, "the crank handle"},
    {12, "the big iron door key"},
    {13, "the bulb pot"},
    {14, "the oil can"},
    {17, "the signet ring"},
};
}  // namespace

Level1::Level1(RoomContext& game) : LevelWiring(game) {
    RoomDefinition d{.room = {.level = 1, .hint = "the hall", .looseObjects = {1, 5, 13, 14}}};
    d.hotspots = {
        // m1: a drawer opened with object 1; it holds object 2.
        {.n = 1, .hint = "the writing desk's drawer",
         .mirror = {.states = {{kDrawerOpened, "a2", {pic(2)}}}},
         .closeUp = Chain{.steps = {item(1, kDrawerOpened)}, .reveals = {obj(2)}}},
        // m2: objects 3 and 4 lie on it.
        {.n = 2, .hint = "the small side table",
         .pictures = {pic(3), pic(4)}, .closeUp = Chain{.reveals = {obj(3), obj(4)}}},
        // m3: a wheel fitted with object 11, then turned; turning it opens m4.
        {.n = 3, .hint = "the winding box beside the portrait",
         .mirror = {.states = {{kWheelFitted, "a2"}, {kWheelTurned, "a2"}}},
         .refreshOn = kWheelTurned,
         .closeUp = Chain{.steps = {item(11, kWheelFitted).resting(),
                                    tap("clickMc", kWheelTurned).named("the crank, to turn it")},
                          .solved = {kWheelGuard, [this] { wheelTurned(); }}}},
        // m4: opened by the wheel; its zoom view holds object 12 itself.
        {.n = 4, .hint = "the niche behind the portrait",
         .pictures = {{obj(12), "", kWheelTurned}}, .zoomObjects = {obj(12)}},
        // m5: a dial lock in a nested close-up; the window's view of item 4 shows its code.
        {.n = 5, .hint = "the iron strongbox",
         .mirror = {.states = {{kDialOpened, "a2", {{obj(8), "obj5_0"}}}}},  // the mirror's picture of object 8
         .closeUp = Chain{.steps = {nested(Combination{.part = "f",
                                                       .button = "c",
                                                       .frames = {kDialFrames},
                                                       .target = fromOneBased(kDialTarget),
                                                       .needs = {kDialClue},
                                                       .spends = 4,
                                                       .delayMs = kDialOpenDelayMs,
                                                       .hint = "dials"},
                                           kDialOpened)},
                          .reveals = {obj(8)}}},
        // m6: three copies of object 10 fill it; the third opens it and shows object 11.
        {.n = 6, .hint = "the hanging bookshelf",
         .mirror = {.states = {{kCopiesUsed, "a2", {pic(11)}}}},
         .closeUp = Chain{.steps = {copies(10, kCopiesUsed, kCopies).resting()}, .reveals = {obj(11)}}},
        // m7: opened by a tap on its mirror in the long shot; inside, objects 9 and 7 open it in
        // two steps and show the three copies of object 10.
        {.n = 7, .hint = "the window seat",
         .mirror = {.hint = "the curtains of the alcove",
                    .chain = Chain{.steps = {tap("clickmc", kMirrorOpened)},
                                   .solved = {0, [this] { mirrorOpened(); }}}},
         .longShot =
             [this](Clip) {
                 if (event(kMirrorOpened)) CLIP.child("gh").gotoAndStop(2);
             },
         .closeUp = Chain{.steps = {item(9, kM7First), item(7, kM7Second)}, .reveals = copiesOf(10, kCopies)}},
        // m8: object 8 opens it; it holds object 9.
        {.n = 8, .hint = "the bird cage",
         .mirror = {.states = {{kM8Done, "a2", {pic(9)}}}},
         .closeUp = Chain{.steps = {item(8, kM8Done)}, .reveals = {obj(9)}}},
        // m9: object 12 opens the way to level 2.
        {.n = 9, .hint = "the door to the study",
         .mirror = {.states = {{kWayOut, "a2"}}},
         .closeUp = Chain{.steps = {item(12, kWayOut)}, .solved = {0, [this] {
                                                                      showArrow(RightBtn);
                                                                      closeZoom();
                                                                  }}}},
    };
    d.longShotClips = {
        // m10: a long-shot target for object 6 (from the window); it shows object 7.
        {.name = "m10", .hint = "the grandfather clock",
         .chain = Chain{.steps = {longShotItem(6, kLongTargetDone)}, .reveals = {obj(7)}}},
        // m11: the portrait over the niche, swung open by the wheel of m3.
        {.name = "m11", .hint = "the portrait", .states = {{kWheelTurned, "a2"}}},
    };
    d.setByHand = {kMirrorGuard};
    d.objectNames = kObjectNames;
    define(std::move(d));
}

// The window light falls on the floor once the curtains of m7 are open; every level start draws it
// afresh.
void Level1::moreWiring() { CLIP.child("gh").gotoAndStop(1); }

// The first turn of the wheel: m3 is done, m4's niche opens behind the portrait, and the zoom view
// closes a moment later.
void Level1::wheelTurned() {
    hotspotClip(4).child("obj12_0").setVisible(true);
    setComplete(4, 0);
    setComplete(3, 1);
    CLIP.child("m11").gotoAndStop(2);
    closeZoomAfter(kCloseDelayMs);
}

// The curtains of m7 have opened in the long shot: the light falls in, m7 can be opened (once),
// and the mirror hides what its close-up has already used or given.
void Level1::mirrorOpened() {
    Clip m7 = hotspotClip(7);
    Clip mirror = m7.child("m7_2");
    if (m7.currentFrame() == 1 && mirror.currentLabel() == "a3") CLIP.child("gh").gotoAndStop(2);
    if (once(kMirrorGuard)) reopen(7);
    if (event(kM7Second)) mirror.child("s2").setVisible(false);
    if (event(kM7First)) mirror.child("s1").setVisible(false);
    showPictures(mirror, picturesOfCopies(10, kCopies));
}

}  // namespace game

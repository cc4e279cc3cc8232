#include "Level_Class/Level6.h"

#include "Room_Language/RoomContext.h"

namespace game {

using display::Clip;

namespace {
constexpr int kCloseMs = 100;
// What the hints call the objects first found here.
constexpr ObjectName kObjectNames[] = {
    {33, "the telescope lens"},
    {34, "the bottle of lamp oil"},
};
}  // namespace

Level6::Level6(RoomContext& game) : LevelWiring(game) {
    RoomDefinition d{.room = {.level = 6, .hint = "the attic"}};
    d.hotspots = {
        // m40: the old sea trunk: a tap lifts its lid; the telescope lens (33) inside.
        {.n = 40, .hint = "the old sea trunk",
         .mirror = {.states = {{kTrunkOpened, "a2", {pic(33)}}}},
         .closeUp = Chain{.steps = {tap("", kTrunkOpened).named("the lid")}, .reveals = {obj(33)}}},
        // m41: the brass telescope at the round window: with the lens (33) it finds the
        // lighthouse; the zoom view closes by itself, and in the long shot the telescope swings to
        // the sea, after which the lantern takes the oil.
        {.n = 41, .hint = "the brass telescope",
         .longShot = [this](Clip) { telescopeMirror(hotspotClip(41).child("m41_2")); },
         .closeUp = Chain{.steps = {item(33, kLensFitted)}, .solved = {kTelescopeGuard, [this] {
                                                                       later(kCloseMs, [this] {
                                                                           unlock();
                                                                           closeZoom();
                                                                       });
                                                                   }}}},
        // m42: the shelf, with the bottle of lamp oil (34).
        {.n = 42, .hint = "the shelf",
         .longShot =
             [this](Clip) {
                 Clip mirror = hotspotClip(42).child("m42_2");
                 if (!taken(34)) return mirror.gotoAndStop("a1");
                 mirror.gotoAndStop("a2");
                 mirror.child("obj34_0").setVisible(false);
             },
         .closeUp = Chain{.reveals = {obj(34)}}},
    };
    d.longShotClips = {
        // bb: the signal lantern, filled with the oil (34) once the telescope has found the
        // lighthouse; lit, its shutter rr can be worked.
        {.name = "bb", .hint = "the signal lantern",
         .chain = Chain{.steps = {longShotItem(34, kLanternLit)}, .shown = [this] { setUpAgain("rr"); }},
         .sendToA1 = true,
         .onlyAfter = kLighthouseFound},
        // rr: the lantern's shutter: a tap flashes the signal, and part one ends.
        {.name = "rr", .hint = "the lantern's shutter",
         .chain = Chain{.steps = {tap("clickMc", kSignalled)}, .shown = [this] { signalled(); }},
         .sendToA1 = true,
         .onlyAfter = kLanternLit},
    };
    d.setByHand = {kLighthouseFound};
    d.objectNames = kObjectNames;
    define(std::move(d));
}

// The lighthouse's beam sweeps the sea, over and over, until the signal has been answered.
void Level6::moreWiring() {
    Clip beam = CLIP.child("yy");
    auto restOnceSignalled = [this, beam] {
        if (event(kSignalled)) beam.gotoAndStop("a3");
    };
    labels(beam, {{"a1", restOnceSignalled}, {"a2", [] {}}, {"a3", restOnceSignalled}});
}

// The telescope's mirror: its animation (swinging to the sea) plays in the long shot when the
// zoom view that fitted the lens has closed; at its end the lantern takes the oil.
void Level6::telescopeMirror(Clip mirror) {
    labels(mirror, {{"a1",
                     [this, mirror] {
                         if (event(kLighthouseFound)) {
                             setUpAgain("bb");
                             return mirror.gotoAndStop("a3");
                         }
                         mirror.gotoAndStop(event(kLensFitted) ? "a2" : "a1");
                     }},
                    {"a2",
                     [this, mirror] {
                         if (event(kLensFitted)) mirror.gotoAndStop("a2");
                         if (!event(kTelescopeGuard) || event(kLighthouseFound)) return;
                         setEvent(kLighthouseFound);
                         lock();
                         mirror.gotoAndPlay("a2");
                     }},
                    {"a3", [this, mirror] {
                         unlock();
                         if (!event(kLighthouseFound)) return;
                         setUpAgain("bb");
                         mirror.gotoAndStop("a3");
                     }}});
}

// The signal is flashed: the end-of-part message shows, and the clock and the score stand still.
void Level6::signalled() {
    g.shell.GAMEMC.child("MSG_PAL").setVisible(true);
    g.shell.MSG_PRESSED = true;
}

}  // namespace game

#include "Level_Class/Level3.h"

#include "Room_Language/RoomContext.h"

namespace game {

using display::Clip;

namespace {
constexpr int kWheelDelayMs = 500;

// What the hints call the objects first found here.
constexpr ObjectName kObjectNames[] = {
    {22, "a panel key"},
    {23, "the wood chisel"},
    {24, "the lantern slide"},
    {25, "a beeswax candle"},
};
}  // namespace

Level3::Level3(RoomContext& game) : LevelWiring(game) {
    RoomDefinition d{.room = {.level = 3, .hint = "the library", .looseObjects = {23}}};
    d.hotspots = {
        // m21: the five-wheel box, its code on level 2's star chart; two panel keys (22) inside.
        {.n = 21, .hint = "the five-wheel box",
         .mirror = {.states = {{kBoxOpened, "a2", picturesOfCopies(22, 2)}}},
         .closeUp = Chain{.steps = {nested(Combination{.part = "m",
                                                       .frames = {10},
                                                       .target = fromOneBased(kBoxCode),
                                                       .needs = {kStarChartSeen},
                                                       .delayMs = kWheelDelayMs,
                                                       .hint = "wheels"},
                                           kBoxOpened)},
                          .reveals = copiesOf(22, 2)}},
        // m22, m23: the painted tiles behind the panels d1 and d2, the cabinet's code in two halves;
        // looking at each is what the cabinet needs.
        {.n = 22, .hint = "the painted tile behind the left panel",
         .mirror = {.states = {{kPanel1Opened, "a2"}}}, .zoomSeen = kTile1Seen},
        {.n = 23, .hint = "the painted tile behind the right panel",
         .mirror = {.states = {{kPanel2Opened, "a2"}}}, .zoomSeen = kTile2Seen},
        // m24: the six-wheel cabinet, dice on its wheels; two candles (25) inside.
        {.n = 24, .hint = "the glass-fronted cabinet",
         .mirror = {.states = {{kCabinetOpened, "a2", {{{25, 1}, "ss/obj25_1"}, {{25, 2}, "ss/obj25_2"}}}}},
         .closeUp = Chain{.steps = {nested(Combination{.part = "m",
                                                       .frames = {6},
                                                       .target = fromOneBased(kCabinetCode),
                                                       .needs = {kTile1Seen, kTile2Seen},
                                                       .delayMs = kWheelDelayMs,
                                                       .hint = "die wheels"},
                                           kCabinetOpened)},
                          .reveals = copiesOf(25, 2)}},
        // m25: the two-armed candlestick, a candle (25) in each arm; lit, it is done with, and the
        // zoom view closes by itself the first time.
        {.n = 25, .hint = "the two-armed candlestick",
         .mirror = {.states = {{kFirstCandle, "a2"}, {kSecondCandle, "a3"}}},
         .closeUp = Chain{.steps = {copy(25, kFirstCandle), copy(25, kSecondCandle)},
                          .shown = [this] {
                              hotspotClip(25).setMouseEnabled(false);
                              hotspotClip(25).setMouseChildren(false);
                          },
                          .solved = {kCandleGuard, [this] { closeZoom(); }}}},
        // m26: the magic lantern: the slide (24) goes in, and once the candles burn it shows its
        // picture, which level 4 needs.
        {.n = 26, .hint = "the magic lantern",
         .mirror = {.states = {{kSlideFitted, "a2"}, {.event = kSlideFitted, .label = "a3", .also = {kSecondCandle}}}},
         .closeUp = Chain{.steps = {item(24, kSlideFitted), automatic(kSecondCandle, kLanternShown).resting()},
                          .pictures = {{.name = "ry", .onlyAfter = kSecondCandle}}}},
        // m28: the lectern: the chisel (23) forces its lock, then two taps lift the lid and open the
        // false bottom, where the slide (24) lies.
        {.n = 28, .hint = "the lectern",
         .mirror = {.states = {{kLecternUnlocked, "a2", {pic(24)}}}},
         .closeUp = Chain{.steps = {item(23, kLecternUnlocked).resting(), tap("clickMc", kLidRaised).named("the lid"),
                                    tap("clickMc1", kFalseBottomOpened).named("the bottom of the well")},
                          .reveals = {obj(24)}}},
    };
    d.longShotClips = {panel("d1", kPanel1Opened, 22, "the left carved panel"),
                       panel("d2", kPanel2Opened, 23, "the right carved panel")};
    d.objectNames = kObjectNames;
    define(std::move(d));
}

LongShotClip Level3::panel(const char* name, int event, int hotspot, const char* hint) {
    display::Script opened = [this, name, hotspot] {
        Clip panel = CLIP.child(name);
        panel.setMouseEnabled(false);
        panel.setMouseChildren(false);
        // The tile's mirror is in the long shot only; with the tile's zoom view open (a game
        // continued from a save made there) the hotspot's "a1" shows it when the view closes.
        Clip tile = hotspotClip(hotspot);
        if (tile.currentLabel() != "a2") tile.child("m" + std::to_string(hotspot) + "_2").gotoAndStop("a2");
    };
    return {.name = name,
            .hint = hint,
            .chain = Chain{.steps = {longShotCopy(22, event).then([this, hotspot] { reopen(hotspot); })},
                           .shown = opened},
            .sendToA1 = true};
}

}  // namespace game

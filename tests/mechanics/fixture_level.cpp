/*
 * Builds a small artificial level from coloured rectangles and wires it with the game's own level
 * rules. addTestLevel fills a library with symbols, and TestLevel then describes the behaviour of
 * the clips placed from them. The two halves meet only through names such as "m1_1", "obj2_0",
 * "lamp1" and the frame labels, so a rename or a moved label on one side needs the same change on
 * the other. Most of the level is declared as data handed to define; hotspot 3 and the inspection
 * window are wired by hand from moreWiring.
 */
#include "fixture_level.h"

#include "Room_Language/RoomContext.h"
#include "tests/display/fixture.h"

namespace fixture {

using namespace display;

namespace {

Symbol rect(const std::string& name, Rect box, Rgba fill) {
    Symbol s;
    s.name = name;
    s.leaf.kind = LeafKind::Rect;
    s.leaf.box = box;
    s.leaf.fill = fill;
    return s;
}

// A hotspot m<n>: frame 1 "a1" its marker (and mirror), frame 2 "a2" its zoom view.
Symbol hotspot(int n, const std::string& mirror, const std::string& content, double x, double y) {
    // The position applies to frame 1 alone: the marker and the mirror share x, y, while the
    // close-up parts of frame 2 take the default position. Hotspot 1, for example, shows the
    // marker and "m1_2" at 150, 100, then the close-up and "m1_1". An empty mirror or content name
    // leaves that part out.
    std::vector<Span> parts{{1, 1, "", "tl_marker", x, y}};
    if (!mirror.empty()) parts.push_back({1, 1, "m" + std::to_string(n) + "_2", mirror, x, y});
    parts.push_back({2, 2, "", "tl_closeup"});
    if (!content.empty()) parts.push_back({2, 2, "m" + std::to_string(n) + "_1", content});
    return timeline("tl_m" + std::to_string(n), 2, {{"a1", 1}, {"a2", 2}}, parts, {1, 2});
}

}  // namespace

// The symbols refer to one another by name, so each name used in a span needs its own entry in the
// library. Object 10 has no symbol of its own; its three copies are drawn with "tl_obj9".
void addTestLevel(Library& lib) {
    lib.add(rect("tl_room", {90, 44, 710, 436}, 0x6a4a3aff));
    lib.add(rect("tl_marker", {-25, -25, 50, 50}, 0xe0c080ff));
    lib.add(rect("tl_closeup", {90, 44, 710, 436}, 0xf0e0c0ff));
    lib.add(rect("tl_target", {-40, -40, 80, 80}, 0x806040ff));
    lib.add(rect("tl_button", {-30, -30, 60, 60}, 0x4060a0ff));
    lib.add(rect("tl_mark", {-10, -10, 20, 20}, 0x20a020ff));
    lib.add(rect("tl_pic", {0, 0, 10, 10}, 0x303030ff));
    // The object number is added to the byte above the lowest one, giving each object a slightly
    // different fill: object 13 gets 0xc0a00dff.
    for (int k : {1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 13})
        lib.add(rect("tl_obj" + std::to_string(k), {-25, -25, 50, 50}, 0xc0a000ff + (unsigned(k) << 8)));

    // m1: a target for object 1 that opens and shows object 2.
    lib.add(timeline("tl_m1_1", 4, {{"a1", 1}, {"a2", 2}, {"a3", 3}, {"a4", 4}},
                     {{1, 1, "hitMc", "tl_target", 400, 260}, {4, 4, "obj2_0", "tl_obj2", 400, 260}}, {1, 4}));
    // Frame 1 is empty, so the picture appears in the long shot once kM1Opened sends this mirror
    // to "a2".
    lib.add(timeline("tl_m1_2", 2, {{"a1", 1}, {"a2", 2}}, {{2, 2, "", "tl_pic"}}, {1, 2}));
    // m2: objects 3 and 4 and the three copies of object 10.
    Symbol m2content = timeline("tl_m2_1", 1, {{"a1", 1}},
                                {{1, 1, "obj3_0", "tl_obj3", 200, 150}, {1, 1, "obj4_0", "tl_obj4", 300, 150},
                                 {1, 1, "obj10_1", "tl_obj9", 400, 300}, {1, 1, "obj10_2", "tl_obj9", 500, 300},
                                 {1, 1, "obj10_3", "tl_obj9", 600, 300}},
                                {1});
    lib.add(m2content);
    // m3: a nested close-up with two buttons to press in order.
    lib.add(timeline("tl_m3_1", 5, {{"a1", 1}, {"a2", 2}, {"a3", 3}, {"a4", 5}},
                     {{1, 1, "clickmc", "tl_target", 400, 260},
                      {2, 2, "c1", "tl_button", 300, 260},
                      {2, 2, "c2", "tl_button", 500, 260}},
                     {1, 2, 5}));
    // m5: object 10 used three times, then it opens and shows object 8.
    lib.add(timeline("tl_m5_1", 3, {{"a1", 1}, {"a2", 2}, {"a3", 3}},
                     {{1, 1, "hitMc", "tl_target", 400, 260},
                      {1, 3, "s1", "tl_mark", 360, 340},
                      {1, 3, "s2", "tl_mark", 400, 340},
                      {1, 3, "s3", "tl_mark", 440, 340},
                      {3, 3, "obj8_0", "tl_obj8", 400, 260}},
                     {1, 3}));
    // m8: three bells, tap counters; m9: three buttons pressed in order (frame 2 pressed).
    lib.add(timeline("tl_bell", 1, {}, {{1, 1, "", "tl_button"}}));
    // Both frames look the same, so a press shows in the frame number and not in the picture.
    lib.add(timeline("tl_press", 2, {}, {{1, 2, "", "tl_button"}}, {1, 2}));
    lib.add(timeline("tl_m8_1", 2, {{"a1", 1}, {"a2", 2}},
                     {{1, 1, "c1", "tl_bell", 300, 260}, {1, 1, "c2", "tl_bell", 400, 260},
                      {1, 1, "c3", "tl_bell", 500, 260}},
                     {1, 2}));
    lib.add(timeline("tl_m9_1", 2, {{"a1", 1}, {"a2", 2}},
                     {{1, 1, "b1", "tl_press", 300, 260}, {1, 1, "b2", "tl_press", 400, 260},
                      {1, 1, "b3", "tl_press", 500, 260}},
                     {1, 2}));
    // m6: three tiles in a row, each with a frame for every picture.
    lib.add(timeline("tl_tile", 3, {}, {{1, 3, "", "tl_button"}}, {1, 2, 3}));
    // The tiles span both frames and stay in view at "a2", unlike the parts of m8 and m9, which
    // exist on frame 1 alone.
    lib.add(timeline("tl_m6_1", 2, {{"a1", 1}, {"a2", 2}},
                     {{1, 2, "t1", "tl_tile", 300, 260}, {1, 2, "t2", "tl_tile", 400, 260},
                      {1, 2, "t3", "tl_tile", 500, 260}},
                     {1, 2}));
    lib.add(hotspot(1, "tl_m1_2", "tl_m1_1", 150, 100));
    lib.add(hotspot(2, "", "tl_m2_1", 250, 100));
    lib.add(hotspot(3, "", "tl_m3_1", 350, 100));
    lib.add(hotspot(5, "", "tl_m5_1", 550, 100));
    lib.add(hotspot(8, "", "tl_m8_1", 580, 200));
    lib.add(hotspot(9, "", "tl_m9_1", 640, 200));
    lib.add(hotspot(6, "", "tl_m6_1", 460, 200));
    // These four have neither mirror nor content and get no rules in TestLevel, but the room below
    // places m1 to m11 and needs a symbol for each. Their markers land at x 340, 520, 700 and 760.
    for (int n : {4, 7, 10, 11}) lib.add(hotspot(n, "", "", 100.0 + 60 * n, 200));
    // The lamps differ in the length of the run from "a2" to "a3": two frames here, eight in the
    // slow one. Started by the same event, they finish at different times.
    lib.add(timeline("tl_lamp_quick", 4, {{"a1", 1}, {"a2", 2}, {"a3", 4}}, {{1, 4, "", "tl_mark"}}, {1, 4}));
    lib.add(timeline("tl_lamp_slow", 10, {{"a1", 1}, {"a2", 2}, {"a3", 10}}, {{1, 10, "", "tl_mark"}}, {1, 10}));

    std::vector<Span> room{{1, 1, "", "tl_room"}};
    for (int n = 1; n <= 11; ++n) room.push_back({1, 1, "m" + std::to_string(n), "tl_m" + std::to_string(n)});
    int x = 150;
    // The same numbers as looseObjects in TestLevel; keep the two lists equal. They stand 80
    // apart, from x 150 to 630.
    for (int k : {1, 5, 6, 7, 9, 11, 13}) {
        room.push_back({1, 1, "obj" + std::to_string(k) + "_0", "tl_obj" + std::to_string(k), double(x), 400});
        x += 80;
    }
    room.push_back({1, 1, "lamp1", "tl_lamp_quick", 120, 60});
    room.push_back({1, 1, "lamp2", "tl_lamp_slow", 160, 60});
    Symbol clip = timeline("p1_Clip1", 1, {}, room, {});
    lib.add(clip);

    // The inspection window: view 1 holds object 12; the others are empty; frame 7 is "empty".
    lib.add(timeline("p1_InWind", 7, {{"in_1", 1}, {"empty", 7}},
                     {{1, 6, "", "tl_closeup"}, {1, 1, "obj12_0", "tl_obj12", 400, 260}}, {1, 2, 3, 4, 5, 6, 7}));
}

TestLevel::TestLevel(game::RoomContext& g)
    : LevelWiring(g) {
    using namespace game;
    // The window hookup is None because moreWiring attaches the window's script itself.
    RoomDefinition d{.room = {.level = 1, .looseObjects = {1, 5, 6, 7, 9, 11, 13}, .window = WindowHookup::None}};
    // Hotspot 3 is left out since M3FUN wires it. Hotspot 1 lists its labels because its final
    // state is "a4", with "a3" passed on the way. Puzzles 8 and 6 need kM1Opened, so hotspot 1
    // comes before them. The tiles start as 3, 1, 2 and take two neighbour swaps: the first pair
    // gives 1, 3, 2, the second pair 1, 2, 3.
    d.hotspots = {
        {.n = 1,
         .mirror = {.states = {{kM1Opened, "a2"}}},
         .closeUp = Chain{.steps = {item(1, kM1Opened)}, .reveals = {obj(2)}, .labels = {"a1", "a2", "a4"}}},
        {.n = 2, .closeUp = Chain{.reveals = {obj(3), obj(4), {10, 1}, {10, 2}, {10, 3}}}},
        {.n = 5, .closeUp = Chain{.steps = {copies(10, kM5Opened, 3)}, .reveals = {obj(8)}}},
        {.n = 8,
         .closeUp = Chain{.steps = {puzzle(Counters{.part = "c", .counts = {2, 1, 3}, .needs = {kM1Opened}}, kM8Rung)
                                        .resting()}}},
        {.n = 9, .closeUp = Chain{.steps = {puzzle(Order{.part = "b", .order = {2, 3, 1}}, kM9Pressed).resting()}}},
        {.n = 6,
         .closeUp = Chain{.steps = {puzzle(Swaps{.part = "t",
                                                 .start = {3, 1, 2},
                                                 .neighbours = {{2}, {1, 3}, {2}},
                                                 .target = {1, 2, 3},
                                                 .needs = {kM1Opened},
                                                 .unlockBeforeOpening = true,
                                                 .locksOpening = false,
                                                 .selection = tileSelection},
                                           kM6Laid)
                                        .resting()}}},
    };
    // Both chains wait for kLampsDue but record their end in separate events, so one lamp can be
    // lit while the other still runs.
    d.longShotClips = {
        {.name = "lamp1", .chain = Chain{.steps = {automatic(kLampsDue, kLamp1Lit)}}, .sendToA1 = true},
        {.name = "lamp2", .chain = Chain{.steps = {automatic(kLampsDue, kLamp2Lit)}}, .sendToA1 = true},
    };
    // The events that M3FUN sets in its own code, not through a chain.
    d.setByHand = {kM3Solved, kM3Guard};
    define(std::move(d));
}

void TestLevel::moreWiring() {
    M3FUN();
    Clip window = MAIN_CLIP.child("InWind");
    // Object 12 exists on the window's first frame alone, so it is wired from that frame's label
    // script and not up front.
    window.setLabelScript("in_1", [this, window] { wireObject(window.child("obj12_0")); });
}

void TestLevel::M3FUN() {
    hotspot(3, [this] { CLIP.child("m3").gotoAndStop("a1"); },
            [this] {
                Clip m = CLIP.child("m3");
                m.gotoAndStop("a2");
                // The content clip is on frame 2 of the hotspot, so the move to "a2" has to come
                // before this lookup.
                Clip c = m.child("m3_1");
                labels(c, {{"a1",
                            [this, c]() {
                                // Once solved, reopening the close-up goes straight to the end
                                // state and the buttons are not armed again.
                                if (event(kM3Solved)) return c.gotoAndStop("a4");
                                c.gotoAndStop("a1");
                                armNested(c, c.child("clickmc"));
                            }},
                           {"a2",
                            [this, c]() {
                                c.gotoAndStop("a2");
                                // Entering "a2" starts the sequence afresh; a half-finished one is
                                // not carried over.
                                pressed_ = 0;
                                for (int i = 1; i <= 2; ++i)
                                    armPart(c.child("c" + std::to_string(i)), i, [this, c](Clip part) {
                                        int num = int(part.value("num"));
                                        // A press counts only if it is the next number; any other
                                        // sets the count back to 0. Pressing 1, 2 gives 1, 2 and
                                        // solves it. Pressing 1, 1, 2 gives 1, 0, 0, so the player
                                        // must begin again with 1.
                                        pressed_ = (num == pressed_ + 1) ? num : 0;
                                        if (pressed_ < 2) return;
                                        // Both buttons are disarmed before the delay, so no
                                        // further press can solve it a second time.
                                        for (int j = 1; j <= 2; ++j) disarm(c.child("c" + std::to_string(j)));
                                        // Set before the delay and the animation, so the solved
                                        // state does not depend on either of them finishing.
                                        setEvent(kM3Solved);
                                        lock();
                                        g.stage.after(500, [this, c]() {
                                            unlock();
                                            // Plays from frame 3 to "a4" on frame 5. The lock held
                                            // during the delay has just been released, and the
                                            // "a3" script takes a new one for the animation.
                                            c.gotoAndPlay("a3");
                                        });
                                    });
                            }},
                           {"a3",
                            [this] {
                                clearNested();
                                // Released by the "a4" script, so the clip has to reach that label
                                // for input to return.
                                lock();
                            }},
                           {"a4", [this, c]() {
                                c.gotoAndStop("a4");
                                unlock();
                                // This label is reached both by the animation and by the shortcut
                                // from "a1"; kM3Guard decides whether arriving here closes the
                                // zoom.
                                if (once(kM3Guard)) closeZoomAfter(50);
                            }}});
            });
}

}  // namespace fixture

// Taps: who gets them, in which order, and when nobody does.
#include <gtest/gtest.h>

#include "fixture.h"

using namespace display;
using namespace fixture;

namespace {

// Sends pointer input to a stage at known points and checks which clips are hit and which handlers
// run. Room nests a 100 by 100 picture as button in content in hotspot; the offsets of 100 and 10
// put it at 110 to 210 on both axes, so (150, 150) lands on it. Tests change switches, handlers or
// positions around that point. The mask test builds its own World, since it needs a taller strip.
struct Room : World {
    Clip hotspot, content, button, cover;
    Room() {
        add(box("pic", 0, 0, 100, 100));
        add(timeline("holder", 1, {}, {{1, 1, "button", "pic", 10, 10}}));
        add(timeline("hotspot", 1, {}, {{1, 1, "content", "holder", 100, 100}}));
        start();
        hotspot = stage->create("hotspot", "m1");
        content = hotspot.child("content");
        button = content.child("button");
    }
    // An entry reads who<current<target. Each call makes a distinct handler, which holds this
    // Room's address.
    Handler recorder(const std::string& who) {
        return Handler::fresh([this, who](const Event& e) {
            log.push_back(who + "<" + e.current->name() + "<" + e.target->name());
        });
    }
};

TEST(Taps, InnermostFirstThenEveryAncestor) {
    Room r;
    r.button.on(EventType::Tap, r.recorder("b"));
    r.hotspot.on(EventType::Tap, r.recorder("h"));
    r.stage->tap(150, 150);
    // The target stays the button while the current clip moves up to m1; content has no handler
    // and adds nothing.
    EXPECT_EQ(r.log, (std::vector<std::string>{"b<button<button", "h<m1<button"}));
}

TEST(Taps, SameHandlerTwiceKeepsOneFactoryHandlersAreDistinct) {
    Room r;
    // Static, because a lambda that converts to a plain function pointer cannot capture a local.
    static int plain = 0;
    // The static outlives the test, so a repeated run in one process must start from 0 again.
    plain = 0;
    void (*fn)(const Event&) = [](const Event&) { ++plain; };
    r.button.on(EventType::Tap, fn);
    r.button.on(EventType::Tap, fn);
    int made = 0;
    // Both handlers come from the same lambda code, yet each fresh() has its own identity, so both
    // are kept. The plain function is recognised by its pointer and registered once.
    auto factory = [&made] { return Handler::fresh([&made](const Event&) { ++made; }); };
    r.button.on(EventType::Tap, factory());
    r.button.on(EventType::Tap, factory());
    r.stage->tap(150, 150);
    EXPECT_EQ(plain, 1);
    EXPECT_EQ(made, 2);
    r.button.off(EventType::Tap, fn);
    EXPECT_EQ(r.button.handlerCount(EventType::Tap), 2);
}

TEST(Taps, PointerSwitches) {
    struct Case {
        const char* name;
        void (*set)(Room&);
        std::string expectTarget;  // "" = no clip reached
    };
    // With only the button's switch off, the hit passes to content, its parent. With content's own
    // switch and its children's both off, nothing is hit, not even the hotspot. A hidden button
    // leaves no area to hit, since content has no other picture.
    const Case cases[] = {
        {"all on", [](Room&) {}, "button"},
        {"button ignores the pointer", [](Room& r) { r.button.setMouseEnabled(false); }, "content"},
        {"content's children ignore it", [](Room& r) { r.content.setMouseChildren(false); }, "content"},
        {"content ignores it altogether",
         [](Room& r) { r.content.setMouseEnabled(false); r.content.setMouseChildren(false); }, ""},
        {"hidden button", [](Room& r) { r.button.setVisible(false); }, ""},
    };
    for (const auto& tc : cases) {
        // A new Room for each case, so that no switch carries over.
        Room r;
        tc.set(r);
        Clip hit = r.stage->pick(150, 150);
        EXPECT_EQ(hit.exists() ? hit.name() : "", tc.expectTarget) << tc.name;
    }
}

TEST(Taps, ATapGoesThroughAClipThatIgnoresThePointerToTheOneBeneath) {
    Room r;
    // Created later than the hotspot, so it lies on top; at (100, 100) it covers 100 to 200 and
    // shares the tapped point with the button.
    Clip over = r.stage->create("pic", "over");
    over.setPos(100, 100);
    EXPECT_EQ(r.stage->pick(150, 150).name(), "over");
    over.setMouseEnabled(false);
    over.setMouseChildren(false);
    EXPECT_EQ(r.stage->pick(150, 150).name(), "button");
}

TEST(Taps, InputLockIsOneSwitchNotACount) {
    Room r;
    int taps = 0;
    r.button.on(EventType::Tap, Handler::fresh([&](const Event&) { ++taps; }));
    r.stage->setInputLocked(true);
    r.stage->setInputLocked(true);
    r.stage->tap(150, 150);
    EXPECT_EQ(taps, 0);
    // One unlock undoes both locks.
    r.stage->setInputLocked(false);
    r.stage->tap(150, 150);
    EXPECT_EQ(taps, 1);
}

TEST(Taps, AHandlerThatDestroysItsClipStopsTheBubbling) {
    Room r;
    bool reachedHotspot = false;
    r.button.on(EventType::Tap, Handler::fresh([&](const Event& e) {
        // Removing content takes the button with it while the button's own handler is still
        // running. The button's second handler and the hotspot's must then be skipped.
        r.content.remove();
        EXPECT_FALSE(e.current->exists());
    }));
    r.button.on(EventType::Tap, Handler::fresh([&](const Event&) { ADD_FAILURE() << "ran on a removed clip"; }));
    r.hotspot.on(EventType::Tap, Handler::fresh([&](const Event&) { reachedHotspot = true; }));
    r.stage->tap(150, 150);
    EXPECT_FALSE(reachedHotspot);
    EXPECT_FALSE(r.button.exists());
}

TEST(Taps, PressAndReleaseOnDifferentClipsIsNoTap) {
    Room r;
    int taps = 0;
    r.button.on(EventType::Tap, Handler::fresh([&](const Event&) { ++taps; }));
    r.stage->pointerDown(150, 150);
    // The only picture starts at 110, so (5, 5) is outside the button.
    r.stage->pointerUp(5, 5);
    EXPECT_EQ(taps, 0);
}

TEST(Pointer, DragCentresOnThePointerAndLocalCoordinates) {
    Room r;
    r.stage->pointerDown(150, 150);
    // The press was 40 past the button's origin, but that offset is not kept: the origin jumps to
    // the pointer, (300, 220) less content's (100, 100) = (200, 120).
    r.button.startDrag();
    r.stage->pointerMove(300, 220);
    // content sits at (100, 100): the button's origin follows the pointer in its parent's space.
    EXPECT_DOUBLE_EQ(r.button.x(), 200);
    EXPECT_DOUBLE_EQ(r.button.y(), 120);
    EXPECT_DOUBLE_EQ(r.content.mouseX(), 200);
    r.button.stopDrag();
    r.stage->pointerMove(0, 0);
    EXPECT_DOUBLE_EQ(r.button.x(), 200);
}

TEST(Geometry, OverlapOfBoundingBoxes) {
    Room r;
    Clip a = r.stage->create("pic", "a");
    Clip b = r.stage->create("pic", "b");
    // At 99 the boxes share one unit; at 100 their edges only touch, which is no overlap.
    b.setPos(99, 99);
    EXPECT_TRUE(a.hitTestObject(b));
    b.setPos(100, 0);
    EXPECT_FALSE(a.hitTestObject(b));
    // At half size b covers -40 to 10, so it overlaps a by 10 units on each axis.
    b.setScale(0.5, 0.5);
    b.setPos(-40, -40);
    EXPECT_TRUE(a.hitTestObject(b));
}

TEST(Geometry, RotationAndScaleTransformHits) {
    Room r;
    Clip a = r.stage->create("pic", "a");
    a.setPos(400, 200);
    a.setRotation(90);  // now covers x 300..400, y 200..300
    EXPECT_EQ(r.stage->pick(350, 250).name(), "a");
    // The unrotated box would have covered (450, 250). exists() comes first, so name() is asked
    // only of a real clip.
    EXPECT_FALSE(r.stage->pick(450, 250).exists() && r.stage->pick(450, 250).name() == "a");
}

TEST(Ticks, PerTickHandlersRunOncePerTick) {
    Room r;
    int ticks = 0;
    r.button.on(EventType::Tick, Handler::fresh([&](const Event&) { ++ticks; }));
    r.stage->advance(1000);
    EXPECT_EQ(ticks, HostStage::kTicksPerSecond);
}

}  // namespace

namespace {

// A panel that shows one page of a longer strip: what its mask hides is neither tappable nor
// counted in its bounds.
TEST(Mask, HidesTapsAndBoundsOutsideItsRectangle) {
    World w;
    w.add(box("pic", 0, 0, 50, 50));
    Symbol strip = timeline("strip", 1, {}, {{1, 1, "top", "pic", 0, 0}, {1, 1, "low", "pic", 0, 400}});
    w.add(strip);
    Symbol panel = timeline("panel", 1, {}, {{1, 1, "content", "strip", 0, 0}});
    panel.mask = Rect{0, 0, 100, 300};
    w.add(panel);
    HostStage& s = w.start();
    Clip p = s.create("panel", "pannals");
    Clip content = p.child("content");
    EXPECT_EQ(s.pick(25, 25).name(), "top");
    // The low item spans 400 to 450, past the mask's bottom edge at 300.
    EXPECT_FALSE(s.pick(25, 425).exists());
    Rect b = p.bounds();
    // Without the mask the bounds would reach down to 450.
    EXPECT_DOUBLE_EQ(b.h, 50);
    content.setY(-380);  // paged: the low item is in the window, the top one above it
    EXPECT_EQ(s.pick(25, 25).name(), "low");
    EXPECT_DOUBLE_EQ(p.bounds().y, 20);  // the low item, from 20 to 70 now
    EXPECT_DOUBLE_EQ(p.bounds().h, 50);
}

}  // namespace

namespace {

TEST(Taps, AHandlerCanRemoveItself) {
    Room r;
    int taps = 0;
    r.button.on(EventType::Tap, Handler::fresh([&](const Event& e) {
        ++taps;
        // The event carries the running handler, the only way to name it here, since no variable
        // keeps it.
        e.current->off(EventType::Tap, *e.handler);
    }));
    r.stage->tap(150, 150);
    r.stage->tap(150, 150);
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(r.button.handlerCount(EventType::Tap), 0);
}

}  // namespace

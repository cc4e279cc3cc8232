// Children that live on some frames of their parent, and clips that cease to exist.
#include <gtest/gtest.h>

#include "display/internal/inspect.h"
#include "fixture.h"

using namespace display;
using namespace fixture;

namespace {

// "content" stops on each of its five frames, so a test picks the children that exist by sending
// it to a frame: 1 has "target" and "d", 2 adds "w", 3 swaps in the second "target", and 5 keeps
// only "d". Going to frame 5 is therefore how the tests make "target" or "w" cease to exist while
// their parent lives on.
struct Rooms : World {
    Rooms() {
        add(box("pic", 0, 0, 50, 50));
        add(timeline("wheel", 10, {{"a1", 1}}, {{1, 10, "", "pic"}}));  // plays and loops by itself
        add(timeline("dial", 10, {{"a1", 1}}, {{1, 10, "", "pic"}}, {1}));  // rests on frame 1
        // "target" lives on frames 1-2 as one instance and on 3-4 as another of the same name.
        add(timeline("content", 5, {{"a1", 1}, {"a2", 2}, {"a3", 3}, {"a4", 4}, {"a5", 5}},
                     {{1, 2, "target", "pic"}, {3, 4, "target", "pic"}, {2, 4, "w", "wheel"}, {1, 5, "d", "dial"}},
                     {1, 2, 3, 4, 5}));
        start();
    }
};

TEST(Children, CreatedAfreshOnFrameOnePlayingWithNoHandlersOrScripts) {
    Rooms w;
    Clip c = w.stage->create("content", "c");
    c.gotoAndStop("a2");
    Clip wheel = c.child("w");
    ASSERT_TRUE(wheel.exists());
    EXPECT_EQ(wheel.currentFrame(), 1);
    EXPECT_TRUE(wheel.isPlaying());
    wheel.gotoAndStop(5);
    wheel.on(EventType::Tap, Handler::fresh([](const Event&) {}));
    wheel.setFrameScript(5, [] {});

    c.gotoAndStop("a5");  // leaves the wheel's frames
    EXPECT_FALSE(wheel.exists());
    c.gotoAndStop("a3");  // back: a new wheel
    Clip again = c.child("w");
    ASSERT_TRUE(again.exists());
    // The old handle must stay dead: a new child with the same name and parent is a different
    // clip, and does not revive handles to the one before.
    EXPECT_NE(again, wheel);
    EXPECT_EQ(again.currentFrame(), 1);
    EXPECT_TRUE(again.isPlaying());
    EXPECT_EQ(again.handlerCount(EventType::Tap), 0);
}

// The wheel is placed on frames 2 to 4, so a jump from 2 straight to 4 never leaves its span, and
// both the handle and the value stored on it survive.
TEST(Children, MovingInsideTheSpanKeepsTheInstance) {
    Rooms w;
    Clip c = w.stage->create("content", "c");
    c.gotoAndStop("a2");
    Clip wheel = c.child("w");
    wheel.setValue("num", 7);
    c.gotoAndStop("a4");
    EXPECT_EQ(c.child("w"), wheel);
    EXPECT_EQ(wheel.value("num"), 7);
}

// The two spans touch, 1-2 and 3-4, so a child named "target" is there on both sides of the move.
// Identity follows the placement and not the name, which is why the handler on the first is not
// found on the second.
TEST(Children, ASecondPlacementOfTheSameNameIsAFreshInstance) {
    Rooms w;
    Clip c = w.stage->create("content", "c");
    Clip early = c.child("target");
    early.on(EventType::Tap, Handler::fresh([](const Event&) {}));
    c.gotoAndStop("a3");
    Clip later = c.child("target");
    EXPECT_FALSE(early.exists());
    ASSERT_TRUE(later.exists());
    EXPECT_EQ(later.handlerCount(EventType::Tap), 0);
}

// One digit symbol serves every digit: a placement may give the text its text field starts with,
// and a fresh instance starts with it again whatever the code wrote into the one before.
TEST(Children, APlacementsTextIsTheTextItsFieldStartsWith) {
    World w;
    Symbol digit = box("digit", 0, 0, 20, 20);
    digit.leaf.kind = LeafKind::Text;
    digit.leaf.text = "0";
    w.add(digit);
    Symbol dial = timeline("dial", 3, {}, {{1, 1, "d", "digit"}, {2, 2, "d", "digit"}, {3, 3, "d", "digit"}}, {1, 2, 3});
    // Each placement has a layer of its own here, so layers[0] is the one on frame 1 and layers[1]
    // the one on frame 2. The third keeps no text and falls back to the symbol's "0".
    dial.layers[0].places[0].text = "6";
    dial.layers[1].places[0].text = "3";
    w.add(dial);
    w.start();
    Clip c = w.stage->create("dial", "c");
    EXPECT_EQ(c.child("d").text(), "6");
    // This write belongs to the instance on frame 1 and goes with it when the dial moves on, so
    // the return to frame 1 below shows "6" again and not "x".
    c.child("d").setText("x");
    c.gotoAndStop(2);
    EXPECT_EQ(c.child("d").text(), "3");
    c.gotoAndStop(3);
    EXPECT_EQ(c.child("d").text(), "0") << "without a text of its own, the symbol's";
    c.gotoAndStop(1);
    EXPECT_EQ(c.child("d").text(), "6");
}

TEST(Children, StopFramesHoldAPuzzlePartUntilTapped) {
    Rooms w;
    Clip c = w.stage->create("content", "c");
    // Ticks come about every 41.7 ms, so 1000 ms holds 24 of them. A ten-frame clip playing freely
    // would have looped twice and stood on frame 5.
    w.stage->advance(1000);
    EXPECT_EQ(c.child("d").currentFrame(), 1);
    EXPECT_FALSE(c.child("d").isPlaying());
}

TEST(Playing, OneFramePerTickPassingLabelsInOrder) {
    Rooms w;
    Clip wheel = w.stage->create("wheel", "w");
    std::vector<int> seen;
    // The script for frame 1 is attached to the frame already shown, which also runs it. That
    // gives the leading 1 in the result; the three ticks add 2, 3 and 4.
    for (int f = 1; f <= 10; ++f) wheel.setFrameScript(f, [&seen, f] { seen.push_back(f); });
    w.stage->advance(125);  // ticks at 41, 83 and 125 ms
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(wheel.currentFrame(), 4);
}

TEST(Playing, ChildrenCreatedByATickStartOnFrameOne) {
    Rooms w;
    Clip c = w.stage->create("content", "c");
    c.gotoAndPlay("a1");
    c.play();
    w.stage->advance(42);  // content moves to frame 2, creating the wheel
    ASSERT_EQ(c.currentFrame(), 2);
    // The tick that creates a child does not also advance it. The wheel is still on frame 1 after
    // the tick at 41 ms and reaches 2 with the one at 83 ms.
    EXPECT_EQ(c.child("w").currentFrame(), 1);
    w.stage->advance(42);
    EXPECT_EQ(c.child("w").currentFrame(), 2);
}

TEST(Safety, EveryOperationOnAClipThatCeasedToExistDoesNothing) {
    Rooms w;
    Clip c = w.stage->create("content", "c");
    Clip gone = c.child("target");
    c.gotoAndStop("a5");
    ASSERT_FALSE(gone.exists());
    gone.gotoAndPlay(3);
    gone.setVisible(false);
    gone.setPos(10, 10);
    gone.setText("x");
    gone.on(EventType::Tap, Handler::fresh([](const Event&) {}));
    gone.setFrameScript(1, [] {});
    gone.bringToFront();
    gone.startDrag();
    gone.remove();
    // Frames count from 1, so 0 can only mean there is no clip to ask.
    EXPECT_EQ(gone.currentFrame(), 0);
    EXPECT_FALSE(gone.child("x").exists());
    EXPECT_FALSE(gone.parent().exists());
    EXPECT_TRUE(gone.bounds().empty());
    // Time moves on afterwards so that anything the calls above might have queued, such as a
    // script or a drag, would show itself here.
    w.stage->advance(100);
}

TEST(Safety, DelaysAndTweensOutliveTheirClips) {
    Rooms w;
    Clip c = w.stage->create("content", "c");
    Clip target = c.child("target");
    bool delayed = false, tweened = false;
    w.stage->after(300, [&] { delayed = true; target.gotoAndStop(2); });
    w.stage->tweens().to(target, TweenTo{.x = 100}, 500, Ease::QuadOut, [&] { tweened = true; });
    // Removing the parent takes the target with it at time 0, before the delay is due at 300 ms
    // and the tween ends at 500. Both callbacks must still run within the 600 ms, and the goto
    // inside the first one then does nothing.
    c.remove();
    w.stage->advance(600);
    EXPECT_TRUE(delayed);
    EXPECT_TRUE(tweened);  // a lock taken around the tween still lifts
}

// A late use is recorded when it shows the game believes the clip is still there; a question
// whether it is, or an undo whose aim already holds, is not (see "A clip that is gone").
TEST(Safety, UsesOfAGoneClipAreRecordedWithThePathItHad) {
    // A record is made of the operation, then the label or child name it was given, if there was
    // one, then the path the clip had. A frame number is left out: gotoAndStop(2) is recorded as
    // "gotoAndStop on c/target".
    struct Case {
        const char* what;
        void (*use)(const Clip& gone, HostStage& stage);
        const char* recorded;  // "" when the use is silent
    };
    const Case cases[] = {
        {"frame move", [](const Clip& g, HostStage& s) { g.gotoAndStop(2); }, "gotoAndStop on c/target"},
        {"frame move by label", [](const Clip& g, HostStage& s) { g.gotoAndPlay("a1"); }, "gotoAndPlay a1 on c/target"},
        {"property", [](const Clip& g, HostStage& s) { g.setVisible(false); }, "setVisible on c/target"},
        {"handler", [](const Clip& g, HostStage& s) { g.on(EventType::Tap, Handler::fresh([](const Event&) {})); }, "on on c/target"},
        {"script", [](const Clip& g, HostStage& s) { g.setLabelScript("a1", [] {}); }, "setLabelScript a1 on c/target"},
        {"child lookup", [](const Clip& g, HostStage& s) { g.child("x"); }, "child x on c/target"},
        {"frame asked", [](const Clip& g, HostStage& s) { g.currentFrame(); }, "currentFrame on c/target"},
        {"text asked", [](const Clip& g, HostStage& s) { g.text(); }, "text on c/target"},
        {"tween", [](const Clip& g, HostStage& s) { TweenTo to; to.x = 5; s.tweens().to(g, to, 100); }, "tween on c/target"},
        {"exists asked", [](const Clip& g, HostStage& s) { g.exists(); }, ""},
        {"position asked", [](const Clip& g, HostStage& s) { g.x(); g.bounds(); g.path(); }, ""},
        {"removed again", [](const Clip& g, HostStage& s) { g.remove(); g.offAll(EventType::Tap); g.stopDrag(); }, ""},
    };
    for (const auto& c : cases) {
        // A new world for each case, since the stage gathers the records and those of one case
        // would otherwise show up in the next.
        Rooms w;
        Clip room = w.stage->create("content", "c");
        Clip gone = room.child("target");
        room.gotoAndStop("a5");  // the target's frames are left
        // Losing the child through a frame move is not itself a late use, so what is found after
        // the call comes from the call alone.
        ASSERT_TRUE(w.stage->deadUses().empty());
        c.use(gone, *w.stage);
        // The sets must match exactly, so a silent case fails if even one of its calls leaves a
        // record.
        std::set<std::string> want;
        if (*c.recorded) want.insert(c.recorded);
        EXPECT_EQ(w.stage->deadUses(), want) << c.what;
    }
}

TEST(Safety, AGoneParentNamesEveryChildItTookAlongAndAnEmptyHandleNothing) {
    Rooms w;
    Clip room = w.stage->create("content", "c");
    room.gotoAndStop("a2");
    Clip wheel = room.child("w");
    // This handle never referred to a clip and has no path to report, so playing it below adds
    // nothing to deadUses, unlike the wheel, which was removed along with its parent.
    Clip missed = room.child("nothing");  // a miss, recorded as such
    room.remove();
    wheel.play();
    missed.play();
    EXPECT_EQ(w.stage->deadUses(), (std::set<std::string>{"play on c/w"}));
}

TEST(Stacking, ChildIndexAndBringToFront) {
    Rooms w;
    Clip root = w.stage->root();
    Clip a = w.stage->create("pic", "a"), b = w.stage->create("pic", "b"), c = w.stage->create("pic", "c");
    EXPECT_EQ(root.childIndex(a), 0);
    // Index 0 is the back and the highest index the front. The order a, b, c becomes b, c, a here,
    // and moving c to 0 below makes it c, b, a.
    a.bringToFront();
    EXPECT_EQ(root.childIndex(a), 2);
    EXPECT_EQ(root.childIndex(b), 0);
    root.setChildIndex(c, 0);
    EXPECT_EQ(display::childAt(root, 0), c);
}

}  // namespace

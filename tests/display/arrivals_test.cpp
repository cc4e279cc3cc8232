// Label scripts and arrivals: when a script runs, how often, and in which order.
#include <gtest/gtest.h>

#include "fixture.h"

using namespace display;
using namespace fixture;

namespace {

// A hotspot-like clip: "a1" long shot with a mirror child, "a2" zoom view with a content child
// that has its own labels.
struct Hotspot : World {
    Hotspot() {
        add(box("pic", 0, 0, 100, 100));
        add(timeline("content", 3, {{"a1", 1}, {"a2", 2}, {"a3", 3}}, {{1, 3, "", "pic"}}, {1, 2, 3}));
        add(timeline("mirror", 2, {{"a1", 1}, {"a2", 2}}, {{1, 2, "", "pic"}}, {1, 2}));
        add(timeline("hotspot", 2, {{"a1", 1}, {"a2", 2}},
                     {{1, 1, "m1_2", "mirror"}, {2, 2, "m1_1", "content"}}, {1, 2}));
        add(timeline("player", 4, {{"a1", 1}, {"a2", 3}}, {{1, 4, "", "pic"}}));
        start();
    }
};

TEST(LabelScripts, LaterAttachToTheSameFrameReplacesTheEarlier) {
    Hotspot w;
    Clip h = w.stage->create("hotspot", "m1");
    w.stage->processArrivals();
    h.setLabelScript("a2", w.note("first"));
    h.setFrameScript(2, w.note("second"));
    h.gotoAndStop("a2");
    w.stage->processArrivals();
    EXPECT_EQ(w.log, (std::vector<std::string>{"second"}));
}

TEST(LabelScripts, UnknownLabelIsLoggedAndAttachesNothing) {
    Hotspot w;
    Clip h = w.stage->create("hotspot", "m1");
    h.setLabelScript("a9", w.note("never"));
    h.gotoAndStop("a9");
    w.stage->processArrivals();
    EXPECT_TRUE(w.log.empty());
    EXPECT_EQ(h.currentFrame(), 1);
    EXPECT_FALSE(w.stage->misses().empty());
}

// Which moves are arrivals. Each case starts on frame 1 of "player", stopped, with a script on
// every frame, then makes one move.
struct MoveCase {
    const char* name;
    void (*move)(Clip&, HostStage&);
    std::vector<std::string> runs;
};

TEST(Arrivals, WhichMovesRunTheScriptOfTheFrame) {
    const MoveCase cases[] = {
        {"goto the frame shown", [](Clip& c, HostStage&) { c.gotoAndStop(1); }, {}},
        {"play on from the frame shown", [](Clip& c, HostStage&) { c.gotoAndPlay(1); }, {}},
        {"goto and stop", [](Clip& c, HostStage&) { c.gotoAndStop("a2"); }, {"f3"}},
        {"goto and play, then one tick", [](Clip& c, HostStage& s) { c.gotoAndPlay(3); s.advance(42); }, {"f3", "f4"}},
        {"next frame", [](Clip& c, HostStage&) { c.nextFrame(); }, {"f2"}},
        {"previous frame on frame 1", [](Clip& c, HostStage&) { c.prevFrame(); }, {}},
        {"play two ticks", [](Clip& c, HostStage& s) { c.play(); s.advance(84); }, {"f2", "f3"}},
        {"play past the end loops", [](Clip& c, HostStage& s) { c.gotoAndPlay(4); s.advance(42); }, {"f4", "f1"}},
    };
    for (const auto& tc : cases) {
        Hotspot w;
        Clip c = w.stage->create("player", "p");
        c.stop();
        w.stage->processArrivals();
        for (int f = 1; f <= 4; ++f) c.setFrameScript(f, w.note("f" + std::to_string(f)));
        w.stage->processArrivals();
        w.log.clear();  // the attach to the frame shown ran f1 once (checked below)
        tc.move(c, *w.stage);
        w.stage->processArrivals();
        EXPECT_EQ(w.log, tc.runs) << tc.name;
    }
}

TEST(Arrivals, RunOnlyAfterTheCodeThatCausedThemReturns) {
    Hotspot w;
    Clip p = w.stage->create("player", "p");
    p.stop();
    w.stage->processArrivals();
    p.setFrameScript(2, w.note("f2"));
    p.setFrameScript(3, w.note("f3"));
    p.gotoAndStop(2);
    w.log.push_back("caller still running");
    p.gotoAndStop(3);
    w.stage->processArrivals();
    // The arrival at 2 is stale: the clip moved on before it was processed.
    EXPECT_EQ(w.log, (std::vector<std::string>{"caller still running", "f3"}));
}

TEST(Arrivals, MovingAwayAndBackRunsTheScriptOnceForTheLastArrival) {
    Hotspot w;
    Clip p = w.stage->create("player", "p");
    p.stop();
    w.stage->processArrivals();
    p.setFrameScript(2, w.note("f2"));
    p.gotoAndStop(2);
    p.gotoAndStop(1);
    p.gotoAndStop(2);
    w.stage->processArrivals();
    EXPECT_EQ(w.log, (std::vector<std::string>{"f2"}));
}

TEST(Arrivals, ParentFirstThenNewChildrenThenWhatScriptsCause) {
    Hotspot w;
    Clip h = w.stage->create("hotspot", "m1");
    w.stage->processArrivals();
    h.setFrameScript(2, [&] {
        w.log.push_back("m1 a2");
        Clip content = h.child("m1_1");
        // Attached by the parent's script to a child created by the same move: runs for frame 1.
        content.setFrameScript(1, [&, content]() {
            w.log.push_back("m1_1 a1");
            content.gotoAndStop("a2");
        });
        content.setFrameScript(2, w.note("m1_1 a2"));
    });
    h.gotoAndStop("a2");
    // The child exists right after the parent's move, before any script ran.
    EXPECT_TRUE(h.child("m1_1").exists());
    EXPECT_EQ(h.child("m1_1").currentFrame(), 1);
    w.stage->processArrivals();
    EXPECT_EQ(w.log, (std::vector<std::string>{"m1 a2", "m1_1 a1", "m1_1 a2"}));
}

TEST(Arrivals, ScriptAttachedRightAfterTheArrivalStillRunsForIt) {
    // The first wiring pass of a level: hotspots are created, then their scripts attached.
    Hotspot w;
    Clip h = w.stage->create("hotspot", "m1");
    h.setLabelScript("a1", w.note("a1"));
    h.setLabelScript("a2", w.note("a2"));
    w.stage->processArrivals();
    EXPECT_EQ(w.log, (std::vector<std::string>{"a1"}));
}

TEST(Arrivals, HotspotSentToItsZoomViewBeforeWiringRunsOnlyTheZoomScript) {
    // A zoom view reopened from a save: the pass moves the hotspot to "a2", then scripts attach.
    Hotspot w;
    Clip h = w.stage->create("hotspot", "m1");
    h.gotoAndStop("a2");
    h.setLabelScript("a1", w.note("a1"));
    h.setLabelScript("a2", w.note("a2"));
    w.stage->processArrivals();
    EXPECT_EQ(w.log, (std::vector<std::string>{"a2"}));
}

TEST(Arrivals, ScriptOfAClipThatCeasedToExistDoesNotRun) {
    Hotspot w;
    Clip h = w.stage->create("hotspot", "m1");
    w.stage->processArrivals();
    h.gotoAndStop("a2");
    Clip content = h.child("m1_1");
    content.setFrameScript(1, w.note("content"));
    h.gotoAndStop("a1");  // leaves the frame: the content is destroyed with its waiting arrival
    w.stage->processArrivals();
    EXPECT_FALSE(content.exists());
    EXPECT_TRUE(w.log.empty());
}

// Attaching to the frame already shown runs the script once, however it comes about.
struct ShownCase {
    const char* name;
    bool arrivalWaiting;
    int attaches;
};

TEST(Arrivals, AttachToTheFrameShownRunsOnce) {
    const ShownCase cases[] = {
        {"no arrival waiting", false, 1},
        {"no arrival waiting, attached twice", false, 2},
        {"arrival waiting", true, 1},
        {"arrival waiting, attached twice", true, 2},
    };
    for (const auto& tc : cases) {
        Hotspot w;
        Clip h = w.stage->create("hotspot", "m1");
        if (!tc.arrivalWaiting) w.stage->processArrivals();
        for (int i = 0; i < tc.attaches; ++i) h.setLabelScript("a1", w.note("a1"));
        w.stage->processArrivals();
        EXPECT_EQ(w.log, (std::vector<std::string>{"a1"})) << tc.name;
        // Nothing else runs it again while the clip stays there.
        h.gotoAndStop("a1");
        w.stage->processArrivals();
        EXPECT_EQ(w.log.size(), 1u) << tc.name;
    }
}

TEST(Arrivals, AttachDuringAScriptQueuesBehindWaitingArrivals) {
    Hotspot w;
    Clip a = w.stage->create("player", "a");
    Clip b = w.stage->create("player", "b");
    a.stop();
    b.stop();
    w.stage->processArrivals();
    a.setFrameScript(2, [&] {
        w.log.push_back("a2");
        b.setFrameScript(1, w.note("b1 (attached to the frame shown)"));
    });
    b.setFrameScript(3, w.note("b3"));
    a.gotoAndStop(2);
    b.gotoAndStop(3);
    b.gotoAndStop(1);
    w.stage->processArrivals();
    // b's arrival at 1 was waiting when the script attached: it runs the new script, once.
    EXPECT_EQ(w.log, (std::vector<std::string>{"a2", "b1 (attached to the frame shown)"}));
}

}  // namespace

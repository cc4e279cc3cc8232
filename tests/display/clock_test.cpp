// Timers, delays and tweens on the one virtual clock.
#include <gtest/gtest.h>

#include <cmath>

#include "fixture.h"

using namespace display;
using namespace fixture;

namespace {

// Moves a stage's virtual clock by hand and checks what has run after each step. Timed adds its
// one symbol before it calls start(), so a test can create clips from "pic" at once. Time passes
// only inside advance(), so callbacks can be checked against exact milliseconds and tweens sampled
// midway. The easing test is the exception: it calls the curve functions directly, with no stage.
struct Timed : World {
    Timed() {
        add(box("pic", 0, 0, 10, 10));
        start();
    }
};

TEST(Clock, TimersAndDelaysRunInTimeOrder) {
    Timed w;
    std::vector<std::string> order;
    // now() read inside a callback is the moment the timer was due, not the end of the advance:
    // one advance(2000) logs 1000 and then 2000.
    TimerId each = w.stage->clock().every(1000, [&] { order.push_back("second " + std::to_string(w.stage->now())); });
    w.stage->after(500, [&] { order.push_back("500"); });
    w.stage->after(1500, [&] { order.push_back("1500"); });
    // The inner delay counts from 50, when its parent runs, so it falls due at 100 within the same
    // advance.
    w.stage->after(50, [&] { order.push_back("50"); w.stage->after(50, [&] { order.push_back("100"); }); });
    w.stage->advance(2000);
    // After the cancel, two more seconds add no entry.
    w.stage->clock().cancel(each);
    w.stage->advance(2000);
    EXPECT_EQ(order, (std::vector<std::string>{"50", "100", "500", "second 1000", "1500", "second 2000"}));
    EXPECT_EQ(w.stage->now(), 4000);
}

// A held timer neither runs nor is due; released, it keeps the phase it had when held.
TEST(Clock, AHeldTimerWaitsNoOneAndGoesOnInItsPhase) {
    Timed w;
    Clock& clock = w.stage->clock();
    std::vector<std::int64_t> ticks;
    TimerId each = clock.every(1000, [&] { ticks.push_back(w.stage->now()); });
    TimerId delay = clock.after(1500, [&] { ticks.push_back(-w.stage->now()); });
    w.stage->advance(1200);  // ticked at 1000: 800 ms to the next tick, 300 to the delay
    clock.hold(each);
    clock.hold(delay);
    EXPECT_EQ(clock.nextDue(), Clock::kNever);
    EXPECT_FALSE(clock.delayPending());
    w.stage->advance(5000);
    // Released at 6200 with 800 ms left, so it ticks at 7000 and then 8000.
    clock.release(each);
    w.stage->advance(2000);
    EXPECT_EQ(ticks, (std::vector<std::int64_t>{1000, 7000, 8000}));  // the delay is still held
    // Released at 8200 with 300 ms left: due at 8500. The minus sign tells the delay from the
    // ticks.
    clock.release(delay);
    w.stage->advance(300);
    EXPECT_EQ(ticks.back(), -8500);
}

TEST(Clock, NothingMovesUntilAdvanced) {
    Timed w;
    bool ran = false;
    w.stage->after(0, [&] { ran = true; });
    EXPECT_FALSE(ran);
    // Even a zero delay waits for an advance, and one of 0 ms is enough.
    w.stage->advance(0);
    EXPECT_TRUE(ran);
}

struct EaseCase {
    Ease e;
    double t, expect;
};

TEST(Tweens, Easings) {
    // QuadOut at 0.5 is 1 - 0.5 * 0.5 = 0.75.
    const EaseCase cases[] = {
        {Ease::QuadOut, 0, 0}, {Ease::QuadOut, 0.5, 0.75}, {Ease::QuadOut, 1, 1},
        {Ease::SineIn, 0.5, 1 - std::cos(M_PI / 4)}, {Ease::SineIn, 1, 1}, {Ease::Linear, 0.25, 0.25},
    };
    for (auto& c : cases) EXPECT_NEAR(ease(c.e, c.t), c.expect, 1e-9);
}

TEST(Tweens, DefaultQuadOutReachesTheTargetThenCallsBack) {
    Timed w;
    Clip c = w.stage->create("pic", "c");
    int done = 0;
    w.stage->tweens().to(c, TweenTo{.y = -390}, 500, Ease::QuadOut, [&] { ++done; });
    w.stage->advance(250);
    EXPECT_NEAR(c.y(), -390 * 0.75, 1e-6);
    EXPECT_EQ(done, 0);
    EXPECT_TRUE(w.stage->tweens().busy());
    w.stage->advance(250);
    EXPECT_DOUBLE_EQ(c.y(), -390);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(w.stage->tweens().busy());
}

TEST(Tweens, CurveThroughOneControlPoint) {
    Timed w;
    Clip c = w.stage->create("pic", "c");
    c.setPos(0, 0);
    w.stage->tweens().curve(c, 100, 0, 100, 100, 1000, Ease::Linear);
    // The weights at one half are 0.25, 0.5 and 0.25: x = 50 + 25 = 75, y = 25.
    w.stage->advance(500);
    // Halfway along the quadratic curve (0,0) -> (100,0) -> (100,100).
    EXPECT_NEAR(c.x(), 75, 1e-6);
    EXPECT_NEAR(c.y(), 25, 1e-6);
    w.stage->advance(500);
    EXPECT_NEAR(c.x(), 100, 1e-6);
    EXPECT_NEAR(c.y(), 100, 1e-6);
}

}  // namespace

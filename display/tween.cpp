/*
 * Moves clips over time. Starting a tween stores the clip's current pose, the target and the start
 * time in running_; each update turns the elapsed time into eased progress and writes the
 * resulting pose to the node. Finished tweens leave the list before their callbacks run.
 * HostStage::advance uses nextEnd to stop the clock at each end time.
 */
#include "tween.h"

#include "display/internal/node.h"

#include <algorithm>
#include <cmath>

namespace display {

double ease(Ease e, double t) {
    t = std::clamp(t, 0.0, 1.0);
    switch (e) {
        // Fast at first, then slowing: t = 0.5 gives 1 - 0.5 * 0.5 = 0.75.
        case Ease::QuadOut: return 1 - (1 - t) * (1 - t);
        case Ease::SineIn: return 1 - std::cos(t * M_PI / 2);
        case Ease::Linear: return t;
    }
    return t;
}

namespace {
// Where a tween starts from. A tween started on a clip that is gone is a late use of its handle;
// a clip that goes while its tween runs is the engine's business, not the game's.
Pose startPose(const Clip& clip) {
    noteDeadUse(clip, "tween");
    auto n = nodeOf(clip);
    return n ? n->pose : Pose{};
}
}  // namespace

void Tweens::to(const Clip& clip, const TweenTo& target, std::int64_t ms, Ease e, std::function<void()> done) {
    running_.push_back(Running{clip, startPose(clip), target, false, 0, 0, clock_.now(), std::max<std::int64_t>(ms, 0), e,
                               std::move(done)});
}

void Tweens::curve(const Clip& clip, double cx, double cy, double ex, double ey, std::int64_t ms, Ease e,
                   std::function<void()> done) {
    TweenTo target;
    target.x = ex;
    target.y = ey;
    running_.push_back(
        Running{clip, startPose(clip), target, true, cx, cy, clock_.now(), std::max<std::int64_t>(ms, 0), e, std::move(done)});
}

std::int64_t Tweens::nextEnd() const {
    std::int64_t best = Clock::kNever;
    for (auto& r : running_) best = std::min(best, r.start + r.ms);
    return best;
}

void Tweens::update() {
    std::vector<std::function<void()>> finished;
    std::vector<Running> still;
    std::vector<Running> now;
    now.swap(running_);  // callbacks may start new tweens; they land in running_
    for (auto& r : now) {
        // A zero-length tween counts as complete at its first update, which also avoids dividing
        // by zero.
        double t = r.ms == 0 ? 1.0 : double(clock_.now() - r.start) / double(r.ms);
        double k = ease(r.e, t);
        if (auto n = nodeOf(r.clip)) {
            // Starts from the node's present pose, so fields without a target keep their value and
            // tweens of different fields on one clip combine.
            Pose p = n->pose;
            auto lerp = [k](double a, double b) { return a + (b - a) * k; };
            if (r.isCurve) {
                double u = 1 - k;
                // Quadratic Bezier with (cx, cy) as control point: from 0 by 100 to 40, k = 0.5
                // gives 0 + 50 + 10 = 60. curve() sets both targets, so the dereferences hold.
                p.x = u * u * r.from.x + 2 * u * k * r.cx + k * k * *r.to.x;
                p.y = u * u * r.from.y + 2 * u * k * r.cy + k * k * *r.to.y;
            } else {
                if (r.to.x) p.x = lerp(r.from.x, *r.to.x);
                if (r.to.y) p.y = lerp(r.from.y, *r.to.y);
            }
            if (r.to.scaleX) p.scaleX = lerp(r.from.scaleX, *r.to.scaleX);
            if (r.to.scaleY) p.scaleY = lerp(r.from.scaleY, *r.to.scaleY);
            if (r.to.rotation) p.rotation = lerp(r.from.rotation, *r.to.rotation);
            if (r.to.alpha) p.alpha = lerp(r.from.alpha, *r.to.alpha);
            n->pose = p;
            n->poseByCode = true;
            n->touch();
        }
        if (t >= 1) {
            // Reached even when the clip is gone, so its callback still runs.
            if (r.done) finished.push_back(std::move(r.done));
        } else {
            still.push_back(std::move(r));
        }
    }
    for (auto& r : running_) still.push_back(std::move(r));
    running_.swap(still);
    // Runs after running_ is whole again: a tween started by a callback is appended there and
    // waits for the next update.
    for (auto& f : finished) f();
}

}  // namespace display

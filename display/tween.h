// Tweens of a clip's numeric properties over a duration, on the stage's clock.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "clip.h"
#include "clock.h"

namespace display {

enum class Ease { QuadOut, SineIn, Linear };

double ease(Ease e, double t);  // t in [0, 1]

// Target values; properties left empty are not animated. Each has a default so that a target
// names only what it animates (TweenTo{.y = -390}) without a missing-initializer warning.
struct TweenTo {
    std::optional<double> x{}, y{}, scaleX{}, scaleY{}, rotation{}, alpha{};
};

class Tweens {
public:
    explicit Tweens(Clock& clock) : clock_(clock) {}
    // Animates to `to` over `ms` (default ease: quadratic ease-out), then calls `done`.
    // `done` runs even if the clip ceased to exist meanwhile, so locks taken around a tween lift.
    void to(const Clip& clip, const TweenTo& to, std::int64_t ms, Ease e = Ease::QuadOut,
            std::function<void()> done = {});
    // Moves x, y along a quadratic curve through control point (cx, cy) to (ex, ey).
    void curve(const Clip& clip, double cx, double cy, double ex, double ey, std::int64_t ms,
               Ease e = Ease::QuadOut, std::function<void()> done = {});

    bool busy() const { return !running_.empty(); }
    std::int64_t nextEnd() const;
    // Sets every running tween's properties for the clock's time; finishes those that ended.
    void update();

private:
    struct Running {
        Clip clip;
        Pose from;
        TweenTo to;
        bool isCurve = false;
        double cx = 0, cy = 0;
        std::int64_t start = 0, ms = 0;
        Ease e = Ease::QuadOut;
        std::function<void()> done;
    };
    Clock& clock_;
    std::vector<Running> running_;
};

}  // namespace display

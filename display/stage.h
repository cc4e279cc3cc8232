// The stage as the game sees it: the root of the display tree and the one clock everything runs
// on. Only its host (a platform, a test) makes and drives one: see display/internal/host_stage.h.
//
// Every entry point (advance, pointer input, attaching a script) processes the queued arrivals
// before it returns, so code that caused an arrival always finishes before the script runs.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "canvas.h"
#include "clip.h"
#include "clock.h"
#include "library.h"
#include "tween.h"

namespace display {

class HostStage;

class Stage {
public:
    static constexpr int kTicksPerSecond = 24;
    static constexpr double kWidth = 800, kHeight = 480;

    Stage(const Stage&) = delete;
    Stage& operator=(const Stage&) = delete;

    const Library& library() const { return lib_; }
    // A new clip of `symbol` placed on the root.
    Clip create(const std::string& symbol, const std::string& name = "");

    // Time: timers, delays and tweens on the stage's clock.
    Clock& clock() { return clock_; }
    Tweens& tweens() { return tweens_; }
    std::int64_t now() const { return clock_.now(); }
    // Runs `fn` once, `ms` from now; never cancelled.
    void after(std::int64_t ms, std::function<void()> fn);

    // Where the pointer is, in design-area coordinates.
    double pointerX() const { return px_; }
    double pointerY() const { return py_; }

    // The input lock: one on/off switch for the whole game view, not a count.
    void setInputLocked(bool locked) { inputLocked_ = locked; }
    bool inputLocked() const { return inputLocked_; }

    // Runs the label scripts of arrivals queued by code that ran outside the stage's own entry
    // points (a game's start or lifecycle call made by its host).
    void processArrivals();

    // 3D perspective of the root (kept as a setting; the game draws in 2D).
    double fieldOfView = 55, perspectiveX = 400, perspectiveY = 305;

private:
    // Only a HostStage is ever made, so a Stage is always one (stage.cpp relies on it).
    friend class HostStage;
    Stage(const Library& lib, PictureSource& pictures);
    ~Stage();
    HostStage& host();

    struct Arrival {
        std::weak_ptr<Node> node;
        int frame;
        std::uint64_t move;  // the node's move counter when it arrived
    };

    const Library& lib_;
    PictureSource& pictures_;
    std::shared_ptr<Node> root_;
    Clock clock_;
    Tweens tweens_;
    std::deque<Arrival> arrivals_;
    bool processing_ = false;
    bool inputLocked_ = false;
    bool dirty_ = true;
    double px_ = 0, py_ = 0;
    std::vector<Clip> pressPath_;
    std::weak_ptr<Node> dragged_;
    std::set<std::string> misses_;
    std::shared_ptr<std::set<std::string>> deadUses_ = std::make_shared<std::set<std::string>>();
    std::uint64_t ticks_ = 0;
};

}  // namespace display

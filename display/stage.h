// The stage: the root of the display tree and the one clock everything runs on.
//
// Every entry point (advance, pointer input, attaching a script) processes the queued arrivals
// before it returns, so code that caused an arrival always finishes before the script runs.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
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

class Stage {
public:
    static constexpr int kTicksPerSecond = 24;
    static constexpr double kWidth = 800, kHeight = 480;

    Stage(const Library& lib, PictureSource& pictures);
    ~Stage();
    Stage(const Stage&) = delete;
    Stage& operator=(const Stage&) = delete;

    const Library& library() const { return lib_; }
    Clip root() const;
    // A new clip of `symbol` placed on the root.
    Clip create(const std::string& symbol, const std::string& name = "");

    // Time. advance() runs ticks, timers, delays and tweens in the order of their times.
    Clock& clock() { return clock_; }
    Tweens& tweens() { return tweens_; }
    void advance(std::int64_t ms);
    std::int64_t now() const { return clock_.now(); }
    // When the next timeline tick falls, in ms of the clock.
    std::int64_t nextTickTime() const;
    // Runs `fn` once, `ms` from now; never cancelled.
    void after(std::int64_t ms, std::function<void()> fn);

    // Pointer input in design-area coordinates.
    void pointerDown(double x, double y);
    void pointerMove(double x, double y);
    void pointerUp(double x, double y);
    void tap(double x, double y) { pointerDown(x, y); pointerUp(x, y); }
    double pointerX() const { return px_; }
    double pointerY() const { return py_; }
    // The clip a tap at (x, y) would reach first, or none.
    Clip pick(double x, double y) const;
    // That clip and its ancestors, innermost first: the path a tap runs through.
    std::vector<Clip> tapPath(double x, double y) const;

    // The input lock: one on/off switch for the whole game view, not a count.
    void setInputLocked(bool locked) { inputLocked_ = locked; }
    bool inputLocked() const { return inputLocked_; }

    void render(Canvas& canvas) const;
    bool dirty() const { return dirty_; }
    void markDirty() { dirty_ = true; }
    void clearDirty() { dirty_ = false; }

    // Names and labels that the game looked up and the art did not have.
    const std::set<std::string>& misses() const { return misses_; }
    void logMiss(const std::string& what) { misses_.insert(what); }

    // 3D perspective of the root (kept as a setting; the game draws in 2D).
    double fieldOfView = 55, perspectiveX = 400, perspectiveY = 305;

    // Called by the engine itself: queue and process arrivals (see arrivals in stage.cpp).
    void queueArrival(const std::shared_ptr<Node>& n);
    void queueScriptRun(const std::shared_ptr<Node>& n);
    void processArrivals();
    PictureSource& pictures() const { return pictures_; }
    void setDragged(std::weak_ptr<Node> n) { dragged_ = std::move(n); }
    std::weak_ptr<Node> dragged() const { return dragged_; }
    std::uint64_t tickCount() const { return ticks_; }
    // Moves the dragged clip, if any, so that it is centred on the pointer.
    void followDrag();

private:
    struct Arrival {
        std::weak_ptr<Node> node;
        int frame;
        std::uint64_t move;  // the node's move counter when it arrived
    };
    void tick();
    void runTickHandlers();
    void dispatch(EventType type, double x, double y, const std::vector<Clip>& path);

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
    std::uint64_t ticks_ = 0;
    TimerId tickTimer_ = 0;
};

}  // namespace display

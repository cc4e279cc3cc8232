// The stage as its host drives it: the platforms, the headless runner, the benchmarks and the
// tests make one, move its time, send it the pointer, draw it and read what the game got wrong.
// Game code sees only display::Stage.
#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "display/stage.h"

namespace display {

class HostStage final : public Stage {
public:
    HostStage(const Library& lib, PictureSource& pictures) : Stage(lib, pictures) {}
    ~HostStage() = default;

    Clip root() const;

    // advance() runs ticks, timers, delays and tweens in the order of their times.
    void advance(std::int64_t ms);
    // When the next timeline tick falls, in ms of the clock.
    std::int64_t nextTickTime() const;
    std::uint64_t tickCount() const { return ticks_; }
    // Whether a timeline tick can change anything: a clip plays, or something listens to ticks.
    bool ticksMatter() const;
    // When the stage next has something to do of its own accord, in ms of the clock: a timer, the
    // end of a tween (or `frameMs` from now while tweens move things every frame), the next tick
    // if ticks matter. Clock::kNever when nothing will happen before the next input.
    std::int64_t nextWake(std::int64_t frameMs) const;

    // Pointer input in design-area coordinates.
    void pointerDown(double x, double y);
    void pointerMove(double x, double y);
    void pointerUp(double x, double y);
    void tap(double x, double y) { pointerDown(x, y); pointerUp(x, y); }
    // The clip a tap at (x, y) would reach first, or none.
    Clip pick(double x, double y) const;
    // That clip and its ancestors, innermost first: the path a tap runs through.
    std::vector<Clip> tapPath(double x, double y) const;

    // Render on demand: drawn only when something changed since the last clearDirty().
    void render(Canvas& canvas) const;
    bool dirty() const { return dirty_; }
    void markDirty() { dirty_ = true; }
    void clearDirty() { dirty_ = false; }

    // Names and labels that the game looked up and the art did not have.
    const std::set<std::string>& misses() const { return misses_; }
    void logMiss(const std::string& what) { misses_.insert(what); }
    // Operations the game made on handles of clips that had ceased to exist, with the path each
    // clip had ("gotoAndStop on GameClass/level/m1").
    const std::set<std::string>& deadUses() const { return *deadUses_; }
    std::weak_ptr<std::set<std::string>> deadUseRecord() const { return deadUses_; }

    // The engine's own: the arrival queue, the pictures, the dragged clip.
    void queueArrival(const std::shared_ptr<Node>& n);
    void queueScriptRun(const std::shared_ptr<Node>& n);
    PictureSource& pictures() const { return pictures_; }
    void setDragged(std::weak_ptr<Node> n) { dragged_ = std::move(n); }
    std::weak_ptr<Node> dragged() const { return dragged_; }
    // Moves the dragged clip, if any, so that it is centred on the pointer.
    void followDrag();

private:
    void tick();
    void runTickHandlers();
    void dispatch(EventType type, double x, double y, const std::vector<Clip>& path);
};

}  // namespace display

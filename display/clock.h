// The one clock of the game: milliseconds that move only when the platform advances them
// (real time in a window, virtual time headless), with repeating timers and one-shot delays.
#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <utility>

namespace display {

using TimerId = std::uint64_t;

class Clock {
public:
    static constexpr std::int64_t kNever = std::numeric_limits<std::int64_t>::max();

    std::int64_t now() const { return now_; }
    // Runs `fn` once, `ms` from now.
    TimerId after(std::int64_t ms, std::function<void()> fn);
    // Runs `fn` every `ms` from now on, until cancelled.
    TimerId every(std::int64_t ms, std::function<void()> fn);
    void cancel(TimerId id);
    // A held timer does not run, and waits no one: released, it is due as long after the release
    // as it was after the hold, so a paused clock keeps its phase.
    void hold(TimerId id);
    void release(TimerId id);
    bool active(TimerId id) const;
    // Whether a one-shot delay is still to run.
    bool delayPending() const;

    // For the stage's advance loop: the time of the earliest timer, and running it.
    std::int64_t nextDue() const;
    void runNext();  // runs the earliest timer (its time must have come)
    void setNow(std::int64_t t) { now_ = t; }

private:
    struct Timer {
        std::int64_t due;
        std::int64_t period;  // 0 for a one-shot delay
        std::function<void()> fn;
        bool held = false;
        std::int64_t left = 0;  // while held: how long until due
    };
    std::int64_t now_ = 0;
    TimerId next_ = 1;
    std::map<TimerId, Timer> timers_;
};

}  // namespace display

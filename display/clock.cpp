/*
 * Timers sit in a map by id, with due times on the same scale as now_. The caller reads nextDue,
 * moves the time with setNow, then calls runNext, which does not touch now_ itself.
 */
#include "clock.h"

namespace display {

TimerId Clock::after(std::int64_t ms, std::function<void()> fn) {
    TimerId id = next_++;
    timers_[id] = Timer{now_ + (ms < 0 ? 0 : ms), 0, std::move(fn)};
    return id;
}

TimerId Clock::every(std::int64_t ms, std::function<void()> fn) {
    if (ms < 1) ms = 1;  // a zero period would never let time move on
    TimerId id = next_++;
    timers_[id] = Timer{now_ + ms, ms, std::move(fn)};
    return id;
}

void Clock::cancel(TimerId id) { timers_.erase(id); }
bool Clock::active(TimerId id) const { return timers_.count(id) > 0; }

// Due at 500 and held at 300, a timer keeps left = 200; released at 1000, it is due at 1200.
void Clock::hold(TimerId id) {
    auto it = timers_.find(id);
    if (it == timers_.end() || it->second.held) return;
    it->second.held = true;
    it->second.left = it->second.due - now_;
    it->second.due = kNever;
}

void Clock::release(TimerId id) {
    auto it = timers_.find(id);
    if (it == timers_.end() || !it->second.held) return;
    it->second.held = false;
    it->second.due = now_ + it->second.left;
}

bool Clock::delayPending() const {
    for (auto& [id, t] : timers_)
        if (t.period == 0 && !t.held) return true;
    return false;
}

// Held timers carry kNever, so they drop out here without a check.
std::int64_t Clock::nextDue() const {
    std::int64_t best = kNever;
    for (auto& [id, t] : timers_)
        if (t.due < best) best = t.due;
    return best;
}

void Clock::runNext() {
    auto best = timers_.end();
    // On equal due times the strict comparison keeps the lower id, the timer created first.
    for (auto it = timers_.begin(); it != timers_.end(); ++it)
        if (!it->second.held && (best == timers_.end() || it->second.due < best->second.due)) best = it;
    if (best == timers_.end()) return;
    // Copied and rescheduled or erased before the call, so the callback may cancel its own timer.
    std::function<void()> fn = best->second.fn;
    if (best->second.period > 0)
        best->second.due += best->second.period;
    else
        timers_.erase(best);
    fn();
}

}  // namespace display

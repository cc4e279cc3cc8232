// Asking the advertising service again after it reports a failure. The game answers a failure
// notification with a new request; a service that fails at once on every request (no fill, no
// network, a broken set-up) would turn that answer into a loop without end, each request failing
// inside the last. So the new request waits on the game's clock: 1 s after the first failure,
// twice as long after each further failure in a row, never more than 60 s; a success (the
// advertisement loaded) makes the next failure wait 1 s again.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>

#include "display/clock.h"

namespace game {

class AdRetry {
public:
    static constexpr std::int64_t kFirstWaitMs = 1000, kLongestWaitMs = 60000;

    // A failure: `request` runs once after the current wait, and the wait doubles. While a request
    // already waits, another failure adds none (one request answers them all).
    void failed(display::Clock& clock, std::function<void()> request) {
        if (clock.active(pending_)) return;
        std::int64_t wait = waitMs_;
        waitMs_ = std::min(waitMs_ * 2, kLongestWaitMs);
        pending_ = clock.after(wait, [this, request = std::move(request)] {
            pending_ = 0;
            request();
        });
    }
    void succeeded() { waitMs_ = kFirstWaitMs; }
    // Drops the request that waits, if any; the wait stays as it is.
    void cancel(display::Clock& clock) {
        clock.cancel(pending_);
        pending_ = 0;
    }
    std::int64_t nextWaitMs() const { return waitMs_; }

private:
    std::int64_t waitMs_ = kFirstWaitMs;
    display::TimerId pending_ = 0;
};

}  // namespace game

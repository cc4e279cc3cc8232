// SIGTERM, SIGINT and SIGHUP (the desktop session ending, Ctrl+C, the terminal closing) turned
// into a flag the window loop reads, so that a signal ends the app the way closing the window
// does, with the game's save, instead of killing it where it stands.
#pragma once

#include <functional>
#include <thread>

namespace sdl {

// While one lives, those signals only set the flag; the handlers found before are put back when
// it goes. One at a time.
class QuitSignals {
public:
    QuitSignals();
    ~QuitSignals();
    QuitSignals(const QuitSignals&) = delete;
    QuitSignals& operator=(const QuitSignals&) = delete;

    // Whether one of the signals has arrived since this was made.
    bool received() const;
    // From now on `wake` runs (on a thread of its own) each time one of the signals arrives, so
    // that a loop asleep until its next input hears of it.
    void onArrival(std::function<void()> wake);

private:
    int pipe_[2] = {-1, -1};  // the handler writes a byte; the waker thread reads it
    std::thread waker_;
};

}  // namespace sdl

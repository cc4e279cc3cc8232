// SIGTERM, SIGINT and SIGHUP (the desktop session ending, Ctrl+C, the terminal closing) turned
// into a flag the window loop reads, so that a signal ends the app the way closing the window
// does, with the game's save, instead of killing it where it stands.
#pragma once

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
};

}  // namespace sdl

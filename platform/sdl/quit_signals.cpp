#include "quit_signals.h"

#include <signal.h>

namespace sdl {

namespace {

constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};
struct sigaction previous[sizeof kSignals / sizeof kSignals[0]];
volatile sig_atomic_t arrived = 0;

// A signal handler may do next to nothing safely: setting the flag is all this one does.
extern "C" void onQuitSignal(int) { arrived = 1; }

}  // namespace

QuitSignals::QuitSignals() {
    arrived = 0;
    struct sigaction act {};
    act.sa_handler = onQuitSignal;
    sigemptyset(&act.sa_mask);
    act.sa_flags = SA_RESTART;
    for (int i = 0; i < int(sizeof kSignals / sizeof kSignals[0]); ++i) sigaction(kSignals[i], &act, &previous[i]);
}

QuitSignals::~QuitSignals() {
    for (int i = 0; i < int(sizeof kSignals / sizeof kSignals[0]); ++i) sigaction(kSignals[i], &previous[i], nullptr);
}

bool QuitSignals::received() const { return arrived != 0; }

}  // namespace sdl

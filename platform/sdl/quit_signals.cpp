#include "quit_signals.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

namespace sdl {

namespace {

constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};
struct sigaction previous[sizeof kSignals / sizeof kSignals[0]];
volatile sig_atomic_t arrived = 0;
volatile sig_atomic_t wakeFd = -1;

// A signal handler may do next to nothing safely: setting the flag and writing a byte (write is
// async-signal-safe) is all this one does.
extern "C" void onQuitSignal(int) {
    arrived = 1;
    if (wakeFd >= 0) {
        char b = 1;
        ssize_t ignored = write(wakeFd, &b, 1);
        (void)ignored;
    }
}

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
    wakeFd = -1;
    if (pipe_[1] >= 0) close(pipe_[1]);  // the waker reads the end of the pipe and stops
    if (waker_.joinable()) waker_.join();
    if (pipe_[0] >= 0) close(pipe_[0]);
}

void QuitSignals::onArrival(std::function<void()> wake) {
    if (waker_.joinable() || pipe2(pipe_, O_CLOEXEC) != 0) return;
    fcntl(pipe_[1], F_SETFL, O_NONBLOCK);  // a handler never blocks on a full pipe
    int readEnd = pipe_[0];
    waker_ = std::thread([readEnd, wake = std::move(wake)] {
        char b;
        while (read(readEnd, &b, 1) > 0) wake();
    });
    wakeFd = pipe_[1];
}

bool QuitSignals::received() const { return arrived != 0; }

}  // namespace sdl

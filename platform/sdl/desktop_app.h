// The app's lifecycle on a desktop: the system it was built for, a quit request the main loop
// reads, and keeping the screen on through SDL's screen saver switch.
#pragma once

#include <string>

#include "display/services.h"

namespace sdl {

// "linux", "windows", "macos" or "android": the system this build is for.
std::string buildOs();

class DesktopApp : public display::App {
public:
    std::string os() const override { return buildOs(); }
    // Asks the main loop to end after the current frame.
    void quit() override { quitRequested_ = true; }
    void keepAwake(bool on) override;

    bool quitRequested() const { return quitRequested_; }
    bool keepingAwake() const { return keepingAwake_; }

private:
    bool quitRequested_ = false;
    bool keepingAwake_ = false;
};

}  // namespace sdl

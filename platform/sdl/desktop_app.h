// The app's lifecycle on a desktop: the system it was built for, a quit request the main loop
// reads, keeping the screen on through SDL's screen saver switch, and the device's preference of
// proportions, kept in a file of its own beside the save.
#pragma once

#include <string>

#include "display/services.h"
#include "platform/sdl/device_preferences.h"

namespace sdl {

// "linux", "windows", "macos" or "android": the system this build is for.
std::string buildOs();

class DesktopApp : public display::App {
public:
    // `preferencesFile`: the device's preferences (see DevicePreferences).
    explicit DesktopApp(std::string preferencesFile) : preferences_(std::move(preferencesFile)) {}
    std::string os() const override { return buildOs(); }
    // Asks the main loop to end after the current frame.
    void quit() override { quitRequested_ = true; }
    void keepAwake(bool on) override;
    bool keepsProportions() const override { return preferences_.keepProportions(); }
    void keepProportions(bool on) override { preferences_.setKeepProportions(on); }

    bool quitRequested() const { return quitRequested_; }
    bool keepingAwake() const { return keepingAwake_; }

private:
    DevicePreferences preferences_;
    bool quitRequested_ = false;
    bool keepingAwake_ = false;
};

}  // namespace sdl

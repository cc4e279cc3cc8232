// What a platform runs: a game made on a stage with the services, driven by the platform's events.
// The window loop and the headless runner both host a game through this; play-script tests can
// host a small game of their own. Making a game may throw std::exception when what the art hands
// it is unusable (a settings document with a bad field); the host reports what() and ends.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "clip.h"
#include "services.h"
#include "stage.h"

namespace display {

struct Services {
    StoreProvider& stores;
    SoundPlayer& sound;
    Network& network;
    Browser& browser;
    Ads& ads;
    App& app;
};

// The next step a stuck player could take, as the play-script runner's `follow-hint` makes it.
struct HintPlan {
    enum class State {
        Hold,    // nothing to follow here (off the game page, the game finished)
        Follow,  // the gestures below
        None,    // on the game page, but no step can be worked out
    };
    State state = State::Hold;
    std::string about{};  // the step in words, for a report
    std::string glow{};   // the clip the hint makes glow, a script path
    // Each a play-script command's words ("tap PATH", "drag PATH PATH", "settle",
    // "tap-until PATH by PATH frame N"), or "use ITEM PATH": the panel item at ITEM selected
    // (scrolled into view, and tapped unless it shows selected), then PATH tapped.
    std::vector<std::vector<std::string>> gestures{};
};

class HostedGame {
public:
    virtual ~HostedGame() = default;
    // The shell clip is created and added to the display.
    virtual void start() = 0;
    virtual void deactivate() = 0;  // sent to the background
    virtual void activate() = 0;    // back in the foreground
    // The app is asked to end from outside (the window closed, the desktop session ending, a
    // signal): whatever must outlive the process is kept now; the host ends the app on return.
    virtual void quit() = 0;
    virtual void key(const std::string& name) = 0;
    virtual Clip shellClip() const = 0;
    // Clips that play scripts name by alias ("level": the level clip in play, "zoom": the current
    // level's hotspot clip); none when there is no such clip now.
    virtual Clip alias(const std::string& name) const { return {}; }
    // A field of a record for play scripts: record "part" (the part state record in use) or
    // "session"; nullopt when there is no such field.
    virtual std::optional<Value> field(const std::string& record, const std::string& name) const { return std::nullopt; }
    // How a play script's `reveal` pages the game's scrolling panel: the buttons to tap, as
    // script paths, in the order reveal uses them (the one that pages back to the start first).
    // None when the game has no such panel.
    virtual std::vector<std::string> pagingButtons() const { return {}; }
    // The hint of the state the game is in now, for `follow-hint`.
    virtual HintPlan hintPlan() const { return {}; }
};

using GameFactory = std::function<std::unique_ptr<HostedGame>(Stage&, const Services&)>;

}  // namespace display

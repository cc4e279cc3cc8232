// One headless run of the game: the stage on virtual time, recording services, and the commands
// of a play script carried out against them.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "display/game_host.h"
#include "display/internal/host_stage.h"
#include "display/library.h"
#include "doubles.h"
#include "script.h"

namespace headless {

// What a run takes from the platform it runs on: the app's save, its browser's rule, its
// screenshots. The rest of the machine (sound, network, advertising, the app) is the doubles'.
struct RunPlatform {
    std::string os = "linux";
    // The stores as a start of the app finds them; called at every start.
    std::function<std::unique_ptr<display::StoreProvider>()> openStores;
    RecordingBrowser::AddressRule address;
    // Writes the screenshot NAME of the stage; "" when done, else why not. Unset: skipped.
    std::function<std::string(display::HostStage&, const std::string& name)> screenshot;
};

// A headless run on the desktop (desktop_platform.cpp).
struct SessionConfig {
    std::string saveDir;   // holds save.db
    std::string shotsDir;  // empty: screenshots are skipped
    std::string os = "linux";
};
// The SQLite save in config.saveDir, the desktop browser's rule, software screenshots.
RunPlatform desktopPlatform(const display::Library& lib, SessionConfig config);

// The clip at a script's PATH: names joined by '/' from the shell clip, or from "@level" or
// "@zoom" (the game's aliases) first. Empty, with why in `error`, when there is none.
display::Clip findClip(const display::HostedGame& game, const std::string& path, std::string& error);
// A point of the view where a tap reaches `target` or one of its descendants, nearest the centre
// of its visible part; false when there is none (hidden, covered, outside the view).
bool tapPointOf(const display::HostStage& stage, const display::Clip& target, double& x, double& y);

class PlaySession {
public:
    PlaySession(const display::Library& lib, display::PictureSource& pictures, RunPlatform platform,
                display::GameFactory factory);
    PlaySession(const display::Library& lib, display::PictureSource& pictures, SessionConfig config,
                display::GameFactory factory)
        : PlaySession(lib, pictures, desktopPlatform(lib, std::move(config)), std::move(factory)) {}
    ~PlaySession();

    // Carries out one command; "" when it held, else why it did not.
    std::string run(const Command& c);
    // From here on, every `settle` and checkTaps() fail when an element a tap reaches and runs a
    // handler on takes taps over no square of `side` × `side` design pixels; 0: not checked.
    void setMinTap(int side) { minTap_ = side; }
    // The check of setMinTap() on the view as it is now; "" when it holds (or is off).
    std::string checkTaps() const;

    display::HostStage& stage() { return *stage_; }
    display::HostedGame& game() { return *game_; }
    // Names and labels the game looked up and the art did not have, over every process of the run.
    std::set<std::string> misses() const;
    // Operations the game made on clips that had ceased to exist, over every process of the run.
    std::set<std::string> deadUses() const;

private:
    using Words = std::vector<std::string>;
    void boot();
    void shutdown();

    // Paths: names joined by '/' from the shell clip; "@level" and "@zoom" start at the game's aliases.
    display::Clip resolve(const std::string& path, std::string& error) const;
    // A point of the view where a tap reaches `target` or one of its descendants.
    bool tapPoint(const display::Clip& target, double& x, double& y) const;
    bool tappable(const display::Clip& target) const;
    bool quiet() const;
    std::string settle();
    // Advances the clock; with a lock limit set, tick by tick, failing once input has stayed
    // locked longer than the limit.
    std::string advance(std::int64_t ms);
    std::string checkLock(std::int64_t elapsed);
    std::string tapPath(const std::string& path);

    std::string doExpect(const Words& w);
    std::string doTapUntil(const Words& w);
    std::string doReveal(const Words& w);
    std::string doDrag(const Words& w);
    std::string doFollowHint(const Words& w);  // follow_hint.cpp
    std::string tapRevealing(const std::string& path);
    std::string settleHint(const std::vector<display::Clip>& before);

    const display::Library& lib_;
    display::PictureSource& pictures_;
    RunPlatform platform_;
    display::GameFactory factory_;

    // The machine outlives a restart: its network and what the browser opened.
    ScriptedNetwork network_;
    RecordingBrowser browser_;
    // The app process: made anew by a restart.
    std::unique_ptr<display::StoreProvider> stores_;
    std::unique_ptr<RecordingSound> sound_;
    std::unique_ptr<RecordingAds> ads_;
    std::unique_ptr<FakeApp> app_;
    std::shared_ptr<bool> proportions_ = std::make_shared<bool>(false);  // the device's, across restarts
    std::unique_ptr<display::HostStage> stage_;
    std::unique_ptr<display::HostedGame> game_;
    std::set<std::string> misses_, deadUses_;  // of the processes that ended
    std::set<std::string> hintMisses_;         // clips the game's hints named and the art lacks
    class AsideWatch;
    std::vector<std::string> asides_;  // where each save set aside went, over the whole run
    std::size_t playedSeen_ = 0;
    std::int64_t lockLimitMs_ = 0;   // `lock-limit MS`; 0: not watched
    std::int64_t lockedFor_ = 0;     // game time in front with input locked, without a break
    bool inBackground_ = false;      // between `background` and `foreground`
    int minTap_ = 0;                 // setMinTap(); 0: not checked
};

}  // namespace headless

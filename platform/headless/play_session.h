// One headless run of the game: the stage on virtual time, recording services, and the commands
// of a play script carried out against them.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "display/game_host.h"
#include "display/internal/host_stage.h"
#include "display/library.h"
#include "doubles.h"
#include "script.h"

namespace sdl {
class SoftwareShot;
}

namespace headless {

struct SessionConfig {
    std::string saveDir;   // holds save.db
    std::string shotsDir;  // empty: screenshots are skipped
    std::string os = "linux";
};

class PlaySession {
public:
    PlaySession(const display::Library& lib, display::PictureSource& pictures, SessionConfig config,
                display::GameFactory factory);
    ~PlaySession();

    // Carries out one command; "" when it held, else why it did not.
    std::string run(const Command& c);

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
    std::string screenshot(const std::string& name);

    const display::Library& lib_;
    display::PictureSource& pictures_;
    SessionConfig config_;
    display::GameFactory factory_;

    // The machine outlives a restart: its network and what the browser opened.
    ScriptedNetwork network_;
    RecordingBrowser browser_;
    // The app process: made anew by a restart.
    std::unique_ptr<display::StoreProvider> stores_;
    std::unique_ptr<RecordingSound> sound_;
    std::unique_ptr<RecordingAds> ads_;
    std::unique_ptr<FakeApp> app_;
    std::unique_ptr<display::HostStage> stage_;
    std::unique_ptr<display::HostedGame> game_;
    std::set<std::string> misses_, deadUses_;  // of the processes that ended
    std::size_t playedSeen_ = 0;
    std::int64_t lockLimitMs_ = 0;   // `lock-limit MS`; 0: not watched
    std::int64_t lockedFor_ = 0;     // game time in front with input locked, without a break
    bool inBackground_ = false;      // between `background` and `foreground`
    std::unique_ptr<sdl::SoftwareShot> shot_;  // kept: its canvas caches textures between shots
};

}  // namespace headless

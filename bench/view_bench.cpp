// The costliest view of every room: the play scripts that walk through all twelve rooms
// (tests/play/level12.play, and walkthrough_part_two.play for part two's other way) are played
// headless, and at each of their screenshots on the game page (every long shot, close-up and
// inspection view they reach, in every state they show) the view is drawn whole with the software
// renderer, its caches warm: the median of several draws. WorstView/levelN is the costliest of
// level N's views, its name (the screenshot's) as the label.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Main_Game/Game.h"
#include "display/art_loader.h"
#include "platform/headless/play_session.h"
#include "platform/headless/temp_dir.h"
#include "platform/sdl/png_shot.h"
#include "platform/sdl/svg_pictures.h"

namespace {

struct ViewCost {
    std::string view;
    double seconds = 0;
};

// The overall level in play (1 to 12), or 0 off the game page.
int levelInPlay(const display::HostedGame& game) {
    if (game.shellClip().currentLabel() != "a6") return 0;
    auto part = game.field("session", "Parts_Completed"), markers = game.field("part", "GLOBE_ARR");
    if (!part || !markers || !markers->is_array()) return 0;
    for (std::size_t n = 1; n < markers->size(); ++n)
        if ((*markers)[n] == 0) return int(n) + 6 * (part->get<int>() - 1);
    return 0;
}

// A whole redraw of what the stage shows: the median of several, after one that warms the caches.
double wholeRedraw(sdl::SoftwareShot& shot, const display::HostStage& stage) {
    shot.canvas().invalidate();
    shot.render(stage);
    std::vector<double> times;
    for (int i = 0; i < 7; ++i) {
        shot.canvas().invalidate();
        auto t0 = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(shot.render(stage));
        times.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    }
    std::nth_element(times.begin(), times.begin() + 3, times.end());
    return times[3];
}

// Every view the scripts show, by level: played once for all the WorstView figures.
const std::map<int, std::vector<ViewCost>>& views() {
    static const std::map<int, std::vector<ViewCost>> all = [] {
        std::map<int, std::vector<ViewCost>> out;
        display::Library lib;
        if (!display::loadArt(TD_ART_DIR, lib).empty()) return out;
        for (const char* script : {"level12.play", "walkthrough_part_two.play"}) {
            std::vector<headless::ParseError> errors;
            auto commands = headless::loadScript(std::string(TD_PLAY_DIR) + "/" + script, errors);
            if (!errors.empty()) continue;
            headless::TempDir saves("td-bench");
            sdl::SvgPictures pictures(lib.root);
            auto shot = std::make_shared<sdl::SoftwareShot>(lib);
            headless::RunPlatform platform = headless::desktopPlatform(lib, {saves.path(), "", "linux"});
            headless::PlaySession* running = nullptr;
            platform.screenshot = [&](display::HostStage& stage, const std::string& name) {
                if (int level = running ? levelInPlay(running->game()) : 0)
                    out[level].push_back({name, wholeRedraw(*shot, stage)});
                return std::string();
            };
            headless::PlaySession session(lib, pictures, platform, game::Game::make);
            running = &session;
            for (const auto& c : commands)
                if (!session.run(c).empty()) break;  // the script no longer holds: what it reached counts
        }
        return out;
    }();
    return all;
}

void WorstView(benchmark::State& state, int level) {
    auto it = views().find(level);
    if (it == views().end() || it->second.empty()) return state.SkipWithError("no view of this level was reached");
    const ViewCost& worst =
        *std::max_element(it->second.begin(), it->second.end(),
                          [](const ViewCost& a, const ViewCost& b) { return a.seconds < b.seconds; });
    for (auto _ : state) state.SetIterationTime(worst.seconds);
    state.SetLabel(worst.view);
    state.counters["views"] = double(it->second.size());
}

const bool registered = [] {
    for (int level = 1; level <= 12; ++level)
        benchmark::RegisterBenchmark(("WorstView/level" + std::to_string(level)).c_str(), WorstView, level)
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime()
            ->Iterations(1);
    return true;
}();

}  // namespace

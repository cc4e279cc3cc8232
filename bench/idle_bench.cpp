// Standing still: how often the window's loop would wake and redraw on a page where nothing
// moves, following the stage's own schedule (HostStage::nextWake, which the loop sleeps on) over
// ten seconds of play with no input, and how much of the frame each redraw covers. The figures
// are counters, not times: wakes_per_s, redraws_per_s, redrawn_share (of the whole frame, per
// redraw). The game page's clock and score move once a second; the instructions and the options
// menu (the game paused) have nothing that changes.
#include <benchmark/benchmark.h>

#include "Main_Game/Game.h"
#include "display/art_loader.h"
#include "platform/headless/play_session.h"
#include "platform/headless/temp_dir.h"
#include "platform/sdl/png_shot.h"
#include "platform/sdl/svg_pictures.h"

namespace {

constexpr std::int64_t kFrameMs = 16;  // the loop's pacing while tweens run (window_loop.cpp)

void run(headless::PlaySession& session, const char* line) {
    std::vector<headless::ParseError> errors;
    auto commands = headless::parseScript(line, errors);
    if (commands.size() == 1) session.run(commands[0]);
}

void Idle(benchmark::State& state, std::vector<const char*> to) {
    display::Library lib;
    if (!display::loadArt(TD_ART_DIR, lib).empty()) return state.SkipWithError("the art does not load");
    headless::TempDir saves("td-bench");
    sdl::SvgPictures pictures(lib.root);
    headless::PlaySession session(lib, pictures, headless::SessionConfig{saves.path(), "", "linux"}, game::Game::make);
    for (const char* line : to) run(session, line);
    display::HostStage& stage = session.stage();
    sdl::SoftwareShot shot(lib);
    shot.render(stage);
    stage.clearDirty();
    const std::int64_t seconds = 10;
    long wakes = 0, redraws = 0;
    double redrawn = 0;
    for (auto _ : state) {
        wakes = redraws = 0;
        redrawn = 0;
        const std::int64_t end = stage.now() + seconds * 1000;
        for (;;) {
            std::int64_t due = stage.nextWake(kFrameMs);
            if (due > end) break;  // asleep until input, or past the ten seconds
            stage.advance(due - stage.now());
            ++wakes;
            if (!stage.dirty()) continue;
            long before = shot.canvas().stats().redrawnPixels;
            shot.render(stage);
            stage.clearDirty();
            ++redraws;
            redrawn += double(shot.canvas().stats().redrawnPixels - before) / (800.0 * 480.0);
        }
        stage.advance(end - stage.now());
    }
    state.counters["wakes_per_s"] = double(wakes) / seconds;
    state.counters["redraws_per_s"] = double(redraws) / seconds;
    state.counters["redrawn_share"] = redraws ? redrawn / redraws : 0;
}

const bool registered = [] {
    auto add = [](const char* name, std::vector<const char*> to) {
        benchmark::RegisterBenchmark(name, Idle, to)->Unit(benchmark::kMillisecond)->Iterations(1);
    };
    add("IdleGamePage", {"wait 3100", "tap play_btn", "tap next_btns", "settle"});
    add("IdleInstructions", {"wait 3100", "tap play_btn", "settle"});
    add("IdleOptionsOpen", {"wait 3100", "tap play_btn", "tap next_btns", "settle", "tap mute_btn", "settle"});
    return true;
}();

}  // namespace

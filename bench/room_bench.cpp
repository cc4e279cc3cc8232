// The drawn rooms: level 1's long shot in play, ticked and redrawn in full with the software
// renderer, as a player sees it (panel, top bar, every hotspot and object of the room); and the
// frame a second of standing still there brings, drawn from its changes.
#include <benchmark/benchmark.h>

#include <optional>

#include "Main_Game/Game.h"
#include "display/art_loader.h"
#include "platform/headless/play_session.h"
#include "platform/headless/temp_dir.h"
#include "platform/sdl/png_shot.h"
#include "platform/sdl/svg_pictures.h"

namespace {

void run(headless::PlaySession& session, const char* line) {
    std::vector<headless::ParseError> errors;
    auto commands = headless::parseScript(line, errors);
    if (commands.size() == 1) session.run(commands[0]);
}

// Level 1's long shot in play, reached as a new player reaches it: through the loading screen,
// the play page and the instructions.
struct Level1InPlay {
    Level1InPlay() {
        if (!display::loadArt(TD_ART_DIR, lib).empty()) return;
        pictures.emplace(lib.root);
        session.emplace(lib, *pictures, headless::SessionConfig{saves.path(), "", "linux"}, game::Game::make);
        for (const char* line : {"wait 3100", "tap play_btn", "tap next_btns", "settle"}) run(*session, line);
    }
    bool loaded() const { return session.has_value(); }

    display::Library lib;
    headless::TempDir saves{"td-bench"};
    std::optional<sdl::SvgPictures> pictures;
    std::optional<headless::PlaySession> session;
};

void Level1LongShotTickAndDraw(benchmark::State& state) {
    Level1InPlay level;
    if (!level.loaded()) return state.SkipWithError("the art does not load");
    display::HostStage& stage = level.session->stage();
    sdl::SoftwareShot shot(level.lib);
    shot.render(stage);  // warms the caches: the figure is of steady play
    for (auto _ : state) {
        stage.advance(stage.nextTickTime() - stage.now());
        shot.canvas().invalidate();  // a full redraw every tick: the worst case of a busy room
        benchmark::DoNotOptimize(shot.render(stage));
        stage.clearDirty();
    }
    state.counters["leaves_per_frame"] = double(shot.canvas().stats().leaves) / double(state.iterations() + 1);
}
BENCHMARK(Level1LongShotTickAndDraw)->Unit(benchmark::kMillisecond);

// Standing still in level 1's long shot: a second goes by (the clock and the score move on), and
// the frame after it, drawn from what changed.
void Level1ClockRedraw(benchmark::State& state) {
    Level1InPlay level;
    if (!level.loaded()) return state.SkipWithError("the art does not load");
    display::HostStage& stage = level.session->stage();
    sdl::SoftwareShot shot(level.lib);
    shot.render(stage);
    for (int warm = 0; warm < 3; ++warm) {  // the clock's digits rendered once each, as in play
        stage.advance(1000);
        shot.render(stage);
    }
    const sdl::CanvasStats before = shot.canvas().stats();
    for (auto _ : state) {
        state.PauseTiming();
        stage.advance(1000);
        state.ResumeTiming();
        benchmark::DoNotOptimize(shot.render(stage));
    }
    const sdl::CanvasStats& after = shot.canvas().stats();
    double n = double(state.iterations());
    state.counters["redrawn_share"] = (after.redrawnPixels - before.redrawnPixels) / n / (800.0 * 480.0);
    state.counters["leaves_per_frame"] = (after.leaves - before.leaves) / n;
}
BENCHMARK(Level1ClockRedraw)->Unit(benchmark::kMillisecond);

}  // namespace

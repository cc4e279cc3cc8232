// Time from start to the first drawn frame: what the player waits through before the loading
// screen shows. Everything a start does, in order: load and check the shipped art, open the save
// file, make the stage, start the game, draw once with the software renderer.
#include <benchmark/benchmark.h>

#include "Main_Game/Game.h"
#include "display/art_loader.h"
#include "display/internal/host_stage.h"
#include "platform/headless/doubles.h"
#include "platform/sdl/png_shot.h"
#include "platform/sdl/sqlite_store.h"
#include "platform/sdl/svg_pictures.h"
#include "platform/headless/temp_dir.h"

namespace {

void StartToFirstFrame(benchmark::State& state) {
    // A returning player's start: the save file is there from the iteration before.
    headless::TempDir saves("td-bench");
    headless::ScriptedNetwork network;
    headless::RecordingBrowser browser;
    for (auto _ : state) {
        display::Library lib;
        if (!display::loadArt(TD_ART_DIR, lib).empty()) {
            state.SkipWithError("the shipped art does not load (run tools/artcheck)");
            break;
        }
        sdl::SqliteStoreProvider stores(saves.file("save.db"));
        headless::RecordingSound sound;
        headless::RecordingAds ads;
        headless::FakeApp app;
        sdl::SvgPictures pictures(lib.root);
        display::HostStage stage(lib, pictures);
        display::Services services{stores, sound, network, browser, ads, app};
        auto game = game::Game::make(stage, services);
        game->start();
        sdl::SoftwareShot shot(lib);
        benchmark::DoNotOptimize(shot.render(stage));
    }
}
BENCHMARK(StartToFirstFrame)->Unit(benchmark::kMillisecond);

}  // namespace

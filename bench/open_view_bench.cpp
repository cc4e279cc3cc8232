// Opening a close-up: the first frame of a zoom view just opened, drawn whole, against the frame
// after it. Level 1 as a new game has it (m1 m2 m3 m5 m6 m8 m9 tappable): each opened in turn from
// the long shot; the figure is the costliest first frame, `next_ms` that view's next frame and
// `ratio` the two. OpenView/closeup/prepared first lets the files rasterise, on their own thread,
// the pictures of the views the player can open next (as the window does while the long shot
// shows); /as-opened does not, so every picture of the view is rasterised by its first frame.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "Main_Game/Game.h"
#include "display/art_loader.h"
#include "platform/headless/play_session.h"
#include "platform/headless/temp_dir.h"
#include "platform/sdl/sdl_canvas.h"
#include "platform/sdl/svg_pictures.h"
#include "platform/sdl/views_ahead.h"

namespace {

void run(headless::PlaySession& session, const std::string& line) {
    std::vector<headless::ParseError> errors;
    for (const auto& c : headless::parseScript(line, errors)) session.run(c);
}

// One whole frame of the stage, in seconds.
double frame(SDL_Renderer* renderer, sdl::SdlCanvas& canvas, const display::HostStage& stage) {
    auto t0 = std::chrono::steady_clock::now();
    canvas.beginFrame();
    stage.render(canvas);
    canvas.finishFrame();
    SDL_RenderFlush(renderer);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

void OpenView(benchmark::State& state, bool prepared) {
    display::Library lib;
    if (!display::loadArt(TD_ART_DIR, lib).empty()) return state.SkipWithError("the art does not load");
    double worstFirst = 0, worstNext = 0;
    std::string worst;
    for (auto _ : state) {
        for (const char* hotspot : {"m1", "m2", "m3", "m5", "m6", "m8", "m9"}) {
            headless::TempDir saves("td-bench");
            sdl::SvgPictures pictures(lib.root);
            headless::PlaySession session(lib, pictures, headless::SessionConfig{saves.path(), "", "linux"},
                                          game::Game::make);
            for (const char* line : {"wait 3100", "tap play_btn", "tap next_btns", "settle"}) run(session, line);
            SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 800, 480, 32, SDL_PIXELFORMAT_ARGB8888);
            SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
            {
                sdl::SdlCanvas canvas(renderer, lib, {}, &pictures.files());
                canvas.setTarget(surface);
                frame(renderer, canvas, session.stage());  // the long shot, as the player sees it
                if (prepared) {
                    sdl::PicturesAhead ahead = sdl::picturesAhead(session.stage(), session.game().alias("level"), 1, 1);
                    pictures.files().prepareAhead(ahead.upright, ahead.posed);
                    pictures.files().finishAhead();
                }
                run(session, std::string("tap @zoom/") + hotspot);
                run(session, "settle");
                canvas.invalidate();
                double first = frame(renderer, canvas, session.stage());
                canvas.invalidate();
                double next = frame(renderer, canvas, session.stage());
                if (first > worstFirst) worstFirst = first, worstNext = next, worst = hotspot;
            }
            SDL_DestroyRenderer(renderer);
            SDL_FreeSurface(surface);
        }
        state.SetIterationTime(worstFirst);
    }
    state.SetLabel("level 1, " + worst);
    state.counters["next_ms"] = worstNext * 1e3;
    state.counters["ratio"] = worstNext > 0 ? worstFirst / worstNext : 0;
}

const bool registered = [] {
    benchmark::RegisterBenchmark("OpenView/closeup/as-opened", OpenView, false)
        ->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
    benchmark::RegisterBenchmark("OpenView/closeup/prepared", OpenView, true)
        ->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
    return true;
}();

}  // namespace

// Opening a view: the first frame of a zoom view just opened, or of a level's long shot just
// walked into, drawn whole, against the frame after it. Level 1 as a new game has close-ups
// m1 m2 m3 m5 m6 m8 m9 tappable: each opened in turn from the long shot; the figure is the
// costliest first frame, `next_ms` that view's next frame and `ratio` the two. OpenView/level is
// level 2's long shot, entered by level 1's arrow. The /prepared ones first do what the window does
// while a view shows: the files rasterise, on their own thread, the pictures of the views the
// player can open next, and the canvas makes textures of them; /as-opened and /as-entered do not,
// so every picture of the view is rasterised by its first frame.
#include <benchmark/benchmark.h>

#include <algorithm>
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

// The first frame of what `tap` opens from the view the session shows, drawn whole, and the
// frame after it, in seconds. `prepared`: first what the window does while a view shows, the
// pictures of the views to come rasterised on the files' thread and made into textures.
struct FirstAndNext {
    double first = 0, next = 0;
};
FirstAndNext opening(headless::PlaySession& session, const display::Library& lib, sdl::SvgPictures& pictures,
                     bool prepared, const std::string& tap) {
    FirstAndNext out;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 800, 480, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    {
        sdl::SdlCanvas canvas(renderer, lib, {}, &pictures.files());
        canvas.setTarget(surface);
        frame(renderer, canvas, session.stage());  // the view as the player sees it
        if (prepared) {
            sdl::PicturesAhead ahead = sdl::picturesAhead(session.stage(), session.game().alias("level"), 1, 1);
            pictures.files().prepareAhead(ahead.upright, ahead.posed);
            pictures.files().finishAhead();
            while (canvas.uploadAhead(ahead.upright, ahead.posed, 8) > 0) {
            }
        }
        run(session, tap);
        run(session, "settle");
        canvas.invalidate();
        out.first = frame(renderer, canvas, session.stage());
        canvas.invalidate();
        out.next = frame(renderer, canvas, session.stage());
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    return out;
}

void report(benchmark::State& state, const FirstAndNext& worst, const std::string& label) {
    state.SetLabel(label);
    state.counters["next_ms"] = worst.next * 1e3;
    state.counters["ratio"] = worst.next > 0 ? worst.first / worst.next : 0;
}

void OpenView(benchmark::State& state, bool prepared) {
    display::Library lib;
    if (!display::loadArt(TD_ART_DIR, lib).empty()) return state.SkipWithError("the art does not load");
    FirstAndNext worst;
    std::string worstHotspot;
    for (auto _ : state) {
        for (const char* hotspot : {"m1", "m2", "m3", "m5", "m6", "m8", "m9"}) {
            headless::TempDir saves("td-bench");
            sdl::SvgPictures pictures(lib.root);
            headless::PlaySession session(lib, pictures, headless::SessionConfig{saves.path(), "", "linux"},
                                          game::Game::make);
            for (const char* line : {"wait 3100", "tap play_btn", "tap next_btns", "settle"}) run(session, line);
            FirstAndNext f = opening(session, lib, pictures, prepared, std::string("tap @zoom/") + hotspot);
            if (f.first > worst.first) worst = f, worstHotspot = hotspot;
        }
        state.SetIterationTime(worst.first);
    }
    report(state, worst, "level 1, " + worstHotspot);
}

// Entering a level: tests/play/level1.play played up to its last step, the arrow into level 2,
// which is then tapped; the figure is the first frame of level 2's long shot.
void EnterLevel(benchmark::State& state, bool prepared) {
    display::Library lib;
    if (!display::loadArt(TD_ART_DIR, lib).empty()) return state.SkipWithError("the art does not load");
    std::vector<headless::ParseError> errors;
    auto commands = headless::loadScript(std::string(TD_PLAY_DIR) + "/level1.play", errors);
    const std::string arrow = "tap @level/RightBtn";
    auto last = std::find_if(commands.rbegin(), commands.rend(), [&](const headless::Command& c) {
        return c.source.find(arrow) != std::string::npos;
    });
    if (!errors.empty() || last == commands.rend()) return state.SkipWithError("level1.play has no arrow to level 2");
    FirstAndNext worst;
    for (auto _ : state) {
        headless::TempDir saves("td-bench");
        sdl::SvgPictures pictures(lib.root);
        headless::PlaySession session(lib, pictures, headless::SessionConfig{saves.path(), "", "linux"},
                                      game::Game::make);
        for (auto c = commands.begin(); c != last.base() - 1; ++c)
            if (!session.run(*c).empty()) return state.SkipWithError("level1.play no longer holds");
        worst = opening(session, lib, pictures, prepared, arrow);
        state.SetIterationTime(worst.first);
    }
    report(state, worst, "level 2 from level 1");
}

const bool registered = [] {
    benchmark::RegisterBenchmark("OpenView/closeup/as-opened", OpenView, false)
        ->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
    benchmark::RegisterBenchmark("OpenView/closeup/prepared", OpenView, true)
        ->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
    benchmark::RegisterBenchmark("OpenView/level/as-entered", EnterLevel, false)
        ->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
    benchmark::RegisterBenchmark("OpenView/level/prepared", EnterLevel, true)
        ->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
    return true;
}();

}  // namespace

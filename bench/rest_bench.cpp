// Level 6's long shot at rest, in a window: the lighthouse's beam turns in the round window and
// nothing else moves. The game (a save at the attic's arrival, made by playing tests/play/
// level5.play headless) runs as its own process for 15 s with each renderer; the play page's
// button is tapped through the X server's test extension once the loading screen has gone; from
// 5 s on, 10 s are counted: how often the loop woke, how often it presented and how much
// (presented_frames: in whole windows), and the CPU time it took (the figure).
#include <benchmark/benchmark.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "Main_Game/Game.h"
#include "display/art_loader.h"
#include "platform/headless/play_session.h"
#include "platform/headless/temp_dir.h"
#include "platform/sdl/svg_pictures.h"

extern char** environ;

namespace {

// A tap at a point of the screen, through the XTEST extension (loaded when there, as the
// benchmark needs it only here); false when there is no display or no extension.
bool tapScreen(int x, int y) {
    void* x11 = dlopen("libX11.so.6", RTLD_NOW);
    void* xtst = dlopen("libXtst.so.6", RTLD_NOW);
    if (!x11 || !xtst) return false;
    using Open = void* (*)(const char*);
    using Close = int (*)(void*);
    using Flush = int (*)(void*);
    using Motion = int (*)(void*, int, int, int, unsigned long);
    using Button = int (*)(void*, unsigned, int, unsigned long);
    auto open = reinterpret_cast<Open>(dlsym(x11, "XOpenDisplay"));
    auto close = reinterpret_cast<Close>(dlsym(x11, "XCloseDisplay"));
    auto flush = reinterpret_cast<Flush>(dlsym(x11, "XFlush"));
    auto motion = reinterpret_cast<Motion>(dlsym(xtst, "XTestFakeMotionEvent"));
    auto button = reinterpret_cast<Button>(dlsym(xtst, "XTestFakeButtonEvent"));
    if (!open || !close || !flush || !motion || !button) return false;
    void* display = open(nullptr);
    if (!display) return false;
    motion(display, -1, x, y, 0);
    button(display, 1, 1, 0);
    button(display, 1, 0, 20);
    flush(display);
    close(display);
    return true;
}

void run(headless::PlaySession& session, const std::string& line) {
    std::vector<headless::ParseError> errors;
    for (const auto& c : headless::parseScript(line, errors)) session.run(c);
}

struct AtTheAttic {
    headless::TempDir saves{"td-bench"};
    double playX = 0, playY = 0;
    bool ready = false;

    AtTheAttic() {
        display::Library lib;
        if (!display::loadArt(TD_ART_DIR, lib).empty()) return;
        sdl::SvgPictures pictures(lib.root);
        {
            headless::PlaySession session(lib, pictures, headless::SessionConfig{saves.path(), "", "linux"},
                                          game::Game::make);
            std::vector<headless::ParseError> errors;
            for (const auto& c : headless::loadScript(std::string(TD_PLAY_DIR) + "/level5.play", errors))
                if (!session.run(c).empty()) return;
            run(session, "tap HOMEBTN");  // saved, at the attic
        }
        headless::PlaySession session(lib, pictures, headless::SessionConfig{saves.path(), "", "linux"}, game::Game::make);
        run(session, "wait 3100");
        std::string error;
        display::Clip play = headless::findClip(session.game(), "play_btn", error);
        ready = play && headless::tapPointOf(session.stage(), play, playX, playY);
    }
};

void AnimationAtRest(benchmark::State& state, bool software) {
    if (!std::getenv("DISPLAY")) return state.SkipWithError("no display (bench/run.sh starts a virtual one)");
    static AtTheAttic attic;
    if (!attic.ready) return state.SkipWithError("level 6 could not be reached headless");
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        if (std::string(*e).rfind("SDL_RENDER_DRIVER=", 0) != 0) env.push_back(*e);
    if (software) env.push_back("SDL_RENDER_DRIVER=software");
    const std::string out = attic.saves.file("rest-stats.txt");
    std::vector<std::string> argv = {TD_GAME_BIN, "--save-dir", attic.saves.path(), "--run-for", "15000",
                                     "--stats-from", "5000"};
    auto pointers = [](std::vector<std::string>& v) {
        std::vector<char*> p;
        for (auto& s : v) p.push_back(s.data());
        p.push_back(nullptr);
        return p;
    };
    auto args = pointers(argv), envp = pointers(env);
    for (auto _ : state) {
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        posix_spawn_file_actions_addopen(&files, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
        pid_t pid = 0;
        if (posix_spawn(&pid, args[0], &files, nullptr, args.data(), envp.data()) != 0) {
            posix_spawn_file_actions_destroy(&files);
            return state.SkipWithError("cannot start the game");
        }
        posix_spawn_file_actions_destroy(&files);
        // The window is centred on bench/run.sh's 1024 × 768 screen; the loading screen takes 3 s.
        std::this_thread::sleep_for(std::chrono::milliseconds(3800));
        bool tapped = tapScreen((1024 - 800) / 2 + int(attic.playX), (768 - 480) / 2 + int(attic.playY));
        int status = 0;
        waitpid(pid, &status, 0);
        std::ifstream in(out);
        std::string word, screen;
        double ms = 0, wakes = 0, presents = 0, frames = 0, cpu = 0;
        in >> word >> word >> ms >> word >> wakes >> word >> presents >> word >> frames >> word >> cpu >> word >> screen;
        if (!tapped || screen != "a6" || ms <= 0)
            return state.SkipWithError("the game page was not reached (no XTEST, or the tap missed)");
        const double per10s = 10000 / ms;
        state.SetIterationTime(cpu / 1000 * per10s);
        state.counters["wakes_per_10s"] = wakes * per10s;
        state.counters["presents_per_10s"] = presents * per10s;
        state.counters["presented_frames_per_10s"] = frames * per10s;
        state.counters["cpu_ms_per_10s"] = cpu * per10s;
    }
}

const bool registered = [] {
    for (bool software : {true, false})
        benchmark::RegisterBenchmark(software ? "AnimationAtRest/level6/software" : "AnimationAtRest/level6/accelerated",
                                     AnimationAtRest, software)
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime()
            ->Iterations(1);
    return true;
}();

}  // namespace

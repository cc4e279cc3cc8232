// Starting in a window, against its floor: the game (`twelvedoors --first-frame`, a returning
// player's start to its first frame shown, and out) and a bare SDL window made the same way
// (bench/bare_window.cpp), each run as its own process with the software renderer and with the
// accelerated one. Needs a display: bench/run.sh starts a virtual one when there is none.
// Each run's peak memory is the child's own, as GNU time reports it (a child of this process
// would count this process's memory too: Linux keeps the high-water mark across exec).
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <fcntl.h>

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "platform/headless/temp_dir.h"

extern char** environ;

namespace {

struct Child {
    bool ok = false;
    long maxrssKiB = 0;
};

// Runs `argv` to its end with SDL_RENDER_DRIVER set for the software renderer or left to SDL.
Child runChild(std::vector<std::string> argv, bool software) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        if (std::string(*e).rfind("SDL_RENDER_DRIVER=", 0) != 0) env.push_back(*e);
    if (software) env.push_back("SDL_RENDER_DRIVER=software");
    headless::TempDir scratch("td-bench");
    const std::string peakFile = scratch.file("peak");
    if (access("/usr/bin/time", X_OK) == 0) argv.insert(argv.begin(), {"/usr/bin/time", "-f", "%M", "-o", peakFile});
    auto pointers = [](std::vector<std::string>& v) {
        std::vector<char*> p;
        for (auto& s : v) p.push_back(s.data());
        p.push_back(nullptr);
        return p;
    };
    auto args = pointers(argv), envp = pointers(env);
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    Child c;
    if (posix_spawn(&pid, args[0], &quiet, nullptr, args.data(), envp.data()) == 0) {
        int status = 0;
        rusage usage{};
        if (wait4(pid, &status, 0, &usage) == pid) {
            c.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
            std::ifstream peak(peakFile);
            if (!(peak >> c.maxrssKiB)) c.maxrssKiB = 0;  // no GNU time: no figure
        }
    }
    posix_spawn_file_actions_destroy(&quiet);
    return c;
}

void runTimed(benchmark::State& state, const std::vector<std::string>& argv, bool software) {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") && !std::getenv("SDL_VIDEODRIVER"))
        return state.SkipWithError("no display (bench/run.sh starts a virtual one)");
    long peak = 0;
    for (auto _ : state) {
        Child c = runChild(argv, software);
        if (!c.ok) return state.SkipWithError(("failed: " + argv[0]).c_str());
        peak = std::max(peak, c.maxrssKiB);
    }
    state.counters["peak_MiB"] = peak / 1024.0;
}

void BareWindowFloor(benchmark::State& state, bool software) { runTimed(state, {TD_BARE_WINDOW_BIN}, software); }

void WindowStartToFirstFrame(benchmark::State& state, bool software) {
    // A returning player: the save file is there from the run before.
    headless::TempDir saves("td-bench");
    runTimed(state, {TD_GAME_BIN, "--first-frame", "--save-dir", saves.path()}, software);
}

const bool registered = [] {
    for (bool software : {true, false}) {
        const char* kind = software ? "/software" : "/accelerated";
        benchmark::RegisterBenchmark((std::string("BareWindowFloor") + kind).c_str(), BareWindowFloor, software)
            ->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);
        benchmark::RegisterBenchmark((std::string("WindowStartToFirstFrame") + kind).c_str(), WindowStartToFirstFrame,
                                     software)
            ->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);
    }
    return true;
}();

}  // namespace

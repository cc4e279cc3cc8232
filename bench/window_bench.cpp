// Starting in a window, against its floor: the game (`twelvedoors --first-frame`: a first start,
// with no save folder yet, and a returning player's start) and a bare SDL window made the same way
// (bench/bare_window.cpp), each run as its own process with the software renderer and with the
// accelerated one, timed from exec to the first present (each says when that was, on the steady
// clock); `process_ms` is the whole process, its exit included. Needs a display: bench/run.sh
// starts a virtual one when there is none.
// Each run's peak memory is the child's own, as GNU time reports it (a child of this process
// would count this process's memory too: Linux keeps the high-water mark across exec).
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <fcntl.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/headless/temp_dir.h"

extern char** environ;

namespace {

struct Child {
    bool ok = false;
    long maxrssKiB = 0;
    double toPresent = 0, whole = 0;  // seconds from exec to the first present, and to the exit
};

std::int64_t steadyNs() { return std::chrono::steady_clock::now().time_since_epoch().count(); }

// Runs `argv` to its end with SDL_RENDER_DRIVER set for the software renderer or left to SDL.
Child runChild(std::vector<std::string> argv, bool software) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        if (std::string(*e).rfind("SDL_RENDER_DRIVER=", 0) != 0) env.push_back(*e);
    if (software) env.push_back("SDL_RENDER_DRIVER=software");
    headless::TempDir scratch("td-bench");
    const std::string peakFile = scratch.file("peak"), outFile = scratch.file("out");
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
    posix_spawn_file_actions_addopen(&quiet, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    Child c;
    const std::int64_t start = steadyNs();
    if (posix_spawn(&pid, args[0], &quiet, nullptr, args.data(), envp.data()) == 0) {
        int status = 0;
        rusage usage{};
        if (wait4(pid, &status, 0, &usage) == pid) {
            c.whole = (steadyNs() - start) * 1e-9;
            std::ifstream peak(peakFile);
            if (!(peak >> c.maxrssKiB)) c.maxrssKiB = 0;  // no GNU time: no figure
            std::ifstream out(outFile);
            std::string word;
            long long presented = 0;
            while (out >> word)
                if (word == "first-present-ns" && out >> presented) break;
            c.toPresent = (presented - start) * 1e-9;
            c.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0 && presented > start;
        }
    }
    posix_spawn_file_actions_destroy(&quiet);
    return c;
}

void runTimed(benchmark::State& state, const std::function<std::vector<std::string>()>& argv, bool software) {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") && !std::getenv("SDL_VIDEODRIVER"))
        return state.SkipWithError("no display (bench/run.sh starts a virtual one)");
    long peak = 0;
    double whole = 0;
    for (auto _ : state) {
        Child c = runChild(argv(), software);
        if (!c.ok) return state.SkipWithError("a start failed or did not say when it presented");
        state.SetIterationTime(c.toPresent);
        peak = std::max(peak, c.maxrssKiB);
        whole += c.whole;
    }
    state.counters["peak_MiB"] = peak / 1024.0;
    state.counters["process_ms"] = whole * 1e3 / double(state.iterations());
}

void BareWindowFloor(benchmark::State& state, bool software) {
    runTimed(state, [] { return std::vector<std::string>{TD_BARE_WINDOW_BIN}; }, software);
}

void WindowStartToFirstFrame(benchmark::State& state, bool software) {
    // A returning player: the save file is there from the run before.
    headless::TempDir saves("td-bench");
    runTimed(state, [&] { return std::vector<std::string>{TD_GAME_BIN, "--first-frame", "--save-dir", saves.path()}; },
             software);
}

void WindowFirstStart(benchmark::State& state, bool software) {
    // A first start: a save folder that does not exist yet, every time.
    headless::TempDir saves("td-bench");
    int n = 0;
    runTimed(state,
             [&] {
                 return std::vector<std::string>{TD_GAME_BIN, "--first-frame", "--save-dir",
                                                 saves.file("new-" + std::to_string(n++))};
             },
             software);
}

const bool registered = [] {
    for (bool software : {true, false}) {
        const std::string kind = software ? "/software" : "/accelerated";
        using Run = void (*)(benchmark::State&, bool);
        const std::pair<const char*, Run> runs[] = {{"BareWindowFloor", BareWindowFloor},
                                                    {"WindowFirstStart", WindowFirstStart},
                                                    {"WindowStartToFirstFrame", WindowStartToFirstFrame}};
        for (auto [name, fn] : runs)
            benchmark::RegisterBenchmark((name + kind).c_str(), fn, software)
                ->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(1.0);
    }
    return true;
}();

}  // namespace

// The benchmark runner: Google Benchmark's own table, then every figure against its floor
// measured in the same run (the machine is shared: only a ratio to a floor run beside it says
// anything), then the size of the shipped art and the peak memory of the whole run.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>

namespace {

// Each figure, the floor it is read against, and the most the ratio may be (0: no bound).
struct Figure {
    const char* name;
    const char* floor;
    double bound;
};
const Figure kFigures[] = {
    {"FullScreenPictureDraw", "TextureCopyFloor", 1.2},
    {"Level1LongShotTickAndDraw", "TextureCopyFloor", 4.0},
    {"Level1ClockRedraw", "Level1LongShotTickAndDraw", 0.2},
    {"BusiestSceneTickAndDraw", "TextureCopyFloor", 0},
    {"BusiestSceneTickOnly", "TextureCopyFloor", 0},
    {"StartToFirstFrame", "BareWindowFloor/software", 0},
    {"WindowStartToFirstFrame/software", "BareWindowFloor/software", 1.5},
    {"WindowStartToFirstFrame/accelerated", "BareWindowFloor/accelerated", 1.5},
    {"SavePartRecord", "SqliteWriteFloor", 0},
};

// Google Benchmark's console table, keeping each run's real time per iteration (the median of
// repetitions when there are some).
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            if (r.error_occurred || r.iterations == 0) continue;
            bool median = r.run_type == Run::RT_Aggregate && r.aggregate_name == "median";
            if (r.run_type == Run::RT_Aggregate && !median) continue;
            std::string name = r.run_name.str();
            for (const char* suffix : {"/min_time:", "/real_time", "/iterations:"})
                if (auto at = name.find(suffix); at != std::string::npos) name.erase(at);
            if (median || !medians_.count(name)) {
                seconds_[name] = r.real_accumulated_time / double(r.iterations);
                if (median) medians_[name] = true;
            }
        }
    }
    // The figures, each with its floor and ratio.
    void printRatios() const {
        std::printf("\n%-38s %12s  %-30s %12s %8s %7s\n", "Figure", "time", "floor", "time", "ratio", "bound");
        for (const Figure& f : kFigures) {
            auto fig = seconds_.find(f.name), flo = seconds_.find(f.floor);
            if (fig == seconds_.end()) continue;
            std::printf("%-38s %9.3f ms  %-30s ", f.name, fig->second * 1e3, f.floor);
            if (flo == seconds_.end()) {
                std::printf("%12s\n", "not run");
                continue;
            }
            double ratio = fig->second / flo->second;
            std::printf("%9.3f ms %7.2fx", flo->second * 1e3, ratio);
            if (f.bound > 0)
                std::printf(" %6.2fx %s\n", f.bound, ratio <= f.bound ? "" : "OVER");
            else
                std::printf("\n");
        }
    }

private:
    std::map<std::string, double> seconds_;
    std::map<std::string, bool> medians_;
};

// The shipped art (the copy tools/ship_art makes, which the game reads): every byte of it.
void printShippedArt() {
    constexpr std::uintmax_t kBound = 1000000;  // 1 MB
    std::uintmax_t bytes = 0;
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(TD_ART_DIR, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
        if (it->is_regular_file()) bytes += it->file_size();
    std::printf("Shipped art (%s): %ju bytes, bound %ju %s\n", TD_ART_DIR, bytes, kBound,
                bytes <= kBound ? "" : "OVER");
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatios();
    printShippedArt();
    benchmark::Shutdown();

    // ru_maxrss is in KiB on Linux: the most resident memory the process held at any time, so it
    // covers the largest benchmark run (in practice the art and texture caches).
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("Peak memory (ru_maxrss): %ld KiB = %.1f MiB\n", usage.ru_maxrss, usage.ru_maxrss / 1024.0);
    return 0;
}

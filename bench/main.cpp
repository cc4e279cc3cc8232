// The benchmark runner: Google Benchmark's own table, then every figure against its floor
// measured in the same run (the machine is shared: only a ratio to a floor run beside it says
// anything), then the size of the shipped art and the peak memory of the whole run.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

// Each figure (a name, or a family of them: a name ending in '/'), the floors it is read against,
// and the most its ratio to the last floor may be (0: no bound). Draws are read against both
// copies of a full-screen texture: as it is (the cheapest honest frame) and blended.
struct Figure {
    const char* name;
    std::vector<const char*> floors;
    double bound;
};
const std::vector<const char*> kDrawFloors = {"OpaqueCopyFloor", "BlendedCopyFloor"};
const Figure kFigures[] = {
    {"FullScreenPictureDraw", kDrawFloors, 1.2},
    {"Level1LongShotTickAndDraw", kDrawFloors, 4.0},
    {"WorstView/", kDrawFloors, 4.0},
    {"FullScreenBackdropDraw", kDrawFloors, 1.0},
    {"RotatedPictureDraw", {"UnrotatedPictureDraw"}, 1.5},
    {"OpenView/", {}, 0},
    {"AnimationAtRest/", {}, 0},
    {"Level1ClockRedraw", {"Level1LongShotTickAndDraw"}, 0.2},
    {"BusiestSceneTickAndDraw", kDrawFloors, 0},
    {"BusiestSceneTickOnly", kDrawFloors, 0},
    {"StartToFirstFrame", {"BareWindowFloor/software"}, 0},
    {"WindowFirstStart/software", {"BareWindowFloor/software"}, 1.5},
    {"WindowStartToFirstFrame/software", {"BareWindowFloor/software"}, 1.3},
    {"WindowFirstStart/accelerated", {"BareWindowFloor/accelerated"}, 0},
    {"WindowStartToFirstFrame/accelerated", {"BareWindowFloor/accelerated"}, 0},
    {"SavePartRecord", {"SqliteWriteFloor"}, 0},
};

// Google Benchmark's console table, keeping each run's time per iteration (the median of
// repetitions when there are some) and its label.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            if (r.error_occurred || r.iterations == 0) continue;
            bool median = r.run_type == Run::RT_Aggregate && r.aggregate_name == "median";
            if (r.run_type == Run::RT_Aggregate && !median) continue;
            std::string name = r.run_name.str();
            for (const char* suffix : {"/min_time:", "/real_time", "/manual_time", "/iterations:", "/repeats:"})
                if (auto at = name.find(suffix); at != std::string::npos) name.erase(at);
            if (median || !medians_.count(name)) {
                seconds_[name] = r.real_accumulated_time / double(r.iterations);
                if (!r.report_label.empty()) labels_[name] = r.report_label;
                if (median) medians_[name] = true;
            }
        }
    }
    // The figures, each with its floors and ratios.
    void printRatios() const {
        std::printf("\n%-36s %11s  %s\n", "Figure", "time", "floor, time and ratio, per floor; the bound is of the last");
        for (const Figure& f : kFigures) {
            std::string family = f.name;
            for (const auto& [name, seconds] : seconds_) {
                bool match = family.back() == '/' ? name.rfind(family, 0) == 0 : name == family;
                if (!match) continue;
                std::printf("%-36s %8.3f ms ", name.c_str(), seconds * 1e3);
                double ratio = 0;
                for (const char* floor : f.floors) {
                    auto flo = seconds_.find(floor);
                    if (flo == seconds_.end()) {
                        std::printf(" %s not run", floor);
                        ratio = 0;
                        continue;
                    }
                    ratio = seconds / flo->second;
                    std::printf(" %s %.3f ms %.2fx", floor, flo->second * 1e3, ratio);
                }
                if (f.bound > 0 && ratio > 0) std::printf("  bound %.2fx%s", f.bound, ratio <= f.bound ? "" : " OVER");
                if (auto l = labels_.find(name); l != labels_.end()) std::printf("  [%s]", l->second.c_str());
                std::printf("\n");
            }
        }
    }

private:
    std::map<std::string, double> seconds_;
    std::map<std::string, bool> medians_;
    std::map<std::string, std::string> labels_;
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

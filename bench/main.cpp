// The benchmark runner: Google Benchmark's own, then the peak memory of the whole run.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdio>

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    // ru_maxrss is in KiB on Linux: the most resident memory the process held at any time, so it
    // covers the largest benchmark run (in practice the art and texture caches).
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("Peak memory (ru_maxrss): %ld KiB = %.1f MiB\n", usage.ru_maxrss, usage.ru_maxrss / 1024.0);
    return 0;
}

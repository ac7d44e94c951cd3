// Entry point shared by the benchmark programs. Every benchmark first runs
// unmeasured for a short warm-up (a first run at 10^6 elements mostly measures
// the first touch of fresh pages), then runs several times; the output shows
// the mean, median, deviation and variation of the repetitions. Flags given on
// the command line override these defaults.

#include <benchmark/benchmark.h>

#include <vector>

int main(int argc, char** argv)
{
    std::vector<char*> arguments;
    arguments.push_back(argv[0]);
    static char warmUp[] = "--benchmark_min_warmup_time=0.2";
    static char repetitions[] = "--benchmark_repetitions=5";
    static char aggregatesOnly[] = "--benchmark_report_aggregates_only=true";
    arguments.push_back(warmUp);
    arguments.push_back(repetitions);
    arguments.push_back(aggregatesOnly);
    for (int index = 1; index < argc; ++index) {
        arguments.push_back(argv[index]);
    }
    int count = static_cast<int>(arguments.size());
    arguments.push_back(nullptr);
    benchmark::Initialize(&count, arguments.data());
    if (benchmark::ReportUnrecognizedArguments(count, arguments.data())) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

// Whether the program runs as a short check rather than a measurement: its
// command line asks for no minimum time ("--benchmark_min_time=0", as the
// benchmark smoke run does). Benchmarks register before main reads its
// flags, so this reads the process's own command line; a benchmark whose
// iteration count is fixed (the frames of a whole game) registers fewer
// iterations for a short check.
#ifndef VEK_BENCH_SHORT_RUN_H
#define VEK_BENCH_SHORT_RUN_H

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace vek_bench {

inline bool isShortRun()
{
    FILE* file = std::fopen("/proc/self/cmdline", "rb");
    if (file == nullptr) {
        return false;
    }
    std::string line;
    char buffer[4096];
    size_t read = 0;
    while ((read = std::fread(buffer, 1, sizeof(buffer), file)) > 0) {
        line.append(buffer, read);
    }
    std::fclose(file);
    static const char kFlag[] = "--benchmark_min_time=";
    bool shortRun = false;
    // The arguments are separated by NUL; a later flag wins, as in the parser.
    for (size_t at = 0; at < line.size(); at += std::strlen(line.c_str() + at) + 1) {
        const char* argument = line.c_str() + at;
        if (std::strncmp(argument, kFlag, sizeof(kFlag) - 1) == 0) {
            char* end = nullptr;
            const double seconds = std::strtod(argument + sizeof(kFlag) - 1, &end);
            shortRun = end != argument + sizeof(kFlag) - 1 && seconds <= 0.0;
        }
    }
    return shortRun;
}

}  // namespace vek_bench

#endif

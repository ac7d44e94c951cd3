// Reading SVG path data into a path, in MB/s of text, next to a strtod loop
// over the same numbers of the same text, and the scan alone (no commands
// made).
#include "vek_common/geometry/vek_path2d.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

namespace {

// About 1 MB of path data as drawing programs write it: numbers with up to
// three decimals, every command letter, spaced or compact.
std::string makeText(bool p_compact)
{
    static const char kLetters[] = "MLHVCSQTAZmlhvcsqtaz";
    std::mt19937 random(42);
    std::uniform_int_distribution<int> letterOf(0, 19);
    std::uniform_int_distribution<int> thousandths(-500000, 500000);
    std::uniform_int_distribution<int> bit(0, 1);
    std::string text = "M 0 0";
    char buffer[32];
    while (text.size() < (1u << 20)) {
        const char letter = kLetters[letterOf(random)];
        const char upper = static_cast<char>(letter & ~0x20);
        const int count = upper == 'Z'                                   ? 0
                          : upper == 'H' || upper == 'V'                 ? 1
                          : upper == 'M' || upper == 'L' || upper == 'T' ? 2
                          : upper == 'C'                                 ? 6
                          : upper == 'A'                                 ? 7
                                                                         : 4;
        text += p_compact ? "" : " ";
        text += letter;
        for (int n = 0; n < count; ++n) {
            if (upper == 'A' && (n == 3 || n == 4)) {
                std::snprintf(buffer, sizeof(buffer), "%d", bit(random));
            } else {
                const int value = thousandths(random);
                std::snprintf(buffer, sizeof(buffer), "%g", (upper == 'A' && n < 2 ? std::abs(value) : value) / 1000.0);
            }
            if (!p_compact || (n > 0 && buffer[0] != '-')) {
                text += ' ';
            }
            text += buffer;
        }
    }
    return text;
}

const std::string& text(bool p_compact)
{
    static const std::string s_spaced = makeText(false);
    static const std::string s_compact = makeText(true);
    return p_compact ? s_compact : s_spaced;
}

template <typename T>
void BM_SVGPath_Read(benchmark::State& p_state)
{
    const std::string& data = text(p_state.range(0) != 0);
    const vek::String source(data.c_str());
    for (auto _ : p_state) {
        vek::Path2D<T>* path = new vek::Path2D<T>();
        path->pushBackSVGPath(source);
        benchmark::DoNotOptimize(path->getCommands()->front());
        // Releasing the commands is not part of reading them.
        p_state.PauseTiming();
        delete path;
        p_state.ResumeTiming();
    }
    p_state.SetBytesProcessed(static_cast<int64_t>(p_state.iterations()) * static_cast<int64_t>(data.size()));
}
BENCHMARK_TEMPLATE(BM_SVGPath_Read, float)->ArgName("compact")->Arg(0)->Arg(1);
BENCHMARK_TEMPLATE(BM_SVGPath_Read, double)->ArgName("compact")->Arg(0)->Arg(1);

// strtod at each number of the same text, skipping letters, blanks and
// commas; nothing is stored.
void BM_SVGPath_Strtod(benchmark::State& p_state)
{
    const std::string& data = text(p_state.range(0) != 0);
    for (auto _ : p_state) {
        const char* at = data.c_str();
        double sum = 0;
        while (*at != '\0') {
            const char c = *at;
            if ((c >= '0' && c <= '9') || c == '-' || c == '.') {
                char* end = nullptr;
                sum += std::strtod(at, &end);
                at = end;
            } else {
                ++at;
            }
        }
        benchmark::DoNotOptimize(sum);
    }
    p_state.SetBytesProcessed(static_cast<int64_t>(p_state.iterations()) * static_cast<int64_t>(data.size()));
}
BENCHMARK(BM_SVGPath_Strtod)->ArgName("compact")->Arg(0)->Arg(1);

// The scan alone: each set goes to a function that only adds its first
// number.
void addFirst(void* p_context, char, const double* p_values, uint32_t p_count)
{
    *static_cast<double*>(p_context) += p_count > 0 ? p_values[0] : 1;
}

void BM_SVGPath_ScanOnly(benchmark::State& p_state)
{
    const std::string& data = text(p_state.range(0) != 0);
    const vek::String source(data.c_str());
    for (auto _ : p_state) {
        double sum = 0;
        vek_scanSVGPathData(source, &addFirst, &sum);
        benchmark::DoNotOptimize(sum);
    }
    p_state.SetBytesProcessed(static_cast<int64_t>(p_state.iterations()) * static_cast<int64_t>(data.size()));
}
BENCHMARK(BM_SVGPath_ScanOnly)->ArgName("compact")->Arg(0)->Arg(1);

}  // namespace

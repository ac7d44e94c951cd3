// The C script executor on four small programs: a sieve up to 100,000, a
// recursive fib(24), an insertion sort of 1,000 ints and a 47-character
// text copied, reversed and compared 1,000 times. One run per iteration of a
// unit parsed beforehand (the parse outside the timing), next to the same C
// built into this program without optimisation
// (vek_bench_c_script_programs.c, whose text is also the scripts'). Each
// script benchmark reports the nodes a run executes, counted through the
// cancel poll in a run of its own, and the time per node.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "vek_bench_core_setup.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/language/vek_i_ansi_c_parser.h"
#include "vek_common/language/vek_i_runtime_ast_executor.h"
#include "vek_common/language/vek_runtime_c_value.h"
#include "vek_common/object/vek_create_object.h"
#include "vek_language/syntax/vek_syntax_tree.h"
#include "vek_language/vek_language_initialize.h"

#ifndef VEK_BENCH_C_SCRIPT_PROGRAMS
#error "the build names the C file of the script benchmark"
#endif

extern "C" int vek_bench_sieve(int p_limit);
extern "C" int vek_bench_fib(int p_n);
extern "C" int vek_bench_insertion_sort(int p_count);
extern "C" int vek_bench_strings(int p_rounds);

namespace {

constexpr int kSieveLimit = 100000;
constexpr int kSievePrimes = 9592;
constexpr int kFibArgument = 24;
constexpr int kFibValue = 46368;
constexpr int kSortCount = 1000;
// The sorted ints' first, middle and last, summed.
constexpr int kSortCheck = 98998;
constexpr int kTextRounds = 1000;
// Enough for either run.
constexpr uint64_t kScriptSteps = 1000000000;

void startLanguage()
{
    static bool s_done = false;
    vek_bench::startModuleAfterCore(s_done, &vek::ApplicationData::m_languageInitialize, &vek::languageInitialize,
                                    &vek::ApplicationData::languageInitialize, "language");
}

// The text of the shared C file; ends the process when it cannot be read.
const std::string& programsText()
{
    static std::string s_text;
    if (s_text.empty()) {
        std::ifstream input(VEK_BENCH_C_SCRIPT_PROGRAMS);
        std::stringstream text;
        text << input.rdbuf();
        s_text = text.str();
        if (s_text.empty()) {
            std::fprintf(stderr, "cannot read %s\n", VEK_BENCH_C_SCRIPT_PROGRAMS);
            std::exit(1);
        }
    }
    return s_text;
}

bool_t discardOutput(void*, const vek::String&)
{
    return 1;
}

bool_t countNode(void* p_userData)
{
    ++*static_cast<uint64_t*>(p_userData);
    return 0;
}

// A script parsed once and an executor holding it.
class ParsedScript {
public:
    // The shared C file followed by p_main; ends the process when it does
    // not parse.
    explicit ParsedScript(const std::string& p_main)
    {
        startLanguage();
        const std::string text = programsText() + p_main;
        m_parser = vek_createObject<vek::IAnsiCParser>();
        vek::Array<unsigned char>* input = new vek::Array<unsigned char>();
        input->pushBack(reinterpret_cast<const unsigned char*>(text.data()), text.size());
        m_parser->setData(input);
        input->release();
        if (!m_parser->initialize() || !m_parser->parse() || m_parser->getTranslationUnit() == nullptr ||
            m_parser->getTranslationUnit()->m_errorState != 0) {
            std::fprintf(stderr, "the script did not parse\n");
            std::exit(1);
        }
        m_executor = vek_createObject<vek::IRuntimeASTExecutor>();
        m_executor->setTranslationUnit(m_parser->getTranslationUnit());
        m_executor->setOutputCallback(&discardOutput, nullptr);
        m_executor->setExecutionLimit(kScriptSteps, 0);
    }
    ~ParsedScript()
    {
        m_executor->release();
        m_parser->release();
    }
    ParsedScript(const ParsedScript&) = delete;
    ParsedScript& operator=(const ParsedScript&) = delete;

    // One run: main's value, or -1 with the diagnostic on standard error.
    int32_t run()
    {
        int32_t value = -1;
        if (m_executor->execute() == 0 || m_executor->getReturnValue(&value) == 0) {
            const vek::String* message = m_executor->getErrorMessage();
            std::fprintf(stderr, "the script failed: %s\n", message->getData());
            return -1;
        }
        return value;
    }

    // The nodes one run charges, counted by the cancel poll.
    uint64_t countNodes()
    {
        uint64_t nodes = 0;
        m_executor->setCancelCallback(&countNode, &nodes);
        run();
        m_executor->setCancelCallback(nullptr, nullptr);
        return nodes;
    }

private:
    vek::IAnsiCParser* m_parser = nullptr;
    vek::IRuntimeASTExecutor* m_executor = nullptr;
};

void runScript(benchmark::State& p_state, const std::string& p_main)
{
    ParsedScript script(p_main);
    const uint64_t nodes = script.countNodes();
    for (auto _ : p_state) {
        const int32_t value = script.run();
        benchmark::DoNotOptimize(value);
        if (value != 0) {
            p_state.SkipWithError("the script run failed or gave a wrong result");
            break;
        }
    }
    p_state.counters["nodes"] = static_cast<double>(nodes);
    // Seconds per executed node.
    p_state.counters["per_node"] = benchmark::Counter(static_cast<double>(p_state.iterations()) *
                                                          static_cast<double>(nodes),
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// main returning 0 when p_call gives p_expected.
std::string checkingMain(const std::string& p_call, int p_expected)
{
    return "int main(void) { return " + p_call + " == " + std::to_string(p_expected) + " ? 0 : 1; }\n";
}

// One run of the built-in peer per iteration; p_function(p_argument) must
// give p_expected.
void runNative(benchmark::State& p_state, int (*p_function)(int), int p_argument, int p_expected)
{
    int argument = p_argument;
    for (auto _ : p_state) {
        benchmark::DoNotOptimize(argument);
        const int value = p_function(argument);
        benchmark::DoNotOptimize(value);
        if (value != p_expected) {
            p_state.SkipWithError("the built-in peer gave a wrong result");
            break;
        }
    }
}

void BM_ScriptSieve(benchmark::State& p_state)
{
    runScript(p_state, checkingMain("vek_bench_sieve(" + std::to_string(kSieveLimit) + ")", kSievePrimes));
}
BENCHMARK(BM_ScriptSieve)->Unit(benchmark::kMillisecond);

void BM_NativeSieve(benchmark::State& p_state)
{
    runNative(p_state, &vek_bench_sieve, kSieveLimit, kSievePrimes);
}
BENCHMARK(BM_NativeSieve)->Unit(benchmark::kMillisecond);

void BM_ScriptFib(benchmark::State& p_state)
{
    runScript(p_state, checkingMain("vek_bench_fib(" + std::to_string(kFibArgument) + ")", kFibValue));
}
BENCHMARK(BM_ScriptFib)->Unit(benchmark::kMillisecond);

void BM_NativeFib(benchmark::State& p_state)
{
    runNative(p_state, &vek_bench_fib, kFibArgument, kFibValue);
}
BENCHMARK(BM_NativeFib)->Unit(benchmark::kMillisecond);

void BM_ScriptInsertionSort(benchmark::State& p_state)
{
    runScript(p_state, checkingMain("vek_bench_insertion_sort(" + std::to_string(kSortCount) + ")", kSortCheck));
}
BENCHMARK(BM_ScriptInsertionSort)->Unit(benchmark::kMillisecond);

void BM_NativeInsertionSort(benchmark::State& p_state)
{
    runNative(p_state, &vek_bench_insertion_sort, kSortCount, kSortCheck);
}
BENCHMARK(BM_NativeInsertionSort)->Unit(benchmark::kMillisecond);

void BM_ScriptStrings(benchmark::State& p_state)
{
    runScript(p_state, checkingMain("vek_bench_strings(" + std::to_string(kTextRounds) + ")", kTextRounds));
}
BENCHMARK(BM_ScriptStrings)->Unit(benchmark::kMillisecond);

void BM_NativeStrings(benchmark::State& p_state)
{
    runNative(p_state, &vek_bench_strings, kTextRounds, kTextRounds);
}
BENCHMARK(BM_NativeStrings)->Unit(benchmark::kMillisecond);

}  // namespace

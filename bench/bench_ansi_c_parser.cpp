// The ANSI C parser on the largest program of the acceptance corpus (csmith
// seed 17, preprocessed by gcc against the tests' small headers): one
// initialize and parse per iteration, reported per 1,000 source lines; next
// to gcc's own front end on the same file (-fsyntax-only, a process per
// iteration, its start included). Then chains of operators of one depth
// (sums, struct member accesses) in statements of one function, the same
// number of operators whatever the depth: the time per operator should not
// grow with the depth.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

#include "vek_bench_core_setup.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/language/vek_i_ansi_c_parser.h"
#include "vek_common/object/vek_create_object.h"
#include "vek_language/vek_language_initialize.h"
#include "vek_language/ansi_c/vek_test_csmith_corpus.h"

namespace {

constexpr int kSeed = 17;

void startLanguage()
{
    static bool s_done = false;
    vek_bench::startModuleAfterCore(s_done, &vek::ApplicationData::m_languageInitialize, &vek::languageInitialize,
                                    &vek::ApplicationData::languageInitialize, "language");
}

std::string s_folder;

void removeFolder()
{
    if (!s_folder.empty()) {
        std::system(("rm -rf '" + s_folder + "'").c_str());
    }
}

// The preprocessed program, kept in a temporary folder until the process
// ends; ends the process when csmith or gcc fails.
const std::string& corpusProgram()
{
    static std::string s_text;
    if (!s_text.empty()) {
        return s_text;
    }
    char folder[] = "/tmp/vek_bench_ansi_c_XXXXXX";
    if (mkdtemp(folder) == nullptr) {
        std::fprintf(stderr, "no temporary folder\n");
        std::exit(1);
    }
    s_folder = folder;
    std::atexit(&removeFolder);
    const std::string& base = s_folder;
    std::string failure;
    s_text = vek_test::makeCsmithProgram("csmith", "gcc", VEK_TEST_CSMITH_HEADERS, base, kSeed, failure);
    if (s_text.empty()) {
        std::fprintf(stderr, "%s (scripts/install_dependencies.sh)\n", failure.c_str());
        std::exit(1);
    }
    return s_text;
}

size_t lineCount(const std::string& p_text)
{
    size_t lines = 0;
    for (char c : p_text) {
        lines += c == '\n' ? 1 : 0;
    }
    return lines;
}

void setLineCounters(benchmark::State& p_state, size_t p_lines)
{
    p_state.counters["lines"] = static_cast<double>(p_lines);
    // Seconds per 1,000 lines.
    p_state.counters["per_1000_lines"] =
        benchmark::Counter(static_cast<double>(p_state.iterations()) * static_cast<double>(p_lines) / 1000.0,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_AnsiCParserCorpusProgram(benchmark::State& p_state)
{
    startLanguage();
    const std::string& text = corpusProgram();
    for (auto _ : p_state) {
        vek::IAnsiCParser* parser = vek_createObject<vek::IAnsiCParser>();
        vek::Array<unsigned char>* input = new vek::Array<unsigned char>();
        input->pushBack(reinterpret_cast<const unsigned char*>(text.data()), text.size());
        parser->setData(input);
        input->release();
        const bool done = parser->initialize() && parser->parse();
        benchmark::DoNotOptimize(done);
        if (!done) {
            p_state.SkipWithError("the program did not parse");
        }
        parser->release();
    }
    setLineCounters(p_state, lineCount(text));
}
BENCHMARK(BM_AnsiCParserCorpusProgram)->Unit(benchmark::kMillisecond);

void BM_GccSyntaxOnlyCorpusProgram(benchmark::State& p_state)
{
    const std::string& text = corpusProgram();
    const std::string command =
        "gcc -std=c89 -fsyntax-only -w '" + s_folder + "/seed" + std::to_string(kSeed) + ".i'";
    for (auto _ : p_state) {
        if (std::system(command.c_str()) != 0) {
            p_state.SkipWithError("gcc refused the program");
        }
    }
    setLineCounters(p_state, lineCount(text));
}
BENCHMARK(BM_GccSyntaxOnlyCorpusProgram)->Unit(benchmark::kMillisecond)->UseRealTime();

// Operators in all the chains of one text.
constexpr int kChainOperators = 4000;

// One function whose statements are chains of p_depth operators each,
// kChainOperators in all: 1 + 1 + ... + 1 (p_member 0), or a.n->n->...->v.
std::string chainProgram(int p_depth, bool p_member)
{
    std::string text = "struct N { struct N *n; int v; };\nint f(struct N a)\n{\n    int x;\n";
    for (int statement = 0; statement < kChainOperators / p_depth; ++statement) {
        text += "    x = ";
        if (p_member) {
            text += "a.n";
            for (int index = 2; index < p_depth; ++index) {
                text += "->n";
            }
            text += "->v";
        } else {
            text += "1";
            for (int index = 0; index < p_depth; ++index) {
                text += "+1";
            }
        }
        text += ";\n";
    }
    return text + "    return x;\n}\n";
}

void BM_AnsiCParserChains(benchmark::State& p_state)
{
    startLanguage();
    const std::string text = chainProgram(static_cast<int>(p_state.range(0)), p_state.range(1) != 0);
    for (auto _ : p_state) {
        vek::IAnsiCParser* parser = vek_createObject<vek::IAnsiCParser>();
        vek::Array<unsigned char>* input = new vek::Array<unsigned char>();
        input->pushBack(reinterpret_cast<const unsigned char*>(text.data()), text.size());
        parser->setData(input);
        input->release();
        const bool done = parser->initialize() && parser->parse() && parser->getLogMessages().isEmpty();
        benchmark::DoNotOptimize(done);
        if (!done) {
            p_state.SkipWithError("the program did not parse without diagnostics");
        }
        parser->release();
    }
    p_state.counters["per_operator"] =
        benchmark::Counter(static_cast<double>(p_state.iterations()) * kChainOperators,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_AnsiCParserChains)
    ->ArgNames({"depth", "member"})
    ->ArgsProduct({{10, 100, 1000}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

}  // namespace

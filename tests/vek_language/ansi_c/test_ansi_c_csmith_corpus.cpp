// The acceptance corpus: random C programs made by csmith with fixed seeds,
// preprocessed by gcc against the tiny headers of csmith_headers/, each
// parsed without a single diagnostic. The seeds left out are named with
// the reason; those whose programs are not valid C are still parsed, and
// must be diagnosed on exactly the lines where gcc warns. The shorter set
// of the sanitizer builds (vek_test_whole_sets.h) parses every other seed,
// programs of both kinds among them.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <iomanip>
#include <sstream>
#include <string>
#include <vector>

#include "vek_language/ansi_c/vek_test_ansi_c_parser.h"
#include "vek_language/ansi_c/vek_test_ansi_c_programs.h"
#include "vek_language/ansi_c/vek_test_csmith_corpus.h"
#include "vek_test_whole_sets.h"

#ifndef VEK_TEST_CSMITH_HEADERS
#error "the build names the folder of the corpus' test headers"
#endif

namespace test_ansi_c_csmith_corpus {

using namespace vek_test;

namespace {

constexpr uint32_t kFirstSeed = 1;
constexpr uint32_t kLastSeed = 22;
// The step between the seeds parsed: every seed in the whole set, every
// other one (1, 3, 5, ...) in the shorter set.
constexpr uint32_t kShorterSeedStep = 2;
// The diagnostics shown for a program that has some, from the first.
constexpr size_t kShownDiagnostics = 5;

// Why a seed is left out of the corpus.
enum Exclusion {
    // The corpus is shared with the runtime's tests, which run each
    // program: one that does not end within 1 s compiled by gcc has no
    // place there (these ran past 20 s).
    RUNS_TOO_LONG,
    // The program compares, assigns or returns pointers to incompatible
    // types (a C89 constraint that gcc only warns about): not valid C, so
    // the parser must report it, on each line where gcc warns.
    INCOMPATIBLE_POINTERS
};

struct ExcludedSeed {
    uint32_t m_seed;
    Exclusion m_reason;
};
const ExcludedSeed kExcludedSeeds[] = {
    {4, RUNS_TOO_LONG},          {5, INCOMPATIBLE_POINTERS},  {6, INCOMPATIBLE_POINTERS},
    {9, INCOMPATIBLE_POINTERS},  {10, RUNS_TOO_LONG},         {11, INCOMPATIBLE_POINTERS},
    {13, RUNS_TOO_LONG},         {19, INCOMPATIBLE_POINTERS}, {20, INCOMPATIBLE_POINTERS},
};

const char* reasonText(Exclusion p_reason)
{
    return p_reason == RUNS_TOO_LONG
               ? "its program does not end within 1 s compiled by gcc (ran past 20 s)"
               : "compares, assigns or returns pointers to incompatible types, which gcc only warns about";
}

const ExcludedSeed* exclusionOf(uint32_t p_seed)
{
    for (const ExcludedSeed& excluded : kExcludedSeeds) {
        if (excluded.m_seed == p_seed) {
            return &excluded;
        }
    }
    return nullptr;
}

// The lines (from 1) at which gcc warns of pointers to incompatible types
// in the preprocessed program p_path.
std::vector<uint64_t> gccPointerWarningLines(const std::string& p_gcc, const std::string& p_path,
                                              const std::string& p_errors)
{
    runCommand("'" + p_gcc + "' -std=c89 -Wpointer-sign -fsyntax-only '" + p_path + "' 2> '" + p_errors + "'");
    std::stringstream messages(readWholeFile(p_errors));
    std::vector<uint64_t> lines;
    const std::string prefix = p_path + ":";
    for (std::string message; std::getline(messages, message);) {
        if (message.compare(0, prefix.size(), prefix) != 0 ||
            (message.find("comparison of distinct pointer types") == std::string::npos &&
             message.find("differ in signedness") == std::string::npos &&
             message.find("incompatible pointer type") == std::string::npos)) {
            continue;
        }
        lines.push_back(std::stoull(message.substr(prefix.size())));
    }
    return lines;
}

// The 1-based line p_line of p_text (empty past its end).
std::string lineOf(const std::string& p_text, uint64_t p_line)
{
    std::stringstream lines(p_text);
    std::string line;
    for (uint64_t index = 0; index < p_line && std::getline(lines, line); ++index) {
    }
    return line;
}

size_t lineCount(const std::string& p_text)
{
    return static_cast<size_t>(std::count(p_text.begin(), p_text.end(), '\n'));
}

// Whether the program answers --version, asked in p_folder (csmith writes
// platform.info into its working folder, even then).
bool runs(const std::string& p_program, const std::string& p_folder)
{
    return runCommand("cd '" + p_folder + "' && '" + p_program + "' --version > /dev/null 2>&1") == 0;
}

// The first diagnostics of a program, with their lines.
std::string diagnosticsReport(uint32_t p_seed, const std::string& p_text,
                              const std::vector<AnsiCDiagnostic>& p_diagnostics)
{
    std::stringstream report;
    report << "seed " << p_seed << ": " << p_diagnostics.size() << " diagnostic(s)";
    for (size_t index = 0; index < p_diagnostics.size() && index < kShownDiagnostics; ++index) {
        const AnsiCDiagnostic& shown = p_diagnostics[index];
        report << "\n  line " << shown.m_line + 1 << ", column " << shown.m_column + 1 << " (code 0x" << std::hex
               << std::uppercase << std::setw(4) << std::setfill('0') << shown.m_code << std::dec
               << "): " << shown.m_text << "\n    " << lineOf(p_text, shown.m_line + 1).substr(0, 400);
    }
    return report.str();
}

class AnsiCCsmithCorpusTest : public AnsiCParserFixture {};

}  // namespace

TEST_F(AnsiCCsmithCorpusTest, EveryProgramParsesWithoutDiagnostics)
{
    TemporaryDirectory folder("vek_ansi_c_csmith");
    ASSERT_TRUE(folder.made());
    const std::string csmith = findProgram({"csmith"});
    const std::string gcc = findProgram({"gcc-12", "gcc"});
    if (csmith.empty() || !runs(csmith, folder.path())) {
        GTEST_SKIP() << "csmith cannot run (scripts/install_dependencies.sh installs it): the corpus is not made";
    }
    if (gcc.empty() || !runs(gcc, folder.path())) {
        GTEST_SKIP() << "gcc cannot run: the corpus is not preprocessed";
    }
    struct stat headers;
    ASSERT_EQ(stat((std::string(kCsmithIncludes) + "/csmith.h").c_str(), &headers), 0)
        << "csmith runs but its headers are not in " << kCsmithIncludes << " (package libcsmith-dev)";

    for (const ExcludedSeed& excluded : kExcludedSeeds) {
        RecordProperty("excluded_seed_" + std::to_string(excluded.m_seed), reasonText(excluded.m_reason));
    }

    const uint32_t step = uint32_t(wholeSetCount(1, kShorterSeedStep));
    size_t parsed = 0;
    size_t expectedParsed = 0;
    size_t diagnosed = 0;
    size_t largestLines = 0;
    double largestSeconds = 0.0;
    for (uint32_t seed = kFirstSeed; seed <= kLastSeed; seed += step) {
        const ExcludedSeed* excluded = exclusionOf(seed);
        if (excluded != nullptr && excluded->m_reason == RUNS_TOO_LONG) {
            continue;
        }
        expectedParsed += excluded == nullptr ? 1 : 0;
        SCOPED_TRACE("csmith seed " + std::to_string(seed));
        const std::string name = "seed" + std::to_string(seed);
        const std::string preprocessed = folder.file(name + ".i");
        const std::string errors = folder.file(name + ".errors");
        std::string failure;
        const std::string text =
            makeCsmithProgram(csmith, gcc, VEK_TEST_CSMITH_HEADERS, folder.path(), seed, failure);
        ASSERT_FALSE(text.empty()) << failure;

        AnsiCParse parse(text);
        const auto start = std::chrono::steady_clock::now();
        const bool initialized = parse.initialize();
        const bool done = initialized && parse.parse();
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const std::vector<AnsiCDiagnostic> diagnostics = parse.diagnostics();
        if (excluded != nullptr) {
            // Diagnosed where gcc warns, and only there.
            std::vector<uint64_t> expected = gccPointerWarningLines(gcc, preprocessed, errors);
            EXPECT_FALSE(expected.empty()) << "seed " << seed << " no longer " << reasonText(excluded->m_reason);
            std::vector<uint64_t> lines;
            for (const AnsiCDiagnostic& diagnostic : diagnostics) {
                lines.push_back(diagnostic.m_line + 1);
            }
            std::sort(lines.begin(), lines.end());
            std::sort(expected.begin(), expected.end());
            EXPECT_EQ(lines, expected) << diagnosticsReport(seed, text, diagnostics);
            ++diagnosed;
            continue;
        }
        if (!diagnostics.empty()) {
            ADD_FAILURE() << diagnosticsReport(seed, text, diagnostics);
            continue;
        }
        EXPECT_TRUE(initialized);
        EXPECT_TRUE(done);
        ASSERT_NE(parse.unit(), nullptr);
        EXPECT_GT(parse.unit()->m_body.getSize(), 0u);
        ++parsed;
        const size_t lines = lineCount(text);
        if (lines > largestLines) {
            largestLines = lines;
            largestSeconds = seconds;
        }
    }
    if (largestLines > 0) {
        // Initialize and parse of the largest program, per 1,000 lines.
        RecordProperty("largest_program_lines", std::to_string(largestLines));
        RecordProperty("milliseconds_per_1000_lines", std::to_string(largestSeconds * 1e6 / largestLines));
    }
    if (step == 1) {
        EXPECT_EQ(parsed, kLastSeed - kFirstSeed + 1 - sizeof(kExcludedSeeds) / sizeof(kExcludedSeeds[0]));
    }
    EXPECT_EQ(parsed, expectedParsed);
    // Both kinds of program, also in the shorter set.
    EXPECT_GT(parsed, 0u);
    EXPECT_GT(diagnosed, 0u);
}

}  // namespace test_ansi_c_csmith_corpus

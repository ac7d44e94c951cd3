// Whole C programs run by the script executor: the small programs of
// vek_test_runtime_programs.h and the csmith corpus of the parser's tests
// next to the same programs built by gcc, programs with a fault, and
// scripts of the forms header with host functions standing in for the GUI.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "vek_common/language/vek_i_runtime_ast_executor.h"
#include "vek_common/language/vek_runtime_c_value.h"
#include "vek_language/ansi_c/vek_test_ansi_c_parser.h"
#include "vek_language/ansi_c/vek_test_ansi_c_programs.h"
#include "vek_language/ansi_c/vek_test_csmith_corpus.h"
#include "vek_language/runtime/vek_test_runtime_main_run.h"
#include "vek_language/runtime/vek_test_runtime_programs.h"
#include "vek_test_owned.h"

#ifndef VEK_TEST_CSMITH_HEADERS
#error "the build names the folder of the corpus' test headers"
#endif

namespace test_runtime_programs {

using namespace vek;
using namespace vek_test;

namespace {

// Console input served from a text; every read past its end answers -1.
struct InputFeed {
    std::string m_text;
    size_t m_position = 0;
};

int feedInput(void* p_userData)
{
    InputFeed* feed = static_cast<InputFeed*>(p_userData);
    if (feed->m_position >= feed->m_text.size()) {
        return -1;
    }
    return static_cast<unsigned char>(feed->m_text[feed->m_position++]);
}

bool_t collectOutput(void* p_userData, const String& p_text)
{
    static_cast<std::string*>(p_userData)->append(p_text.getData(), p_text.getLength());
    return 1;
}

// What one run of a script left behind.
struct ScriptRun {
    bool m_parsed = false;
    bool m_succeeded = false;
    bool m_hasReturnValue = false;
    int32_t m_returnValue = 0;
    std::string m_output;
    std::string m_error;
    // The parser's first messages when the text did not parse cleanly.
    std::string m_parseErrors;
};

// A host function bound for a run.
struct HostFunction {
    const char* m_name;
    RuntimeCHostFunction* m_function;
    void* m_userData;
};

// Parses p_source and runs it with console input p_input, output collected,
// and a budget of p_steps.
ScriptRun runScript(const std::string& p_source, const std::string& p_input, uint64_t p_steps,
                    const std::vector<HostFunction>& p_hosts = {})
{
    ScriptRun run;
    AnsiCParse parse(p_source);
    const bool parsed = parse.run();
    const std::vector<AnsiCDiagnostic> diagnostics = parse.diagnostics();
    for (size_t index = 0; index < diagnostics.size() && index < 3; ++index) {
        run.m_parseErrors += "line " + std::to_string(diagnostics[index].m_line + 1) + ": " +
                             diagnostics[index].m_text + "\n";
    }
    run.m_parsed = parsed && diagnostics.empty() && parse.unit() != nullptr;
    if (!run.m_parsed) {
        return run;
    }
    Owned<IRuntimeASTExecutor> executor(vek_createObject<IRuntimeASTExecutor>());
    if (executor.get() == nullptr) {
        run.m_error = "no RuntimeASTExecutor registered";
        return run;
    }
    InputFeed feed;
    feed.m_text = p_input;
    executor->setTranslationUnit(parse.unit());
    executor->setOutputCallback(&collectOutput, &run.m_output);
    executor->setInputCallback(&feedInput, &feed);
    executor->setExecutionLimit(p_steps, 0);
    for (const HostFunction& host : p_hosts) {
        EXPECT_EQ(executor->setHostFunction(String(host.m_name), host.m_function, host.m_userData), 1);
    }
    run.m_succeeded = executor->execute() != 0;
    run.m_hasReturnValue = executor->getReturnValue(&run.m_returnValue) != 0;
    const String* message = executor->getErrorMessage();
    run.m_error.assign(message->getData(), message->getLength());
    return run;
}

// What one program built by gcc did.
struct NativeRun {
    bool m_built = false;
    int m_status = -1;
    std::string m_output;
    std::string m_errors;
};

// Builds p_source (C text, or a preprocessed file when p_preprocessed)
// with gcc in p_folder under p_name and runs it on p_input.
NativeRun runNative(const std::string& p_gcc, const TemporaryDirectory& p_folder, const std::string& p_name,
                    const std::string& p_source, const std::string& p_input, bool p_preprocessed = false)
{
    NativeRun run;
    const std::string source = p_folder.file(p_name + (p_preprocessed ? ".i" : ".c"));
    const std::string program = p_folder.file(p_name);
    const std::string errors = p_folder.file(p_name + ".errors");
    writeFile(source, std::vector<uint8_t>(p_source.begin(), p_source.end()));
    writeFile(p_folder.file(p_name + ".in"), std::vector<uint8_t>(p_input.begin(), p_input.end()));
    if (runCommand("'" + p_gcc + "' -O0 -std=gnu89 -w '" + source + "' -o '" + program + "' -lm 2> '" + errors +
                   "'") != 0) {
        run.m_errors = readWholeFile(errors);
        return run;
    }
    run.m_built = true;
    run.m_status = runCommand("'" + program + "' < '" + p_folder.file(p_name + ".in") + "' > '" +
                              p_folder.file(p_name + ".out") + "' 2> /dev/null");
    run.m_output = readWholeFile(p_folder.file(p_name + ".out"));
    return run;
}

// The gcc to build with, or empty when there is none that runs.
std::string findGcc()
{
    const std::string gcc = findProgram({"gcc-12", "gcc"});
    return !gcc.empty() && runCommand("'" + gcc + "' --version > /dev/null 2>&1") == 0 ? gcc : std::string();
}

// The test name of a program: its name with every character that is not a
// letter or digit as '_'.
std::string programTestName(const testing::TestParamInfo<size_t>& p_info)
{
    std::string result;
    for (const char* c = kRuntimePrograms[p_info.param].m_name; *c != '\0'; ++c) {
        result += (std::isalnum(static_cast<unsigned char>(*c)) != 0) ? *c : '_';
    }
    return result;
}

class RuntimeProgramTest : public testing::TestWithParam<size_t> {
protected:
    LanguageSetup m_setup;
};

class RuntimeProgramRunsTest : public testing::Test {
protected:
    LanguageSetup m_setup;
};

class RuntimeCsmithProgramTest : public testing::Test {
protected:
    LanguageSetup m_setup;
};

class RuntimeFormsHeaderTest : public testing::Test {
protected:
    LanguageSetup m_setup;
};

using ProgramCase = vek_test::MainCase;

void expectProgramOutcome(const ProgramCase& p_case)
{
    SCOPED_TRACE(p_case.m_name);
    const ScriptRun run = runScript(p_case.m_source, "", 1000000);
    ASSERT_TRUE(run.m_parsed) << run.m_parseErrors;
    EXPECT_EQ(run.m_output, p_case.m_output);
    if (p_case.m_message[0] == '\0') {
        EXPECT_TRUE(run.m_hasReturnValue);
    }
    vek_test::expectRunEnd(p_case, run.m_succeeded, run.m_returnValue, run.m_error);
}

}  // namespace

// The interpreter's output is the compiled program's standard output byte for
// byte, and main's return value its exit status.
TEST_P(RuntimeProgramTest, MatchesTheProgramBuiltByGcc)
{
    const RuntimeProgram& program = kRuntimePrograms[GetParam()];
    const std::string gcc = findGcc();
    if (gcc.empty()) {
        GTEST_SKIP() << "gcc cannot run: the programs have nothing to be compared with";
    }
    TemporaryDirectory folder("vek_runtime_programs");
    ASSERT_TRUE(folder.made());
    const NativeRun native = runNative(gcc, folder, "program", program.m_source, program.m_input);
    ASSERT_TRUE(native.m_built) << "gcc could not build the program:\n" << native.m_errors;
    ASSERT_GE(native.m_status, 0) << "the program built by gcc did not exit";

    const ScriptRun script = runScript(program.m_source, program.m_input, 100000000);
    ASSERT_TRUE(script.m_parsed) << script.m_parseErrors;
    EXPECT_TRUE(script.m_succeeded) << script.m_error;
    EXPECT_EQ(script.m_error, "");
    EXPECT_EQ(script.m_output, native.m_output);
    ASSERT_TRUE(script.m_hasReturnValue);
    EXPECT_EQ(script.m_returnValue, native.m_status);
}

INSTANTIATE_TEST_SUITE_P(Programs, RuntimeProgramTest,
                         testing::Range<size_t>(0, sizeof(kRuntimePrograms) / sizeof(kRuntimePrograms[0])),
                         programTestName);

// The same program run twice by one executor gives the same output and
// result: globals, statics and the heap start anew.
TEST_F(RuntimeProgramRunsTest, ASecondRunRepeatsTheFirst)
{
    AnsiCParse parse(kStaticLocalsProgram);
    ASSERT_TRUE(parse.run());
    Owned<IRuntimeASTExecutor> executor(vek_createObject<IRuntimeASTExecutor>());
    ASSERT_NE(executor.get(), nullptr);
    std::string output;
    executor->setTranslationUnit(parse.unit());
    executor->setOutputCallback(&collectOutput, &output);
    ASSERT_EQ(executor->execute(), 1) << executor->getErrorMessage()->getData();
    const std::string first = output;
    int32_t firstValue = -1;
    ASSERT_EQ(executor->getReturnValue(&firstValue), 1);
    output.clear();
    ASSERT_EQ(executor->execute(), 1) << executor->getErrorMessage()->getData();
    int32_t secondValue = -1;
    ASSERT_EQ(executor->getReturnValue(&secondValue), 1);
    EXPECT_EQ(output, first);
    EXPECT_EQ(secondValue, firstValue);
}

// A program with a fault ends with the diagnostic of the first faulty
// operation, positioned on its line; what it printed before stays written.
TEST_F(RuntimeProgramRunsTest, FaultsEndTheRunWithTheirDiagnostic)
{
    struct Case {
        const char* m_name;
        const char* m_source;
        uint64_t m_steps;
        // The message after its "line:column: " prefix.
        const char* m_message;
        size_t m_line;
        const char* m_output;
    };
    const Case cases[] = {
        {"division by zero",
         "#include <stdio.h>\nint main(void)\n{\n    int a = 1, b = 0;\n    printf(\"before\\n\");\n"
         "    return a / b;\n}\n",
         0, "Integer division by zero", 6, "before\n"},
        {"signed overflow", "int main(void)\n{\n    int x = 2147483647;\n    x = x + 1;\n    return 0;\n}\n", 0,
         "Signed int arithmetic overflow", 4, ""},
        {"uninitialised read", "int main(void)\n{\n    int x;\n    return x;\n}\n", 0, "Read of an uninitialized int",
         4, ""},
        {"subscript past the end",
         "int main(void)\n{\n    int a[3], i;\n    for (i = 0; i <= 3; ++i)\n        a[i] = i;\n    return 0;\n}\n",
         0, "Pointer or array subscript out of bounds", 5, ""},
        {"use after free",
         "#include <stdlib.h>\nint main(void)\n{\n    int *p = malloc(sizeof(int));\n    *p = 1;\n    free(p);\n"
         "    return *p;\n}\n",
         0, "Pointer refers to storage whose lifetime has ended", 7, ""},
        {"pointer to a local of a returned call",
         "int *local(void)\n{\n    int x = 5;\n    return &x;\n}\nint main(void)\n{\n    int *p = local();\n"
         "    return *p;\n}\n",
         0, "Pointer refers to storage whose lifetime has ended", 9, ""},
        {"double free",
         "#include <stdlib.h>\nint main(void)\n{\n    char *p = malloc(4);\n    free(p);\n    free(p);\n"
         "    return 0;\n}\n",
         0, "Heap operation requires the original pointer to a live allocation", 6, ""},
        {"inactive union member",
         "union u { int i; float f; };\nint main(void)\n{\n    union u v;\n    v.f = 1.0f;\n    return v.i;\n}\n", 0,
         "Read of an inactive union member", 6, ""},
        {"null function pointer",
         "int main(void)\n{\n    int (*f)(void) = 0;\n    return f();\n}\n", 0, "Call through a null function pointer",
         4, ""},
        {"string without terminator",
         "#include <string.h>\nint main(void)\n{\n    char s[3];\n    s[0] = s[1] = s[2] = 'a';\n"
         "    return (int)strlen(s);\n}\n",
         0, "C string has no terminator within its buffer bounds", 6, ""},
        {"endless loop",
         "#include <stdio.h>\nint main(void)\n{\n    int n = 0;\n    printf(\"start\\n\");\n    for (;;)\n"
         "        n = (n + 1) % 7;\n    return n;\n}\n",
         5000, "Runtime AST execution limit exceeded", 0, "start\n"},
        {"endless recursion", "int down(int n) { return down(n + 1); }\nint main(void)\n{\n    return down(0);\n}\n", 0,
         "Runtime AST call depth limit exceeded", 1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m_name);
        const ScriptRun run = runScript(c.m_source, "", c.m_steps != 0 ? c.m_steps : 1000000);
        ASSERT_TRUE(run.m_parsed) << run.m_parseErrors;
        EXPECT_FALSE(run.m_succeeded);
        EXPECT_FALSE(run.m_hasReturnValue);
        EXPECT_EQ(run.m_output, c.m_output);
        const size_t separator = run.m_error.find(": ");
        ASSERT_NE(separator, std::string::npos) << run.m_error;
        EXPECT_EQ(run.m_error.substr(separator + 2), c.m_message);
        // The endless loop may stop on any line of the loop.
        if (c.m_line != 0) {
            EXPECT_EQ(run.m_error.substr(0, run.m_error.find(':')), std::to_string(c.m_line)) << run.m_error;
        }
    }
}

// Int reads, stores and operators on the narrow and wide integer types,
// and pointers to array elements: what they print, or their diagnostic
// after the output before it.
TEST_F(RuntimeProgramRunsTest, IntAndElementFormsGiveTheirOutputOrDiagnostic)
{
    const ProgramCase cases[] = {
        {"narrow stores wrap",
         "#include <stdio.h>\nint main(void)\n{\n    char c = 300; unsigned char u = -1; short s = 70000;\n"
         "    unsigned int w = -1; long l = -5; unsigned short t = 65536 + 7;\n"
         "    printf(\"%d %d %d %u %ld %d\\n\", c, u, s, w, l, t);\n    return 0;\n}\n",
         "44 255 4464 4294967295 -5 7\n", "", 0},
        {"narrow operands promote",
         "#include <stdio.h>\nint main(void)\n{\n    char a = 100, b = 100; unsigned char u = 200; short s = -3;\n"
         "    printf(\"%d %d %d %d %d %d\\n\", a + b, u * 2, s / 2, s % 2, a < u, (a ^ s) & 255);\n"
         "    return 0;\n}\n",
         "200 400 -1 -1 1 153\n", "", 0},
        {"comparisons and bit operators",
         "#include <stdio.h>\nint main(void)\n{\n    int a = -7, b = 2;\n"
         "    printf(\"%d %d %d %d %d %d %d %d %d %d\\n\", a / b, a % b, a < b, a <= b, a > b, a >= b, a == b,\n"
         "           a != b, a & b, a | b);\n    return 0;\n}\n",
         "-3 -1 1 1 0 0 0 1 0 -5\n", "", 0},
        {"element pointers",
         "#include <stdio.h>\nint main(void)\n{\n    int a[5], i; int *p = &a[1], *q = a + 4; char t[2][3];\n"
         "    for (i = 0; i < 5; ++i) a[i] = i * i;\n    t[1][2] = 'x';\n"
         "    printf(\"%d %d %d %d %c\\n\", *p, *q, (int)(q - p), p < q, *(t[1] + 2));\n    return 0;\n}\n",
         "1 16 3 1 x\n", "", 0},
        {"const element through a pointer",
         "int main(void)\n{\n    const int a[2] = {1, 2};\n    int *p = (int *)&a[1];\n    *p = 3;\n"
         "    return 0;\n}\n",
         "", "Cannot write to const storage", 5},
        {"multiplication overflow", "int main(void)\n{\n    int x = 46341;\n    return x * x;\n}\n", "",
         "Signed int arithmetic overflow", 4},
        {"smallest int by minus one",
         "int main(void)\n{\n    int x = -2147483647 - 1, y = -1;\n    return x / y;\n}\n", "",
         "Signed int arithmetic overflow", 4},
        {"remainder by zero", "int main(void)\n{\n    char c = 5, z = 0;\n    return c % z;\n}\n", "",
         "Integer division by zero", 4},
        {"shift past the width", "int main(void)\n{\n    int x = 1, n = 32;\n    return x << n;\n}\n", "",
         "Invalid int shift count", 4},
        {"uninitialised char", "int main(void)\n{\n    char c;\n    return c + 1;\n}\n", "",
         "Read of an uninitialized int", 4},
        {"element past the end",
         "int main(void)\n{\n    char s[4];\n    char *p = s;\n    p[4] = 1;\n    return 0;\n}\n", "",
         "Pointer or array subscript out of bounds", 5},
    };
    for (const ProgramCase& c : cases) {
        expectProgramOutcome(c);
    }
}

// Calls nested in the arguments of calls, recursion, and arguments of
// different kinds one after another: every call sees its own arguments,
// and a fault in an argument ends the run at its line.
TEST_F(RuntimeProgramRunsTest, NestedCallsSeeTheirOwnArguments)
{
    const ProgramCase cases[] = {
        {"calls within arguments",
         "#include <stdio.h>\nint add(int a, int b) { return a + b; }\n"
         "int twice(int a) { return add(a, a); }\nint main(void)\n{\n"
         "    printf(\"%d %d %d\\n\", add(add(1, 2), add(3, add(4, 5))), twice(add(twice(3), 1)), add(7, -7));\n"
         "    return 0;\n}\n",
         "15 14 0\n", "", 0},
        {"recursion",
         "#include <stdio.h>\nint fib(int n) { return n < 2 ? n : fib(n - 1) + fib(n - 2); }\n"
         "int main(void)\n{\n    printf(\"%d %d\\n\", fib(10), fib(fib(5)));\n    return 0;\n}\n",
         "55 5\n", "", 0},
        {"kinds one after another",
         "#include <stdio.h>\nstruct p { int x; double y; };\n"
         "double sum(struct p v, int *q, double d) { return v.x + v.y + *q + d; }\n"
         "int first(char *s, long n) { return s[0] + (int)n; }\nint main(void)\n{\n"
         "    struct p v = {1, 0.5}; int k = 3;\n"
         "    printf(\"%g %d %g %d\\n\", sum(v, &k, 2.0), first(\"A\", 1L), sum(v, &k, first(\"B\", 0)),\n"
         "           first(\"a\", k));\n"
         "    return 0;\n}\n",
         "6.5 66 70.5 100\n", "", 0},
        {"fault in a nested argument",
         "#include <stdio.h>\nint add(int a, int b) { return a + b; }\nint main(void)\n{\n    int z;\n"
         "    printf(\"%d\\n\", add(1, add(2, z)));\n    return 0;\n}\n",
         "", "Read of an uninitialized int", 6},
        {"depth limit within an argument",
         "int add(int a, int b) { return a + b; }\nint down(int n) { return add(1, down(n + 1)); }\n"
         "int main(void)\n{\n    return add(1, down(0));\n}\n", "",
         "Runtime AST call depth limit exceeded", 2},
    };
    for (const ProgramCase& c : cases) {
        expectProgramOutcome(c);
    }
}

namespace {

constexpr uint32_t kFirstSeed = 1;
constexpr uint32_t kLastSeed = 22;
// Steps a corpus program may take.
constexpr uint64_t kCsmithSteps = 10000000;
// Seconds the whole corpus may take in the sanitizer build.
constexpr double kCsmithSeconds = 60.0;

// Seeds left out, with the reason.
struct ExcludedCsmithSeed {
    uint32_t m_seed;
    const char* m_reason;
};
// The endless ones are not even run to the budget: seed 4 takes about 60 s
// of the sanitizer build for its 10^7 steps, and seeds 10 and 13 compare
// pointers to incompatible types too, which the parser refuses (its own
// corpus test leaves them out before parsing).
const char kEndlessReason[] = "its program does not end within 1 s compiled by gcc (ran past 20 s)";
const char kRefusedReason[] =
    "compares, assigns or returns pointers to incompatible types, which gcc only warns about: the parser refuses it";
const ExcludedCsmithSeed kExcludedCsmithSeeds[] = {
    {4, kEndlessReason},  {5, kRefusedReason},  {6, kRefusedReason},  {9, kRefusedReason},  {10, kEndlessReason},
    {11, kRefusedReason}, {13, kEndlessReason}, {19, kRefusedReason}, {20, kRefusedReason},
};

const ExcludedCsmithSeed* csmithExclusionOf(uint32_t p_seed)
{
    for (const ExcludedCsmithSeed& excluded : kExcludedCsmithSeeds) {
        if (excluded.m_seed == p_seed) {
            return &excluded;
        }
    }
    return nullptr;
}

// The line of p_output that starts with "checksum = ", empty when none.
std::string checksumLine(const std::string& p_output)
{
    const std::string prefix = "checksum = ";
    size_t start = p_output.compare(0, prefix.size(), prefix) == 0 ? 0 : p_output.find("\n" + prefix);
    if (start == std::string::npos) {
        return std::string();
    }
    if (p_output[start] == '\n') {
        ++start;
    }
    const size_t end = p_output.find('\n', start);
    return p_output.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

}  // namespace

// Each corpus program ends within its budget and prints the checksum of the
// program built by gcc.
TEST_F(RuntimeCsmithProgramTest, CorpusProgramsPrintTheChecksumOfGcc)
{
    TemporaryDirectory folder("vek_runtime_csmith");
    ASSERT_TRUE(folder.made());
    const std::string csmith = findProgram({"csmith"});
    const std::string gcc = findGcc();
    if (csmith.empty() ||
        runCommand("cd '" + folder.path() + "' && '" + csmith + "' --version > /dev/null 2>&1") != 0) {
        GTEST_SKIP() << "csmith cannot run (scripts/install_dependencies.sh installs it): no corpus";
    }
    if (gcc.empty()) {
        GTEST_SKIP() << "gcc cannot run: the corpus is neither preprocessed nor built";
    }
    for (const ExcludedCsmithSeed& excluded : kExcludedCsmithSeeds) {
        RecordProperty("excluded_seed_" + std::to_string(excluded.m_seed), excluded.m_reason);
    }
    double seconds = 0.0;
    size_t ran = 0;
    for (uint32_t seed = kFirstSeed; seed <= kLastSeed; ++seed) {
        if (csmithExclusionOf(seed) != nullptr) {
            continue;
        }
        SCOPED_TRACE("csmith seed " + std::to_string(seed));
        const std::string name = "seed" + std::to_string(seed);
        std::string failure;
        const std::string text =
            makeCsmithProgram(csmith, gcc, VEK_TEST_CSMITH_HEADERS, folder.path(), seed, failure);
        ASSERT_FALSE(text.empty()) << failure;
        const NativeRun native = runNative(gcc, folder, name, text, "", true);
        ASSERT_TRUE(native.m_built) << native.m_errors.substr(0, 4000);
        const std::string expected = checksumLine(native.m_output);
        ASSERT_NE(expected, "") << "the program built by gcc printed no checksum";

        const auto start = std::chrono::steady_clock::now();
        const ScriptRun script = runScript(text, "", kCsmithSteps);
        const double taken = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        seconds += taken;
        RecordProperty("seed_" + std::to_string(seed) + "_seconds", std::to_string(taken));
        ASSERT_TRUE(script.m_parsed) << script.m_parseErrors;
        EXPECT_TRUE(script.m_succeeded) << script.m_error;
        EXPECT_EQ(checksumLine(script.m_output), expected);
        ASSERT_TRUE(script.m_hasReturnValue);
        EXPECT_EQ(script.m_returnValue, native.m_status);
        ++ran;
    }
    RecordProperty("corpus_run_seconds", std::to_string(seconds));
    EXPECT_EQ(ran, kLastSeed - kFirstSeed + 1 - sizeof(kExcludedCsmithSeeds) / sizeof(kExcludedCsmithSeeds[0]));
    RecordProperty("compared_programs", std::to_string(ran));
    EXPECT_LT(seconds, kCsmithSeconds);
}

namespace {

// One event of the stand-in GUI: the form, the event type and the widget.
struct FormEvent {
    int m_form;
    int m_type;
    std::string m_widget;
};

// The stand-in GUI: events to deliver, widget texts, and what the script
// did to it.
struct FormsHost {
    std::deque<FormEvent> m_events;
    std::string m_widget;
    // The text of every widget read, by widget name ("name=text").
    std::vector<std::pair<std::string, std::string>> m_texts;
    std::vector<std::string> m_calls;
    // Ignores the capacity the script gives (a faulty host).
    bool m_ignoreCapacity = false;
};

FormsHost* formsHostOf(void* p_userData)
{
    return static_cast<FormsHost*>(p_userData);
}

std::string textOf(const RuntimeCValue& p_value)
{
    return std::string(p_value.m_string.getData(), p_value.m_string.getLength());
}

bool_t hostGuiInit(void* p_userData, Array<RuntimeCValue>*, RuntimeCValue* p_result, String*)
{
    formsHostOf(p_userData)->m_calls.push_back("init");
    p_result->m_intValue = 0;
    return 1;
}

bool_t hostFormOpen(void* p_userData, Array<RuntimeCValue>* p_arguments, RuntimeCValue* p_result, String* p_error)
{
    if (p_arguments->getSize() != 2 || p_arguments->getData()[0].m_kind != RUNTIME_C_VALUE_STRING ||
        p_arguments->getData()[1].m_kind != RUNTIME_C_VALUE_STRING) {
        *p_error = "vek_form_open takes two strings";
        return 0;
    }
    formsHostOf(p_userData)->m_calls.push_back("open " + textOf(p_arguments->getData()[0]) + " " +
                                               textOf(p_arguments->getData()[1]));
    p_result->m_kind = RUNTIME_C_VALUE_UNSIGNED_LONG;
    p_result->m_unsignedLongValue = 7;
    return 1;
}

bool_t hostFormClose(void* p_userData, Array<RuntimeCValue>* p_arguments, RuntimeCValue* p_result, String* p_error)
{
    if (p_arguments->getSize() != 1) {
        *p_error = "vek_form_close takes a form";
        return 0;
    }
    const RuntimeCValue& form = p_arguments->getData()[0];
    formsHostOf(p_userData)->m_calls.push_back("close " + std::to_string(form.m_unsignedLongValue) + " " +
                                               std::to_string(form.m_intValue));
    p_result->m_intValue = 0;
    return 1;
}

bool_t hostWidgetSetText(void* p_userData, Array<RuntimeCValue>* p_arguments, RuntimeCValue* p_result,
                         String* p_error)
{
    if (p_arguments->getSize() != 3) {
        *p_error = "vek_widget_set_text takes a form, a widget and a text";
        return 0;
    }
    formsHostOf(p_userData)->m_calls.push_back("set " + textOf(p_arguments->getData()[1]) + "=" +
                                               textOf(p_arguments->getData()[2]));
    p_result->m_intValue = 0;
    return 1;
}

// __vek_widget_text(form, widget, capacity): the widget's text cut to fit
// the capacity with its terminator.
bool_t hostWidgetText(void* p_userData, Array<RuntimeCValue>* p_arguments, RuntimeCValue* p_result,
                      String* p_error)
{
    if (p_arguments->getSize() != 3) {
        *p_error = "__vek_widget_text takes a form, a widget and a capacity";
        return 0;
    }
    FormsHost* host = formsHostOf(p_userData);
    const std::string widget = textOf(p_arguments->getData()[1]);
    const uint64_t capacity = p_arguments->getData()[2].m_unsignedLongValue != 0
                                  ? p_arguments->getData()[2].m_unsignedLongValue
                                  : static_cast<uint64_t>(std::max(p_arguments->getData()[2].m_intValue, 0));
    for (const auto& text : host->m_texts) {
        if (text.first == widget) {
            std::string value = text.second;
            if (!host->m_ignoreCapacity && value.size() + 1 > capacity) {
                value.resize(capacity > 0 ? capacity - 1 : 0);
            }
            p_result->m_kind = RUNTIME_C_VALUE_STRING;
            p_result->m_string = String(value);
            return 1;
        }
    }
    // An unknown widget: the preset int 0, a null pointer to the script.
    return 1;
}

// __vek_wait_event(&form, &type): 1 with the next event stored, 0 when
// there is none.
bool_t hostWaitEvent(void* p_userData, Array<RuntimeCValue>* p_arguments, RuntimeCValue* p_result, String* p_error)
{
    FormsHost* host = formsHostOf(p_userData);
    const RuntimeCValue* arguments = p_arguments->getData();
    if (p_arguments->getSize() != 2 || arguments[0].m_kind != RUNTIME_C_VALUE_INT_REFERENCE ||
        arguments[1].m_kind != RUNTIME_C_VALUE_INT_REFERENCE || arguments[0].m_intReference == nullptr ||
        arguments[1].m_intReference == nullptr) {
        *p_error = "__vek_wait_event takes two int addresses";
        return 0;
    }
    if (host->m_events.empty()) {
        p_result->m_intValue = 0;
        return 1;
    }
    const FormEvent event = host->m_events.front();
    host->m_events.pop_front();
    *arguments[0].m_intReference = event.m_form;
    *arguments[1].m_intReference = event.m_type;
    host->m_widget = event.m_widget;
    p_result->m_intValue = 1;
    return 1;
}

bool_t hostEventWidget(void* p_userData, Array<RuntimeCValue>*, RuntimeCValue* p_result, String*)
{
    p_result->m_kind = RUNTIME_C_VALUE_STRING;
    p_result->m_string = String(formsHostOf(p_userData)->m_widget);
    return 1;
}

std::vector<HostFunction> formsHostFunctions(FormsHost* p_host)
{
    return {
        {"vek_gui_init", &hostGuiInit, p_host},
        {"vek_form_open", &hostFormOpen, p_host},
        {"vek_form_close", &hostFormClose, p_host},
        {"vek_widget_set_text", &hostWidgetSetText, p_host},
        {"__vek_widget_text", &hostWidgetText, p_host},
        {"__vek_wait_event", &hostWaitEvent, p_host},
        {"__vek_event_widget", &hostEventWidget, p_host},
    };
}

// A form's event loop: each click copies the name field into a greeting;
// a text change is counted; the loop ends when the form closes or the
// events run out.
const char kFormsScript[] = R"C(#include <stdio.h>
#include <veksketch.h>
int main(void)
{
    vek_event event;
    vek_form form;
    char name[8];
    char greeting[32];
    int changes = 0, clicks = 0, status, i;
    if (vek_gui_init() != 0)
        return 1;
    form = vek_form_open("plain", "hello.page");
    while ((status = vek_gui_wait_event(&event)) > 0) {
        if (event.type == VEK_FORM_CLOSED)
            break;
        if (event.type == VEK_TEXT_CHANGED) {
            ++changes;
            continue;
        }
        if (event.type != VEK_BUTTON_CLICKED || event.form != form)
            continue;
        ++clicks;
        if (vek_widget_get_text(form, "name", name, sizeof name) != 0)
            return 2;
        for (i = 0; "Hello, "[i]; ++i)
            greeting[i] = "Hello, "[i];
        greeting[i] = 0;
        printf("%s clicked: %s%s (%d)\n", event.widget, greeting, name, (int)strlen(name));
        vek_widget_set_text(form, "label", name);
    }
    printf("status %d, clicks %d, changes %d, missing %d\n", status, clicks, changes,
           vek_widget_get_text(form, "missing", name, sizeof name));
    vek_form_close(form);
    return clicks * 10 + changes;
}
)C";

}  // namespace

// vek_gui_wait_event fills the event from the host's event and widget;
// vek_widget_get_text copies the host's text, cut to the buffer, and gives
// -1 for a widget the host answers with a null pointer.
TEST_F(RuntimeFormsHeaderTest, EventLoopReadsEventsAndWidgetTexts)
{
    FormsHost host;
    host.m_events = {{7, 2, "name"}, {7, 1, "ok"}, {8, 1, "other"}, {7, 1, "again"}, {7, 3, ""}, {7, 1, "late"}};
    host.m_texts = {{"name", "Ada Lovelace"}};
    std::string script = kFormsScript;
    // strlen comes from <string.h>.
    script.insert(0, "#include <string.h>\n");
    const ScriptRun run = runScript(script, "", 1000000, formsHostFunctions(&host));
    ASSERT_TRUE(run.m_parsed) << run.m_parseErrors;
    EXPECT_TRUE(run.m_succeeded) << run.m_error;
    EXPECT_EQ(run.m_output,
              "ok clicked: Hello, Ada Lov (7)\n"
              "again clicked: Hello, Ada Lov (7)\n"
              "status 1, clicks 2, changes 1, missing -1\n");
    EXPECT_EQ(run.m_returnValue, 21);
    EXPECT_EQ(host.m_events.size(), 1u);
    const std::vector<std::string> calls = {"init", "open plain hello.page", "set label=Ada Lov",
                                            "set label=Ada Lov", "close 7 0"};
    EXPECT_EQ(host.m_calls, calls);
}

// Without events the loop ends at once with status 0; a host that gives a
// text longer than the buffer makes the copy run out of bounds, which ends
// the run with a diagnostic instead of writing past the buffer.
TEST_F(RuntimeFormsHeaderTest, NoEventsAndAnOverlongTextEndCleanly)
{
    std::string script = kFormsScript;
    script.insert(0, "#include <string.h>\n");
    {
        FormsHost host;
        const ScriptRun run = runScript(script, "", 1000000, formsHostFunctions(&host));
        ASSERT_TRUE(run.m_parsed) << run.m_parseErrors;
        EXPECT_TRUE(run.m_succeeded) << run.m_error;
        EXPECT_EQ(run.m_output, "status 0, clicks 0, changes 0, missing -1\n");
        EXPECT_EQ(run.m_returnValue, 0);
    }
    {
        FormsHost host;
        host.m_ignoreCapacity = true;
        host.m_events = {{7, 1, "ok"}};
        host.m_texts = {{"name", "Ada Lovelace"}};
        const ScriptRun run = runScript(script, "", 1000000, formsHostFunctions(&host));
        ASSERT_TRUE(run.m_parsed) << run.m_parseErrors;
        EXPECT_FALSE(run.m_succeeded);
        EXPECT_FALSE(run.m_hasReturnValue);
        EXPECT_NE(run.m_error, "");
        EXPECT_EQ(run.m_output, "");
        // The host's call recorded before the run stopped.
        EXPECT_EQ(host.m_calls.size(), 2u);
    }
}

}  // namespace test_runtime_programs

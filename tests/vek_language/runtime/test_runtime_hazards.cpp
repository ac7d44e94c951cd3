// Hazardous scripts run whole through the executor: a run cancelled from
// another thread, the budget refilled by output, positioned lifetime and
// bounds faults, an oversized string literal, objects the process cannot
// hold, and the deepest script the evaluation bound accepts (with the
// native stack it takes).
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "vek_common/language/vek_i_runtime_ast_executor.h"
#include "vek_common/base/vek_test_memory_limit.h"
#include "vek_common/language/vek_runtime_c_value.h"
#include "vek_language/runtime/vek_test_runtime.h"
#include "vek_test_owned.h"

namespace test_runtime_hazards {

using namespace vek;
using namespace vek_test;

namespace {

const char kCancelled[] = "C script execution cancelled";
const char kLimit[] = "Runtime AST execution limit exceeded";
const char kNesting[] = "Runtime expression nesting limit exceeded";

struct HostFunction {
    const char* m_name;
    RuntimeCHostFunction* m_function;
    void* m_userData;
};

// How a run is set up: budget, refill, memory limit, callbacks and host
// functions.
struct RunSettings {
    uint64_t m_steps = 0;
    bool_t m_refill = 0;
    uint64_t m_memoryLimit = 0;
    RuntimeOutputCallback* m_output = nullptr;
    void* m_outputData = nullptr;
    RuntimeCancelCallback* m_cancel = nullptr;
    void* m_cancelData = nullptr;
    std::vector<HostFunction> m_hosts;
};

struct HazardRun {
    bool m_succeeded = false;
    int32_t m_value = 0;
    std::string m_error;
};

HazardRun runHazard(const std::string& p_source, const RunSettings& p_settings)
{
    HazardRun run;
    AnsiCParse parse(p_source);
    EXPECT_TRUE(parse.run());
    for (const std::string& text : parse.diagnosticTexts()) {
        ADD_FAILURE() << text;
    }
    if (parse.unit() == nullptr) {
        return run;
    }
    Owned<IRuntimeASTExecutor> executor(vek_createObject<IRuntimeASTExecutor>());
    EXPECT_NE(executor.get(), nullptr);
    if (executor.get() == nullptr) {
        return run;
    }
    executor->setTranslationUnit(parse.unit());
    executor->setExecutionLimit(p_settings.m_steps, p_settings.m_refill);
    executor->setMemoryLimit(p_settings.m_memoryLimit);
    if (p_settings.m_output != nullptr) {
        executor->setOutputCallback(p_settings.m_output, p_settings.m_outputData);
    }
    if (p_settings.m_cancel != nullptr) {
        executor->setCancelCallback(p_settings.m_cancel, p_settings.m_cancelData);
    }
    for (const HostFunction& host : p_settings.m_hosts) {
        EXPECT_TRUE(executor->setHostFunction(String(host.m_name), host.m_function, host.m_userData));
    }
    run.m_succeeded = executor->execute() != 0;
    executor->getReturnValue(&run.m_value);
    const String* message = executor->getErrorMessage();
    run.m_error.assign(message->getData(), message->getLength());
    return run;
}

std::string withoutPosition(const std::string& p_message)
{
    const size_t colon = p_message.find(": ");
    return colon == std::string::npos ? p_message : p_message.substr(colon + 2);
}

class RuntimeHazardsTest : public ::testing::Test {
protected:
    LanguageSetup m_setup;
};

// ---- cancellation from another thread ----

// Shared between the run's thread and the one that cancels it.
struct ThreadedCancel {
    std::atomic<bool> m_started{false};
    std::atomic<bool> m_cancel{false};
    // Touched by the run's thread only.
    std::string m_output;
    uint64_t m_polls = 0;
    uint64_t m_pollsAfterFlip = 0;
};

bool_t outputThenStart(void* p_userData, const String& p_text)
{
    ThreadedCancel* state = static_cast<ThreadedCancel*>(p_userData);
    state->m_output.append(p_text.getData(), p_text.getLength());
    state->m_started.store(true, std::memory_order_release);
    return 1;
}

// A safety net far beyond the few milliseconds the test needs, so that a
// lost flip fails the test instead of hanging it.
constexpr uint64_t kPollSafetyCap = 500000000;

bool_t pollFlag(void* p_userData)
{
    ThreadedCancel* state = static_cast<ThreadedCancel*>(p_userData);
    ++state->m_polls;
    if (state->m_cancel.load(std::memory_order_acquire)) {
        ++state->m_pollsAfterFlip;
        return 1;
    }
    return state->m_polls > kPollSafetyCap;
}

TEST_F(RuntimeHazardsTest, AFlagFlippedByAnotherThreadStopsAnEndlessLoopAtTheNextCharge)
{
    ThreadedCancel state;
    std::thread canceller([&state]() {
        while (!state.m_started.load(std::memory_order_acquire)) {
            std::this_thread::yield();
        }
        // Let the loop run for a while first.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        state.m_cancel.store(true, std::memory_order_release);
    });
    RunSettings settings;
    settings.m_steps = uint64_t{1} << 62;
    settings.m_output = &outputThenStart;
    settings.m_outputData = &state;
    settings.m_cancel = &pollFlag;
    settings.m_cancelData = &state;
    const HazardRun run = runHazard("int main(void)\n{\n    int i = 0;\n    printf(\"started\\n\");\n"
                                    "    for (;;) i = i ^ 1;\n}\n",
                                    settings);
    canceller.join();
    EXPECT_FALSE(run.m_succeeded);
    ASSERT_LT(state.m_polls, kPollSafetyCap);
    // At the loop's body, or at its jump back, which has no position of
    // its own and leaves main's.
    const std::string position = run.m_error.substr(0, run.m_error.size() - withoutPosition(run.m_error).size());
    EXPECT_TRUE(position == "1:1: " || position.substr(0, 2) == "5:") << run.m_error;
    EXPECT_EQ(withoutPosition(run.m_error), kCancelled);
    EXPECT_EQ(state.m_output, "started\n");
    // The first poll that sees the flag ends the run; nothing polls after it.
    EXPECT_EQ(state.m_pollsAfterFlip, 1u);
    EXPECT_GT(state.m_polls, 100u);
}

// ---- the budget refilled by output ----

struct OutputCount {
    uint64_t m_outputs = 0;
    uint64_t m_cancelAt = 0;
};

bool_t countOutput(void* p_userData, const String& p_text)
{
    OutputCount* count = static_cast<OutputCount*>(p_userData);
    count->m_outputs += p_text.getLength() != 0 ? 1 : 0;
    return 1;
}

bool_t cancelAfterOutputs(void* p_userData)
{
    OutputCount* count = static_cast<OutputCount*>(p_userData);
    return count->m_outputs >= count->m_cancelAt;
}

TEST_F(RuntimeHazardsTest, OutputRefillsKeepAPrintingLoopAliveUntilCancelled)
{
    const char* printing = "int main(void)\n{\n    for (;;)\n        printf(\"x\");\n}\n";
    const uint64_t budget = 50;
    for (const bool_t refill : {bool_t(1), bool_t(0)}) {
        SCOPED_TRACE(refill ? "refilled" : "not refilled");
        OutputCount count;
        count.m_cancelAt = 1000;
        RunSettings settings;
        settings.m_steps = budget;
        settings.m_refill = refill;
        settings.m_output = &countOutput;
        settings.m_outputData = &count;
        settings.m_cancel = &cancelAfterOutputs;
        settings.m_cancelData = &count;
        const HazardRun run = runHazard(printing, settings);
        EXPECT_FALSE(run.m_succeeded);
        if (refill) {
            // Each output costs at least three steps with its loop: 1,000 of
            // them are far beyond one budget.
            EXPECT_EQ(withoutPosition(run.m_error), kCancelled);
            EXPECT_EQ(count.m_outputs, 1000u);
        } else {
            EXPECT_EQ(withoutPosition(run.m_error), kLimit);
            EXPECT_GT(count.m_outputs, 0u);
            EXPECT_LT(count.m_outputs, budget);
        }
    }
}

// ---- positioned lifetime and bounds faults ----

// Gives a fresh string result on every call.
bool_t countingName(void* p_userData, Array<RuntimeCValue>*, RuntimeCValue* p_result, String*)
{
    int* calls = static_cast<int*>(p_userData);
    ++*calls;
    p_result->m_kind = RUNTIME_C_VALUE_STRING;
    p_result->m_string = String(*calls == 1 ? "first" : "second");
    return 1;
}

TEST_F(RuntimeHazardsTest, LifetimeAndBoundsFaultsCarryTheirPositions)
{
    struct Row {
        const char* m_name;
        const char* m_source;
        const char* m_error;
    };
    const Row rows[] = {
        {"a returned local written through",
         "int *local(void)\n{\n    int x = 5;\n    return &x;\n}\nint main(void)\n{\n    int *p = local();\n"
         "    *p = 1;\n    return 0;\n}\n",
         "9:8: Pointer refers to storage whose lifetime has ended"},
        {"an offset of 2^63",
         "int main(void)\n{\n    int a[3];\n    unsigned long big = 9223372036854775808UL;\n"
         "    return *(a + big);\n}\n",
         "5:16: Pointer or array subscript out of bounds"},
        {"an offset of 2^63 on a dangling pointer",
         "int main(void)\n{\n    int *p;\n    unsigned long big = 9223372036854775808UL;\n"
         "    { int x = 1; p = &x; }\n    p = p - big;\n    return 0;\n}\n",
         "6:11: Pointer or array subscript out of bounds"},
        {"a replaced host string",
         "const char *name(void);\nint main(void)\n{\n    const char *first = name();\n"
         "    const char *second = name();\n    return *second + *first;\n}\n",
         "6:22: Pointer refers to storage whose lifetime has ended"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.m_name);
        int calls = 0;
        RunSettings settings;
        settings.m_hosts.push_back({"name", &countingName, &calls});
        const HazardRun run = runHazard(row.m_source, settings);
        EXPECT_FALSE(run.m_succeeded);
        EXPECT_EQ(run.m_error, row.m_error);
    }
}

// ---- an oversized string literal ----

TEST_F(RuntimeHazardsTest, StringLiteralsAboveTheArrayLimitAreRefused)
{
    struct Row {
        size_t m_length;
        const char* m_declaration;
        uint64_t m_steps;
        const char* m_error;
    };
    const char kArray[] = "Unable to allocate script array within the runtime limit";
    const Row rows[] = {
        // A budget that could pay for it changes nothing: the array limit holds.
        {2000000, "const char *p = ", 5000000, kArray},
        {2000000, "char p[] = ", 5000000, kArray},
        {999000, "const char *p = ", 0, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.m_length << " " << row.m_declaration << row.m_steps);
        const std::string source = "int main(void)\n{\n    " + std::string(row.m_declaration) + "\"" +
                                   std::string(row.m_length, 'a') + "\";\n    return p[0] == 'a';\n}\n";
        RunSettings settings;
        settings.m_steps = row.m_steps;
        const HazardRun run = runHazard(source, settings);
        EXPECT_EQ(run.m_succeeded, row.m_error[0] == '\0');
        EXPECT_EQ(withoutPosition(run.m_error), row.m_error);
        if (run.m_succeeded) {
            EXPECT_EQ(run.m_value, 1);
        } else {
            EXPECT_EQ(run.m_error.substr(0, 2), "3:") << run.m_error;
        }
    }
}

// ---- the memory bound ----

bool_t collectOutput(void* p_userData, const String& p_text)
{
    static_cast<std::string*>(p_userData)->append(p_text.getData(), p_text.getLength());
    return 1;
}

// Gives 2,000 letters on every call.
bool_t longName(void*, Array<RuntimeCValue>*, RuntimeCValue* p_result, String*)
{
    p_result->m_kind = RUNTIME_C_VALUE_STRING;
    p_result->m_string = String(std::string(2000, 'a').c_str());
    return 1;
}

// Each element, member and character is a record of 336 bytes; a top
// object's own record in its table costs 536 more, a heap block's record
// 472, an address taken 104 and a copy of a value 240 a record: under a
// bound of 1 MiB an array of 3,118 elements fits with its record and its
// address, one of 3,120 does not. Objects past the bound are refused however they come into
// being, also when output refills the budget; what ends (a block, a call,
// a freed or replaced block or string, a copy) gives its bytes back, so a
// run that keeps freeing goes on.
TEST_F(RuntimeHazardsTest, ObjectsPastTheMemoryBoundAreRefusedAndWhatEndsIsGivenBack)
{
    struct Row {
        const char* m_name;
        std::string m_source;
        uint64_t m_steps;
        bool_t m_refill;
        // Empty when the run succeeds.
        std::string m_error;
        int32_t m_value;
        const char* m_output;
    };
    const std::string kArray = ": Unable to allocate script array within the runtime limit";
    const std::string kCopy = ": Unable to copy struct or union value";
    // Two of them and a copy do not fit.
    const std::string kLargeStruct = "struct S { int m[1200]; };\n";
    const std::string letters(3200, 'a');
    const Row rows[] = {
        {"an array that fits", "int main(void)\n{\n    int a[3118];\n    a[3117] = 1;\n    return a[3117];\n}\n",
         0, 0, "", 1, ""},
        {"an array whose own record does not fit",
         "int main(void)\n{\n    int a[3120];\n    a[0] = 1;\n    return a[0];\n}\n", 0, 0, "3:9" + kArray, 0, ""},
        {"a local array", "int main(void)\n{\n    int a[3121];\n    a[0] = 1;\n    return a[0];\n}\n", 0, 0,
         "3:9" + kArray, 0, ""},
        {"a global array", "int g[3200];\nint main(void)\n{\n    return 0;\n}\n", 0, 0, "1:5" + kArray, 0, ""},
        {"a member array",
         "struct S { int n; int m[3200]; };\nint main(void)\n{\n    struct S s;\n    s.n = 1;\n    return s.n;\n}\n",
         0, 0, "4:14" + kArray, 0, ""},
        {"the members of an array of structs",
         "struct P { int x, y; };\nint main(void)\n{\n    struct P ps[1100];\n    ps[0].x = 1;\n"
         "    return ps[0].x;\n}\n",
         0, 0, "4:14: Unable to allocate struct or union within the runtime limit", 0, ""},
        {"a string literal", "int main(void)\n{\n    const char *p = \"" + letters + "\";\n    return p[0];\n}\n", 0, 0,
         "3:21" + kArray, 0, ""},
        {"a heap block typed by its first use",
         "#include <stdlib.h>\nint main(void)\n{\n    int *p = malloc(3200 * sizeof(int));\n    return p != 0;\n}\n",
         0, 0, "4:5" + kArray, 0, ""},
        {"a recursion whose output refills the budget",
         "int down(int n)\n{\n    int big[1000];\n    big[0] = n;\n    printf(\"%d\\n\", n);\n"
         "    return n == 0 ? 0 : down(n - 1) + big[0] - n;\n}\nint main(void)\n{\n    return down(100);\n}\n",
         3000, 1, "3:9" + kArray, 0, "100\n99\n98\n"},
        {"a block's array in every iteration",
         "int main(void)\n{\n    int i, total = 0;\n    for (i = 0; i < 20; ++i) {\n        int big[2000];\n"
         "        big[i] = i;\n        total += big[i];\n    }\n    return total;\n}\n",
         0, 0, "", 190, ""},
        {"a function's array in every call",
         "int f(int n)\n{\n    int big[2000];\n    big[n] = n;\n    return big[n];\n}\nint main(void)\n{\n"
         "    int i, total = 0;\n    for (i = 0; i < 20; ++i)\n        total += f(i);\n    return total;\n}\n",
         0, 0, "", 190, ""},
        {"a parameter in every call",
         "struct B { int m[1000]; };\nint first(struct B b) { return b.m[0]; }\nint main(void)\n{\n"
         "    struct B b = { { 2 } };\n    int i, total = 0;\n    for (i = 0; i < 10; ++i)\n"
         "        total += first(b);\n    return total;\n}\n",
         0, 0, "", 20, ""},
        {"a heap block freed in every iteration",
         "#include <stdlib.h>\nint main(void)\n{\n    int i, total = 0;\n    for (i = 0; i < 20; ++i) {\n"
         "        int *p = malloc(2000 * sizeof(int));\n        p[1999] = i;\n        total += p[1999];\n"
         "        free(p);\n    }\n    return total;\n}\n",
         0, 0, "", 190, ""},
        {"a heap block moved by realloc in every iteration",
         "#include <stdlib.h>\nint main(void)\n{\n    int i, total = 0;\n    int *p = malloc(1000 * sizeof(int));\n"
         "    for (i = 0; i < 20; ++i) {\n        p = realloc(p, (i % 2 ? 1000 : 900) * sizeof(int));\n"
         "        p[0] = i;\n        total += p[0];\n    }\n    free(p);\n    return total;\n}\n",
         0, 0, "", 190, ""},
        {"scalars of a deep recursion",
         "int down(int n)\n{\n    int a, b, c, d, e, f, g, h, i, j, k, l, m, o, p;\n"
         "    return n == 0 ? 0 : down(n - 1);\n}\nint main(void)\n{\n    return down(126);\n}\n",
         0, 0, "3:18: Unable to allocate script object within the runtime limit", 0, ""},
        {"small heap blocks",
         "#include <stdlib.h>\nint main(void)\n{\n    int n = 0;\n    while (malloc(1) != 0)\n        ++n;\n"
         "    return n > 1000 && n < 3000;\n}\n",
         0, 0, "", 1, ""},
        {"a small heap block freed in every iteration",
         "#include <stdlib.h>\nint main(void)\n{\n    int i;\n    for (i = 0; i < 5000; ++i) {\n"
         "        char *p = malloc(1);\n        if (p == 0)\n            return 0;\n        free(p);\n    }\n"
         "    return 1;\n}\n",
         0, 0, "", 1, ""},
        {"the addresses of many members",
         "struct P { int x; };\nint main(void)\n{\n    struct P ps[1400];\n    int *q;\n    int i;\n"
         "    for (i = 0; i < 1400; ++i)\n        q = &ps[i].x;\n    return q != 0;\n}\n",
         0, 0, "8:13: Unable to register the address of a script object", 0, ""},
        {"a struct assignment", kLargeStruct + "int main(void)\n{\n    struct S a, b;\n    a.m[0] = 1;\n    b = a;\n"
         "    return b.m[0];\n}\n",
         0, 0, "6:9" + kCopy, 0, ""},
        {"a struct returned by value",
         kLargeStruct + "struct S make(void)\n{\n    struct S s;\n    s.m[0] = 1;\n    return s;\n}\n"
         "int main(void)\n{\n    struct S a;\n    a = make();\n    return a.m[0];\n}\n",
         0, 0, "6:12" + kCopy, 0, ""},
        {"a struct passed by value",
         "struct S { int m[2000]; };\nint first(struct S s) { return s.m[0]; }\nint main(void)\n{\n"
         "    struct S a;\n    a.m[0] = 1;\n    return first(a);\n}\n",
         0, 0, "7:18" + kCopy, 0, ""},
        {"a struct copied in every iteration",
         "struct S { int m[1000]; };\nint main(void)\n{\n    struct S a, b;\n    int i;\n    a.m[0] = 0;\n"
         "    for (i = 0; i < 20; ++i) {\n        b = a;\n        a.m[0] = b.m[0] + 1;\n    }\n"
         "    return a.m[0];\n}\n",
         0, 0, "", 20, ""},
        {"objects staged by memcpy",
         "#include <string.h>\nint main(void)\n{\n    int a[1200], b[1200];\n    memcpy(b, a, sizeof a);\n"
         "    return 0;\n}\n",
         0, 0, "5:11: Unable to stage memcpy source objects", 0, ""},
        {"a host string replaced in every call",
         "const char *name(void);\nint main(void)\n{\n    int i, total = 0;\n    for (i = 0; i < 20; ++i)\n"
         "        total += name()[1999] == 'a';\n    return total;\n}\n",
         0, 0, "", 20, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.m_name);
        std::string output;
        RunSettings settings;
        settings.m_steps = row.m_steps;
        settings.m_refill = row.m_refill;
        settings.m_memoryLimit = uint64_t(1) << 20;
        settings.m_output = &collectOutput;
        settings.m_outputData = &output;
        settings.m_hosts.push_back({"name", &longName, nullptr});
        const HazardRun run = runHazard(row.m_source, settings);
        EXPECT_EQ(run.m_succeeded, row.m_error.empty());
        EXPECT_EQ(run.m_error, row.m_error);
        EXPECT_EQ(output, row.m_output);
        if (run.m_succeeded) {
            EXPECT_EQ(run.m_value, row.m_value);
        }
    }
}

// ---- objects the process cannot hold ----

// One record per element: 900,000 of them take about 300 MB, more than a
// data limit of 256 MiB leaves.
std::string recursionWithLocal(int p_elements)
{
    return "int down(int n)\n{\n    int big[" + std::to_string(p_elements) +
           "];\n    big[0] = n;\n    printf(\"%d\\n\", n);\n"
           "    return n == 0 ? 0 : down(n - 1) + big[0] - n;\n}\n"
           "int main(void)\n{\n    return down(100);\n}\n";
}

// Under a data limit every way of creating a large object, or very many
// small ones, is refused before it is allocated (an allocation past the
// limit would end the process): with the diagnostic, or with the NULL of a
// malloc, after which main gives 1. The process goes on to run another
// script.
TEST_F(RuntimeHazardsTest, ObjectsTheProcessCannotHoldAreRefused)
{
    struct Row {
        const char* m_name;
        std::string m_source;
        bool_t m_refill;
        // Without its position; empty when main returns 1.
        std::string m_refusal;
        // The data the process may still map, in MiB.
        uint64_t m_dataLimit = 256;
        // The step budget (0: the executor's own).
        uint64_t m_steps = 0;
    };
    const std::string kArray = "Unable to allocate script array within the runtime limit";
    const std::string letters(900000, 'a');
    const Row rows[] = {
        {"a local array", "int main(void)\n{\n    int a[900000];\n    a[0] = 1;\n    return a[0];\n}\n", 0, kArray},
        {"a member array",
         "struct S { int m[900000]; };\nint main(void)\n{\n    struct S s;\n    s.m[0] = 1;\n    return s.m[0];\n}\n",
         0, kArray},
        {"a heap block typed by its first use",
         "#include <stdlib.h>\nint main(void)\n{\n    char *p = malloc(900000);\n    p[0] = 1;\n    return p[0];\n}\n",
         0, kArray},
        {"a string literal", "int main(void)\n{\n    const char *p = \"" + letters + "\";\n    return p[0];\n}\n", 0,
         kArray},
        {"a recursion refilled by output, 900,000 elements a level", recursionWithLocal(900000), 1, kArray},
        {"a recursion refilled by output, 100,000 elements a level", recursionWithLocal(100000), 1, kArray},
        // A million blocks would take about 560 MB. The refusal leaves the
        // same margin under any limit, and every block is a pass of the
        // loop: a smaller limit spares most of them, and a smaller budget
        // still needs the refills.
        {"small heap blocks refilled by output",
         "#include <stdlib.h>\nint main(void)\n{\n    long n = 0;\n    while (malloc(1) != 0)\n"
         "        if (++n % 10000 == 0)\n            printf(\".\");\n    return n > 15000;\n}\n",
         1, "", 64, 300000},
        // The struct takes about 80 MB, each copy of it about 58 MB.
        {"copies of a struct passed by value",
         "struct S { int m[240000]; };\n"
         "int take(struct S p, struct S q, struct S r, struct S s) { return p.m[0] + q.m[0] + r.m[0] + s.m[0]; }\n"
         "int main(void)\n{\n    struct S a;\n    a.m[0] = 1;\n    return take(a, a, a, a);\n}\n",
         0, "Unable to copy struct or union value"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.m_name);
        EXPECT_EXIT(
            {
                RunSettings settings;
                settings.m_steps = row.m_steps;
                settings.m_refill = row.m_refill;
                settings.m_output = &countOutput;
                OutputCount count;
                settings.m_outputData = &count;
                bool held = limitDataGrowth(row.m_dataLimit << 20);
                const HazardRun run = runHazard(row.m_source, settings);
                const bool refused = row.m_refusal.empty()
                                         ? run.m_succeeded && run.m_value == 1
                                         : !run.m_succeeded && withoutPosition(run.m_error) == row.m_refusal;
                if (!refused) {
                    std::fprintf(stderr, "not refused as expected: %s\n", run.m_error.c_str());
                    held = false;
                }
                const HazardRun after = runHazard("int main(void)\n{\n    int a[1000];\n    a[999] = 7;\n"
                                                  "    return a[999];\n}\n",
                                                  RunSettings());
                if (!after.m_succeeded || after.m_value != 7) {
                    std::fprintf(stderr, "an ordinary script failed afterwards: %s\n", after.m_error.c_str());
                    held = false;
                }
                std::_Exit(held ? 0 : 1);
            },
            testing::ExitedWithCode(0), "");
    }
}

// ---- the deepest accepted script ----

// The native frame of every call, so that the stack between two calls can
// be measured.
struct StackProbe {
    std::vector<uintptr_t> m_frames;
};

[[gnu::noinline]] bool_t probeStack(void* p_userData, Array<RuntimeCValue>*, RuntimeCValue*, String*)
{
    static_cast<StackProbe*>(p_userData)->m_frames.push_back(reinterpret_cast<uintptr_t>(__builtin_frame_address(0)));
    return 1;
}

std::string unaryMinus(int p_count, const std::string& p_operand)
{
    std::string text;
    for (int i = 0; i < p_count; ++i) {
        text += "- ";
    }
    return text + p_operand;
}

// Evaluation levels active at the deepest point: main's call node (1); in
// each of f(126) to f(1) the conditional, d minus signs and the call node
// (d + 2 each); in f(0) the conditional (1) and the deepest branch: `deep`
// minus signs around the call of probe.
//     1 + 126 * (d + 2) + 1 + deep + 1
// With d = 14 and deep = 29 that is 2,048; 128 calls are active.
std::string deepestScript(int p_deep)
{
    return "int probe(void);\n"
           "int f(int n) { return n == 0 ? " +
           unaryMinus(p_deep, "probe()") + " : " + unaryMinus(14, "f(n - 1)") +
           "; }\n"
           "int main(void)\n{\n    probe();\n    return f(126);\n}\n";
}

TEST_F(RuntimeHazardsTest, TheDeepestAcceptedScriptRunsAndOneLevelMoreIsRefused)
{
    const int deep = 29;
    static_assert(1 + 126 * (14 + 2) + 1 + 29 + 1 == 2048, "the deepest script reaches the bound exactly");
    StackProbe probe;
    RunSettings settings;
    settings.m_hosts.push_back({"probe", &probeStack, &probe});
    const uintptr_t start = reinterpret_cast<uintptr_t>(__builtin_frame_address(0));
    const HazardRun accepted = runHazard(deepestScript(deep), settings);
    ASSERT_TRUE(accepted.m_succeeded) << accepted.m_error;
    EXPECT_EQ(accepted.m_value, 0);
    ASSERT_EQ(probe.m_frames.size(), 2u);

    // First probe: one level in main; second: 2,048 levels and 128 calls.
    ASSERT_GT(probe.m_frames[0], probe.m_frames[1]);
    ASSERT_GT(start, probe.m_frames[1]);
    const uintptr_t deepest = start - probe.m_frames[1];
    const uintptr_t perLevel = (probe.m_frames[0] - probe.m_frames[1]) / 2047;
    std::printf("bytes per evaluation level: %zu\n", static_cast<size_t>(perLevel));
    std::printf("stack at the deepest level from the test's frame: %zu bytes\n", static_cast<size_t>(deepest));
    EXPECT_LT(deepest, size_t{8} << 20);

    probe.m_frames.clear();
    const HazardRun refused = runHazard(deepestScript(deep + 1), settings);
    EXPECT_FALSE(refused.m_succeeded);
    EXPECT_EQ(withoutPosition(refused.m_error), kNesting);
    EXPECT_EQ(refused.m_error.substr(0, 2), "2:") << refused.m_error;
    // Only main's probe ran.
    EXPECT_EQ(probe.m_frames.size(), 1u);
}

// Within one call the parser bounds an expression's depth first (256
// levels); 250 levels show the stack of expression nesting alone.
TEST_F(RuntimeHazardsTest, ExpressionNestingWithinOneCallTakesLessStackPerLevel)
{
    StackProbe probe;
    RunSettings settings;
    settings.m_hosts.push_back({"probe", &probeStack, &probe});
    // probe at level 1, then at level 251 under the return's minus signs.
    const HazardRun run = runHazard(
        "int probe(void);\nint main(void)\n{\n    probe();\n    return " + unaryMinus(250, "probe()") + ";\n}\n",
        settings);
    ASSERT_TRUE(run.m_succeeded) << run.m_error;
    ASSERT_EQ(probe.m_frames.size(), 2u);
    ASSERT_GT(probe.m_frames[0], probe.m_frames[1]);
    std::printf("bytes per nested expression level within one call: %zu\n",
                static_cast<size_t>((probe.m_frames[0] - probe.m_frames[1]) / 250));
}

}  // namespace

}  // namespace test_runtime_hazards

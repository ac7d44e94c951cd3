/*
 * Checks how a runtime context reports errors, charges steps, honours cancellation and writes
 * output. Tests set the context's fields directly, make one or a few calls, and compare the
 * remaining steps, the error text and what the callbacks recorded. The parts depend on each other:
 * a step charge polls for cancellation before it looks at the budget, output is charged by its
 * length and may refill the budget, and failures pass through the one diagnostic that is kept. The
 * last test changes the process's standard output and therefore runs in a child process.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "vek_language/runtime/vek_runtime_context.h"
#include "vek_language/runtime/vek_test_runtime.h"
#include "vek_language/syntax/vek_ast_node.h"

namespace test_runtime_diagnostics {

using namespace vek;
using namespace vek_test;

class RuntimeDiagnosticsTest : public RuntimeContextFixture {};

// Counts the polls and cancels from the n-th on (0: never).
struct CancelProbe {
    uint64_t m_polls = 0;
    uint64_t m_cancelAt = 0;

    // Static, because the context takes a plain function pointer; the probe itself comes back
    // through the user data pointer, which must be set along with the callback.
    static bool_t poll(void* p_userData)
    {
        CancelProbe* probe = static_cast<CancelProbe*>(p_userData);
        ++probe->m_polls;
        // The comparison is >= and not ==, so once cancelled the probe goes on answering true, as
        // a real cancel request would.
        return probe->m_cancelAt != 0 && probe->m_polls >= probe->m_cancelAt;
    }
};

// Collects the texts and answers m_answer.
struct OutputProbe {
    std::string m_written;
    uint64_t m_calls = 0;
    bool_t m_answer = 1;

    static bool_t write(void* p_userData, const String& p_text)
    {
        OutputProbe* probe = static_cast<OutputProbe*>(p_userData);
        ++probe->m_calls;
        // The text is recorded even when the answer is a refusal, so a test can see what was
        // offered. The explicit length keeps embedded zero bytes.
        probe->m_written.append(p_text.getData(), p_text.getLength());
        return probe->m_answer;
    }
};

TEST_F(RuntimeDiagnosticsTest, OnlyTheFirstDiagnosticIsKeptWithThePositionOfALineNode)
{
    struct Row {
        const char* m_name;
        const char* m_earlier;
        bool m_hasNode;
        uint64_t m_line;
        uint64_t m_column;
        const char* m_text;
        const char* m_expected;
    };
    const Row rows[] = {
        {"no node", "", false, 0, 0, "Integer division by zero", "Integer division by zero"},
        {"positioned", "", true, 12, 5, "Integer division by zero", "12:5: Integer division by zero"},
        {"node without a line", "", true, 0, 9, "Integer division by zero", "Integer division by zero"},
        {"large position", "", true, 4294967296ull, 18446744073709551615ull, "x",
         "4294967296:18446744073709551615: x"},
        {"second is dropped", "3:1: Integer division by zero", true, 8, 2, "Runtime AST execution limit exceeded",
         "3:1: Integer division by zero"},
        {"unpositioned first stays", "C script execution cancelled", false, 0, 0, "other",
         "C script execution cancelled"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.m_name);
        TestRuntimeContext run;
        // Seeds an earlier diagnostic. An empty text means there is none yet, so the new one is
        // taken.
        run.m_error = row.m_earlier;
        ASTNode node;
        node.m_line = row.m_line;
        node.m_column = row.m_column;
        run.m_context.m_currentNode = row.m_hasNode ? &node : nullptr;
        // The answer is 0 in all rows, including those where the message is dropped, so a caller
        // can return it directly as its own failure.
        EXPECT_EQ(run.m_context.reportError(run.m_context.m_currentNode, String(row.m_text)), 0);
        EXPECT_EQ(run.error(), row.m_expected);
    }
}

TEST_F(RuntimeDiagnosticsTest, StepChargesPollFirstAndChargeNothingWhenRefused)
{
    struct Row {
        const char* m_name;
        uint64_t m_stepsLeft;
        uint64_t m_cost;
        bool m_cancel;
        bool m_expected;
        uint64_t m_stepsAfter;
        const char* m_error;
    };
    // The cost is compared with the budget before anything is taken away. With UINT64_MAX - 1
    // steps left and a cost of UINT64_MAX, subtracting first would wrap around to UINT64_MAX and
    // look like plenty.
    const Row rows[] = {
        {"zero cost", 0, 0, false, true, 0, ""},
        {"zero cost cancelled", 3, 0, true, false, 3, "C script execution cancelled"},
        {"exact", 5, 5, false, true, 0, ""},
        {"one short", 5, 6, false, false, 5, "Runtime AST execution limit exceeded"},
        {"nothing left", 0, 1, false, false, 0, "Runtime AST execution limit exceeded"},
        {"largest cost", UINT64_MAX - 1, UINT64_MAX, false, false, UINT64_MAX - 1,
         "Runtime AST execution limit exceeded"},
        {"largest budget", UINT64_MAX, UINT64_MAX, false, true, 0, ""},
        {"cancel wins over the budget", 0, 1, true, false, 0, "C script execution cancelled"},
        {"cancelled with steps", 100, 1, true, false, 100, "C script execution cancelled"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.m_name);
        TestRuntimeContext run;
        CancelProbe probe;
        probe.m_cancelAt = row.m_cancel ? 1 : 0;
        run.m_context.m_cancelCallback = &CancelProbe::poll;
        run.m_context.m_cancelUserData = &probe;
        run.m_context.m_stepsLeft = row.m_stepsLeft;
        EXPECT_EQ(run.m_context.consumeSteps(row.m_cost) != 0, row.m_expected);
        // One poll for each charge, even at zero cost, so cancellation is noticed in work that
        // costs nothing.
        EXPECT_EQ(probe.m_polls, 1u);
        EXPECT_EQ(run.m_context.m_stepsLeft, row.m_stepsAfter);
        EXPECT_EQ(run.error(), row.m_error);
    }
}

TEST_F(RuntimeDiagnosticsTest, TheCancelPollAnsweringTrueAtTheThirdChargeStopsTheRunThere)
{
    ASTNode node;
    node.m_line = 7;
    node.m_column = 3;
    m_run.m_context.m_currentNode = &node;
    CancelProbe probe;
    probe.m_cancelAt = 3;
    m_run.m_context.m_cancelCallback = &CancelProbe::poll;
    m_run.m_context.m_cancelUserData = &probe;
    m_run.m_context.m_stepsLeft = 10;

    EXPECT_TRUE(m_run.m_context.consumeSteps(2));
    EXPECT_TRUE(m_run.m_context.consumeSteps(2));
    EXPECT_FALSE(m_run.m_context.consumeSteps(2));
    // From 10 steps the first two charges leave 8 and then 6; the third is cancelled by the poll
    // and takes nothing.
    EXPECT_EQ(m_run.m_context.m_stepsLeft, 6u);
    EXPECT_EQ(m_run.error(), "7:3: C script execution cancelled");
    // The callers failing in turn leave the cancellation alone.
    EXPECT_FALSE(m_run.m_context.consumeSteps(100));
    // A cost of 100 is also beyond the 6 steps left, but the poll still answers true and the first
    // message stays in any case.
    EXPECT_EQ(m_run.error(), "7:3: C script execution cancelled");
    EXPECT_EQ(probe.m_polls, 4u);
}

TEST_F(RuntimeDiagnosticsTest, ConsoleOutputThroughTheCallbackGivesTheValueOrMinusOneAndRefills)
{
    struct Row {
        const char* m_name;
        const char* m_text;
        bool_t m_answer;
        bool_t m_refill;
        uint64_t m_stepsLeft;
        bool m_expected;
        int32_t m_result;
        uint64_t m_stepsAfter;
        const char* m_written;
        const char* m_error;
    };
    // Budget 50 in every row; the caller asks for 9 on success.
    const Row rows[] = {
        {"written", "hello", 1, 0, 20, true, 9, 15, "hello", ""},
        {"written and refilled", "hello", 1, 1, 20, true, 9, 50, "hello", ""},
        {"exactly the steps left", "abc", 1, 1, 3, true, 9, 50, "abc", ""},
        {"empty does not refill", "", 1, 1, 20, true, 9, 20, "", ""},
        {"refused write", "hello", 0, 1, 20, true, -1, 15, "hello", ""},
        {"refused empty write", "", 0, 0, 20, true, -1, 20, "", ""},
        {"too few steps", "hello", 1, 1, 4, false, 77, 4, nullptr, "Runtime AST execution limit exceeded"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.m_name);
        TestRuntimeContext run;
        OutputProbe probe;
        probe.m_answer = row.m_answer;
        run.m_context.m_outputCallback = &OutputProbe::write;
        run.m_context.m_outputUserData = &probe;
        run.m_context.m_stepBudget = 50;
        run.m_context.m_stepsLeft = row.m_stepsLeft;
        run.m_context.m_refillStepsOnOutput = row.m_refill;
        // The result starts with values that a successful write must replace, so a field it forgot
        // to set would show. The 77 marks a result left alone.
        RuntimeValue result;
        result.m_kind = RUNTIME_C_VALUE_DOUBLE;
        result.m_intValue = 77;
        result.m_builtinType = 14;
        result.m_isPointer = 1;
        // The return value tells whether the script may go on, not whether the write worked: a
        // refused write still returns true and hands the script -1.
        EXPECT_EQ(run.m_context.writeOutput(String(row.m_text), result, 9) != 0, row.m_expected);
        // One step for each byte, so "hello" takes 20 to 15. A refill then sets the steps to the
        // budget of 50, but only after a write that succeeded and was not empty.
        EXPECT_EQ(run.m_context.m_stepsLeft, row.m_stepsAfter);
        EXPECT_EQ(run.error(), row.m_error);
        EXPECT_EQ(result.m_intValue, row.m_result);
        if (row.m_written == nullptr) {
            // Refused before anything is written; the result is untouched.
            EXPECT_EQ(probe.m_calls, 0u);
            EXPECT_EQ(result.m_kind, RUNTIME_C_VALUE_DOUBLE);
            EXPECT_TRUE(result.m_isPointer);
        } else {
            // An empty text reaches the callback too, so its answer still decides between 9 and
            // -1.
            EXPECT_EQ(probe.m_calls, 1u);
            EXPECT_EQ(probe.m_written, row.m_written);
            EXPECT_EQ(result.m_kind, RUNTIME_C_VALUE_INT);
            EXPECT_EQ(result.m_builtinType, 0u);
            EXPECT_FALSE(result.m_isPointer);
        }
    }
}

TEST_F(RuntimeDiagnosticsTest, ARefilledBudgetLastsWhileOutputComesOftenEnough)
{
    OutputProbe probe;
    m_run.m_context.m_outputCallback = &OutputProbe::write;
    m_run.m_context.m_outputUserData = &probe;
    m_run.m_context.m_stepBudget = 10;
    m_run.m_context.m_stepsLeft = 10;
    m_run.m_context.m_refillStepsOnOutput = 1;
    RuntimeValue result;
    // A round starts with 10 steps, spends 8 on work and 1 on the text, and is refilled to 10. All
    // rounds together spend 900 steps on a budget of 10.
    for (int round = 0; round < 100; ++round) {
        ASSERT_TRUE(m_run.m_context.consumeSteps(8)) << round;
        ASSERT_TRUE(m_run.m_context.writeOutput(String("x"), result, 1)) << round;
    }
    // Without output the same work runs out at once.
    EXPECT_TRUE(m_run.m_context.consumeSteps(8));
    // After the last refill the first charge leaves 2 of 10 steps, too few for another 8.
    EXPECT_FALSE(m_run.m_context.consumeSteps(8));
    EXPECT_EQ(m_run.error(), "Runtime AST execution limit exceeded");
    EXPECT_EQ(probe.m_written.size(), 100u);
}

TEST_F(RuntimeDiagnosticsTest, WithoutACallbackTheTextGoesToStandardOutput)
{
    RuntimeValue result;
    testing::internal::CaptureStdout();
    // The length is given explicitly because the text holds a zero byte; output that stopped there
    // would lose the last two characters.
    const bool_t answered = m_run.m_context.writeOutput(String("a\0b\n", 4), result, 4);
    const std::string captured = testing::internal::GetCapturedStdout();
    EXPECT_TRUE(answered);
    EXPECT_EQ(captured, std::string("a\0b\n", 4));
    EXPECT_EQ(result.m_intValue, 4);
    // The charge applies without a callback as well: 4 bytes are taken from the fixture's starting
    // 1000000 steps.
    EXPECT_EQ(m_run.m_context.m_stepsLeft, 1000000u - 4u);
}

// Exit code 0 when a write that falls short on a full device gives the
// script -1 without a diagnostic and without a refill.
int checkShortWrite()
{
    const int device = open("/dev/full", O_WRONLY);
    // Replaces descriptor 1 of the whole process, which is why this must not run in the test
    // program itself. Code 3 keeps a failed setup apart from a wrong result, which gives 1.
    if (device < 0 || dup2(device, 1) < 0) {
        return 3;
    }
    TestRuntimeContext run;
    // Switched on so that a wrong refill would show: the charge takes 200000 down to 100000, and
    // the count must stay there.
    run.m_context.m_refillStepsOnOutput = 1;
    run.m_context.m_stepsLeft = 200000;
    // Longer than any stdio buffer, so the bytes reach the device.
    const std::string text(100000, 'z');
    RuntimeValue result;
    const bool_t answered = run.m_context.writeOutput(String(text.data(), text.size()), result, 5);
    return answered && result.m_intValue == -1 && run.m_context.m_stepsLeft == 100000 && run.error().empty() ? 0 : 1;
}

// In a child, which owns its standard output.
TEST(RuntimeDiagnosticsDeathTest, AShortWriteToStandardOutputGivesMinusOne)
{
    // _Exit ends the child without flushing stdio or running exit handlers, so output left in the
    // buffer for the full device cannot disturb the exit code.
    EXPECT_EXIT(std::_Exit(checkShortWrite()), testing::ExitedWithCode(0), "");
}

}  // namespace test_runtime_diagnostics

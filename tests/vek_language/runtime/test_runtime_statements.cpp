/*
 * Tests how the runtime carries out statements and calls, from two sides. Whole programs go
 * through runScript, which parses a source, runs it in an executor and returns its value and
 * message. Finer checks load definitions into the fixture's context and call one function directly
 * with int arguments. Several of these first alter the stored plan or the syntax tree, to reach
 * failures that an ordinary source does not lead to. The context keeps its plans, steps, depth and
 * error between calls, so these tests set or clear them as they go, and the order of calls within
 * a test matters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vek_language/runtime/vek_runtime_ast_executor.h"
#include "vek_language/runtime/vek_runtime_plan.h"
#include "vek_language/runtime/vek_runtime_planner.h"
#include "vek_language/runtime/vek_test_runtime.h"
#include "vek_language/runtime/vek_test_runtime_script_unit.h"
#include "vek_test_owned.h"

namespace test_runtime_statements {

using namespace vek;
using namespace vek_test;

namespace {

const char kDepthMessage[] = "Runtime AST call depth limit exceeded";
// Holds the text without a position. Tests compare it after withoutPosition, or against the part
// of a message that follows the prefix.
const char kLimitMessage[] = "Runtime AST execution limit exceeded";
const char kCancelMessage[] = "C script execution cancelled";

// What is left of a run after its executor is gone. m_value has a meaning only when m_hasValue is
// set, and m_message is copied out of the executor.
struct ScriptRun {
    bool m_succeeded = false;
    bool m_hasValue = false;
    int32_t m_value = 0;
    std::string m_message;
};

// Shared between a test and the callback: the test sets m_cancelAt, and m_polls tells afterwards
// how often the executor asked.
struct CancelPoll {
    int m_polls = 0;
    int m_cancelAt = 0;
};

bool_t cancelAtPoll(void* p_userData)
{
    CancelPoll* poll = static_cast<CancelPoll*>(p_userData);
    // Counts first and compares afterwards, so with m_cancelAt at 1000 the first 999 polls let the
    // script go on and the 1000th stops it. Later polls would also answer yes.
    return ++poll->m_polls >= poll->m_cancelAt;
}

// One run of the source through the executor.
ScriptRun runScript(const char* p_source, uint64_t p_limit = 0, CancelPoll* p_cancel = nullptr)
{
    ScriptRun run;
    // Declared before the executor and so destroyed after it, which keeps the parser alive while
    // the executor works on the unit it handed out.
    AnsiCParse parse(p_source);
    EXPECT_TRUE(parse.run());
    // The streamed part is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(parse.diagnostics().empty()) << parse.diagnostics().front();
    Owned<RuntimeASTExecutor> executor(new RuntimeASTExecutor());
    executor->setTranslationUnit(parse.unit());
    // A limit of 0 selects the default budget, which the counting tests depend on: 100 rounds fit
    // into it and 1000000 do not.
    executor->setExecutionLimit(p_limit, 0);
    if (p_cancel != nullptr) {
        executor->setCancelCallback(&cancelAtPoll, p_cancel);
    }
    run.m_succeeded = executor->execute();
    // The result tells whether there is a value at all. A failed run is expected to give none, so
    // it is recorded apart from m_succeeded.
    run.m_hasValue = executor->getReturnValue(&run.m_value);
    const String* message = executor->getErrorMessage();
    run.m_message.assign(message->getData(), message->getLength());
    return run;
}

// The diagnostic after its "line:column: " prefix.
std::string withoutPosition(const std::string& p_message)
{
    // In "1:24: Unknown label" the first colon is followed by a digit, so the search stops at the
    // second one and the text after it is kept. A text without the pair of colon and blank comes
    // back whole.
    const size_t first = p_message.find(": ");
    return first == std::string::npos ? p_message : p_message.substr(first + 2);
}

RuntimeValue intValue(int32_t p_value)
{
    RuntimeValue value;
    value.m_kind = RUNTIME_C_VALUE_INT;
    value.m_intValue = p_value;
    return value;
}

// A missing name is recorded as a failure and gives null, so the name shows up in the test's
// output.
const FunctionDefinitionASTNode* definitionOf(RuntimeContext& p_context, const char* p_name)
{
    auto found = p_context.m_functionDefinitions.find(String(p_name));
    EXPECT_TRUE(found != p_context.m_functionDefinitions.end()) << p_name;
    return found != p_context.m_functionDefinitions.end() ? found->m_second : nullptr;
}

// The plan of a definition, opened for a test to break it on purpose.
RuntimePlan& editablePlan(RuntimeContext& p_context, const FunctionDefinitionASTNode* p_definition)
{
    // The const is cast away from the plan the context keeps, not from a copy, so a later call of
    // the same function runs with whatever the test changed here. Asking for the plan also builds
    // it, so the edit can come before the first call.
    return *const_cast<RuntimePlan*>(vek_getRuntimePlan(p_context, p_definition));
}

// The pointer leads into the plan's own array, so writing through it changes what the next call
// executes. Without a match the test is marked as failed and null is returned.
RuntimeInstruction* firstOfKind(RuntimePlan& p_plan, uint32_t p_kind)
{
    for (RuntimeInstruction& instruction : p_plan.m_instructions) {
        if (instruction.m_kind == p_kind) {
            return &instruction;
        }
    }
    ADD_FAILURE() << "no instruction of kind " << p_kind;
    return nullptr;
}

class RuntimeStatementsTest : public RuntimeContextFixture {
protected:
    RuntimeStatementsTest()
    {
        // The remaining steps are set along with the budget, because direct calls draw on
        // m_stepsLeft, which goes down from call to call within a test.
        m_run.m_context.m_stepBudget = 1000000;
        m_run.m_context.m_stepsLeft = 1000000;
    }

    // Calls p_name with int arguments; the context's position and depth are
    // checked to come back as they were.
    bool call(const char* p_name, const std::vector<int32_t>& p_arguments, RuntimeValue& p_result)
    {
        RuntimeContext& context = m_run.m_context;
        const FunctionDefinitionASTNode* definition = definitionOf(context, p_name);
        Array<RuntimeValue> arguments;
        for (int32_t argument : p_arguments) {
            arguments.pushBack(intValue(argument));
        }
        // Position and depth are saved before the call and compared after success and failure
        // alike, so an error path that does not restore them is caught in every test using call().
        // The depth is compared with the saved one and not with 0, since some tests preset it to
        // 127 or 128.
        const ASTNode* position = context.m_currentNode;
        const uint64_t depth = context.m_callDepth;
        const bool called = context.callScriptFunction(definition, arguments, p_result);
        EXPECT_EQ(context.m_currentNode, position);
        EXPECT_EQ(context.m_callDepth, depth);
        return called;
    }
};

}  // namespace

// Loops, branches, switch, goto and calls give what the compiled C gives.
TEST_F(RuntimeStatementsTest, ScriptsComputeTheValuesOfCompiledC)
{
    struct Case {
        const char* m_name;
        const char* m_source;
        int32_t m_value;
    };
    // The values are built so that a wrong path changes a digit. In the for case the even numbers
    // up to 10 add up to 30 and the break comes at i = 12, giving 3012. In the fall-through case f
    // gives 3, 2, 13 and 10 for 1, 2, 3 and 9, so the sum is 3000 + 200 + 13 + 100000. In the
    // nested goto, rows 0 and 1 count 9 each and row 2 stops at j = 6 after 7, giving 25. In the
    // last case r(126) makes 127 calls, and main is one more, which is exactly the limit of 128.
    const std::vector<Case> cases = {
        {"while", "int main(void) { int i = 0, s = 0; while (i < 10) { s += i; i++; } return s; }", 45},
        {"do-while", "int main(void) { int n = 0; do n++; while (n < 5); return n; }", 5},
        {"for with break and continue",
         "int main(void) { int i, s = 0; for (i = 0; i < 20; i++) { if (i % 2) continue; if (i > 10) break; "
         "s += i; } return s * 100 + i; }",
         3012},
        {"if, else if and else",
         "int k(int x) { if (x < 0) return 1; else if (x == 0) return 2; else return 3; }"
         "int main(void) { return k(-5) * 100 + k(0) * 10 + k(5); }",
         123},
        {"switch falls through until break",
         "int f(int x) { int r = 0; switch (x) { case 1: r += 1; case 2: r += 2; break; case 3: r += 3; "
         "default: r += 10; } return r; }"
         "int main(void) { return f(1) * 1000 + f(2) * 100 + f(3) + f(9) * 10000; }",
         103213},
        {"a matching case wins over an earlier default",
         "int main(void) { switch (1) { default: return 7; case 1: return 1; } return 0; }", 1},
        {"no matching label continues after the switch",
         "int main(void) { switch (5) { case 1: return 1; } return 2; }", 2},
        {"break in a switch leaves the switch, continue reaches the loop",
         "int main(void) { int i, s = 0; for (i = 0; i < 4; i++) { switch (i) { case 1: continue; "
         "case 2: break; default: s += 10; } s += 1; } return s; }",
         23},
        {"the controlling value is promoted before the labels are compared",
         "int main(void) { unsigned char u = 200; char c = -1; unsigned int w = 4294967295u; int r = 0;"
         "switch (u) { case 200: r += 1; }"
         "switch (c) { case -1: r += 2; }"
         "switch (w) { case 4294967295u: r += 4; }"
         "return r; }",
         7},
        {"goto backward and forward",
         "int main(void) { int i = 0; again: i++; if (i < 5) goto again; goto out; i = 100; out: return i; }", 5},
        {"goto out of nested blocks",
         "int main(void) { int i, j, n = 0; for (i = 0; i < 9; i++) { for (j = 0; j < 9; j++) { n++; "
         "if (i * j == 12) goto done; } } done: return n; }",
         25},
        {"each declarator is initialised right after it is declared",
         "int main(void) { int a = 1, b = a + 1; return b; }", 2},
        {"each iteration's block gets a fresh object with its initialiser",
         "int main(void) { int i, s = 0; for (i = 0; i < 3; i++) { int x = 10; s += x; x = 99; } return s; }", 30},
        {"a static local keeps its value across calls",
         "int next(void) { static int n = 5; n++; return n; } int main(void) { next(); next(); return next(); }",
         8},
        {"recursion", "int fact(int n) { return n <= 1 ? 1 : n * fact(n - 1); } int main(void) { return fact(10); }",
         3628800},
        {"arguments are converted to the parameter types",
         "double half(double x) { return x / 2; } int main(void) { return (int)(half(7) * 2); }", 7},
        {"a double function returning 1 gives 1.0",
         "double one(void) { return 1; } int main(void) { return one() / 2 == 0.5; }", 1},
        {"a pointer function returning 0 gives a null pointer",
         "int *none(void) { return 0; } int main(void) { return none() == 0; }", 1},
        {"a struct function gives its value's snapshot",
         "struct P { int a; int b; }; struct P make(int a) { struct P p; p.a = a; p.b = a * 2; return p; }"
         "int main(void) { struct P q = make(4); return q.a * 10 + q.b; }",
         48},
        {"a void function with an empty body returns",
         "void nothing(void) { } int main(void) { nothing(); return 4; }", 4},
        {"127 nested calls under main run",
         "int r(int n) { if (n == 0) return 0; return r(n - 1) + 1; } int main(void) { return r(126); }", 126},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m_name);
        const ScriptRun run = runScript(c.m_source);
        EXPECT_TRUE(run.m_succeeded) << run.m_message;
        // Checked apart from success, so that a missing value is not mistaken for a result of 0.
        EXPECT_TRUE(run.m_hasValue);
        EXPECT_EQ(run.m_value, c.m_value);
    }
}

// A run that fails keeps the first diagnostic, positioned, and no result.
TEST_F(RuntimeStatementsTest, ScriptsEndWithTheFirstFailure)
{
    struct Case {
        const char* m_name;
        const char* m_source;
        const char* m_message;
    };
    // With r(127) there are 128 calls of r below main, one more than allowed. The two cases with
    // int x = 5 enter the scope of x without passing its declaration, so x exists but its
    // initialiser never ran, and the read fails. The pointer cases keep an address beyond a call
    // or an iteration, and the next use must be refused even though a new x of the same name
    // exists by then.
    const std::vector<Case> cases = {
        {"the 129th nested call",
         "int r(int n) { if (n == 0) return 0; return r(n - 1) + 1; } int main(void) { return r(127); }",
         "1:1: Runtime AST call depth limit exceeded"},
        {"endless recursion", "int f(void) { return f(); }\nint main(void) { return f(); }",
         "1:1: Runtime AST call depth limit exceeded"},
        {"an int function falling off its end", "int f(void) { }\nint main(void) { return f(); }",
         "1:1: Function 'f' did not return the required value"},
        {"a pointer to a local of a call that ended",
         "int *f(void) { int x = 1; return &x; } int main(void) { int *p = f(); return *p; }",
         "Pointer refers to storage whose lifetime has ended"},
        {"a pointer to a block object of an earlier iteration",
         "int main(void) { int i; int *p = 0; for (i = 0; i < 3; i++) { int x = i; if (p) return *p; p = &x; } "
         "return 0; }",
         "Pointer refers to storage whose lifetime has ended"},
        {"a goto past an initialised declaration",
         "int main(void) { goto inside; { int x = 5; inside: return x; } }", "Read of an uninitialized int"},
        {"a declaration before the first case label",
         "int main(void) { switch (1) { int x = 5; case 1: return x; } return 0; }", "Read of an uninitialized int"},
        {"an endless empty loop", "int main(void) { for (;;); }", "1:1: Runtime AST execution limit exceeded"},
        {"a counting loop past the default budget",
         "int main(void) { int i = 0; while (i < 1000000) i++; return i; }", kLimitMessage},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m_name);
        const ScriptRun run = runScript(c.m_source);
        EXPECT_FALSE(run.m_succeeded);
        EXPECT_FALSE(run.m_hasValue);
        const std::string expected = c.m_message;
        // An entry that contains a position is compared whole. For the others the position is left
        // open, but the first check insists that there is one, since a message equal to the bare
        // text would have no prefix.
        if (expected.find(": ") != std::string::npos) {
            EXPECT_EQ(run.m_message, expected);
        } else {
            EXPECT_NE(run.m_message, expected) << "expected a position prefix";
            EXPECT_EQ(withoutPosition(run.m_message), expected) << run.m_message;
        }
    }
}

// The budget bounds a loop: the same loop finishes under the default and
// fails under a small one; a cancel poll stops an endless loop.
TEST_F(RuntimeStatementsTest, TheBudgetAndTheCancelPollEndLoops)
{
    // The same source is used for both runs, so the limit of 50 is the one difference between
    // finishing with 100 and failing.
    const char* counting = "int main(void) { int i = 0; while (i < 100) i++; return i; }";
    ScriptRun run = runScript(counting);
    EXPECT_TRUE(run.m_succeeded) << run.m_message;
    EXPECT_EQ(run.m_value, 100);
    run = runScript(counting, 50);
    EXPECT_FALSE(run.m_succeeded);
    EXPECT_EQ(withoutPosition(run.m_message), kLimitMessage);

    CancelPoll poll;
    poll.m_cancelAt = 1000;
    run = runScript("int main(void) { for (;;); }", 0, &poll);
    EXPECT_FALSE(run.m_succeeded);
    // The position 1:1 is the start of main's definition, not column 18 where the loop stands.
    EXPECT_EQ(run.m_message, std::string("1:1: ") + kCancelMessage);
    // Exactly 1000 means that the executor stopped at the first yes and did not ask again while it
    // unwound.
    EXPECT_EQ(poll.m_polls, 1000);
}

// Each run declares the globals afresh, then runs their initialisers in
// source order before main.
TEST_F(RuntimeStatementsTest, EveryRunStartsFromFreshGlobals)
{
    AnsiCParse parse("int g = 5; int h = 2; int main(void) { g = g * 10 + h; return g; }");
    ASSERT_TRUE(parse.run());
    Owned<RuntimeASTExecutor> executor(new RuntimeASTExecutor());
    executor->setTranslationUnit(parse.unit());
    // The same executor runs twice. From fresh globals each round gives 5 * 10 + 2 = 52, while a g
    // left at 52 by the first round would give 522 in the second.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        EXPECT_TRUE(executor->execute());
        int32_t value = 0;
        EXPECT_TRUE(executor->getReturnValue(&value));
        EXPECT_EQ(value, 52);
    }
}

// The checks before the body run in order and leave no plan behind; the
// depth check counts the calls in progress.
TEST_F(RuntimeStatementsTest, CallChecksRunInOrderBeforeAnything)
{
    ScriptUnit unit(
        "int two(int a, int b) { return a; }\n"
        "int vary(int a, ...) { return a; }\n"
        "void empty(void) { }\n",
        m_run.m_context);
    RuntimeContext& context = m_run.m_context;
    RuntimeValue result;

    struct Case {
        const char* m_name;
        const char* m_function;
        std::vector<int32_t> m_arguments;
        uint64_t m_depth;
        const char* m_message;
    };
    // The first case breaks two rules at once, a wrong count and a full depth, and the message
    // about the count shows which check comes first. A variadic function is refused even when the
    // arguments match its fixed parameters. The positions 1:1, 2:1 and 3:1 are those of the called
    // definitions.
    const std::vector<Case> cases = {
        {"too few arguments before the depth check", "two", {1}, 128, "1:1: Wrong number of arguments for 'two'"},
        {"too many arguments", "two", {1, 2, 3}, 0, "1:1: Wrong number of arguments for 'two'"},
        {"variadic with its fixed count", "vary", {1}, 0, "2:1: Unsupported signature of 'vary'"},
        {"variadic with more", "vary", {1, 2, 3}, 0, "2:1: Unsupported signature of 'vary'"},
        {"128 calls in progress", "empty", {}, 128, "3:1: Runtime AST call depth limit exceeded"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m_name);
        // Cleared for each case, so that the message compared below comes from this call and not
        // from an earlier one.
        m_run.m_error.clear();
        context.m_callDepth = c.m_depth;
        EXPECT_FALSE(call(c.m_function, c.m_arguments, result));
        EXPECT_EQ(m_run.error(), c.m_message);
        // A refused call must not have planned the function, so the checks have to stay ahead of
        // the planning.
        EXPECT_TRUE(context.m_plans.isEmpty());
    }

    // 127 in progress: the call runs, and returns the empty value.
    m_run.m_error.clear();
    // With 127 calls in progress this one is the 128th and the last that is allowed.
    context.m_callDepth = 127;
    // Starts as an int on purpose: finding RUNTIME_C_VALUE_NONE afterwards shows that the call
    // replaced the old result and did not just leave it alone.
    result = intValue(5);
    EXPECT_TRUE(call("empty", {}, result)) << m_run.error();
    EXPECT_EQ(result.m_kind, RUNTIME_C_VALUE_NONE);
    EXPECT_EQ(context.m_plans.getSize(), 1u);
    context.m_callDepth = 0;

    // A definition without a body.
    FunctionDefinitionASTNode* two = const_cast<FunctionDefinitionASTNode*>(definitionOf(context, "two"));
    // The body is taken out for one call and put back before the checks, so the syntax tree is
    // whole again when the unit is cleaned up.
    ASTNode* body = two->m_body;
    two->m_body = nullptr;
    EXPECT_FALSE(call("two", {1, 2}, result));
    two->m_body = body;
    EXPECT_EQ(m_run.error(), "1:1: Missing body of 'two'");
    // Still the one plan of empty, so the missing body was noticed before any plan was made for
    // two.
    EXPECT_EQ(context.m_plans.getSize(), 1u);
}

// A parameter needs a name of its own; each becomes its argument converted.
TEST_F(RuntimeStatementsTest, ParametersAreNamedOnceAndBound)
{
    ScriptUnit unit("void pair(int a, int b) { }\n", m_run.m_context);
    RuntimeContext& context = m_run.m_context;
    FunctionDeclaratorASTNode* declarator = static_cast<FunctionDeclaratorASTNode*>(
        const_cast<FunctionDefinitionASTNode*>(definitionOf(context, "pair"))->m_declarator);
    ASSERT_EQ(declarator->m_parameters.getSize(), 2u);
    const ASTNode* nameOut = nullptr;
    RuntimeType type;
    // Finds the node that holds the second parameter's name. It is checked to be a declared name
    // before the cast below, because the test goes on to write into it.
    ASSERT_TRUE(vek_resolveRuntimeParameterType(declarator->m_parameters.back(), type, nameOut));
    ASSERT_NE(vek_ansiCDeclaredName(nameOut), nullptr);
    IdentifierExpressionASTNode* second =
        const_cast<IdentifierExpressionASTNode*>(static_cast<const IdentifierExpressionASTNode*>(nameOut));
    RuntimeValue result;

    // Renames b to a in the syntax tree, so both parameters carry one name when the call binds
    // them.
    second->m_name = String("a");
    EXPECT_FALSE(call("pair", {1, 2}, result));
    EXPECT_EQ(m_run.error(), "1:1: Duplicate parameter in 'pair'");

    m_run.m_error.clear();
    second->m_name = String();
    EXPECT_FALSE(call("pair", {1, 2}, result));
    EXPECT_EQ(m_run.error(), "1:1: Unsupported parameter in 'pair'");
    second->m_name = String("b");

    // With the name restored the same call succeeds, so the two refused calls left nothing in the
    // context that stands in the way of a later one.
    m_run.m_error.clear();
    EXPECT_TRUE(call("pair", {1, 2}, result)) << m_run.error();
}

// The returned value is checked against the return type after the body:
// presence against void, struct types by tag, scalars by a store.
TEST_F(RuntimeStatementsTest, TheReturnCheckMatchesTheDeclaredType)
{
    // Most bodies end in a plain expression statement that is turned into a return below, so that
    // a value of the wrong kind reaches the check after the body. The function fall keeps its
    // empty body, and none loses the value of its return.
    ScriptUnit unit(
        "struct A { int x; }; struct B { int y; };\n"
        "int none(void) { return 1; }\n"
        "void some(void) { 1; }\n"
        "int fall(void) { }\n"
        "struct A other(void) { struct B b; b.y = 1; b; }\n"
        "struct A array(void) { int v[2]; v; }\n"
        "struct A own(void) { struct A a; a.x = 3; a; }\n"
        "int *five(void) { 5; }\n"
        "long widened(void) { 2; }\n",
        m_run.m_context);
    RuntimeContext& context = m_run.m_context;
    // Make "return;" of "return 1;", and returns of the expression statements.
    firstOfKind(editablePlan(context, definitionOf(context, "none")), RUNTIME_INSTRUCTION_KIND_RETURN)->m_node =
        nullptr;
    for (const char* name : {"some", "other", "array", "own", "five", "widened"}) {
        RuntimePlan& plan = editablePlan(context, definitionOf(context, name));
        // The body's last statement is the one that ends it.
        RuntimeInstruction* last = nullptr;
        // An instruction without a successor ends the body. In own both a.x = 3 and a are
        // evaluated, and only the second has no m_next, so the assignment stays as it is.
        for (RuntimeInstruction& instruction : plan.m_instructions) {
            if (instruction.m_kind == RUNTIME_INSTRUCTION_KIND_EVALUATE && instruction.m_next == nullptr) {
                last = &instruction;
            }
        }
        ASSERT_NE(last, nullptr) << name;
        // Only the kind changes. The node stays, so the expression that was evaluated and dropped
        // now supplies the return value.
        last->m_kind = RUNTIME_INSTRUCTION_KIND_RETURN;
    }

    struct Case {
        const char* m_function;
        const char* m_message;
    };
    // Too much and too little share one message: some returns a value from a void function, while
    // none and fall return nothing from an int function. A struct of another tag and an array are
    // both refused where struct A is declared. For five, the int 5 is no null pointer constant, so
    // the conversion to int * fails. The positions are those of the definitions, one line each.
    const std::vector<Case> failures = {
        {"none", "2:1: Function 'none' did not return the required value"},
        {"some", "3:1: Function 'some' did not return the required value"},
        {"fall", "4:1: Function 'fall' did not return the required value"},
        {"other", "5:1: Function 'other' requires a compatible struct or union return value"},
        {"array", "6:1: Function 'array' requires a compatible struct or union return value"},
        {"five", "8:1: Expected a compatible pointer or null pointer constant"},
    };
    RuntimeValue result;
    for (const Case& c : failures) {
        SCOPED_TRACE(c.m_function);
        m_run.m_error.clear();
        EXPECT_FALSE(call(c.m_function, {}, result));
        EXPECT_EQ(m_run.error(), c.m_message);
    }

    m_run.m_error.clear();
    ASSERT_TRUE(call("own", {}, result)) << m_run.error();
    // The local a of own has ended by now, so reading 3 from the result shows that it holds the
    // struct's contents itself and does not depend on the local.
    ASSERT_NE(result.m_aggregate, nullptr);
    ASSERT_EQ(result.m_aggregate->m_children.getSize(), 1u);
    EXPECT_EQ(result.m_aggregate->m_children.m_data[0].m_cell.m_intValue, 3);

    ASSERT_TRUE(call("widened", {}, result)) << m_run.error();
    // The int 2 arrives as a long, so a successful return check also converts the value and does
    // not just accept it.
    EXPECT_EQ(result.m_kind, RUNTIME_C_VALUE_LONG);
    EXPECT_EQ(result.m_longValue, 2);
}

// What the plan cannot settle is reported when it is reached: an unknown
// label, a statement without a rule, a switch label missing from the plan
// or without a resolved value.
TEST_F(RuntimeStatementsTest, UnsettledInstructionsFailWhenReached)
{
    ScriptUnit unit(
        "void jump(void) { goto done; done: ; }\n"
        "void odd(void) { ; }\n"
        "void lost(void) { switch (1) { case 1: ; } }\n"
        "void vague(int x) { switch (x) { case 1: ; case 2: ; } }\n",
        m_run.m_context);
    RuntimeContext& context = m_run.m_context;
    RuntimeValue result;

    // The goto stays in the plan while its target is taken away, so the lookup fails only when the
    // jump is carried out. Column 24 is the label's name after goto, not the goto itself.
    editablePlan(context, definitionOf(context, "jump")).m_labels.remove(String("done"));
    EXPECT_FALSE(call("jump", {}, result));
    EXPECT_EQ(m_run.error(), "1:24: Unknown label 'done'");

    m_run.m_error.clear();
    const FunctionDefinitionASTNode* odd = definitionOf(context, "odd");
    // The empty statement is planned as a jump, which is why the instruction to change is looked
    // up under that kind.
    RuntimeInstruction* jump = firstOfKind(editablePlan(context, odd), RUNTIME_INSTRUCTION_KIND_JUMP);
    jump->m_kind = RUNTIME_INSTRUCTION_KIND_UNSUPPORTED;
    // The message takes both its position and the name of the node's class from m_node, so
    // pointing it at the definition gives 2:1 and FunctionDefinitionASTNode.
    jump->m_node = odd;
    EXPECT_FALSE(call("odd", {}, result));
    EXPECT_EQ(m_run.error(), "2:1: Unsupported statement 'FunctionDefinitionASTNode' in C script");

    m_run.m_error.clear();
    // The switch still lists its label in the syntax tree, but the plan no longer knows where that
    // label leads. The failure is placed at the switch, column 19.
    editablePlan(context, definitionOf(context, "lost")).m_cases.clear();
    EXPECT_FALSE(call("lost", {}, result));
    EXPECT_EQ(m_run.error(), "3:19: Missing switch label in the function body");

    // Only the labels examined up to the match need a value.
    const RuntimeInstruction* switchInstruction =
        firstOfKind(editablePlan(context, definitionOf(context, "vague")), RUNTIME_INSTRUCTION_KIND_SWITCH);
    ASSERT_NE(switchInstruction, nullptr);
    const SwitchStatementASTNode* statement = static_cast<const SwitchStatementASTNode*>(switchInstruction->m_node);
    SwitchCaseASTNode* second = static_cast<SwitchCaseASTNode*>(statement->m_cases.back());
    // Changes the label in the syntax tree and not the plan. With x = 1 the first label matches
    // and this one is not looked at, so the call succeeds. With x = 2 the search reaches it and
    // fails, at the switch's position and not the label's.
    second->m_hasCaseValue = 0;
    m_run.m_error.clear();
    EXPECT_TRUE(call("vague", {1}, result)) << m_run.error();
    EXPECT_FALSE(call("vague", {2}, result));
    EXPECT_EQ(m_run.error(), "4:21: Case label value could not be resolved by the parser");
}

// Each label examined costs one step beyond the switch's own.
TEST_F(RuntimeStatementsTest, EachExaminedSwitchLabelCostsOneStep)
{
    ScriptUnit unit(
        "void ten(int x) { switch (x) { case 1: case 2: case 3: case 4: case 5: case 6: case 7: case 8: case 9: "
        "case 10: ; } }\n"
        "void none(int x) { switch (x) { } }\n",
        m_run.m_context);
    RuntimeContext& context = m_run.m_context;
    RuntimeValue result;
    uint64_t used[2] = {0, 0};
    // The two functions differ only in their labels, so subtracting one cost from the other
    // removes the cost of the call and of the switch itself.
    const char* names[2] = {"ten", "none"};
    for (int index = 0; index < 2; ++index) {
        const uint64_t before = context.m_stepsLeft;
        // The argument 11 matches none of the labels 1 to 10, so all ten are examined and no case
        // body runs.
        ASSERT_TRUE(call(names[index], {11}, result)) << m_run.error();
        used[index] = before - context.m_stepsLeft;
    }
    EXPECT_EQ(used[0], used[1] + 10);
}

// An endless goto loop runs until the budget is used up, positioned at the
// label it names; a failure deep in nested calls unwinds every call.
TEST_F(RuntimeStatementsTest, FailuresUnwindEveryCall)
{
    ScriptUnit unit(
        "void spin(void) { again: goto again; }\n"
        "int inner(int *p) { return 1 / *p; }\n"
        "int outer(int n) { int zero = 0; { int also = n; return inner(&zero) + also; } }\n",
        m_run.m_context);
    RuntimeContext& context = m_run.m_context;
    RuntimeValue result;
    // A small rest is enough, since the loop has no end of its own. Column 31 in the message is
    // the label named by the goto.
    context.m_stepsLeft = 25;
    EXPECT_FALSE(call("spin", {}, result));
    EXPECT_EQ(m_run.error(), "1:31: Runtime AST execution limit exceeded");

    m_run.m_error.clear();
    // The first call used up its steps, so without a refill the next one would fail at the limit
    // and not at the division.
    context.m_stepsLeft = 1000;
    // The division 1 / *p fails inside inner while outer stands in a nested block that holds also,
    // so unwinding has to pass an inner block as well as two calls.
    EXPECT_FALSE(call("outer", {4}, result));
    EXPECT_EQ(withoutPosition(m_run.error()), "Integer division by zero");
    // The objects of both calls ended with them.
    EXPECT_TRUE(context.m_objects.m_liveObjects.isEmpty());
}

}  // namespace test_runtime_statements

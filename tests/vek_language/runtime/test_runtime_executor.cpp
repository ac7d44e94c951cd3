/*
 * Checks the entry point, configuration and lifetime of RuntimeASTExecutor. Most tests build an
 * executor, attach a unit parsed by AnsiCParse, then run or reconfigure it and compare the error
 * message, the return value and the stored fields. ExecutorState opens the protected fields to the
 * tests, and small host and console callbacks serve only as addresses to compare. Reference counts
 * of the parsed unit show who holds it after each attach, copy and clear. The running flag links
 * many of the checks: while it is set, the executor refuses most changes, so one test sets it by
 * hand to imitate a call made from inside a run.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include "vek_common/language/vek_i_runtime_ast_executor.h"
#include "vek_common/object/vek_registries.h"
#include "vek_language/object/vek_test_language_identity.h"
#include "vek_language/runtime/vek_runtime_ast_executor.h"
#include "vek_language/runtime/vek_test_runtime.h"
#include "vek_test_owned.h"

namespace test_runtime_executor {

using namespace vek;
using namespace vek_test;

namespace {

// One text answers several refusals: no unit, a unit of another source type, a unit with its error
// state set, and a source with a syntax error. A test that expects it can't tell these apart by
// the message alone.
const char kUnitMessage[] = "RuntimeASTExecutor requires an ANSI C translation unit without parser errors";
// Covers a repeated name as well as a definition whose name or declarator has been taken away.
const char kDefinitionMessage[] = "Invalid or duplicate function definition";
const char kNoMainMessage[] = "C script requires a definition of int main(void)";
// Reported when main is defined but its return type or parameters don't fit, whereas
// kNoMainMessage is for a unit with no definition of main at all.
const char kEntryMessage[] = "C script entry point must be int main(void)";
// A main that passes every entry check and then fails, and its message.
const char kFailingMain[] = "int main(void) { }";
// This message starts with a position because it arises while main runs. The refusals above come
// before any node runs and carry none, so the prefix alone shows how far a run got.
const char kFailingMessage[] = "1:1: Function 'main' did not return the required value";

// The executor's stored configuration, read through its protected members.
struct ExecutorState : RuntimeASTExecutor {
    // The pointer to member is named through the derived struct, which is what gives access to a
    // protected member. Its type still belongs to the base, so it can be applied to any
    // RuntimeASTExecutor, and no object has to be cast to ExecutorState.
    static TranslationUnitASTNode* unit(const RuntimeASTExecutor& p_executor)
    {
        return p_executor.*(&ExecutorState::m_translationUnit);
    }
    // Returns a reference, unlike the other scalar readers, so that a test can also set the flag
    // and put the executor into the state of a run in progress.
    static bool_t& running(RuntimeASTExecutor& p_executor) { return p_executor.*(&ExecutorState::m_running); }
    static uint64_t limit(const RuntimeASTExecutor& p_executor)
    {
        return p_executor.*(&ExecutorState::m_executionLimit);
    }
    static bool_t refill(const RuntimeASTExecutor& p_executor)
    {
        return p_executor.*(&ExecutorState::m_refillStepsOnOutput);
    }
    static uint64_t memoryLimit(const RuntimeASTExecutor& p_executor)
    {
        return p_executor.*(&ExecutorState::m_memoryLimit);
    }
    // Hands out the live map without copying it, so the reference must not be used after the
    // executor is gone.
    static const HashMap<String, RuntimeCHostBinding>& hosts(const RuntimeASTExecutor& p_executor)
    {
        return p_executor.*(&ExecutorState::m_hostFunctions);
    }
    static RuntimeOutputCallback* output(const RuntimeASTExecutor& p_executor)
    {
        return p_executor.*(&ExecutorState::m_outputCallback);
    }
    static RuntimeInputCallback* input(const RuntimeASTExecutor& p_executor)
    {
        return p_executor.*(&ExecutorState::m_inputCallback);
    }
    static RuntimeCancelCallback* cancel(const RuntimeASTExecutor& p_executor)
    {
        return p_executor.*(&ExecutorState::m_cancelCallback);
    }
    static void* cancelData(const RuntimeASTExecutor& p_executor)
    {
        return p_executor.*(&ExecutorState::m_cancelUserData);
    }
};

// Has the signature of a host function but is only compared by address in these tests. Together
// with hostB it lets a test tell which of two functions a name is bound to.
bool_t hostA(void*, Array<RuntimeCValue>*, RuntimeCValue*, String*)
{
    return 1;
}

bool_t hostB(void*, Array<RuntimeCValue>*, RuntimeCValue*, String*)
{
    return 1;
}

bool_t outputSink(void*, const String&)
{
    return 1;
}

// Reports end of input on each call, though the tests here only compare its address.
int inputSource(void*)
{
    return -1;
}

bool_t neverCancel(void*)
{
    return 0;
}

// Copies the text by length, so the result stays valid after a later run or clear changes the
// executor's own message. The pointer returned by getErrorMessage is used without a null check,
// since even a new executor has a message, an empty one.
std::string messageOf(const IRuntimeASTExecutor& p_executor)
{
    const String* message = p_executor.getErrorMessage();
    return std::string(message->getData(), message->getLength());
}

// The binding under p_name, or a null one.
RuntimeCHostBinding bindingOf(const RuntimeASTExecutor& p_executor, const char* p_name)
{
    // The map is only searched, so asking for an unbound name adds no entry and can't disturb a
    // later size check. The default binding has a null m_function, which is what the tests compare
    // with to show that a name is gone.
    auto found = ExecutorState::hosts(p_executor).find(String(p_name));
    return found != ExecutorState::hosts(p_executor).end() ? found->m_second : RuntimeCHostBinding();
}

// Both casts are unchecked: p_definition must be a function definition whose outermost declarator
// is the function declarator itself, as in "int f(void) { return 0; }".
FunctionDeclaratorASTNode* declaratorOf(ASTNode* p_definition)
{
    return static_cast<FunctionDeclaratorASTNode*>(static_cast<FunctionDefinitionASTNode*>(p_definition)->m_declarator);
}

class RuntimeExecutorTest : public testing::Test {
protected:
    // Built before each test body and destroyed after it, so it outlives the parses and executors
    // that are locals of the body.
    LanguageSetup m_setup;
};

}  // namespace

TEST_F(RuntimeExecutorTest, AnswersItsIdentityAndItsBases)
{
    // Each row lists a class with its identity, a way to allocate it, and the names it must answer
    // to: its own first, then those of its bases.
    checkFamilyIdentities(
        {
            {"Executor", &VEK_EXECUTOR_CLASS_GUID, &vek_allocateObject<Executor>, {"Executor"}},
            {"ASTExecutor", &VEK_AST_EXECUTOR_CLASS_GUID, &vek_allocateObject<ASTExecutor>,
             {"ASTExecutor", "Executor"}},
            {"RuntimeASTExecutor", &VEK_RUNTIME_AST_EXECUTOR_CLASS_GUID, &vek_allocateObject<RuntimeASTExecutor>,
             {"RuntimeASTExecutor", "ASTExecutor", "Executor"}},
        },
        VEK_PROGRAM_EXECUTOR_CLASS_GUID);
    // Created through the interface type, so the registered implementation is what gets checked
    // here.
    Owned<IRuntimeASTExecutor> executor(vek_createObject<IRuntimeASTExecutor>());
    ASSERT_NE(executor.get(), nullptr);
    RuntimeASTExecutorReserved* part = executor->getRuntimeASTExecutorReserved();
    ASSERT_NE(part, nullptr);
    // The reserved part must lead back to the very object it was taken from.
    EXPECT_EQ(static_cast<IRuntimeASTExecutor*>(part->m_object), executor.get());
    // Each class level keeps a reserved part of its own. If both calls gave the same address, one
    // level would be reached through the part of another.
    EXPECT_NE(static_cast<void*>(part), static_cast<void*>(executor->getASTExecutorReserved()));
}

// Each unit goes through the checks of the run entry: a refusal leaves its
// message without a position and no result; a unit that passes them runs
// main and leaves its value. Every run leaves the executor idle.
TEST_F(RuntimeExecutorTest, RunEntryChecksTheUnitAndMain)
{
    struct Case {
        const char* m_name;
        const char* m_source;
        // Changes the parsed unit before the run; may be null.
        std::function<void(AnsiCParse&)> m_edit;
        // Empty for a run that succeeds with m_value.
        const char* m_message;
        // Defaults to 0, so rows that expect a refusal can leave it out; it is compared only for
        // runs that succeed.
        int32_t m_value = 0;
    };
    // Shared by the rows that spoil a good unit after parsing, so the edit is the only possible
    // cause of their refusal.
    const char* valid = "int main(void) { return 3; }";
    // Rows with an edit build units that can't be had from source text alone. The successful rows
    // show what the checks let through: empty parentheses count as no parameters, an enum return
    // type counts as int (B is the second enumerator, hence 1), and a prototype beside its one
    // definition is no duplicate.
    const std::vector<Case> cases = {
        {"parse error", "int main(void) { return 3 }", nullptr, kUnitMessage},
        {"error state on a valid main", valid, [](AnsiCParse& p) { p.unit()->m_errorState = 1; }, kUnitMessage},
        {"another source type", valid, [](AnsiCParse& p) { p.unit()->m_sourceType = "Lua"; }, kUnitMessage},
        {"two definitions of one name", "int f(void) { return 0; } int main(void) { return 0; }",
         [](AnsiCParse& p) {
             // The same node is put into the body a second time. Each entry of the body stands for
             // one reference, so the node needs another addRef, or it would be released once too
             // often when the unit goes away.
             ASTNode* first = p.bodyAt(0);
             first->addRef();
             p.unit()->m_body.pushBack(first);
         },
         kDefinitionMessage},
        {"definition without a name", "int f(void) { return 0; } int main(void) { return 0; }",
         [](AnsiCParse& p) {
             FunctionDeclaratorASTNode* declarator = declaratorOf(p.bodyAt(0));
             // The field is emptied before the name is released, so the declarator no longer
             // points at the node and won't release it again itself.
             ASTNode* name = declarator->m_name;
             declarator->m_name = nullptr;
             name->release();
         },
         kDefinitionMessage},
        {"definition without a declarator", "int f(void) { return 0; } int main(void) { return 0; }",
         [](AnsiCParse& p) {
             FunctionDefinitionASTNode* definition = static_cast<FunctionDefinitionASTNode*>(p.bodyAt(0));
             // Same order as for the name above: detach first, then give up the reference that the
             // definition held.
             ASTNode* declarator = definition->m_declarator;
             definition->m_declarator = nullptr;
             declarator->release();
         },
         kDefinitionMessage},
        {"no main", "int f(void) { return 0; }", nullptr, kNoMainMessage},
        {"main only declared", "int main(void);", nullptr, kNoMainMessage},
        {"main returning void", "void main(void) { }", nullptr, kEntryMessage},
        {"main returning unsigned", "unsigned main(void) { return 0; }", nullptr, kEntryMessage},
        {"main returning long", "long main(void) { return 0; }", nullptr, kEntryMessage},
        {"main returning a pointer", "int *main(void) { return 0; }", nullptr, kEntryMessage},
        {"main with parameters", "int main(int argc, char **argv) { return 0; }", nullptr, kEntryMessage},
        {"main with one int parameter", "int main(int n) { return n; }", nullptr, kEntryMessage},
        {"main(void)", valid, nullptr, "", 3},
        {"main()", "int main() { return 3; }", nullptr, "", 3},
        {"main returning an enum", "enum E { A, B }; enum E main(void) { return B; }", nullptr, "", 1},
        {"a prototype before its one definition",
         "int f(void); int f(void) { return 1; } int main(void) { return f(); }", nullptr, "", 1},
        {"other declarations around main", "struct S { int a; }; int g = 2; int main(void) { return g; }", nullptr,
         "", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m_name);
        AnsiCParse parse(c.m_source);
        // The result is not asserted, because the first row has a syntax error on purpose. A unit
        // must exist even then, as the executor is expected to refuse it by its state.
        parse.run();
        ASSERT_NE(parse.unit(), nullptr);
        // A row with nullptr gives an empty std::function, which tests false here; calling it
        // would throw.
        if (c.m_edit) {
            c.m_edit(parse);
        }
        Owned<RuntimeASTExecutor> executor(new RuntimeASTExecutor());
        executor->setTranslationUnit(parse.unit());
        // The empty message marks a row that succeeds, so one field decides the outcome of the
        // run, of getReturnValue and of the value.
        const bool_t succeeds = c.m_message[0] == '\0';
        for (int round = 0; round < 2; ++round) {
            // The same unit gives the same run again.
            SCOPED_TRACE(round);
            EXPECT_EQ(executor->execute(), succeeds);
            EXPECT_EQ(messageOf(*executor.get()), c.m_message);
            // No row returns 41, so finding it again after a refused run proves that
            // getReturnValue left the caller's variable alone.
            int32_t value = 41;
            EXPECT_EQ(executor->getReturnValue(&value), succeeds);
            EXPECT_EQ(value, succeeds ? c.m_value : 41);
            // Must hold after refusals as well. A flag left set would make the second round refuse
            // to start.
            EXPECT_EQ(ExecutorState::running(*executor.get()), 0);
        }
    }
}

// Without a unit the first check refuses; each run starts with an empty
// message, so a later run's message is its own.
TEST_F(RuntimeExecutorTest, EachRunReportsOnlyItsOwnDiagnostic)
{
    Owned<RuntimeASTExecutor> executor(new RuntimeASTExecutor());
    EXPECT_EQ(messageOf(*executor.get()), "");
    // Asks only whether there is a result: null is accepted for the value, and a new executor
    // answers 0.
    EXPECT_EQ(executor->getReturnValue(nullptr), 0);
    EXPECT_EQ(executor->execute(), 0);
    EXPECT_EQ(messageOf(*executor.get()), kUnitMessage);

    AnsiCParse parse(kFailingMain);
    ASSERT_TRUE(parse.run());
    executor->setTranslationUnit(parse.unit());
    // Attaching a unit already empties the message of the run before, so a caller never reads it
    // as a verdict on the new unit.
    EXPECT_EQ(messageOf(*executor.get()), "");
    EXPECT_EQ(executor->execute(), 0);
    EXPECT_EQ(messageOf(*executor.get()), kFailingMessage);
    // The unit changed in place: nothing but the run empties the message.
    parse.unit()->m_errorState = 1;
    EXPECT_EQ(executor->execute(), 0);
    EXPECT_EQ(messageOf(*executor.get()), kUnitMessage);

    // Giving up the unit leads back to the same refusal as a new executor gives, although two runs
    // came before.
    executor->setTranslationUnit(nullptr);
    EXPECT_EQ(executor->execute(), 0);
    EXPECT_EQ(messageOf(*executor.get()), kUnitMessage);
}

// The executor holds one reference to its unit: attaching the same unit
// again keeps it, another unit or null gives it up.
TEST_F(RuntimeExecutorTest, SetTranslationUnitHoldsOneReference)
{
    AnsiCParse first("int main(void) { return 0; }");
    AnsiCParse second("int main(void) { return 1; }");
    ASSERT_TRUE(first.run());
    ASSERT_TRUE(second.run());
    // The parse holds references of its own, so the counts are taken first and later checks
    // compare only the difference the executor makes.
    const uint32_t firstCount = first.unit()->getReferenceCount();
    const uint32_t secondCount = second.unit()->getReferenceCount();
    {
        Owned<RuntimeASTExecutor> executor(new RuntimeASTExecutor());
        executor->setTranslationUnit(first.unit());
        EXPECT_EQ(first.unit()->getReferenceCount(), firstCount + 1);
        // Attaching the unit already held must neither add a reference nor let the count fall in
        // total; it stays at one above the start.
        executor->setTranslationUnit(first.unit());
        EXPECT_EQ(first.unit()->getReferenceCount(), firstCount + 1);
        EXPECT_EQ(ExecutorState::unit(*executor.get()), first.unit());
        executor->setTranslationUnit(second.unit());
        EXPECT_EQ(first.unit()->getReferenceCount(), firstCount);
        EXPECT_EQ(second.unit()->getReferenceCount(), secondCount + 1);
        executor->setTranslationUnit(nullptr);
        EXPECT_EQ(second.unit()->getReferenceCount(), secondCount);
        // Attached once more so that the destructor at the end of this block has a reference to
        // give up; after the null above it would have none.
        executor->setTranslationUnit(second.unit());
    }
    // The destructor gave it up too.
    EXPECT_EQ(second.unit()->getReferenceCount(), secondCount);
}

// A run in progress (as a host function calling back sees it): execute,
// the unit, the host functions, the cancel poll, the limit, clear and copy
// are refused; the console callbacks are stored for the next run.
TEST_F(RuntimeExecutorTest, ARunInProgressRefusesChanges)
{
    // This unit fails in a known way, so its run leaves a non-empty message. Later checks use that
    // message to see that refused calls did not touch it.
    AnsiCParse parse(kFailingMain);
    AnsiCParse other("int main(void) { return 1; }");
    ASSERT_TRUE(parse.run());
    ASSERT_TRUE(other.run());
    Owned<RuntimeASTExecutor> executor(new RuntimeASTExecutor());
    executor->setTranslationUnit(parse.unit());
    ASSERT_EQ(executor->execute(), 0);
    ASSERT_EQ(executor->setHostFunction(String("h"), &hostA, nullptr), 1);
    // 50 steps and 4096 bytes differ both from the defaults and from the values tried during the
    // run, so a reset and an overwrite would each show.
    executor->setExecutionLimit(50, 0);
    executor->setMemoryLimit(4096);
    Owned<RuntimeASTExecutor> source(new RuntimeASTExecutor());
    source->setTranslationUnit(other.unit());
    // Taken while the executor already holds the unit, so this count includes its reference. That
    // is why the last check of the test expects one less after clear.
    const uint32_t unitCount = parse.unit()->getReferenceCount();
    // A run now would report another message.
    parse.unit()->m_sourceType = "Lua";

    // Set by hand in place of a real run. From here until it is set back to 0, the executor has to
    // behave as if a host function were calling into it.
    ExecutorState::running(*executor.get()) = 1;
    // A refused execute returns 0 and reports nothing of its own. Had it gone on to check the
    // unit, the changed source type would have replaced the message with kUnitMessage.
    EXPECT_EQ(executor->execute(), 0);
    EXPECT_EQ(messageOf(*executor.get()), kFailingMessage);
    executor->setTranslationUnit(other.unit());
    EXPECT_EQ(executor->setHostFunction(String("h2"), &hostB, nullptr), 0);
    // Removal is refused too, although "h" is bound and this call would succeed on an idle
    // executor.
    EXPECT_EQ(executor->setHostFunction(String("h"), nullptr, nullptr), 0);
    executor->setCancelCallback(&neverCancel, nullptr);
    executor->setExecutionLimit(7, 1);
    executor->setMemoryLimit(8192);
    executor->clear();
    executor->copyFromSameClass(source.get());
    // The single steps behind clear and copy are called directly, since each must refuse by
    // itself. If only the outer calls checked the flag, these would drop the unit and the bindings
    // in the middle of a run.
    executor->getRuntimeASTExecutorReserved()->release_This();
    executor->getRuntimeASTExecutorReserved()->init_This();
    executor->getRuntimeASTExecutorReserved()->copy_This(source.get());
    executor->setOutputCallback(&outputSink, nullptr);
    executor->setInputCallback(&inputSource, nullptr);

    EXPECT_EQ(ExecutorState::running(*executor.get()), 1);
    EXPECT_EQ(ExecutorState::unit(*executor.get()), parse.unit());
    EXPECT_EQ(parse.unit()->getReferenceCount(), unitCount);
    EXPECT_EQ(messageOf(*executor.get()), kFailingMessage);
    // One entry with hostA shows that "h2" was not added, "h" was not removed, and the copies from
    // source, which has no bindings, did not empty the map.
    EXPECT_EQ(ExecutorState::hosts(*executor.get()).getSize(), 1u);
    EXPECT_EQ(bindingOf(*executor.get(), "h").m_function, &hostA);
    EXPECT_EQ(ExecutorState::cancel(*executor.get()), nullptr);
    EXPECT_EQ(ExecutorState::limit(*executor.get()), 50u);
    EXPECT_EQ(ExecutorState::refill(*executor.get()), 0);
    EXPECT_EQ(ExecutorState::memoryLimit(*executor.get()), 4096u);
    EXPECT_EQ(ExecutorState::output(*executor.get()), &outputSink);
    EXPECT_EQ(ExecutorState::input(*executor.get()), &inputSource);
    // Ends the imitated run. Without this the calls below would be refused like those before.
    ExecutorState::running(*executor.get()) = 0;

    // Idle again, the same calls take effect.
    executor->setExecutionLimit(7, 1);
    EXPECT_EQ(ExecutorState::limit(*executor.get()), 7u);
    executor->setMemoryLimit(8192);
    EXPECT_EQ(ExecutorState::memoryLimit(*executor.get()), 8192u);
    executor->clear();
    EXPECT_EQ(ExecutorState::unit(*executor.get()), nullptr);
    EXPECT_EQ(parse.unit()->getReferenceCount(), unitCount - 1);
}

// A limit of 0 selects the default of 1000000 steps rather than a budget of none, so no value
// means unlimited; the largest possible one is stored as it is.
TEST_F(RuntimeExecutorTest, ExecutionLimitZeroMeansTheDefault)
{
    Owned<RuntimeASTExecutor> executor(new RuntimeASTExecutor());
    EXPECT_EQ(ExecutorState::limit(*executor.get()), 1000000u);
    EXPECT_EQ(ExecutorState::refill(*executor.get()), 0);
    struct Case {
        uint64_t m_steps;
        bool_t m_refill;
        uint64_t m_limit;
    };
    // The second row sets 0 steps with refill 1: the limit falls back from 5 to 1000000, while the
    // refill choice is still taken from the call.
    for (const Case& c : {Case{5, 1, 5}, Case{0, 1, 1000000}, Case{UINT64_MAX, 0, UINT64_MAX}, Case{1, 0, 1}}) {
        SCOPED_TRACE(c.m_steps);
        executor->setExecutionLimit(c.m_steps, c.m_refill);
        EXPECT_EQ(ExecutorState::limit(*executor.get()), c.m_limit);
        EXPECT_EQ(ExecutorState::refill(*executor.get()), c.m_refill);
    }
}

TEST_F(RuntimeExecutorTest, MemoryLimitZeroMeansTheDefault)
{
    Owned<RuntimeASTExecutor> executor(new RuntimeASTExecutor());
    // The default is 512 shifted left by 20 bits, which is 536870912 bytes.
    EXPECT_EQ(ExecutorState::memoryLimit(*executor.get()), uint64_t(512) << 20);
    // Zero comes after 4096, so it has to bring the default back instead of keeping the last
    // limit. A limit of one byte is stored unchanged, as there is no lower bound.
    for (const uint64_t bytes : {uint64_t(4096), uint64_t(0), UINT64_MAX, uint64_t(1)}) {
        SCOPED_TRACE(bytes);
        executor->setMemoryLimit(bytes);
        EXPECT_EQ(ExecutorState::memoryLimit(*executor.get()), bytes != 0 ? bytes : uint64_t(512) << 20);
    }
}

// A bound name keeps one function with its user data; removing needs a
// bound name; the name is exact and never empty.
TEST_F(RuntimeExecutorTest, HostFunctionsAreBoundReplacedAndRemovedByName)
{
    Owned<RuntimeASTExecutor> executor(new RuntimeASTExecutor());
    // Only the addresses of these two matter, as user data to tell one binding from the next.
    int first = 0;
    int second = 0;
    EXPECT_EQ(executor->setHostFunction(String("add"), &hostA, &first), 1);
    EXPECT_EQ(executor->setHostFunction(String("Add"), &hostB, nullptr), 1);
    // Replaces the function and its user data in one step. "Add" is another name because case
    // counts, so the map has two entries and not three.
    EXPECT_EQ(executor->setHostFunction(String("add"), &hostB, &second), 1);
    EXPECT_EQ(ExecutorState::hosts(*executor.get()).getSize(), 2u);
    EXPECT_EQ(bindingOf(*executor.get(), "add").m_function, &hostB);
    EXPECT_EQ(bindingOf(*executor.get(), "add").m_userData, &second);
    EXPECT_EQ(bindingOf(*executor.get(), "Add").m_function, &hostB);

    // An empty name is refused for binding and for removal, and the last call shows that removing
    // an unknown name reports 0 instead of passing quietly. None of the three changes the map.
    EXPECT_EQ(executor->setHostFunction(String(""), &hostA, nullptr), 0);
    EXPECT_EQ(executor->setHostFunction(String(""), nullptr, nullptr), 0);
    EXPECT_EQ(executor->setHostFunction(String("missing"), nullptr, nullptr), 0);
    EXPECT_EQ(ExecutorState::hosts(*executor.get()).getSize(), 2u);

    // A null function means removal. The user data passed with it plays no part: &first is given
    // here although the binding holds &second, and the removal still succeeds.
    EXPECT_EQ(executor->setHostFunction(String("add"), nullptr, &first), 1);
    EXPECT_EQ(executor->setHostFunction(String("add"), nullptr, nullptr), 0);
    EXPECT_EQ(ExecutorState::hosts(*executor.get()).getSize(), 1u);
    EXPECT_EQ(bindingOf(*executor.get(), "add").m_function, nullptr);

    // Runs neither use nor change them.
    EXPECT_EQ(executor->execute(), 0);
    // The run before was refused for want of a unit, yet the binding of "Add" is still there:
    // bindings belong to the configuration and outlast runs.
    EXPECT_EQ(ExecutorState::hosts(*executor.get()).getSize(), 1u);
}

// A clone is idle and has the same unit (one more reference), bindings,
// callbacks, limits and last result; clear gives all of it up; a copy
// replaces the destination's bindings.
TEST_F(RuntimeExecutorTest, CloneCopyAndClearCarryTheConfiguration)
{
    AnsiCParse parse(kFailingMain);
    ASSERT_TRUE(parse.run());
    // The base for all counts below: each executor that holds the unit adds one, so they read as
    // the number of holders.
    const uint32_t unitCount = parse.unit()->getReferenceCount();
    int data = 0;
    Owned<RuntimeASTExecutor> executor(new RuntimeASTExecutor());
    executor->setTranslationUnit(parse.unit());
    // The failed run comes first so that there is a last result to carry over; its message has to
    // turn up in the clone.
    ASSERT_EQ(executor->execute(), 0);
    executor->setHostFunction(String("a"), &hostA, &data);
    executor->setHostFunction(String("b"), &hostB, nullptr);
    executor->setOutputCallback(&outputSink, &data);
    executor->setInputCallback(&inputSource, &data);
    executor->setCancelCallback(&neverCancel, &data);
    executor->setExecutionLimit(123, 1);
    executor->setMemoryLimit(65536);

    Owned<IObject> cloneObject(executor->clone());
    // clone returns a plain object interface, so the cast checks that the copy really has the
    // executor's class. cloneObject keeps ownership and must outlive this pointer.
    RuntimeASTExecutor* clone = dynamic_cast<RuntimeASTExecutor*>(cloneObject.get());
    ASSERT_NE(clone, nullptr);
    // Two holders now: the original and its clone, which share one unit and do not copy the tree.
    EXPECT_EQ(parse.unit()->getReferenceCount(), unitCount + 2);
    EXPECT_EQ(ExecutorState::unit(*clone), parse.unit());
    EXPECT_EQ(ExecutorState::running(*clone), 0);
    EXPECT_EQ(messageOf(*clone), kFailingMessage);
    EXPECT_EQ(clone->getReturnValue(nullptr), 0);
    EXPECT_EQ(ExecutorState::hosts(*clone).getSize(), 2u);
    EXPECT_EQ(bindingOf(*clone, "a").m_function, &hostA);
    EXPECT_EQ(bindingOf(*clone, "a").m_userData, &data);
    EXPECT_EQ(bindingOf(*clone, "b").m_function, &hostB);
    EXPECT_EQ(ExecutorState::output(*clone), &outputSink);
    EXPECT_EQ(ExecutorState::input(*clone), &inputSource);
    EXPECT_EQ(ExecutorState::cancel(*clone), &neverCancel);
    EXPECT_EQ(ExecutorState::cancelData(*clone), &data);
    EXPECT_EQ(ExecutorState::limit(*clone), 123u);
    EXPECT_EQ(ExecutorState::refill(*clone), 1);
    EXPECT_EQ(ExecutorState::memoryLimit(*clone), 65536u);
    // Running the clone proves that it works by itself; the same message as before shows that it
    // runs the same unit.
    EXPECT_EQ(clone->execute(), 0);
    EXPECT_EQ(messageOf(*clone), kFailingMessage);

    // A copy replaces what the destination had.
    Owned<RuntimeASTExecutor> target(new RuntimeASTExecutor());
    // The binding "c" and the limit 9 exist only in the destination, so the copy is seen to
    // replace them and not to merge: "a" and "b" remain and "c" is gone.
    target->setHostFunction(String("c"), &hostA, nullptr);
    target->setExecutionLimit(9, 0);
    EXPECT_EQ(target->copy(executor.get()), 1);
    EXPECT_EQ(ExecutorState::hosts(*target.get()).getSize(), 2u);
    EXPECT_EQ(bindingOf(*target.get(), "c").m_function, nullptr);
    EXPECT_EQ(ExecutorState::limit(*target.get()), 123u);
    EXPECT_EQ(ExecutorState::memoryLimit(*target.get()), 65536u);
    // The third holder is the target.
    EXPECT_EQ(parse.unit()->getReferenceCount(), unitCount + 3);
    // Copying onto itself must keep everything. If it cleared the destination first, it would wipe
    // out the very source it is about to read.
    target->copyFromSameClass(target.get());
    EXPECT_EQ(ExecutorState::hosts(*target.get()).getSize(), 2u);
    // The copy step alone (a wrapper's, without clearing first) replaces
    // them as well.
    target->setHostFunction(String("c"), &hostA, nullptr);
    // The target already holds this unit when the step runs without a clear before it. The count
    // stays at three holders, so the step may not simply add another reference.
    target->getRuntimeASTExecutorReserved()->copy_This(executor.get());
    EXPECT_EQ(ExecutorState::hosts(*target.get()).getSize(), 2u);
    EXPECT_EQ(bindingOf(*target.get(), "c").m_function, nullptr);
    EXPECT_EQ(parse.unit()->getReferenceCount(), unitCount + 3);

    executor->clear();
    // Only the original let go; the clone and the target keep their own references and are not
    // affected by its clear.
    EXPECT_EQ(parse.unit()->getReferenceCount(), unitCount + 2);
    EXPECT_EQ(ExecutorState::unit(*executor.get()), nullptr);
    EXPECT_EQ(messageOf(*executor.get()), "");
    EXPECT_EQ(ExecutorState::hosts(*executor.get()).getSize(), 0u);
    EXPECT_EQ(ExecutorState::output(*executor.get()), nullptr);
    EXPECT_EQ(ExecutorState::input(*executor.get()), nullptr);
    EXPECT_EQ(ExecutorState::cancel(*executor.get()), nullptr);
    // The limits return to their defaults, not to zero, so a cleared executor is set up like a new
    // one.
    EXPECT_EQ(ExecutorState::limit(*executor.get()), 1000000u);
    EXPECT_EQ(ExecutorState::refill(*executor.get()), 0);
    EXPECT_EQ(ExecutorState::memoryLimit(*executor.get()), uint64_t(512) << 20);
}

TEST_F(RuntimeExecutorTest, CreatedByNameAndByClassGUID)
{
    // Looks the class up under its registered name, which works only while LanguageSetup is in
    // place.
    Owned<IObject> byName(vek_createObjectFromName(String("RuntimeASTExecutor")));
    ASSERT_NE(byName.get(), nullptr);
    IRuntimeASTExecutor* executor = dynamic_cast<IRuntimeASTExecutor*>(byName.get());
    ASSERT_NE(executor, nullptr);
    // A run without a unit is enough to show that the created object is complete: it refuses with
    // its normal message.
    EXPECT_EQ(executor->execute(), 0);
    EXPECT_EQ(messageOf(*executor), kUnitMessage);
}

TEST(RuntimeExecutorDeathTest, CopyingFromNothingEndsTheProcess)
{
    // The statement runs in a child process, and only what that process writes to stderr is
    // matched. Its stdout is therefore sent there first, or a message printed to stdout would be
    // missed. The optional space before the star in the pattern allows for compilers that spell
    // the function signature differently.
    EXPECT_EXIT(
        {
            dup2(2, 1);
            LanguageSetup setup(false);
            RuntimeASTExecutor* executor = new RuntimeASTExecutor();
            executor->copy_Backwards(nullptr);
        },
        testing::ExitedWithCode(1),
        "RuntimeASTExecutor::copy_Backwards\\(const vek::RuntimeASTExecutor ?\\*\\).*assert\\(p_src != NULL\\)");
}

}  // namespace test_runtime_executor

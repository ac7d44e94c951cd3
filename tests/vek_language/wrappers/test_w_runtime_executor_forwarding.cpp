/*
 * Checks the wrapper of the runtime AST executor, first over a recording double and then over the
 * real executor. The callbacks below play the host: functions a script can call by name and a sink
 * for its console output. A run needs a parsed translation unit, the output callback and the host
 * functions in place before execute, and its result is read afterwards with getReturnValue.
 */
#include <gtest/gtest.h>

#include <string>

#include "vek_common/language/vek_w_executors.h"
#include "vek_common/language/vek_w_runtime_ast_executor.h"
#include "vek_core/object/vek_test_wrapper_checks.h"
#include "vek_language/ansi_c/vek_test_ansi_c_parser.h"
#include "vek_language/object/vek_test_language_setup.h"
#include "vek_language/runtime/vek_runtime_ast_executor.h"
#include "vek_test_owned.h"

namespace test_w_runtime_executor_forwarding {

using namespace vek;
using namespace vek_test;

namespace {

VEK_TEST_RECORDING_DOUBLE(RecordingRuntimeExecutorBase, RecordingObject, IExecutor, VEK_I_EXECUTOR_OPERATIONS)
VEK_TEST_RECORDING_DOUBLE(RecordingRuntimeExecutorASTBase, RecordingRuntimeExecutorBase, IASTExecutor,
                          VEK_I_AST_EXECUTOR_OPERATIONS)
VEK_TEST_RECORDING_DOUBLE(RecordingRuntimeASTExecutor, RecordingRuntimeExecutorASTBase, IRuntimeASTExecutor,
                          VEK_I_RUNTIME_AST_EXECUTOR_OPERATIONS)

bool_t boundFunction(void*, Array<RuntimeCValue>*, RuntimeCValue*, String*)
{
    // Only the address of this function is used, as something to bind and remove; no script here
    // calls it.
    return 1;
}

// The host's answer: twice its int argument.
bool_t twiceFunction(void*, Array<RuntimeCValue>* p_arguments, RuntimeCValue* p_result, String*)
{
    // Index 0 and the int member are valid because the script declares twice with one int
    // parameter. With 21 as the argument the result is 42.
    p_result->m_intValue = 2 * p_arguments->getData()[0].m_intValue;
    return 1;
}

bool_t collectOutput(void* p_userData, const String& p_text)
{
    // The user data is the address of the test's string. Appending keeps earlier text if the
    // output arrives in several pieces.
    static_cast<std::string*>(p_userData)->append(p_text.getData(), p_text.getLength());
    return 1;
}

}  // namespace

TEST(RuntimeExecutorWrapperForwardingTest, EveryOperationReachesTheImplementationUnchanged)
{
    LanguageSetup setup;
    checkRegisteredWrapper<WRuntimeASTExecutor, IRuntimeASTExecutor, RecordingRuntimeASTExecutor>(
        "WRuntimeASTExecutor", "getRuntimeASTExecutorReserved");
}

// Over the real executor the wrapper is the outermost object: its runs,
// bindings and copies are the executor's.
TEST(RuntimeExecutorWrapperTest, ActsAsTheExecutor)
{
    LanguageSetup setup;
    Owned<WRuntimeASTExecutor> executor(new WRuntimeASTExecutor());
    executor->initObjectInterface();
    EXPECT_STREQ(executor->getClassName().getData(), "RuntimeASTExecutor");
    EXPECT_EQ(executor->getClassGUID(), VEK_RUNTIME_AST_EXECUTOR_CLASS_GUID);
    EXPECT_EQ(executor->findClassGUID(VEK_AST_EXECUTOR_CLASS_GUID), 1);
    // The implementation must name the wrapper as its outermost object, not itself.
    EXPECT_EQ(executor->m_interfaceObject->getTopLevelInterface(), static_cast<IObject*>(executor.get()));

    // No translation unit has been set, so the run is refused with a message and leaves no return
    // value.
    EXPECT_EQ(executor->execute(), 0);
    // The pointer is read again after the setHostFunction calls and the copy, so those must leave
    // the message in place.
    const String* message = executor->getErrorMessage();
    EXPECT_STREQ(message->getData(), "RuntimeASTExecutor requires an ANSI C translation unit without parser errors");
    // The 5 must survive: a failed getReturnValue does not write to its argument.
    int32_t value = 5;
    EXPECT_EQ(executor->getReturnValue(&value), 0);
    EXPECT_EQ(value, 5);
    EXPECT_EQ(executor->setHostFunction(String("f"), &boundFunction, nullptr), 1);
    EXPECT_EQ(executor->setHostFunction(String(""), &boundFunction, nullptr), 0);

    Owned<WRuntimeASTExecutor> copy(new WRuntimeASTExecutor());
    copy->initObjectInterface();
    EXPECT_EQ(copy->copy(executor.get()), 1);
    EXPECT_STREQ(copy->getErrorMessage()->getData(), message->getData());
    // The binding came along: removing it succeeds once.
    EXPECT_EQ(copy->setHostFunction(String("f"), nullptr, nullptr), 1);
    EXPECT_EQ(copy->setHostFunction(String("f"), nullptr, nullptr), 0);
}

// A script runs end to end through the wrapper: host call, console output
// and main's value.
TEST(RuntimeExecutorWrapperTest, RunsAScript)
{
    LanguageSetup setup;
    // The single line breaks end the script's lines, which the include directive needs, while the
    // doubled backslash leaves an escape for the script's own string. twice has a prototype but no
    // body, so its call can only be answered by the host function bound under the same name.
    AnsiCParse parse("#include <stdio.h>\nint twice(int value);\n"
                     "int main(void) { printf(\"%d\\n\", twice(21)); return 7; }\n");
    ASSERT_TRUE(parse.run());
    // Declared after parse and so destroyed before it, which keeps the translation unit alive as
    // long as the executor.
    Owned<WRuntimeASTExecutor> executor(new WRuntimeASTExecutor());
    executor->initObjectInterface();
    std::string output;
    executor->setTranslationUnit(parse.unit());
    executor->setOutputCallback(&collectOutput, &output);
    EXPECT_EQ(executor->setHostFunction(String("twice"), &twiceFunction, nullptr), 1);
    // On failure the executor's own message is added to the test output.
    ASSERT_EQ(executor->execute(), 1) << executor->getErrorMessage()->getData();
    int32_t value = 0;
    EXPECT_EQ(executor->getReturnValue(&value), 1);
    EXPECT_EQ(value, 7);
    // twice(21) gives 42, and the format adds the line break. The 7 returned by main goes to
    // getReturnValue and not into the output.
    EXPECT_EQ(output, "42\n");
}

}  // namespace test_w_runtime_executor_forwarding

/*
 * Tests the executor classes, a family in which the launcher derives from the program executor,
 * and that one and the AST executor from the plain executor. The tests check which bases each
 * class answers for, that executing returns 0, that clones keep their concrete class, and that
 * each level of the launcher has its own private part. A last test expects the process to exit
 * when the source of a copy is null.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include "vek_common/object/vek_registries.h"
#include "vek_language/executors/vek_executors.h"
#include "vek_language/object/vek_test_language_identity.h"
#include "vek_language/object/vek_test_language_setup.h"
#include "vek_test_owned.h"

namespace test_executors {

using namespace vek;
using namespace vek_test;

namespace {

class ExecutorTest : public testing::Test {
protected:
    LanguageSetup m_setup;
};

}  // namespace

TEST_F(ExecutorTest, EveryExecutorAnswersItsIdentityAndItsBases)
{
    checkFamilyIdentities(
        {
            {"Executor", &VEK_EXECUTOR_CLASS_GUID, &vek_allocateObject<Executor>, {"Executor"}},
            {"ASTExecutor", &VEK_AST_EXECUTOR_CLASS_GUID, &vek_allocateObject<ASTExecutor>,
             {"ASTExecutor", "Executor"}},
            {"ProgramExecutor", &VEK_PROGRAM_EXECUTOR_CLASS_GUID, &vek_allocateObject<ProgramExecutor>,
             {"ProgramExecutor", "Executor"}},
            {"ExecutableProgramLauncher", &VEK_EXECUTABLE_PROGRAM_LAUNCHER_CLASS_GUID,
             &vek_allocateObject<ExecutableProgramLauncher>,
             {"ExecutableProgramLauncher", "ProgramExecutor", "Executor"}},
        },
        VEK_PROGRAM_CLASS_GUID);
    Owned<ExecutableProgramLauncher> launcher(new ExecutableProgramLauncher());
    // The launcher answers for its most distant base with its own address, and gives 0 for the AST
    // executor, which is a sibling branch and not a base.
    EXPECT_EQ(launcher->queryInterface(VEK_EXECUTOR_CLASS_GUID), static_cast<IObject*>(launcher.get()));
    EXPECT_EQ(launcher->findClassGUID(VEK_AST_EXECUTOR_CLASS_GUID), 0);
}

// Nothing runs: execute and the six leading operations answer 0.
TEST_F(ExecutorTest, TheExecutorsRunNothing)
{
    // The array holds plain pointers, so each object is released by hand at the end of its pass.
    // The checks in the loop are EXPECT ones, which carry on after a failure and so still reach
    // that release.
    IExecutor* executors[] = {new Executor(), new ASTExecutor(), new ProgramExecutor(),
                              new ExecutableProgramLauncher()};
    for (IExecutor* executor : executors) {
        SCOPED_TRACE(executor->getClassName().getData());
        EXPECT_EQ(executor->execute(), 0);
        EXPECT_EQ(executor->reservedExecutorOperation1(), 0);
        EXPECT_EQ(executor->reservedExecutorOperation2(), 0);
        EXPECT_EQ(executor->reservedExecutorOperation3(), 0);
        // Called without a check on any result; the test only shows that the call returns.
        executor->reservedExecutorOperation4();
        EXPECT_EQ(executor->reservedExecutorOperation5(), 0);
        EXPECT_EQ(executor->reservedExecutorOperation6(), 0);
        // One private part per class level.
        EXPECT_NE(executor->getExecutorReserved(), nullptr);
        // Cloned through the base interface, so the matching class name shows that the copy has
        // the concrete class and not just Executor.
        Owned<IObject> clone(executor->clone());
        EXPECT_STREQ(clone->getClassName().getData(), executor->getClassName().getData());
        executor->release();
    }
    Owned<ExecutableProgramLauncher> launcher(new ExecutableProgramLauncher());
    // The three accessors may return unrelated pointer types, so the addresses are compared as
    // void pointers. Equal addresses would mean that two class levels share one private part.
    EXPECT_NE(static_cast<void*>(launcher->getExecutableProgramLauncherReserved()),
              static_cast<void*>(launcher->getProgramExecutorReserved()));
    EXPECT_NE(static_cast<void*>(launcher->getProgramExecutorReserved()),
              static_cast<void*>(launcher->getExecutorReserved()));
}

TEST(ExecutorDeathTest, ANullCopySourceEndsTheProcess)
{
    // The null copy runs in a child process, whose stdout is joined to stderr so that the
    // assertion text is seen on either stream.
    EXPECT_EXIT(
        {
            dup2(2, 1);
            LanguageSetup setup(false);
            ExecutableProgramLauncher launcher;
            launcher.copy_Backwards(nullptr);
        },
        testing::ExitedWithCode(1),
        "void vek::ExecutableProgramLauncher::copy_Backwards\\(const vek::ExecutableProgramLauncher ?\\*\\).*"
        "assert\\(p_src != NULL\\)");
}

}  // namespace test_executors

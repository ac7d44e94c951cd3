/*
 * Tests the program compiler classes: how they answer for their identity and bases, what compiling
 * returns, and how copies behave. The shader compiler gets its ProgramCompiler side from an object
 * it holds, while the executable compiler answers for that base itself, and several checks rest on
 * this difference. The fixture's tests run with the language module started, whereas the death
 * test starts its own in the child process.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include "vek_common/object/vek_registries.h"
#include "vek_language/compilers/vek_program_compilers.h"
#include "vek_language/programs/vek_text_programs.h"
#include "vek_language/object/vek_test_language_identity.h"
#include "vek_language/object/vek_test_language_setup.h"
#include "vek_test_owned.h"

namespace test_program_compilers {

using namespace vek;
using namespace vek_test;

namespace {

class ProgramCompilerTest : public testing::Test {
protected:
    // Constructed before each test body and destroyed after it, so objects owned by locals of the
    // body are gone before the setup ends.
    LanguageSetup m_setup;
};

}  // namespace

TEST_F(ProgramCompilerTest, EveryCompilerAnswersItsIdentityAndItsBases)
{
    // Each row gives a class name, its GUID, a factory, and the names the class answers to,
    // starting with its own and going on to its bases.
    checkFamilyIdentities(
        {
            {"ProgramCompiler", &VEK_PROGRAM_COMPILER_CLASS_GUID, &vek_allocateObject<ProgramCompiler>,
             {"ProgramCompiler"}},
            {"ExecutableProgramCompiler", &VEK_EXECUTABLE_PROGRAM_COMPILER_CLASS_GUID,
             &vek_allocateObject<ExecutableProgramCompiler>, {"ExecutableProgramCompiler", "ProgramCompiler"}},
            {"ShaderProgramCompiler", &VEK_SHADER_PROGRAM_COMPILER_CLASS_GUID,
             &vek_allocateObject<ShaderProgramCompiler>, {"ShaderProgramCompiler", "ProgramCompiler"}},
        },
        VEK_EXECUTOR_CLASS_GUID);

    // The shader compiler is a ProgramCompiler through the one its wrapper
    // base holds, which also answers the ProgramCompiler accessor.
    Owned<ShaderProgramCompiler> shader(new ShaderProgramCompiler());
    // A borrowed pointer: the wrapper holds this object, so it is used only while shader lives and
    // is not released here.
    IObject* held = shader->m_interfaceObject;
    ASSERT_NE(held, nullptr);
    EXPECT_STREQ(held->getClassName().getData(), "ProgramCompiler");
    // Asking the wrapper for the base GUID yields the held object, not the wrapper, so the pointer
    // returned differs from shader itself. Its own GUID, on the next line, yields the wrapper.
    EXPECT_EQ(shader->queryInterface(VEK_PROGRAM_COMPILER_CLASS_GUID), held);
    EXPECT_EQ(shader->queryInterface(VEK_SHADER_PROGRAM_COMPILER_CLASS_GUID), static_cast<IObject*>(shader.get()));
    EXPECT_EQ(shader->findClassGUID(VEK_EXECUTABLE_PROGRAM_COMPILER_CLASS_GUID), 0);
    EXPECT_EQ(shader->getProgramCompilerReserved(),
              dynamic_cast<IProgramCompiler*>(held)->getProgramCompilerReserved());
    // The way back: from the held object, the top-level interface is the wrapper around it.
    EXPECT_EQ(held->getTopLevelInterface(), static_cast<IObject*>(shader.get()));

    Owned<ExecutableProgramCompiler> executable(new ExecutableProgramCompiler());
    // Here the base GUID returns the very same object, since no second object stands in for the
    // base.
    EXPECT_EQ(executable->queryInterface(VEK_PROGRAM_COMPILER_CLASS_GUID), static_cast<IObject*>(executable.get()));
    EXPECT_EQ(executable->reservedCompilerOperation(), 0);
}

TEST_F(ProgramCompilerTest, TheShaderCompilerCompilesNothing)
{
    Owned<IShaderProgramCompiler> compiler(vek_createObject<IShaderProgramCompiler>());
    ASSERT_NE(compiler.get(), nullptr);
    // All six named stages are tried with the same well-formed source, so the result of 0 does not
    // hang on the stage chosen.
    const ShaderStageEnum stages[] = {SHADER_STAGE_VERTEX, SHADER_STAGE_FRAGMENT, SHADER_STAGE_COMPUTE,
                                      SHADER_STAGE_GEOMETRY, SHADER_STAGE_TESSELLATION_CONTROL,
                                      SHADER_STAGE_TESSELLATION_EVALUATION};
    for (ShaderStageEnum stage : stages) {
        EXPECT_EQ(compiler->compile(String("shader"), String("main"), String("void main() {}"), stage,
                                    SHADER_STAGE_NONE),
                  0);
    }
    EXPECT_EQ(compiler->compile(String(), String(), String(), SHADER_STAGE_NONE, SHADER_STAGE_NONE), 0);
    // Starts at a nonzero value so that the 0 expected below proves that the call wrote to it.
    // Passing null for the size is also accepted.
    uint64_t size = 99;
    EXPECT_EQ(compiler->getCompiledData(&size), nullptr);
    EXPECT_EQ(size, 0u);
    EXPECT_EQ(compiler->getCompiledData(nullptr), nullptr);
    // Pins the numeric values at both ends of the stage list, so renumbering the enumeration fails
    // here.
    EXPECT_EQ(SHADER_STAGE_VERTEX, 1u);
    EXPECT_EQ(SHADER_STAGE_TESSELLATION_EVALUATION, 6u);
}

TEST_F(ProgramCompilerTest, CopiesAndClonesKeepTheirOwnProgramCompiler)
{
    Owned<ShaderProgramCompiler> source(new ShaderProgramCompiler());
    source->getGUID();
    Owned<ShaderProgramCompiler> target(new ShaderProgramCompiler());
    EXPECT_EQ(target->copy(source.get()), 1);
    EXPECT_EQ(target->getGUID(), source->getGUID());
    // The copy takes over the GUID but not the held object; if both wrappers pointed to one
    // ProgramCompiler, they would share its state and lifetime.
    EXPECT_NE(target->m_interfaceObject, source->m_interfaceObject);

    Owned<IObject> clone(source->clone());
    ShaderProgramCompiler* cloned = dynamic_cast<ShaderProgramCompiler*>(clone.get());
    ASSERT_NE(cloned, nullptr);
    EXPECT_NE(cloned->m_interfaceObject, source->m_interfaceObject);
    // The count reads 0 while the clone is held by its Owned, so holding an object this way does
    // not show in the count.
    EXPECT_EQ(cloned->getReferenceCount(), 0u);
    cloned->clear();
    EXPECT_STREQ(cloned->getClassName().getData(), "ShaderProgramCompiler");
}

TEST(ProgramCompilerDeathTest, ANullCopySourceEndsTheProcess)
{
    // The setup is built inside the statement because this test has no fixture and the statement
    // runs in a child process. The pattern needs both the function's signature and the failed
    // condition, so another exit with status 1 does not pass.
    EXPECT_EXIT(
        {
            dup2(2, 1);
            LanguageSetup setup(false);
            ShaderProgramCompiler compiler;
            compiler.copy_Backwards(nullptr);
        },
        testing::ExitedWithCode(1),
        "void vek::ShaderProgramCompiler::copy_Backwards\\(const vek::ShaderProgramCompiler ?\\*\\).*"
        "assert\\(p_src != NULL\\)");
}

}  // namespace test_program_compilers

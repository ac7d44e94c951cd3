/*
 * Checks that the wrappers of the language classes hand calls on to the implementation behind
 * them, and that over the real classes they act as those classes do. The first test pairs wrappers
 * with the recording doubles declared below, the second puts wrappers over the classes
 * LanguageSetup registers, and the death test takes an unregistered class and a null copy source.
 * A wrapper gets its implementation from the allocator registry in initObjectInterface, so the
 * setup object has to exist before that call, and that call has to come before the wrapper is
 * used.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include "vek_common/io/vek_i_binary_writer.h"
#include "vek_common/io/vek_i_text_writer.h"
#include "vek_common/io/vek_i_writer.h"
#include "vek_common/language/vek_w_executors.h"
#include "vek_common/language/vek_w_program_compilers.h"
#include "vek_common/language/vek_w_program_writers.h"
#include "vek_common/language/vek_w_programs.h"
#include "vek_language/compilers/vek_program_compilers.h"
#include "vek_language/programs/vek_text_programs.h"
#include "vek_language/object/vek_test_language_setup.h"
#include "vek_core/object/vek_test_wrapper_checks.h"
#include "vek_language/object/vek_test_language_setup.h"
#include "vek_test_owned.h"

namespace test_w_language_forwarding {

using namespace vek;
using namespace vek_test;

namespace {

// The doubles follow the interface hierarchy: an entry gives the double, the double it builds on,
// its interface and the operations that interface adds. A base has to stand above the doubles
// built on it, so RecordingProgram precedes RecordingBinaryProgram, which precedes
// RecordingShaderBinaryProgram. RecordingWriter, RecordingBinaryWriter and RecordingTextWriter
// serve here only as such bases.
VEK_TEST_RECORDING_DOUBLE(RecordingProgram, RecordingObject, IProgram, VEK_I_PROGRAM_OPERATIONS)
VEK_TEST_RECORDING_DOUBLE(RecordingBinaryProgram, RecordingProgram, IBinaryProgram, VEK_I_BINARY_PROGRAM_OPERATIONS)
VEK_TEST_RECORDING_DOUBLE(RecordingTextProgram, RecordingProgram, ITextProgram, VEK_I_TEXT_PROGRAM_OPERATIONS)
VEK_TEST_RECORDING_DOUBLE(RecordingExecutableBinaryProgram, RecordingBinaryProgram, IExecutableBinaryProgram,
                          VEK_I_EXECUTABLE_BINARY_PROGRAM_OPERATIONS)
VEK_TEST_RECORDING_DOUBLE(RecordingShaderBinaryProgram, RecordingBinaryProgram, IShaderBinaryProgram,
                          VEK_I_SHADER_BINARY_PROGRAM_OPERATIONS)
VEK_TEST_RECORDING_DOUBLE(RecordingExecutableTextProgram, RecordingTextProgram, IExecutableTextProgram,
                          VEK_I_EXECUTABLE_TEXT_PROGRAM_OPERATIONS)
VEK_TEST_RECORDING_DOUBLE(RecordingShaderTextProgram, RecordingTextProgram, IShaderTextProgram,
                          VEK_I_SHADER_TEXT_PROGRAM_OPERATIONS)
VEK_TEST_RECORDING_DOUBLE(RecordingProgramCompiler, RecordingObject, IProgramCompiler,
                          VEK_I_PROGRAM_COMPILER_OPERATIONS)
VEK_TEST_RECORDING_DOUBLE(RecordingExecutableProgramCompiler, RecordingProgramCompiler, IExecutableProgramCompiler,
                          VEK_I_EXECUTABLE_PROGRAM_COMPILER_OPERATIONS)
VEK_TEST_RECORDING_DOUBLE(RecordingShaderProgramCompiler, RecordingProgramCompiler, IShaderProgramCompiler,
                          VEK_I_SHADER_PROGRAM_COMPILER_OPERATIONS)
VEK_TEST_RECORDING_DOUBLE(RecordingExecutor, RecordingObject, IExecutor, VEK_I_EXECUTOR_OPERATIONS)
VEK_TEST_RECORDING_DOUBLE(RecordingASTExecutor, RecordingExecutor, IASTExecutor, VEK_I_AST_EXECUTOR_OPERATIONS)
VEK_TEST_RECORDING_DOUBLE(RecordingProgramExecutor, RecordingExecutor, IProgramExecutor,
                          VEK_I_PROGRAM_EXECUTOR_OPERATIONS)
VEK_TEST_RECORDING_DOUBLE(RecordingExecutableProgramLauncher, RecordingProgramExecutor, IExecutableProgramLauncher,
                          VEK_I_EXECUTABLE_PROGRAM_LAUNCHER_OPERATIONS)
VEK_TEST_RECORDING_DOUBLE(RecordingWriter, RecordingObject, IWriter, VEK_I_WRITER_OPERATIONS)
VEK_TEST_RECORDING_DOUBLE(RecordingBinaryWriter, RecordingWriter, IBinaryWriter, VEK_I_BINARY_WRITER_OPERATIONS)
VEK_TEST_RECORDING_DOUBLE(RecordingTextWriter, RecordingWriter, ITextWriter, VEK_I_TEXT_WRITER_OPERATIONS)
VEK_TEST_RECORDING_DOUBLE(RecordingProgramBinaryWriter, RecordingBinaryWriter, IProgramBinaryWriter,
                          VEK_I_PROGRAM_BINARY_WRITER_OPERATIONS)
VEK_TEST_RECORDING_DOUBLE(RecordingProgramTextWriter, RecordingTextWriter, IProgramTextWriter,
                          VEK_I_PROGRAM_TEXT_WRITER_OPERATIONS)

}  // namespace

// Every operation of every language wrapper reaches the implementation with
// the caller's arguments and hands its result back as it came; each step
// member reaches the part through its own interface's accessor.
TEST(LanguageWrapperForwardingTest, EveryOperationReachesTheImplementationUnchanged)
{
    LanguageSetup setup;
    // The wrapper, its interface, its double and the accessor name must belong to the same class
    // in each call. The accessor is given as text, so the compiler does not notice a name taken
    // from another wrapper.
    checkRegisteredWrapper<WProgram, IProgram, RecordingProgram>("WProgram", "getProgramReserved");
    checkRegisteredWrapper<WBinaryProgram, IBinaryProgram, RecordingBinaryProgram>("WBinaryProgram",
                                                                                 "getBinaryProgramReserved");
    checkRegisteredWrapper<WTextProgram, ITextProgram, RecordingTextProgram>("WTextProgram", "getTextProgramReserved");
    // The four executable and shader programs sit one level below the binary and text programs, so
    // their doubles carry the interfaces of IProgram and of the middle class as well as their own.
    checkRegisteredWrapper<WExecutableBinaryProgram, IExecutableBinaryProgram, RecordingExecutableBinaryProgram>(
        "WExecutableBinaryProgram", "getExecutableBinaryProgramReserved");
    checkRegisteredWrapper<WShaderBinaryProgram, IShaderBinaryProgram, RecordingShaderBinaryProgram>(
        "WShaderBinaryProgram", "getShaderBinaryProgramReserved");
    checkRegisteredWrapper<WExecutableTextProgram, IExecutableTextProgram, RecordingExecutableTextProgram>(
        "WExecutableTextProgram", "getExecutableTextProgramReserved");
    checkRegisteredWrapper<WShaderTextProgram, IShaderTextProgram, RecordingShaderTextProgram>(
        "WShaderTextProgram", "getShaderTextProgramReserved");
    checkRegisteredWrapper<WProgramCompiler, IProgramCompiler, RecordingProgramCompiler>("WProgramCompiler",
                                                                                       "getProgramCompilerReserved");
    checkRegisteredWrapper<WExecutableProgramCompiler, IExecutableProgramCompiler, RecordingExecutableProgramCompiler>(
        "WExecutableProgramCompiler", "getExecutableProgramCompilerReserved");
    checkRegisteredWrapper<WShaderProgramCompiler, IShaderProgramCompiler, RecordingShaderProgramCompiler>(
        "WShaderProgramCompiler", "getShaderProgramCompilerReserved");
    checkRegisteredWrapper<WExecutor, IExecutor, RecordingExecutor>("WExecutor", "getExecutorReserved");
    checkRegisteredWrapper<WASTExecutor, IASTExecutor, RecordingASTExecutor>("WASTExecutor", "getASTExecutorReserved");
    checkRegisteredWrapper<WProgramExecutor, IProgramExecutor, RecordingProgramExecutor>("WProgramExecutor",
                                                                                       "getProgramExecutorReserved");
    // The launcher is the deepest of the executors: its double builds on those of
    // IProgramExecutor, IExecutor and the plain object.
    checkRegisteredWrapper<WExecutableProgramLauncher, IExecutableProgramLauncher, RecordingExecutableProgramLauncher>(
        "WExecutableProgramLauncher", "getExecutableProgramLauncherReserved");
    checkRegisteredWrapper<WProgramBinaryWriter, IProgramBinaryWriter, RecordingProgramBinaryWriter>(
        "WProgramBinaryWriter", "getProgramBinaryWriterReserved");
    checkRegisteredWrapper<WProgramTextWriter, IProgramTextWriter, RecordingProgramTextWriter>(
        "WProgramTextWriter", "getProgramTextWriterReserved");
}

// Over the real implementations: the wrapper is the outermost object, and
// the implementation's copies, identity and storage go through it.
TEST(LanguageWrapperTest, WrappersOverTheRealClassesActAsThem)
{
    LanguageSetup setup;
    Owned<WExecutableTextProgram> program(new WExecutableTextProgram());
    program->initObjectInterface();
    // The GUID and the name are those of the wrapped class, not of the wrapper: the name comes
    // back without the leading W.
    EXPECT_EQ(program->getClassGUID(), VEK_EXECUTABLE_TEXT_PROGRAM_CLASS_GUID);
    EXPECT_STREQ(program->getClassName().getData(), "ExecutableTextProgram");
    // The search also accepts the GUID of a base class, here the text program, and answers 1 when
    // it finds it.
    EXPECT_EQ(program->findClassGUID(VEK_TEXT_PROGRAM_CLASS_GUID), 1);
    program->setName(String("main"));
    program->setContent(String("x"));
    program->setType(EXECUTABLE_TEXT_PROGRAM_TYPE_LUA);

    // The target of a copy needs its own implementation first, since the copy fills an existing
    // object and does not create one.
    Owned<WExecutableTextProgram> copy(new WExecutableTextProgram());
    copy->initObjectInterface();
    EXPECT_EQ(copy->copy(program.get()), 1);
    EXPECT_STREQ(copy->getName().getData(), "main");
    // The literal also pins the number behind EXECUTABLE_TEXT_PROGRAM_TYPE_LUA: the type set on
    // the source must arrive in the copy as 8, so renumbering the enumeration fails here even if
    // copying still works.
    EXPECT_EQ(copy->getType(), 8u);

    Owned<WProgram> base(new WProgram());
    base->initObjectInterface();
    EXPECT_STREQ(base->getClassName().getData(), "Program");
    EXPECT_EQ(base->getClassGUID(), VEK_PROGRAM_CLASS_GUID);

    // The two accessors of the executable compiler reach two private parts
    // of the one implementation.
    Owned<WExecutableProgramCompiler> compiler(new WExecutableProgramCompiler());
    // Both accessors below reach into the implementation, which is null until this call has
    // attached it.
    compiler->initObjectInterface();
    ProgramCompilerReserved* basePart = compiler->getProgramCompilerReserved();
    ExecutableProgramCompilerReserved* ownPart = compiler->getExecutableProgramCompilerReserved();
    // These two stop the test on a null part, because the checks after them read m_object through
    // both pointers.
    ASSERT_NE(basePart, nullptr);
    ASSERT_NE(ownPart, nullptr);
    // The parts have unrelated static types, so their addresses are compared as void pointers.
    EXPECT_NE(static_cast<void*>(basePart), static_cast<void*>(ownPart));
    // Both parts must lead back to the same implementation object. The casts to IObject bring the
    // typed m_object pointers to the one base type that m_interfaceObject can be compared with.
    EXPECT_EQ(static_cast<IObject*>(basePart->m_object), compiler->m_interfaceObject);
    EXPECT_EQ(static_cast<IObject*>(ownPart->m_object), compiler->m_interfaceObject);

    Owned<WShaderProgramCompiler> shader(new WShaderProgramCompiler());
    shader->initObjectInterface();
    // Starts at a value other than 0, so that the 0 expected after getCompiledData proves the call
    // wrote the size and did not merely leave it alone.
    uint64_t size = 5;
    // This compile is expected to answer 0. After it the compiler must hold no result: a null data
    // pointer together with a size of 0.
    EXPECT_EQ(shader->compile(String("shader"), String("main"), String("void main() {}"), SHADER_STAGE_FRAGMENT,
                              SHADER_STAGE_NONE),
              0);
    EXPECT_EQ(shader->getCompiledData(&size), nullptr);
    EXPECT_EQ(size, 0u);
    EXPECT_EQ(shader->findClassGUID(VEK_PROGRAM_COMPILER_CLASS_GUID), 1);
}

// GoogleTest runs suites whose names end in DeathTest before the others, which keeps the child
// processes from being started after other tests have created threads. Keep the suffix when
// renaming the suite.
TEST(LanguageWrapperDeathTest, MisuseEndsTheProcess)
{
    // The block runs in a child process, and GoogleTest matches the pattern against that child's
    // stderr only. The dup2 call points stdout at stderr, so a message printed to either stream is
    // matched. CoreSetup alone leaves the language classes unregistered, so initObjectInterface
    // finds no shader compiler to attach and its assertion ends the process with exit code 1.
    // Using LanguageSetup here would let the call succeed and the test fail.
    EXPECT_EXIT(
        {
            dup2(2, 1);
            CoreSetup setup(true, false);
            WShaderProgramCompiler compiler;
            compiler.initObjectInterface();
        },
        testing::ExitedWithCode(1),
        "void vek::WShaderProgramCompiler::initObjectInterface\\(\\).*assert\\(interfaceShaderProgramCompiler != "
        "NULL\\)");
    // This time the classes are registered, so initObjectInterface passes and the null source is
    // what ends the process. The pattern escapes the parentheses and the star because it is a
    // regular expression, and the optional space before the star accepts both ways a compiler may
    // spell the pointer type in a function's name.
    EXPECT_EXIT(
        {
            dup2(2, 1);
            LanguageSetup setup(false);
            WProgram program;
            program.initObjectInterface();
            program.copy_Backwards(nullptr);
        },
        testing::ExitedWithCode(1),
        "void vek::WProgram::copy_Backwards\\(const vek::WProgram ?\\*\\).*assert\\(p_src != NULL\\)");
}

}  // namespace test_w_language_forwarding

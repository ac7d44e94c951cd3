// The shaderc compiler: stages, results, error lines, clearing and copies.
#include "vek_lib_shaderc/compiler/vek_test_shaderc_setup.h"

#include "vek_common/base/vek_test_log_capture.h"
#include "vek_common/guids/vek_class_guids_lib_shaderc.h"
#include "vek_common/object/vek_registries.h"
#include "vek_common/os/vek_test_outside_tools.h"
#include "vek_test_owned.h"

namespace test_shaderc_compiler {

using namespace vek;
using namespace vek_test;

namespace {

const char* const kVertexSource = "#version 450\nvoid main() { gl_Position = vec4(0.0); }\n";
const char* const kBrokenSource = "#version 450\nvoid main() { gl_Position = missingValue; }\n";

class ShadercCompilerTest : public testing::Test {
protected:
    // A compiler created by name, as the graphics device makes it.
    ShadercCompiler* newCompiler()
    {
        IObject* object = vek_createObjectFromName(String("ShadercCompiler"));
        ShadercCompiler* compiler = dynamic_cast<ShadercCompiler*>(object);
        EXPECT_NE(nullptr, compiler);
        return compiler;
    }

    static bool compileVertex(ShadercCompiler* p_compiler)
    {
        return p_compiler->compile(String("shader"), String("main"), String(kVertexSource), SHADER_STAGE_VERTEX,
                                   SHADER_STAGE_NONE) == 1;
    }

    // The compiled module's entry point model, or ~0 when there is no code.
    static uint32_t compiledModel(ShadercCompiler* p_compiler)
    {
        uint64_t size = 0;
        const uint8_t* code = p_compiler->getCompiledData(&size);
        uint32_t model = ~0u;
        std::string name;
        if (code == nullptr || size % 4 != 0 || !firstEntryPoint(spirvWords(code, size), model, name)) {
            return ~0u;
        }
        return model;
    }

    static void expectNoCode(ShadercCompiler* p_compiler)
    {
        uint64_t size = 99;
        EXPECT_EQ(nullptr, p_compiler->getCompiledData(&size));
        EXPECT_EQ(0u, size);
        EXPECT_EQ(nullptr, p_compiler->getCompiledData(nullptr));
    }

    ShadercSetup m_setup;
};

}  // namespace

// The module's identity table has what the class answers; it is no
// executable-program compiler, and it holds the language's shader compiler.
TEST_F(ShadercCompilerTest, StandsOverTheLanguageCompiler)
{
    Owned<ShadercCompiler> compiler(newCompiler());
    ASSERT_NE(nullptr, compiler.get());
    EXPECT_EQ(0, compiler->findClassGUID(VEK_EXECUTABLE_PROGRAM_COMPILER_CLASS_GUID));
    IObject* held = compiler->m_interfaceObject;
    ASSERT_NE(nullptr, held);
    EXPECT_STREQ("ShaderProgramCompiler", held->getClassName().getData());
    EXPECT_EQ(compiler->getShaderProgramCompilerReserved(),
              dynamic_cast<IShaderProgramCompiler*>(held)->getShaderProgramCompilerReserved());
    expectNoCode(compiler.get());
}

// Stages 1 to 6 give a SPIR-V module whose entry point "main" has the
// stage's execution model; spirv-val accepts each.
TEST_F(ShadercCompilerTest, CompilesEveryAcceptedStage)
{
    Owned<ShadercCompiler> compiler(newCompiler());
    ASSERT_NE(nullptr, compiler.get());
    TemporaryDirectory directory;
    for (const StageSource& item : stageSources()) {
        SCOPED_TRACE(testing::Message() << "stage " << item.m_stage);
        LogCapture capture;
        ASSERT_EQ(1, compiler->compile(String("shader"), String("main"), String(item.m_source), item.m_stage,
                                       SHADER_STAGE_NONE));
        EXPECT_TRUE(loggedLines().empty());
        uint64_t size = 0;
        const uint8_t* code = compiler->getCompiledData(&size);
        ASSERT_NE(nullptr, code);
        ASSERT_EQ(0u, size % 4);
        EXPECT_EQ(code, compiler->getCompiledData(nullptr));
        uint32_t model = ~0u;
        std::string name;
        ASSERT_TRUE(firstEntryPoint(spirvWords(code, size), model, name));
        EXPECT_EQ(item.m_executionModel, model);
        EXPECT_EQ("main", name);
        if (toolExists("/usr/bin/spirv-val")) {
            const std::string path = directory.file("stage.spv");
            writeFile(path, std::vector<uint8_t>(code, code + size));
            EXPECT_TRUE(runTool({"/usr/bin/spirv-val", path}));
        }
    }
}

// A stage outside 1 to 6 is refused with its number and drops the previous
// result; the compiler still works afterwards.
TEST_F(ShadercCompilerTest, RefusesStagesOutsideTheAcceptedOnes)
{
    Owned<ShadercCompiler> compiler(newCompiler());
    ASSERT_NE(nullptr, compiler.get());
    const struct {
        uint32_t m_stage;
        const char* m_message;
    } cases[] = {{0, "Unsupported shader stage:0. Cannot force shader stage"},
                 {7, "Unsupported shader stage:7. Cannot force shader stage"},
                 {0xffffffffu, "Unsupported shader stage:-1. Cannot force shader stage"}};
    for (const auto& item : cases) {
        SCOPED_TRACE(item.m_stage);
        ASSERT_TRUE(compileVertex(compiler.get()));
        LogCapture capture;
        EXPECT_EQ(0, compiler->compile(String("shader"), String("main"), String(kVertexSource),
                                       ShaderStageEnum(item.m_stage), SHADER_STAGE_NONE));
        ASSERT_EQ(1u, loggedLines().size());
        EXPECT_EQ("lib_shaderc", loggedLines()[0].m_module);
        EXPECT_EQ(2, loggedLines()[0].m_level);
        EXPECT_EQ(0, loggedLines()[0].m_echo);
        EXPECT_EQ(item.m_message, loggedLines()[0].m_message);
        expectNoCode(compiler.get());
    }
    EXPECT_TRUE(compileVertex(compiler.get()));
    EXPECT_EQ(0u, compiledModel(compiler.get()));
}

// A failing compile logs exactly two warnings, the second shaderc's own
// message (naming the source as "shader"), and leaves no code.
TEST_F(ShadercCompilerTest, FailedCompileLogsTheTwoErrorLines)
{
    Owned<ShadercCompiler> compiler(newCompiler());
    ASSERT_NE(nullptr, compiler.get());
    const char* const sources[] = {kBrokenSource, ""};
    for (const char* source : sources) {
        SCOPED_TRACE(source);
        ASSERT_TRUE(compileVertex(compiler.get()));
        LogCapture capture;
        EXPECT_EQ(0, compiler->compile(String("shader"), String("main"), String(source), SHADER_STAGE_VERTEX,
                                       SHADER_STAGE_NONE));
        ASSERT_EQ(2u, loggedLines().size());
        for (const LoggedLine& line : loggedLines()) {
            EXPECT_EQ("lib_shaderc", line.m_module);
            EXPECT_EQ(2, line.m_level);
            EXPECT_EQ(0, line.m_echo);
        }
        EXPECT_EQ("Unable to compile with errors:", loggedLines()[0].m_message);
        EXPECT_FALSE(loggedLines()[1].m_message.empty());
        if (source == kBrokenSource) {
            EXPECT_EQ(0u, loggedLines()[1].m_message.find("shader:2: error:")) << loggedLines()[1].m_message;
            EXPECT_NE(std::string::npos, loggedLines()[1].m_message.find("missingValue"));
        }
        expectNoCode(compiler.get());
    }
}

// The source is passed without its terminating NUL, which shaderc would
// reject as a stray character after the last token.
TEST_F(ShadercCompilerTest, PassesTheSourceLengthWithoutTheTerminator)
{
    Owned<ShadercCompiler> compiler(newCompiler());
    ASSERT_NE(nullptr, compiler.get());
    LogCapture capture;
    EXPECT_EQ(1, compiler->compile(String("shader"), String("main"),
                                   String("#version 450\nvoid main() { gl_Position = vec4(0.0); }"),
                                   SHADER_STAGE_VERTEX, SHADER_STAGE_NONE));
    EXPECT_TRUE(loggedLines().empty());
}

// The stage chosen is the one compiled: vertex-only built-ins fail as a
// fragment shader.
TEST_F(ShadercCompilerTest, CompilesForTheGivenStage)
{
    Owned<ShadercCompiler> compiler(newCompiler());
    ASSERT_NE(nullptr, compiler.get());
    LogCapture capture;
    EXPECT_EQ(0, compiler->compile(String("shader"), String("main"), String(kVertexSource), SHADER_STAGE_FRAGMENT,
                                   SHADER_STAGE_NONE));
    expectNoCode(compiler.get());
}

// clear drops the result and the shaderc objects; the next compile makes
// new ones and works, and clear on a fresh compiler is harmless.
TEST_F(ShadercCompilerTest, ClearReturnsToTheConstructedState)
{
    Owned<ShadercCompiler> compiler(newCompiler());
    ASSERT_NE(nullptr, compiler.get());
    compiler->clear();
    expectNoCode(compiler.get());
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(compileVertex(compiler.get()));
        EXPECT_EQ(0u, compiledModel(compiler.get()));
        compiler->clear();
        expectNoCode(compiler.get());
    }
}

// Copies and clones start without any shaderc object or result and compile
// on their own; the source keeps its result through the copy's life.
TEST_F(ShadercCompilerTest, CopiesAndClonesShareNoShadercObject)
{
    Owned<ShadercCompiler> source(newCompiler());
    ASSERT_NE(nullptr, source.get());
    ASSERT_TRUE(compileVertex(source.get()));
    uint64_t sourceSize = 0;
    const uint8_t* sourceCode = source->getCompiledData(&sourceSize);
    ASSERT_NE(nullptr, sourceCode);
    const std::vector<uint8_t> sourceBytes(sourceCode, sourceCode + sourceSize);

    {
        Owned<IObject> cloned(source->clone());
        ShadercCompiler* clone = dynamic_cast<ShadercCompiler*>(cloned.get());
        ASSERT_NE(nullptr, clone);
        expectNoCode(clone);
        ASSERT_TRUE(clone->compile(String("shader"), String("main"), String(stageSources()[1].m_source),
                                   SHADER_STAGE_FRAGMENT, SHADER_STAGE_NONE));
        EXPECT_EQ(4u, compiledModel(clone));
    }
    {
        Owned<ShadercCompiler> target(newCompiler());
        ASSERT_NE(nullptr, target.get());
        ASSERT_TRUE(target->compile(String("shader"), String("main"), String(stageSources()[2].m_source),
                                    SHADER_STAGE_COMPUTE, SHADER_STAGE_NONE));
        target->copyFromSameClass(source.get());
        expectNoCode(target.get());
        EXPECT_TRUE(compileVertex(target.get()));
        target->copyFromSameClass(target.get());
        EXPECT_EQ(0u, compiledModel(target.get()));
    }
    uint64_t size = 0;
    const uint8_t* code = source->getCompiledData(&size);
    ASSERT_NE(nullptr, code);
    EXPECT_EQ(sourceBytes, std::vector<uint8_t>(code, code + size));
}

}  // namespace test_shaderc_compiler

// Compilation and linking on llvmpipe: refused stages, compile and link
// errors with their logs, uniform-block bindings by name and the built-in
// 2D programs, built on demand.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vek_common/base/vek_test_log_capture.h"
#include "vek_lib_openGL/device/vek_test_opengl_device.h"
#include "vek_lib_openGL/resources/vek_test_opengl_resources.h"

namespace test_opengl_programs {

using namespace vek;
using vek_test::GLEntrySwap;
using vek_test::LogCapture;

class OpenGLPrograms : public vek_test::OpenGLDeviceTest {};

// The uniform locations GL was asked for, by name.
std::vector<std::string> g_lookups;
PFNGLGETUNIFORMLOCATIONPROC g_realGetUniformLocation = nullptr;
// Notes the name and then asks the real function, so the answers stay true while the number of
// lookups can be checked.
GLint APIENTRY countingGetUniformLocation(GLuint p_program, const GLchar* p_name)
{
    g_lookups.push_back(p_name);
    return g_realGetUniformLocation(p_program, p_name);
}

// The name glCreateProgram answers while it stands in.
GLuint g_reusedProgram = 0;
// Creates nothing: linkProgram is made to link once more into the program object that already has
// this name.
GLuint APIENTRY reusedCreateProgram()
{
    return g_reusedProgram;
}

// 0 is the answer by which glCreateShader reports an error.
GLuint namelessCreateShader(GLenum)
{
    return 0;
}

TEST_F(OpenGLPrograms, CompileAndLinkFailuresLogTheirReasons)
{
    for (uint32_t stage : {0u, 3u}) {
        // A capture per round, so that the count of one below covers this stage's message alone.
        LogCapture capture;
        EXPECT_EQ(0u, m_device->compileShader(ShaderStageEnum(stage), String("void main() {}")));
        ASSERT_EQ(1u, vek_test::loggedLines().size());
        EXPECT_EQ("Unsupported OpenGL shader stage:" + std::to_string(stage), vek_test::loggedLines()[0].m_message);
    }
    {
        LogCapture capture;
        // The call to an undeclared function makes the compiler fail, and its name can be found
        // again in the debug output at the end.
        EXPECT_EQ(0u, m_device->compileShader(SHADER_STAGE_FRAGMENT, String("#version 450\nvoid main() { nope(); }\n")));
        ASSERT_EQ(1u, vek_test::loggedLines().size());
        const std::string& message = vek_test::loggedLines()[0].m_message;
        EXPECT_EQ(0u, message.find("Unable to compile OpenGL fragment shader:\n")) << message;
        // The text compiled is the adapted one.
        EXPECT_NE(std::string::npos, message.find("\nShader source:\n#version 430 compatibility\n")) << message;
    }
    // A vertex stage without main compiles but does not link.
    const GLuint vertex = m_device->compileShader(SHADER_STAGE_VERTEX, String("#version 450\nvoid helper() {}\n"));
    const GLuint fragment = m_device->compileShader(
        SHADER_STAGE_FRAGMENT, String("#version 450\nout vec4 color;\nvoid main() { color = vec4(1.0); }\n"));
    ASSERT_NE(0u, vertex);
    ASSERT_NE(0u, fragment);
    {
        LogCapture capture;
        EXPECT_EQ(0u, m_device->linkProgram(vertex, fragment));
        ASSERT_EQ(1u, vek_test::loggedLines().size());
        EXPECT_EQ(0u, vek_test::loggedLines()[0].m_message.find("Unable to link OpenGL shader program:\n"));
    }
    // The failed link leaves both shaders to the caller, which deletes them here.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    // The debug output reported the compile error.
    const std::vector<std::string> errors = vek_test::OpenGLDebugLog::instance().takeErrors();
    // Exactly one error: the refused stages and the failed link add none.
    ASSERT_EQ(1u, errors.size());
    EXPECT_NE(std::string::npos, errors[0].find("nope"));
}

TEST_F(OpenGLPrograms, TheBuiltIn2DProgramsAreBuiltWhenAskedForAndBoundToTheEnvironment)
{
    // With 0 only the colour program is built; with 1 the texture program is added to it.
    ASSERT_EQ(1, m_device->ensure2DPrograms(0));
    EXPECT_NE(0u, m_device->m_colorProgram2D);
    EXPECT_EQ(0u, m_device->m_textureProgram2D);
    ASSERT_EQ(1, m_device->ensure2DPrograms(1));
    EXPECT_NE(0u, m_device->m_textureProgram2D);
    for (GLuint program : {m_device->m_colorProgram2D, m_device->m_textureProgram2D}) {
        const GLuint block = glGetUniformBlockIndex(program, "EnvironmentUBO");
        ASSERT_NE(GL_INVALID_INDEX, block);
        // Starts at a value no binding has, so a query that writes nothing cannot pass for binding
        // 0.
        GLint binding = -1;
        glGetActiveUniformBlockiv(program, block, GL_UNIFORM_BLOCK_BINDING, &binding);
        EXPECT_EQ(0, binding);
        // Moves the block away from the 0 it was given when built, which shows that the call finds
        // it by name and takes effect.
        m_device->bindUniformBlock(program, "EnvironmentUBO", 5);
        glGetActiveUniformBlockiv(program, block, GL_UNIFORM_BLOCK_BINDING, &binding);
        EXPECT_EQ(5, binding);
        // A block the program lacks is passed over.
        m_device->bindUniformBlock(program, "NoSuchBlock", 3);
    }
    for (const char* name : {"uTexture", "uColor", "uUseRedAsAlpha"}) {
        EXPECT_GE(glGetUniformLocation(m_device->m_textureProgram2D, name), 0) << name;
    }
    EXPECT_GE(glGetUniformLocation(m_device->m_colorProgram2D, "uColor"), 0);
}

TEST_F(OpenGLPrograms, AColourProgramThatFailsLeavesTheTextureProgramAlone)
{
    // Saved and put back by hand because the last call of this test needs the real function again.
    const PFNGLCREATESHADERPROC real = glCreateShader;
    glCreateShader = &namelessCreateShader;
    LogCapture capture;
    // Two messages are expected: both stages of the colour program are tried before it is given
    // up, and a try at the texture program would have logged more.
    EXPECT_EQ(0, m_device->ensure2DPrograms(1));
    EXPECT_EQ((std::vector<std::string>{"glCreateShader returned 0 for vertex shader",
                                        "glCreateShader returned 0 for fragment shader"}),
              [] {
                  std::vector<std::string> messages;
                  for (const vek_test::LoggedLine& line : vek_test::loggedLines()) {
                      messages.push_back(line.m_message);
                  }
                  return messages;
              }());
    glCreateShader = real;
    EXPECT_EQ(0u, m_device->m_colorProgram2D);
    EXPECT_EQ(0u, m_device->m_textureProgram2D);
    // Tried again at the next call.
    EXPECT_EQ(1, m_device->ensure2DPrograms(1));
}

TEST_F(OpenGLPrograms, UniformLocationsAreKeptPerProgramUntilItsNameIsLinkedAgain)
{
    // Two programs whose uniforms "a" and "b" sit at different locations.
    const char* const fragments[2] = {
        "#version 450\nlayout(location = 3) uniform float a;\nlayout(location = 7) uniform float b;\n"
        "out vec4 color;\nvoid main() { color = vec4(a, b, 0.0, 1.0); }\n",
        "#version 450\nlayout(location = 5) uniform float a;\nlayout(location = 1) uniform float b;\n"
        "out vec4 color;\nvoid main() { color = vec4(a, b, 0.0, 1.0); }\n"};
    // Indexed by program kind, then by uniform. No location is shared between the kinds, so an
    // answer kept from the previous program shows at once.
    const GLint expected[2][2] = {{3, 7}, {5, 1}};
    const GLuint vertex = m_device->compileShader(
        SHADER_STAGE_VERTEX, String("#version 450\nvoid main() { gl_Position = vec4(0.0); }\n"));
    ASSERT_NE(0u, vertex);
    // Compiled first: shaders and programs share their names.
    GLuint fragmentShaders[2] = {};
    for (int kind = 0; kind < 2; ++kind) {
        fragmentShaders[kind] = m_device->compileShader(SHADER_STAGE_FRAGMENT, String(fragments[kind]));
        ASSERT_NE(0u, fragmentShaders[kind]);
    }
    // Stays in place to the end of the test, so the lookups of every round are counted.
    GLEntrySwap<PFNGLGETUNIFORMLOCATIONPROC> swap(glGetUniformLocation, &countingGetUniformLocation);
    g_realGetUniformLocation = swap.real();
    // Later rounds link a program at the first one's name, as GL may give a
    // deleted program's name to the next (its shaders detached first).
    GLuint program = 0;
    // The kinds alternate 0, 1, 0, 1, so each new link changes the locations behind the same name.
    for (int round = 0; round < 4; ++round) {
        const int kind = round % 2;
        if (round == 0) {
            program = m_device->linkProgram(vertex, fragmentShaders[kind]);
            ASSERT_NE(0u, program);
            g_reusedProgram = program;
        } else {
            glDetachShader(program, vertex);
            // 1 - kind is the fragment shader of the round before: round 1 has kind 1 and detaches
            // shader 0.
            glDetachShader(program, fragmentShaders[1 - kind]);
            // Limited to this block, so glCreateProgram is real again after the link.
            GLEntrySwap<PFNGLCREATEPROGRAMPROC> create(glCreateProgram, &reusedCreateProgram);
            ASSERT_EQ(program, m_device->linkProgram(vertex, fragmentShaders[kind])) << round;
        }
        // Drops what was recorded before this round's queries.
        g_lookups.clear();
        for (int draw = 0; draw < 20; ++draw) {
            EXPECT_EQ(expected[kind][0], m_device->m_programLocations.uniform(program, "a")) << round;
            EXPECT_EQ(expected[kind][1], m_device->m_programLocations.uniform(program, "b")) << round;
            EXPECT_EQ(-1, m_device->m_programLocations.uniform(program, "missing")) << round;
        }
        // Sixty queries lead to three lookups, each name once. The -1 of the missing uniform is
        // kept as well, or its name would appear twenty times.
        EXPECT_EQ((std::vector<std::string>{"a", "b", "missing"}), g_lookups) << round;
    }
    glDeleteProgram(program);
    glDeleteShader(vertex);
    glDeleteShader(fragmentShaders[0]);
    glDeleteShader(fragmentShaders[1]);
    g_lookups.clear();
    // Program 0 is answered with -1 without asking GL, as the empty list confirms.
    EXPECT_EQ(-1, m_device->m_programLocations.uniform(0, "a"));
    EXPECT_TRUE(g_lookups.empty());
}

}  // namespace test_opengl_programs

// The one adaptation of GLSL texts before compilation, on both targets: the
// version line, push constants as std140 blocks, offset and binding
// qualifiers, varyings, level-of-detail arguments and integer comparisons;
// a long text with a match of every desktop rule in each line adapts in
// time in proportion to its length.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "vek_lib_openGL/device/vek_opengl_device.h"

namespace test_opengl_shader_adaptation {

using namespace vek;

// These two values go into adaptShaderSource as its target argument and choose the dialect:
// kDesktop turns a version line into "#version 430 compatibility", kES into the "#version 300 es"
// header with its two precision lines.
const uint32_t kDesktop = 0;
const uint32_t kES = 1;

// Gives the tests plain std::string texts on both sides of the call. The text enters through
// c_str(), so it must hold no NUL, and the result is copied into the returned string before the
// temporary String that owns the characters is destroyed.
std::string adapted(const std::string& p_text, uint32_t p_stage, uint32_t p_target)
{
    return OpenGLDevice::adaptShaderSource(String(p_text.c_str()), ShaderStageEnum(p_stage), p_target).getData();
}

// Compares whole texts, so a rule that also touches a neighbouring line fails its case just as one
// that misses its own line does. The surrounding lines in a case are therefore part of the check.
TEST(OpenGLShaderAdaptation, EachRuleOnItsTargetAndStage)
{
    struct Case {
        const char* m_name;
        std::string m_text;
        // Numeric value of ShaderStageEnum. On the desktop target 1 expects VertexPushConsts at
        // binding 12 and 2 expects FragmentPushConsts at binding 13, while 3 keeps the name
        // PushConsts and takes binding 12.
        uint32_t m_stage;
        uint32_t m_target;
        std::string m_expected;
    };
    // Text that takes the place of the version line. It has no line break at its end because the
    // one after "#version 450" stays in the text. The ES cases without a version line expect no
    // header, so it must not simply be put in front.
    const std::string es = "#version 300 es\nprecision highp float;\nprecision highp int;";
    // Some cases show where a rule must stop. An offset qualifier goes only when a blank follows
    // its parenthesis. A level of 0 is dropped from texture(...) even when the coordinates contain
    // parentheses, but a level of 1 stays, and so does the 0 in texture(t, f(a, 0)), which belongs
    // to the inner call. On ES the varyings lose their locations and are linked by name, so the
    // fragment input inUV has to become outUV, the name the vertex stage writes.
    const Case cases[] = {
        {"desktop version", "#version 450\nvoid main() {}\n", 1, kDesktop,
         "#version 430 compatibility\nvoid main() {}\n"},
        {"desktop vertex push constants",
         "layout(push_constant) uniform PushConsts {\n    layout(offset = 0) mat4 transformMatrix;\n"
         "    layout(offset = 64) float textureMatrixV0;\n} pushConsts;\n",
         1, kDesktop,
         "layout(std140, binding = 12) uniform VertexPushConsts {\n    mat4 transformMatrix;\n"
         "    float textureMatrixV0;\n} pushConsts;\n"},
        {"desktop fragment push constants and the probe's binding",
         "layout (binding = 9) uniform sampler2D environmentProbe;\n"
         "layout (binding = 8) uniform sampler2D imageTexture1;\n"
         "layout(push_constant) uniform PushConsts {\n",
         2, kDesktop,
         "uniform sampler2D environmentProbe;\nlayout (binding = 8) uniform sampler2D imageTexture1;\n"
         "layout(std140, binding = 13) uniform FragmentPushConsts {\n"},
        {"desktop push constants of another stage", "layout(push_constant) uniform PushConsts {", 3, kDesktop,
         "layout(std140, binding = 12) uniform PushConsts {"},
        {"an offset without a closing parenthesis and a blank ends the removal",
         "layout(offset = 4) uint a;\nlayout(offset = 8)\nlayout(offset = 12)uint b;", 1, kDesktop,
         "uint a;\nlayout(offset = 8)\nlayout(offset = 12)uint b;"},
        {"es version, blocks, outputs, samplers and gl_PerVertex",
         "#version 450\nlayout(std140, binding = 0) uniform EnvironmentUBO\n"
         "layout(location = 0) in vec3 inPosition;\nlayout (location = 0) out vec2 outUV;\n"
         "layout (binding = 6) uniform sampler2D imageTextureMask1;\n"
         "out gl_PerVertex\n{\n    vec4 gl_Position;\n};\nvoid main() {}\n",
         1, kES,
         es + "\nlayout(std140) uniform EnvironmentUBO\nlayout(location = 0) in vec3 inPosition;\nout vec2 outUV;\n"
              "uniform sampler2D imageTextureMask1;\nvoid main() {}\n"},
        {"es fragment inputs, renamed varyings, level of detail",
         "layout (location = 1) in vec2 inUVMask;\nlayout (location = 0) in vec2 inUV;\n"
         "vec4 a = texture(imageTextureMask1, vec2(inUVMask.x, inUVMask.y), 0);\n"
         "vec4 b = texture(t, inUV, 1);\nvec4 c = texture(t, inUV);\nvec4 d = texture(t, f(a, 0));\n",
         2, kES,
         "in vec2 outUVMask;\nin vec2 outUV;\nvec4 a = texture(imageTextureMask1, vec2(outUVMask.x, outUVMask.y));\n"
         "vec4 b = texture(t, outUV, 1);\nvec4 c = texture(t, outUV);\nvec4 d = texture(t, f(a, 0));\n"},
        {"es sizes as vec2", "vec2 size = textureSize(imageTexture1, 0);\n", 2, kES,
         "vec2 size = vec2(textureSize(imageTexture1, 0));\n"},
        {"es unsigned comparisons, but not the built-in red-as-alpha flag",
         "if ((pushConsts.attributeBits & ATTRIBUTE_BIT_SCREEN_SPACE_2D) != 0) {\nif (x != 0)\n"
         "(uUseRedAsAlpha != 0)\n",
         1, kES,
         "if ((pushConsts.attributeBits & ATTRIBUTE_BIT_SCREEN_SPACE_2D) != 0u) {\nif (x != 0u)\n"
         "(uUseRedAsAlpha != 0)\n"},
        {"es offsets go too", "    layout(offset = 64) float textureMatrixV0;\n", 2, kES, "    float textureMatrixV0;\n"},
        {"an empty text stays empty", "", 1, kDesktop, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m_name);
        EXPECT_EQ(c.m_expected, adapted(c.m_text, c.m_stage, c.m_target));
    }
}

// Adapting twice must equal adapting once, so no rule may match what another rule has written. The
// text has a version line, a push constant block, an offset and the probe's binding, which gives
// each of these desktop rules something to change in the first pass.
TEST(OpenGLShaderAdaptation, AnAdaptedTextAdaptsToItself)
{
    const std::string text =
        "#version 450\nlayout(push_constant) uniform PushConsts {\n    layout(offset = 0) mat4 transformMatrix;\n"
        "} pushConsts;\nlayout (binding = 9) uniform sampler2D environmentProbe;\n";
    // Both stages run because their first pass writes different blocks, with binding 12 for the
    // vertex stage and 13 for the fragment stage, and the second pass must leave either one alone.
    for (uint32_t stage : {1u, 2u}) {
        const std::string once = adapted(text, stage, kDesktop);
        EXPECT_EQ(once, adapted(once, stage, kDesktop)) << stage;
    }
}

// A material's own shader code may hold any number of matches. Each piece
// adapts as it does alone, on both dialects; the rules that moved the rest
// of the text at each match took 13 to 73 s for these texts in the
// sanitizer build, against at most about 1 s.
TEST(OpenGLShaderAdaptation, ALongTextWithManyMatchesAdaptsPieceByPiece)
{
    // The piece ends with a line break, so joining copies creates no match across the seam. The
    // joined text is no valid shader, with its version line repeated, but it is only adapted here
    // and not compiled.
    const std::string desktop =
        "#version 450\nlayout(push_constant) uniform PushConsts {\n    layout(offset = 0) mat4 transformMatrix;\n"
        "} pushConsts;\nlayout (binding = 9) uniform sampler2D environmentProbe;\n";
    // Has both an input and an output varying, so the same piece gives the vertex stage an output
    // to rewrite and the fragment stage an input.
    const std::string es =
        "#version 450\nlayout(std140, binding = 0) uniform EnvironmentUBO\nlayout (location = 0) in vec2 inUV;\n"
        "layout (location = 1) out vec2 outUV;\nlayout (binding = 6) uniform sampler2D t;\n"
        "vec4 a = texture(t, inUV, 0);\nvec2 size = textureSize(t, 0);\nif (x != 0)\n    layout(offset = 64) float v;\n";
    struct Case {
        // A reference, so the cases do not copy the text; the two strings above must outlive the
        // array.
        const std::string& m_piece;
        uint32_t m_stage;
        uint32_t m_target;
    };
    const Case cases[] = {{desktop, 1, kDesktop}, {desktop, 2, kDesktop}, {es, 1, kES}, {es, 2, kES}};
    // The desktop piece is 172 bytes long, so 10000 copies make a text of about 1.7 MB with 10000
    // matches for each of its rules.
    const size_t pieces = 10000;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "stage " << c.m_stage << " target " << c.m_target);
        // The expected text is this single result repeated, so the test shows that position and
        // length change nothing. Whether the single result is right is left to the case table of
        // the first test.
        const std::string once = adapted(c.m_piece, c.m_stage, c.m_target);
        std::string text;
        std::string expected;
        for (size_t i = 0; i < pieces; ++i) {
            text += c.m_piece;
            expected += once;
        }
        // The clock starts once both long texts are built, so the limit covers the adaptation and
        // the copies into and out of it. A steady clock does not jump when the system time is set.
        const auto start = std::chrono::steady_clock::now();
        const std::string result = adapted(text, c.m_stage, c.m_target);
        // Five seconds lies between the two timings given above the test, which leaves room for a
        // slow machine while work that grows with the square of the length still fails.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
        // A plain comparison inside EXPECT_TRUE keeps a failure from printing two texts of more
        // than a megabyte, as EXPECT_EQ would.
        EXPECT_TRUE(result == expected);
    }
}

}  // namespace test_opengl_shader_adaptation

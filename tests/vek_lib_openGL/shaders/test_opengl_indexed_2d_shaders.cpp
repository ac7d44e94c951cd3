// The 2D draw form that reads each draw's values from record arrays: what it
// makes of the blocks and path arrays, and the texts it refuses (their
// draws keep the blocks bound per draw).
#include <gtest/gtest.h>

#include <string>

#include "vek_lib_openGL/shaders/vek_opengl_indexed_2d_shaders.h"

namespace test_opengl_indexed_2d_shaders {

using namespace vek;

const std::string kVertexPush =
    "layout(std140, binding = 12) uniform VertexPushConsts {\n    mat4 transformMatrix;\n} pushConsts;\n";
const std::string kFragmentPush =
    "layout(std140, binding = 13) uniform FragmentPushConsts {\n    uint pathSegmentsCount;\n} pushConsts;\n";
const std::string kMaterial = "layout(std140, binding = 2) uniform materialUBO\n{\n    vec4 color;\n} material;\n";
const std::string kPaths =
    "layout(std430, binding = 5) readonly buffer VEKGPUPathSegmentsSSBO\n{\n    Segment vekGPUPathSegments[];\n};\n"
    "Segment segmentAt(uint i) { return vekGPUPathSegments[i]; }\n";

bool rewritten(const std::string& p_text, bool p_fragment, std::string& p_out)
{
    String out;
    const bool done = vek_openGLIndexed2DShader(String(p_text.c_str()), p_fragment ? 1 : 0, String("materialUBO"), out);
    p_out = done ? out.getData() : "";
    return done;
}

TEST(OpenGLIndexed2DShaders, BlocksBecomeRecordsOfTheDrawsIndices)
{
    std::string vertex;
    const std::string main = "void main()\n{\n    gl_Position = pushConsts.transformMatrix[0];\n}\n";
    ASSERT_TRUE(rewritten("#version 450\n" + kVertexPush + main, false, vertex));
    EXPECT_EQ(std::string::npos, vertex.find("uniform VertexPushConsts"));
    EXPECT_NE(std::string::npos, vertex.find("layout(location = 14) in uint vekDraw2DVertexRecord;"));
    EXPECT_NE(std::string::npos, vertex.find("layout(std140, binding = 9) readonly buffer"));
    EXPECT_NE(std::string::npos, vertex.find("#define pushConsts VEKVertexPushRecords[vekDraw2DVertexRecord]"));
    EXPECT_NE(std::string::npos, vertex.find("{\n    vekDraw2DIndicesIn = vekDraw2DIndices;"));
    // The index declarations come before the records that use them.
    EXPECT_LT(vertex.find("vekDraw2DVertexRecord;"), vertex.find("struct VEKVertexPushRecord"));

    std::string fragment;
    ASSERT_TRUE(rewritten("#version 450\n" + kMaterial + kFragmentPush + kPaths +
                              "void main() { outColor = material.color; }\n",
                          true, fragment));
    EXPECT_EQ(std::string::npos, fragment.find("uniform materialUBO"));
    EXPECT_EQ(std::string::npos, fragment.find("uniform FragmentPushConsts"));
    EXPECT_NE(std::string::npos, fragment.find("layout(std140, binding = 11) readonly buffer"));
    EXPECT_NE(std::string::npos, fragment.find("#define material VEKMaterialRecords[vekDraw2DIndicesIn.y]"));
    EXPECT_NE(std::string::npos, fragment.find("#define pushConsts VEKFragmentPushRecords[vekDraw2DIndicesIn.x]"));
    EXPECT_NE(std::string::npos, fragment.find("return vekGPUPathSegments[vekDraw2DIndicesIn.w + i];"));
    EXPECT_NE(std::string::npos, fragment.find("Segment vekGPUPathSegments[];"));
    EXPECT_LT(fragment.find("flat in uvec4 vekDraw2DIndicesIn;"), fragment.find("struct VEKMaterialRecord"));
}

TEST(OpenGLIndexed2DShaders, TextsNotInTheKnownFormAreRefused)
{
    const std::string main = "void main() {}\n";
    const struct {
        const char* m_name;
        std::string m_text;
        bool m_fragment;
    } cases[] = {
        {"a location the indices take", "layout(location = 14) in vec2 extra;\n" + kVertexPush + main, false},
        {"a binding the records take",
         "layout(std430, binding = 10) buffer Other { uint x[]; };\n" + kFragmentPush + main, true},
        {"the material block without an instance name",
         "layout(std140, binding = 2) uniform materialUBO\n{\n    vec4 color;\n};\n" + main, true},
        {"the material block in another layout",
         "layout(shared, binding = 2) uniform materialUBO\n{\n    vec4 color;\n} material;\n" + main, true},
        {"the material block twice", kMaterial + kMaterial + main, true},
        {"another block at the material's binding",
         "layout(std140, binding = 2) uniform otherUBO\n{\n    vec4 color;\n} other;\n" + main, true},
        {"the length of a path array",
         kPaths + "uint n() { return uint(vekGPUPathSegments.length()); }\n" + main, true},
        {"the push block as an array",
         "layout(std140, binding = 13) uniform FragmentPushConsts {\n    uint a;\n} pushConsts[2];\n" + main, true},
        {"no main", kVertexPush, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.m_name);
        std::string out;
        EXPECT_FALSE(rewritten(c.m_text, c.m_fragment, out));
    }
}

}  // namespace test_opengl_indexed_2d_shaders

// The 2D draw form that reads each draw's values from record arrays: what it
// makes of the blocks and path arrays, and the texts it refuses (their
// draws keep the blocks bound per draw); the box fill form whose vertices
// take the box records as attributes and pass them to the fragments; the
// form whose vertices read the material record for the fragments.
#include <gtest/gtest.h>

#include <string>

#include "vek_lib_openGL/shaders/vek_opengl_indexed_2d_shaders.h"
#include "vek_lib_openGL/shaders/vek_opengl_indexed_box_shaders.h"
#include "vek_lib_openGL/shaders/vek_opengl_indexed_flat_material.h"

namespace test_opengl_indexed_2d_shaders {

using namespace vek;

// Feeds small GLSL texts to three rewrites and checks the results by searching for the lines they
// must contain or must have lost. The first rewrite turns the blocks bound per draw into record
// arrays picked by the draw's indices. The box and flat material rewrites work on a vertex and
// fragment text that have both already gone through the first one, which a shared helper does for
// them. Each rewrite is also given texts that differ from the known form in some detail and has to
// refuse them.
const std::string kVertexPush =
    "layout(std140, binding = 12) uniform VertexPushConsts {\n    mat4 transformMatrix;\n} pushConsts;\n";
// The instance name is the same as in the vertex block, but the records it turns into are
// separate: each stage gets its own array and its own index.
const std::string kFragmentPush =
    "layout(std140, binding = 13) uniform FragmentPushConsts {\n    uint pathSegmentsCount;\n} pushConsts;\n";
// The block name is the one handed to the rewrite as the material block; the instance name is what
// the shader code goes on using afterwards.
const std::string kMaterial = "layout(std140, binding = 2) uniform materialUBO\n{\n    vec4 color;\n} material;\n";
// Holds both a declaration of the array and a read of it, because the rewrite must change the read
// and leave the declaration.
const std::string kPaths =
    "layout(std430, binding = 5) readonly buffer VEKGPUPathSegmentsSSBO\n{\n    Segment vekGPUPathSegments[];\n};\n"
    "Segment segmentAt(uint i) { return vekGPUPathSegments[i]; }\n";

// Runs the rewrite with 1 for the fragment stage and 0 for the vertex stage. On refusal p_out is
// emptied, so no text of an earlier call stays in it.
bool rewritten(const std::string& p_text, bool p_fragment, std::string& p_out)
{
    String out;
    const bool done = vek_openGLIndexed2DShader(String(p_text.c_str()), p_fragment ? 1 : 0, String("materialUBO"), out);
    p_out = done ? out.getData() : "";
    return done;
}

// Checks each stage by itself: the vertex stage receives the indices and passes them on, the
// fragment stage receives them as a flat input and picks its records with them.
TEST(OpenGLIndexed2DShaders, BlocksBecomeRecordsOfTheDrawsIndices)
{
    std::string vertex;
    const std::string main = "void main()\n{\n    gl_Position = pushConsts.transformMatrix[0];\n}\n";
    ASSERT_TRUE(rewritten("#version 450\n" + kVertexPush + main, false, vertex));
    EXPECT_EQ(std::string::npos, vertex.find("uniform VertexPushConsts"));
    EXPECT_NE(std::string::npos, vertex.find("layout(location = 14) in uint vekDraw2DVertexRecord;"));
    EXPECT_NE(std::string::npos, vertex.find("layout(std140, binding = 9) readonly buffer"));
    // The macro takes over the old instance name, so the body of main keeps its
    // pushConsts.transformMatrix and reads the draw's record through it.
    EXPECT_NE(std::string::npos, vertex.find("#define pushConsts VEKVertexPushRecords[vekDraw2DVertexRecord]"));
    // The indices are forwarded by the first statement of main, before the shader's own code.
    EXPECT_NE(std::string::npos, vertex.find("{\n    vekDraw2DIndicesIn = vekDraw2DIndices;"));
    // The index declarations come before the records that use them.
    EXPECT_LT(vertex.find("vekDraw2DVertexRecord;"), vertex.find("struct VEKVertexPushRecord"));

    std::string fragment;
    // Material, push block and path array go in together, since one fragment text has to have all
    // of them replaced at once.
    ASSERT_TRUE(rewritten("#version 450\n" + kMaterial + kFragmentPush + kPaths +
                              "void main() { outColor = material.color; }\n",
                          true, fragment));
    EXPECT_EQ(std::string::npos, fragment.find("uniform materialUBO"));
    EXPECT_EQ(std::string::npos, fragment.find("uniform FragmentPushConsts"));
    EXPECT_NE(std::string::npos, fragment.find("layout(std140, binding = 11) readonly buffer"));
    // Component y of the indices picks the material record and x the push record; swapping the two
    // would still compile but read another draw's values.
    EXPECT_NE(std::string::npos, fragment.find("#define material VEKMaterialRecords[vekDraw2DIndicesIn.y]"));
    EXPECT_NE(std::string::npos, fragment.find("#define pushConsts VEKFragmentPushRecords[vekDraw2DIndicesIn.x]"));
    // The segments of many draws share one array, and w is where this draw's begin: with w at 10,
    // segmentAt(2) reads element 12.
    EXPECT_NE(std::string::npos, fragment.find("return vekGPUPathSegments[vekDraw2DIndicesIn.w + i];"));
    // The declaration has empty brackets and must come through without the offset.
    EXPECT_NE(std::string::npos, fragment.find("Segment vekGPUPathSegments[];"));
    // GLSL needs a name declared before its use, and the record macros below use the indices.
    EXPECT_LT(fragment.find("flat in uvec4 vekDraw2DIndicesIn;"), fragment.find("struct VEKMaterialRecord"));
}

// A refusal is the right answer for these texts: a half-rewritten shader could compile and read
// wrong values.
TEST(OpenGLIndexed2DShaders, TextsNotInTheKnownFormAreRefused)
{
    const std::string main = "void main() {}\n";
    // Each case departs from the accepted form in one point, named in m_name. The length of a path
    // array is among them because, once the array is shared, length() would count the segments of
    // other draws too.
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

namespace test_opengl_indexed_rewrites {

using namespace vek;

// The indexed texts of p_vertex and p_fragment (material block p_block)
// rewritten by p_rewrite; a rewrite that refuses must leave them unchanged.
bool rewrittenForm(bool_t (*p_rewrite)(String&, String&), const std::string& p_vertex,
                   const std::string& p_fragment, const char* p_block, std::string& p_vertexOut,
                   std::string& p_fragmentOut)
{
    // The rewrite under test edits its two arguments in place, so these hold its input first and
    // its result afterwards.
    String vertex;
    String fragment;
    if (!vek_openGLIndexed2DShader(String(p_vertex.c_str()), 0, String(p_block), vertex) ||
        !vek_openGLIndexed2DShader(String(p_fragment.c_str()), 1, String(p_block), fragment)) {
        // Reported as a failure of its own: callers that expect a refusal would otherwise take
        // this false for one and pass without having run p_rewrite.
        ADD_FAILURE() << "no indexed form";
        return false;
    }
    // Copied before the call, as the rewrite may overwrite both strings.
    const std::string vertexBefore = vertex.getData();
    const std::string fragmentBefore = fragment.getData();
    const bool done = p_rewrite(vertex, fragment);
    // Handed out on refusal as well; the texts are then the indexed ones. Only a text without an
    // indexed form leaves the outputs untouched.
    p_vertexOut = vertex.getData();
    p_fragmentOut = fragment.getData();
    if (!done) {
        // Both stages are compared, so a rewrite that changes the vertex text and then gives up on
        // the fragment text is caught.
        EXPECT_EQ(vertexBefore, p_vertexOut);
        EXPECT_EQ(fragmentBefore, p_fragmentOut);
    }
    return done;
}

}  // namespace test_opengl_indexed_rewrites

namespace test_opengl_indexed_box_shaders {

using namespace vek;

// Three vec4 and four uint, which is what lets a whole record travel as three vec4 and one uvec4.
const std::string kBoxSegment =
    "struct VEKGPUPathSegment\n{\n    vec4 p0p1;\n    vec4 p2p3;\n    vec4 bounds;\n    uint type;\n"
    "    uint contourIndex;\n    uint reserved0;\n    uint reserved1;\n};\n";
// The accessor function is what the box code calls; the rewrite looks for those calls, not for
// reads of the array itself.
const std::string kBoxSegments =
    "layout(std430, binding = 5) readonly buffer VEKGPUPathSegmentsSSBO\n{\n"
    "    VEKGPUPathSegment vekGPUPathSegments[];\n};\n"
    "VEKGPUPathSegment vekGetGPUPathSegment(uint segmentIndex)\n{\n    return vekGPUPathSegments[segmentIndex];\n}\n";
// The box form needs pathSegmentsCount among the members, since the box records are found by it.
const std::string kBoxPush = "layout(std140, binding = 13) uniform FragmentPushConsts {\n    uint attributeBits;\n"
                             "    uint pathSegmentsCount;\n} pushConsts;\n";
// The two box records lie directly behind the path's segments: with a count of 4 the outer box is
// element 4 and the inner box element 5.
const std::string kBoxCoverage =
    "float coverage(vec2 p)\n{\n"
    "    VEKGPUPathSegment outerBox = vekGetGPUPathSegment(pushConsts.pathSegmentsCount);\n"
    "    VEKGPUPathSegment innerBox = vekGetGPUPathSegment(pushConsts.pathSegmentsCount + 1u);\n"
    "    return outerBox.bounds.x + innerBox.p0p1.x + float(innerBox.type);\n}\n";
// An output at a box attribute's location leaves the attribute free.
const std::string kBoxVertex = "layout (location = 2) out vec3 outNormal;\n"
                               "layout(std140, binding = 12) uniform VertexPushConsts {\n    mat4 transformMatrix;\n"
                               "} pushConsts;\nvoid main()\n{\n    gl_Position = pushConsts.transformMatrix[0];\n}\n";

// The box form of the indexed texts of p_vertex and p_fragment.
bool boxForm(const std::string& p_vertex, const std::string& p_fragment, std::string& p_vertexOut,
             std::string& p_fragmentOut)
{
    return test_opengl_indexed_rewrites::rewrittenForm(vek_openGLIndexedBoxShaders, p_vertex, p_fragment, "",
                                                       p_vertexOut, p_fragmentOut);
}

// Follows a box record along its way: into the vertex stage as attributes, out of it as flat
// outputs, and into the fragment stage, where the record is put together again.
TEST(OpenGLIndexedBoxShaders, TheVerticesPassTheBoxRecordsToTheFragments)
{
    std::string vertex;
    std::string fragment;
    ASSERT_TRUE(boxForm("#version 450\n" + kBoxVertex,
                        "#version 450\n" + kBoxPush + kBoxSegment + kBoxSegments + kBoxCoverage + "void main() {}\n",
                        vertex, fragment));
    // The fragments build the two records from their flat inputs.
    EXPECT_EQ(std::string::npos, fragment.find("vekGetGPUPathSegment(pushConsts"));
    // The constructor takes its arguments by position, in the order of the struct's members. The
    // four uint members share one uvec4 and are picked out of it one by one.
    EXPECT_NE(std::string::npos,
              fragment.find("VEKGPUPathSegment outerBox = VEKGPUPathSegment(vekDraw2DOuterBox0, vekDraw2DOuterBox1, "
                            "vekDraw2DOuterBox2, vekDraw2DOuterBoxKinds.x, vekDraw2DOuterBoxKinds.y, "
                            "vekDraw2DOuterBoxKinds.z, vekDraw2DOuterBoxKinds.w);"));
    EXPECT_NE(std::string::npos, fragment.find("innerBox = VEKGPUPathSegment(vekDraw2DInnerBox0,"));
    // The outer box takes locations 16 to 19 and the inner one 20 to 23. They are flat because
    // integers cannot be interpolated, and the box values have to reach the fragments unaltered.
    EXPECT_NE(std::string::npos, fragment.find("layout(location = 16) flat in vec4 vekDraw2DOuterBox0;"));
    EXPECT_NE(std::string::npos, fragment.find("layout(location = 23) flat in uvec4 vekDraw2DInnerBoxKinds;"));
    // The vertices take them as attributes, the outer box's from location
    // 2, the inner one's from 8, and pass them on unchanged.
    const struct {
        // Attributes fill 2 to 5 and 8 to 11, four per box. The outputs follow the fragment
        // inputs, so the inner box's third vector sits at 20 + 2 = 22.
        const char* m_text;
    } vertexLines[] = {
        {"layout(location = 2) in vec4 vekDraw2DOuterBoxRecord0;"},
        {"layout(location = 5) in uvec4 vekDraw2DOuterBoxRecord3;"},
        {"layout(location = 8) in vec4 vekDraw2DInnerBoxRecord0;"},
        {"layout(location = 11) in uvec4 vekDraw2DInnerBoxRecord3;"},
        {"layout(location = 19) flat out uvec4 vekDraw2DOuterBoxKinds;"},
        {"layout(location = 22) flat out vec4 vekDraw2DInnerBox2;"},
        {"vekDraw2DIndicesIn = vekDraw2DIndices;\n    vekDraw2DOuterBox0 = vekDraw2DOuterBoxRecord0;"},
        {"    vekDraw2DInnerBoxKinds = vekDraw2DInnerBoxRecord3;\n"},
    };
    // The text is streamed with each check, so a failure names the line that was not found.
    for (const auto& line : vertexLines) {
        EXPECT_NE(std::string::npos, vertex.find(line.m_text)) << line.m_text;
    }
    // The attributes have to be declared ahead of main, which copies them.
    EXPECT_LT(vertex.find("vekDraw2DInnerBoxRecord3;"), vertex.find("void main("));
}

// The helper also checks that both texts are unchanged after a refusal, and that each had an
// indexed form, so the refusal belongs to the box rewrite itself.
TEST(OpenGLIndexedBoxShaders, TextsNotInTheKnownFormAreLeftAsTheyAre)
{
    const std::string fragmentMain = "void main() {}\n";
    // The members p2p3 and bounds have changed places. Both are vec4, so a constructor with
    // arguments in the usual order would still compile and silently exchange their values.
    const std::string otherSegment = "struct VEKGPUPathSegment\n{\n    vec4 p0p1;\n    vec4 bounds;\n"
                                     "    vec4 p2p3;\n    uint type;\n    uint contourIndex;\n"
                                     "    uint reserved0;\n    uint reserved1;\n};\n";
    // The two location cases hit the ranges the boxes use: 18 lies in the fragment inputs 16 to
    // 23, and 9 in the inner box's attributes 8 to 11.
    const struct {
        const char* m_name;
        std::string m_vertex;
        std::string m_fragment;
    } cases[] = {
        {"no box reads", kBoxVertex, kBoxPush + kBoxSegment + kBoxSegments + fragmentMain},
        {"the outer box read twice", kBoxVertex,
         kBoxPush + kBoxSegment + kBoxSegments + kBoxCoverage +
             "float again() { return vekGetGPUPathSegment(pushConsts.pathSegmentsCount).bounds.x; }\n" + fragmentMain},
        {"segment members in another order", kBoxVertex,
         kBoxPush + otherSegment + kBoxSegments + kBoxCoverage + fragmentMain},
        {"a location the boxes take", kBoxVertex,
         "layout(location = 18) in vec2 extra;\n" + kBoxPush + kBoxSegment + kBoxSegments + kBoxCoverage +
             fragmentMain},
        {"no segment count in the push block", kBoxVertex,
         "layout(std140, binding = 13) uniform FragmentPushConsts {\n    uint attributeBits;\n} pushConsts;\n" +
             kBoxSegment + kBoxSegments + kBoxCoverage + fragmentMain},
        {"segments read from a texture", kBoxVertex,
         kBoxPush + kBoxSegment + "uniform highp usampler2D vekGPUPathSegmentsTexture;\n"
                                  "VEKGPUPathSegment vekGetGPUPathSegment(uint segmentIndex)\n{\n"
                                  "    VEKGPUPathSegment s;\n    return s;\n}\n" +
             kBoxCoverage + fragmentMain},
        {"an input at a box attribute's location", "layout(location = 9) in vec2 inExtra;\n" + kBoxVertex,
         kBoxPush + kBoxSegment + kBoxSegments + kBoxCoverage + fragmentMain},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.m_name);
        std::string vertex;
        std::string fragment;
        // The version line is put in front here because GLSL wants it before everything else, also
        // before the extra declarations some cases start with.
        EXPECT_FALSE(boxForm("#version 450\n" + c.m_vertex, "#version 450\n" + c.m_fragment, vertex, fragment));
    }
}

}  // namespace test_opengl_indexed_box_shaders

namespace test_opengl_indexed_flat_material {

using namespace vek;

// The vertex text has no material block of its own, so whatever it declares of the material after
// the rewrite was brought over from the fragment text.
const std::string kFlatVertex = "layout(std140, binding = 12) uniform VertexPushConsts {\n    mat4 transformMatrix;\n"
                                "} pushConsts;\nvoid main()\n{\n    gl_Position = pushConsts.transformMatrix[0];\n}\n";

// The flat form of the indexed texts of a fragment stage whose material
// block has p_members; false when refused (the texts then unchanged).
bool flatForm(const std::string& p_members, std::string& p_vertexOut, std::string& p_fragmentOut,
              const std::string& p_fragmentExtra = std::string())
{
    // p_fragmentExtra goes behind the version line and ahead of the block, where a declaration is
    // still allowed. The members must include color, as main reads it.
    const std::string fragmentText = "#version 450\n" + p_fragmentExtra +
                                     "layout(std140, binding = 2) uniform materialUBO\n{\n" + p_members +
                                     "} material;\nvoid main() { outColor = material.color; }\n";
    return test_opengl_indexed_rewrites::rewrittenForm(vek_openGLIndexedFlatMaterial, "#version 450\n" + kFlatVertex,
                                                       fragmentText, "materialUBO", p_vertexOut, p_fragmentOut);
}

// The material record is read once per vertex and handed over as a flat struct, in place of a read
// of the record array in each fragment.
TEST(OpenGLIndexedFlatMaterial, TheVerticesReadTheMaterialRecordForTheFragments)
{
    std::string vertex;
    std::string fragment;
    ASSERT_TRUE(flatForm("    float scale;\n    vec4 color;\n", vertex, fragment));
    // The macro now names the input, so material.color in main needs no change.
    EXPECT_NE(std::string::npos, fragment.find("layout(location = 24) flat in VEKMaterialRecord vekDraw2DMaterial;\n"
                                               "#define material vekDraw2DMaterial\n"));
    EXPECT_EQ(std::string::npos, fragment.find("#define material VEKMaterialRecords"));
    // The struct has to be known before an input of its type can be declared.
    EXPECT_LT(fragment.find("struct VEKMaterialRecord"), fragment.find("flat in VEKMaterialRecord"));
    // The vertices declare the record and its array as the fragments do,
    // and read the draw's record.
    EXPECT_NE(std::string::npos, vertex.find("struct VEKMaterialRecord\n{\n    float scale;\n    vec4 color;\n};"));
    // The binding is the one the indexed fragment text uses, so both stages see the same buffer.
    EXPECT_NE(std::string::npos, vertex.find("layout(std140, binding = 11) readonly buffer VEKMaterialRecordArray"));
    EXPECT_NE(std::string::npos, vertex.find("layout(location = 24) flat out VEKMaterialRecord vekDraw2DMaterial;"));
    // The indices are already at hand as vekDraw2DIndices in this stage, and y picks the material
    // as it did in the fragments.
    EXPECT_NE(std::string::npos, vertex.find("vekDraw2DIndicesIn = vekDraw2DIndices;\n"
                                             "    vekDraw2DMaterial = VEKMaterialRecords[vekDraw2DIndices.y];"));
    EXPECT_LT(vertex.find("flat out VEKMaterialRecord"), vertex.find("void main("));
}

TEST(OpenGLIndexedFlatMaterial, RecordsThatCannotBeVaryingsAreRefused)
{
    // A vec4, a vec2 or a float takes one location, a matrix one per column, an array one or more
    // per element. So mat4, vec4 and vec2[3] make 4 + 1 + 3 = 8 and fit, while two mat4 and a vec4
    // make 9 and do not. GLSL allows no bool between stages, and the locations of the Light member
    // and of the arrays without a literal size cannot be counted from the block's text.
    const struct {
        const char* m_members;
        bool m_flat;
    } cases[] = {
        {"    vec4 color;\n", true},
        {"    mat4 frame;\n    vec4 color;\n    vec2 offsets[3];\n", true},
        // Eight locations at most.
        {"    mat4 a;\n    mat3 b;\n    vec4 color;\n", true},
        {"    mat4 a;\n    mat4 b;\n    vec4 color;\n", false},
        {"    vec4 color;\n    float weights[8];\n", false},
        {"    bool on;\n    vec4 color;\n", false},
        {"    vec4 color;\n    Light light;\n", false},
        {"    vec4 color;\n    float sizes[];\n", false},
        {"    vec4 color;\n    float sizes[n];\n", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.m_members);
        std::string vertex;
        std::string fragment;
        // The members decide the answer alone, as the rest of both texts is the same in each case.
        EXPECT_EQ(c.m_flat, flatForm(c.m_members, vertex, fragment));
    }
    // A location the record takes already taken.
    std::string vertex;
    std::string fragment;
    // A single vec4 needs only location 24, yet an input at 27 is refused too: it lies within the
    // eight locations, 24 to 31, that a record may take at most.
    EXPECT_FALSE(flatForm("    vec4 color;\n", vertex, fragment, "layout(location = 27) in vec2 extra;\n"));
}

}  // namespace test_opengl_indexed_flat_material

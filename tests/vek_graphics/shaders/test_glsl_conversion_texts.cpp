// The generated texts where the contract is sharpest: the default layout,
// the dialects, bindings and push constants, skinning, material inputs,
// attribute names and the tangent frame, the material block, patterns, image textures and sRGB, lighting
// selection, alpha rules, refused arguments, and a graph whose expansion
// would never end without the budget.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "vek_graphics/shaders/vek_test_glsl_materials.h"

namespace test_glsl_conversion_texts {

using namespace vek;
using namespace vek_test;

// Builds small materials in code, converts each with the shader generator and compares pieces of
// the vertex and fragment texts with literal GLSL. A node's first argument is its id, and joined
// nodes and stages refer to nodes by that id, so the numbers within a test must agree. Spaces,
// line breaks and declaration order are part of the expected strings, so a formatting change in
// the generator has to be matched here. Some tests also count log messages, and those counts add
// up over all conversions made in the same test.
class GLSLConversionTexts : public GLSLSetup {
protected:
    // Several tests count the generator's skip messages, so the log is set to its most detailed
    // level to keep a level filter from hiding them.
    GLSLConversionTexts() { m_graphics->setLogLevel(LOG_LEVEL_TRACE); }

    // Takes node id 1 for a constant colour and makes it the base colour, so callers number their
    // own nodes from 2. The colour shows up in the text as vec4(0.25, 0.5, 0.75, 1.0); these
    // fractions are exact in binary and print without rounding digits.
    void colourBase(GLSLMaterial& p_material)
    {
        p_material.value(1, ColorRGBA<float>(0.25f, 0.5f, 0.75f, 1.0f));
        p_material.baseColor(1);
    }
};

// A plain substring search, not a pattern: a missing space or line break makes it false, and a
// match anywhere in the text counts.
bool contains(const std::string& p_text, const std::string& p_part)
{
    return p_text.find(p_part) != std::string::npos;
}

TEST_F(GLSLConversionTexts, NoLayoutGivesTheDefaultInputsAndNoFrameCode)
{
    // No attribute is added, so the input locations 0, 6 and 7 expected below come from the
    // generator itself.
    GLSLMaterial material;
    const GLSLShaderPair pair = material.convert(m_generator);
    ASSERT_TRUE(pair.m_converted);
    const std::string& vertex = pair.m_vertex;
    // Searching backwards from position 0 can match only at the start of the text, so this is a
    // prefix test: the version line and the first define must open the shader.
    EXPECT_EQ(vertex.rfind("#version 450\n\n\n#define ATTRIBUTE_BIT_APPLY_TRANSFORM      0x00000001u\n", 0), 0u);
    // One unbroken string from the last define to the environment block, so any further input or
    // declaration between them fails the check.
    EXPECT_TRUE(contains(vertex, "0x00001000u\n\n"
                                 "layout(location = 0) in vec3 inPosition;\n"
                                 "layout(location = 6) in vec2 inTexCoord1;\n"
                                 "layout(location = 7) in vec2 inTexCoord2;\n"
                                 "layout(std140, binding = 0) uniform EnvironmentUBO\n"));
    // The path position is copied from the vertex before any transform is applied to it.
    EXPECT_TRUE(contains(vertex, "    vec4 vertexPosition = vec4(inPosition, 1);\n"
                                 "    outPathPosition = vertexPosition.xy;\n"
                                 "    vec2 vertexUV = inTexCoord1.xy;\n"));
    // The skinning test, whose layout has no texture coordinates, expects this name to be absent.
    EXPECT_TRUE(contains(vertex, "        mat2 boxLinear = mat2(modelView);\n"));
    // These words cover normals, tangents, skinning and material inputs. "Normal =" looks for an
    // assignment only, so the word Normal elsewhere in the text is no failure.
    for (const char* absent : {"Normal =", "Tangent", "Bone", "TbnMatrix", "MaterialInput"}) {
        EXPECT_FALSE(contains(vertex, absent)) << absent;
    }
    // The defines of both shaders line their values up.
    EXPECT_EQ(glslSection(pair.m_fragment, "#define ATTRIBUTE_BIT_APPLY_TRANSFORM      0x00000001u",
                          "#define ATTRIBUTE_BIT_SHADOW_PASS          0x00001000u"),
              "#define ATTRIBUTE_BIT_APPLY_TRANSFORM      0x00000001u\n"
              "#define ATTRIBUTE_BIT_TEX_COORDS_IN_PIXELS 0x00000002u\n"
              "#define ATTRIBUTE_BIT_COLOR_GLYPH          0x00000200u\n"
              "#define ATTRIBUTE_BIT_USE_TEXTURE_MASK     0x00000004u\n"
              "#define ATTRIBUTE_BIT_UV_MAPPING_TEXTURE_1 0x00000008u\n"
              "#define ATTRIBUTE_BIT_USE_TEXTURE_MATRIX   0x00000010u\n"
              "#define ATTRIBUTE_BIT_SCREEN_SPACE_2D      0x00000020u\n"
              "#define ATTRIBUTE_BIT_PATH_RENDERING       0x00000040u\n"
              "#define ATTRIBUTE_BIT_PATH_STROKE          0x00000080u\n"
              "#define ATTRIBUTE_BIT_BOX_RENDERING        0x00000100u\n"
              "#define ATTRIBUTE_BIT_DRAW_3D              0x00000400u\n"
              "#define ATTRIBUTE_BIT_ENVIRONMENT_PROBE    0x00000800u\n"
              "#define ATTRIBUTE_BIT_SHADOW_PASS          0x00001000u\n");
}

// Vulkan drops the viewport, the screen-space branch and the depth remap;
// every other dialect has them.
TEST_F(GLSLConversionTexts, TheVertexPushBlockAndScreenSpaceFollowTheTarget)
{
    struct Case {
        uint32_t m_target;
        bool m_viewport;
    };
    // Target 3 is the only one without the viewport; the other four must have all three pieces
    // checked below.
    for (const Case& c : {Case{3, false}, Case{0, true}, Case{1, true}, Case{2, true}, Case{4, true}}) {
        GLSLMaterial material;
        const std::string vertex = material.convert(m_generator, c.m_target).m_vertex;
        // The offsets are written out, not packed: the matrix fills bytes 0 to 63, the attribute
        // bits start at 100 and the viewport follows at 104 and 108. With the default target, the
        // fragment block checked further down uses 104 and 108 for path values instead.
        const std::string viewport = c.m_viewport ? "    layout(offset = 104) float viewportWidth;\n"
                                                    "    layout(offset = 108) float viewportHeight;\n"
                                                  : "";
        // The string runs on into main, so a member added at the end of the block breaks the
        // match.
        EXPECT_TRUE(contains(vertex, "layout(push_constant) uniform PushConsts {\n"
                                     "    layout(offset = 0) mat4 transformMatrix;\n"
                                     "    layout(offset = 100) uint attributeBits;\n" +
                                         viewport + "} pushConsts;\n\nvoid main()\n"))
            << c.m_target;
        // Comparing the search result with the flag checks both ways: the branch must be there for
        // the viewport targets and must be missing for target 3.
        EXPECT_EQ(contains(vertex, "    if ((pushConsts.attributeBits & ATTRIBUTE_BIT_SCREEN_SPACE_2D) != 0) {\n"),
                  c.m_viewport)
            << c.m_target;
        // The remap turns a depth range of 0 to w into -w to w: z = 0 gives -w and z = w gives w.
        // The two closing braces tie it to the end of main.
        EXPECT_EQ(contains(vertex, "        gl_Position.z = 2.0 * gl_Position.z - gl_Position.w;\n    }\n}\n"),
                  c.m_viewport)
            << c.m_target;
    }
}

TEST_F(GLSLConversionTexts, FragmentDeclarationsUseTheDeviceBindings)
{
    GLSLMaterial material;
    // Gives the vertex layout normals, which the environment probe and shadow map declarations
    // expected below depend on.
    material.meshLayout();
    material.m_material->setShadingModel(VEK_SHADING_MODEL_METALLIC_ROUGHNESS);
    // The last argument is the texture slot. The three nodes use the first slot, the last one
    // available, and one past the end.
    material.image(2, 0, 0);
    material.image(3, 1, 7);
    material.image(4, 2, 8);
    material.joined(1, VEK_MATERIAL_OPERATOR_PRODUCT, {{2, 0}, {3, 0}, {4, 0}});
    material.baseColor(1);
    const std::string fragment = material.convert(m_generator).m_fragment;
    // Bindings 6 and 7 hold the mask and light volume samplers, so the image textures start at 8.
    EXPECT_TRUE(contains(fragment, "layout (binding = 6) uniform sampler2D imageTextureMask1;\n\n"
                                   "layout (binding = 7) uniform sampler2D lightVolumeTexture1;\n\n"));
    // Slot n is bound at 8 + n and named with n + 1: slot 0 is imageTexture1 at binding 8, slot 7
    // is imageTexture8 at binding 15.
    EXPECT_TRUE(contains(fragment, "layout (binding = 8) uniform sampler2D imageTexture1;\n\n"));
    EXPECT_TRUE(contains(fragment, "layout (binding = 15) uniform sampler2D imageTexture8;\n\n"));
    // The probe and the shadow map come right after the eight image slots, at 8 + 8 = 16 and 17.
    // With more slots they move up, as the ten-slot test shows.
    EXPECT_TRUE(contains(fragment, "layout (binding = 16) uniform sampler2D environmentProbe;\n"
                                   "#define PROBE_SPECULAR_LEVELS 6\n"
                                   "#define PROBE_TILE_COUNT 8\n\n"));
    EXPECT_TRUE(contains(fragment, "layout (binding = 17) uniform sampler2D shadowMap;\n"));
    // Slot 8 lies past the generator's eight: no sampler, no function, no
    // record, so the product holds the other two.
    EXPECT_FALSE(contains(fragment, "imageTexture9"));
    EXPECT_FALSE(contains(fragment, "imageTexture2DMaterialNode3"));
    // One skipped node, yet the message is expected twice in a single conversion.
    EXPECT_EQ(m_graphics.countInLog("ImageTexture: Skip texture slot 8, the generator has 8"), 2u);
    // A refused operand drops out of the product and leaves the others in their order, without a
    // placeholder factor.
    EXPECT_TRUE(contains(fragment, "    vec4 outColor = (imageTexture2DMaterialNode1() * imageTexture2DMaterialNode2());\n"));
    // Path contours and segments take bindings 4 and 5; the texture form of the path data uses the
    // same two numbers.
    EXPECT_TRUE(contains(fragment, "layout(std430, binding = 4) readonly buffer VEKGPUPathContoursSSBO\n"));
    EXPECT_TRUE(contains(fragment, "layout(std430, binding = 5) readonly buffer VEKGPUPathSegmentsSSBO\n"));
    // The texture matrix is nine separate floats because a mat3 in a block pads each column to 16
    // bytes. Nine floats fill 64 to 99, so the attribute bits land at 100, as in the vertex block.
    // The last member ends at 124 + 4 = 128 bytes, the push constant size each Vulkan device must
    // offer.
    EXPECT_EQ(glslSection(fragment, "layout(push_constant) uniform PushConsts {", "} pushConsts;"),
              "layout(push_constant) uniform PushConsts {\n"
              "    layout(offset = 64) float textureMatrixV0;\n"
              "    layout(offset = 68) float textureMatrixV1;\n"
              "    layout(offset = 72) float textureMatrixV2;\n"
              "    layout(offset = 76) float textureMatrixV3;\n"
              "    layout(offset = 80) float textureMatrixV4;\n"
              "    layout(offset = 84) float textureMatrixV5;\n"
              "    layout(offset = 88) float textureMatrixV6;\n"
              "    layout(offset = 92) float textureMatrixV7;\n"
              "    layout(offset = 96) float textureMatrixV8;\n"
              "    layout(offset = 100) uint attributeBits;\n"
              "    layout(offset = 104) uint pathSegmentsCount;\n"
              "    layout(offset = 108) float pathStrokeRadius;\n"
              "    layout(offset = 112) uint pathLineCap;\n"
              "    layout(offset = 116) uint pathLineJoin;\n"
              "    layout(offset = 120) uint textureLinearMask;\n"
              "    layout(offset = 124) uint textureWrapModes;\n"
              "} pushConsts;\n");
}

TEST_F(GLSLConversionTexts, PathDataComesFromTexturesWithoutStorageBuffers)
{
    GLSLMaterial material;
    // Target 1 reads the path data from unsigned integer textures through a texel helper, which
    // has to be declared before the functions that call it.
    const std::string fragment = material.convert(m_generator, 1).m_fragment;
    EXPECT_TRUE(contains(fragment, "layout(binding = 4) uniform highp usampler2D vekGPUPathContoursTexture;\n"
                                   "layout(binding = 5) uniform highp usampler2D vekGPUPathSegmentsTexture;\n\n"
                                   "uvec4 vekReadStorageTexel(highp usampler2D storageTexture, uint texelIndex)\n"));
    // The buffer names end in SSBO, so this one word rules out each storage block at once.
    EXPECT_FALSE(contains(fragment, "SSBO"));
}

// The skinning block reads all three bone inputs; a layout without one of
// them skins nothing and only declares the inputs it has.
TEST_F(GLSLConversionTexts, SkinningNeedsAllThreeBoneInputs)
{
    // Ties a location to its format and type, so the same table can feed both the layouts with one
    // input left out and the complete one.
    struct BoneInput {
        uint32_t m_location;
        VertexAttributeFormatEnum m_format;
        VariableTypeEnum m_type;
    };
    const BoneInput bones[] = {
        {10, VEK_VERTEX_ATTRIBUTE_FORMAT_BONE_WEIGHT, VEK_VARIABLE_VECTOR4_FLOAT},
        {11, VEK_VERTEX_ATTRIBUTE_FORMAT_BONE_INDEX, VEK_VARIABLE_VECTOR4_UINT32},
        {12, VEK_VERTEX_ATTRIBUTE_FORMAT_BONE_TOTAL, VEK_VARIABLE_UINT32},
    };
    // Each round leaves out one of the three inputs, so each is missing once while the other two
    // are declared.
    for (const BoneInput& missing : bones) {
        GLSLMaterial partial;
        partial.attribute(0, VEK_VERTEX_ATTRIBUTE_FORMAT_POSITION, VEK_VARIABLE_VECTOR3_FLOAT);
        for (const BoneInput& bone : bones) {
            // Compares addresses, not values. Both loops must therefore go over the same array by
            // reference; a copied element would never equal the missing one, and no input would be
            // left out.
            if (&bone != &missing) {
                partial.attribute(bone.m_location, bone.m_format, bone.m_type);
            }
        }
        // Target 2 is the one whose bone matrices come from a texture, so neither way of reading
        // them may leave code behind.
        for (uint32_t target : {3u, 2u}) {
            const std::string vertex = partial.convert(m_generator, target).m_vertex;
            for (const char* absent : {"vekGetBoneMatrix", "BonesMatrices", "curIndex", "inBoneTotal > 0u"}) {
                EXPECT_FALSE(contains(vertex, absent)) << absent << " without location " << missing.m_location;
            }
            // Without the skinning block the position is declared and set in one line, as for a
            // mesh without bones.
            EXPECT_TRUE(contains(vertex, "    vec4 vertexPosition = vec4(inPosition, 1);\n"));
            // Three inputs less the missing one: each remaining name occurs once, in its
            // declaration, and nowhere else in the shader.
            EXPECT_EQ(glslCount(vertex, "inBone"), 2u);
        }
    }

    GLSLMaterial material;
    material.attribute(0, VEK_VERTEX_ATTRIBUTE_FORMAT_POSITION, VEK_VARIABLE_VECTOR3_FLOAT);
    for (const BoneInput& bone : bones) {
        material.attribute(bone.m_location, bone.m_format, bone.m_type);
    }
    const std::string vertex = material.convert(m_generator).m_vertex;
    // Binding 3 holds the matrices here, and the texture form at the end of this test keeps that
    // binding.
    EXPECT_TRUE(contains(vertex, "layout(std430, binding = 3) buffer BonesMatricesSSBO\n{\n    mat4 bonesMatrices[];\n};\n"));
    // The section ends at a line that is exactly the closing brace at this indent, so the deeper
    // brace of the loop and the else line do not cut it short. In the expected code the sum starts
    // from zero, and rotating indices and weights by yzwx brings the next bone into x: indices (7,
    // 2, 5, 0) are read as 7, 2, 5, 0. A vertex with no bones keeps its plain position.
    EXPECT_EQ(glslSection(vertex, "    vec4 vertexPosition;", "    }"),
              "    vec4 vertexPosition;\n"
              "    if (inBoneTotal > 0u) {\n"
              "        vertexPosition = vec4(0.0);\n"
              "        uvec4 curIndex = inBoneIndex;\n"
              "        vec4 curWeight = inBoneWeight;\n"
              "        for (uint i = 0u; i < inBoneTotal; i++) {\n"
              "            mat4 m44 = vekGetBoneMatrix(curIndex.x);\n"
              "            vertexPosition += m44 * vec4(inPosition, 1.0) * curWeight.x;\n"
              "            mat3 m33 = mat3(m44[0].xyz, m44[1].xyz, m44[2].xyz);\n"
              "            curIndex = curIndex.yzwx;\n"
              "            curWeight = curWeight.yzwx;\n"
              "        }\n"
              "    } else {\n"
              "        vertexPosition = vec4(inPosition, 1.0);\n"
              "    }\n");
    // The layout has no texture coordinates, so the text must not read an input that was never
    // declared; the coordinate starts as zero instead.
    EXPECT_FALSE(contains(vertex, "vec2 vertexUV = inTexCoord1.xy;"));
    EXPECT_TRUE(contains(vertex, "    vec2 vertexUV = vec2(0.0);\n"));
    EXPECT_FALSE(contains(vertex, "boxLinear"));

    // The same material is converted a second time with another target, so the first conversion
    // must leave it usable.
    const std::string textureForm = material.convert(m_generator, 2).m_vertex;
    EXPECT_TRUE(contains(textureForm, "layout(binding = 3) uniform highp usampler2D vekBonesMatricesTexture;\n\n"
                                      "uvec4 vekReadStorageTexel("));
    EXPECT_FALSE(contains(textureForm, "BonesMatricesSSBO"));
}

TEST_F(GLSLConversionTexts, MaterialInputsTakeTheirAttributeLocations)
{
    GLSLMaterial material;
    // The mesh layout comes first; the three inputs added after it use locations beyond its own.
    material.meshLayout();
    material.attribute(10, VEK_VERTEX_ATTRIBUTE_FORMAT_COLOR1, VEK_VARIABLE_VECTOR4_FLOAT);
    material.attribute(12, VEK_VERTEX_ATTRIBUTE_FORMAT_CUSTOM, VEK_VARIABLE_FLOAT);
    material.attribute(13, VEK_VERTEX_ATTRIBUTE_FORMAT_COLOR2, VEK_VARIABLE_MATRIX3x3_DOUBLE);
    // The last argument is the attribute location. Nodes 2 and 3 share location 10 although their
    // own value types differ.
    material.value(2, Vector4<float>(), VEK_MATERIAL_INPUT_TYPE_VERTEX_ATTRIBUTE, 10);
    material.value(3, ColorRGBA<float>(), VEK_MATERIAL_INPUT_TYPE_VERTEX_ATTRIBUTE, 10);
    material.value(4, 0.0f, VEK_MATERIAL_INPUT_TYPE_VERTEX_ATTRIBUTE, 40);
    // No operand or stage refers to node 5, yet location 41 is expected in the log, so a material
    // input is looked at even when nothing reads the node.
    material.value(5, 0.0f, VEK_MATERIAL_INPUT_TYPE_VERTEX_ATTRIBUTE, 41);
    material.value(6, 0.0f, VEK_MATERIAL_INPUT_TYPE_VERTEX_ATTRIBUTE, 12);
    material.value(7, Vector3<float>(), VEK_MATERIAL_INPUT_TYPE_VERTEX_ATTRIBUTE, 13);
    // Of these four operands only nodes 2 and 3 can be read: location 40 is not in the layout and
    // location 13 has a refused type.
    material.joined(1, VEK_MATERIAL_OPERATOR_PRODUCT, {{2, 0}, {3, 0}, {4, 0}, {7, 0}});
    material.baseColor(1);
    material.opacity(6);
    const GLSLShaderPair pair = material.convert(m_generator);

    // One varying pair per location, whatever the number of readers.
    EXPECT_EQ(glslCount(pair.m_vertex, "outMaterialInput10"), 2u);
    // Compares two searches, so the check holds with or without a tangent in the layout: the frame
    // output must be there exactly when a tangent input is.
    EXPECT_TRUE(contains(pair.m_vertex, "layout (location = 4) out mat3 outTbnMatrix;") ==
                contains(pair.m_vertex, "inTangent"));
    // Location 13 is missing from the run because its type was refused, while 12 is declared even
    // though nothing is written to it.
    EXPECT_TRUE(contains(pair.m_vertex, "layout (location = 8) out vec2 outPathPosition;\n"
                                        "layout (location = 10) out vec4 outMaterialInput10;\n"
                                        "layout (location = 12) out float outMaterialInput12;\n\n"
                                        "out gl_PerVertex\n"));
    // The custom attribute has no name to copy from; the double matrix no
    // GLSL type.
    EXPECT_TRUE(contains(pair.m_vertex, "    outMaterialInput10 = inColor1;\n\n"));
    // Searching with the equals sign tells a copy from the declaration, which does exist for
    // location 12.
    EXPECT_FALSE(contains(pair.m_vertex, "outMaterialInput12 ="));
    // The refused type leaves no trace at all, in contrast to location 12, where only the copy is
    // missing.
    EXPECT_FALSE(contains(pair.m_vertex, "outMaterialInput13"));
    EXPECT_EQ(m_graphics.countInLog("MaterialInput: Skip vertex attribute[12] with unsupported format"), 1u);
    EXPECT_EQ(m_graphics.countInLog("MaterialInput: Skip vertex attribute[13] with unsupported type"), 1u);
    // A location missing from the layout is logged for each node.
    EXPECT_EQ(m_graphics.countInLog("MaterialInput: Skip missing vertex attribute[40]"), 1u);
    EXPECT_EQ(m_graphics.countInLog("MaterialInput: Skip missing vertex attribute[41]"), 1u);
    // The fragment inputs repeat the vertex outputs with the same locations and types, as linking
    // the two stages requires.
    EXPECT_TRUE(contains(pair.m_fragment, "layout (location = 8) in vec2 inPathPosition;\n"
                                          "layout (location = 10) in vec4 inMaterialInput10;\n"
                                          "layout (location = 12) in float inMaterialInput12;\n\n"));
    // Both remaining operands read one varying, so the same name appears twice; the two unusable
    // operands left no factor.
    EXPECT_TRUE(contains(pair.m_fragment, "    vec4 outColor = (inMaterialInput10 * inMaterialInput10);\n"));
    // The opacity still reads location 12 although the vertex shader copies nothing to it.
    EXPECT_TRUE(contains(pair.m_fragment, "    outColor.a *= clamp(inMaterialInput12, 0.0, 1.0);\n"));
}

// Integer and double varyings cannot be interpolated: both stages declare
// them flat; float ones keep the plain declaration.
TEST_F(GLSLConversionTexts, IntegerAndDoubleMaterialInputsAreFlat)
{
    // One row per attribute type: its GLSL name and whether both stages must mark it flat.
    struct Case {
        VariableTypeEnum m_type;
        const char* m_typeName;
        bool m_flat;
    };
    const Case cases[] = {
        {VEK_VARIABLE_FLOAT, "float", false},         {VEK_VARIABLE_VECTOR4_FLOAT, "vec4", false},
        {VEK_VARIABLE_COLOR_RGB_FLOAT, "vec3", false}, {VEK_VARIABLE_INT32, "int", true},
        {VEK_VARIABLE_UINT32, "uint", true},           {VEK_VARIABLE_VECTOR2_UINT32, "uvec2", true},
        {VEK_VARIABLE_VECTOR3_INT32, "ivec3", true},   {VEK_VARIABLE_VECTOR4_UINT32, "uvec4", true},
        {VEK_VARIABLE_DOUBLE, "double", true},         {VEK_VARIABLE_VECTOR2_DOUBLE, "dvec2", true},
        {VEK_VARIABLE_COLOR_RGBA_DOUBLE, "dvec4", true},
    };
    for (const Case& c : cases) {
        GLSLMaterial material;
        material.meshLayout();
        // The attribute's type sets the varying's type. The node's own value below is a float in
        // each round and does not change the result.
        material.attribute(9, VEK_VERTEX_ATTRIBUTE_FORMAT_COLOR1, c.m_type);
        material.value(2, 0.0f, VEK_MATERIAL_INPUT_TYPE_VERTEX_ATTRIBUTE, 9);
        // A stage has to read the node, and opacity serves for each type here because only the
        // declarations and the copy are checked, not the opacity line.
        material.opacity(2);
        const GLSLShaderPair pair = material.convert(m_generator);
        // Holds its own trailing space, so a plain varying gets no double space in the expected
        // text.
        const std::string qualifier = c.m_flat ? "flat " : "";
        // The qualifier must come between the layout and the direction keyword in both stages, or
        // this exact string will not match.
        EXPECT_TRUE(contains(pair.m_vertex, "layout (location = 9) " + qualifier + "out " + c.m_typeName +
                                                " outMaterialInput9;\n"))
            << c.m_typeName;
        EXPECT_TRUE(contains(pair.m_fragment, "layout (location = 9) " + qualifier + "in " + c.m_typeName +
                                                  " inMaterialInput9;\n"))
            << c.m_typeName;
        // Input and varying have the same type, so the copy is a plain assignment without a cast.
        EXPECT_TRUE(contains(pair.m_vertex, "    outMaterialInput9 = inColor1;\n")) << c.m_typeName;
    }
}

// One custom attribute keeps its plain name; with several (or any repeated
// name) the lowest location keeps it and the others append their location.
TEST_F(GLSLConversionTexts, RepeatedAttributeNamesAreMadeUnique)
{
    // A separate material, as the second one adds further attributes of the same name and expects
    // different results.
    GLSLMaterial single;
    single.meshLayout();
    single.attribute(9, VEK_VERTEX_ATTRIBUTE_FORMAT_CUSTOM, VEK_VARIABLE_FLOAT);
    EXPECT_TRUE(contains(single.convert(m_generator).m_vertex, "layout(location = 9) in float inunknown;\n"
                                                               "layout(std140, binding = 0) uniform EnvironmentUBO\n"));

    GLSLMaterial material;
    material.meshLayout();
    material.attribute(9, VEK_VERTEX_ATTRIBUTE_FORMAT_CUSTOM, VEK_VARIABLE_FLOAT);
    material.attribute(10, VEK_VERTEX_ATTRIBUTE_FORMAT_CUSTOM, VEK_VARIABLE_VECTOR4_FLOAT);
    // The value 40 gets the same base name as the custom format, so it takes part in the numbering
    // and becomes inunknown11.
    material.attribute(11, static_cast<VertexAttributeFormatEnum>(40), VEK_VARIABLE_VECTOR2_FLOAT);
    // The mesh layout already has a normal at location 1, so this second one must become
    // inNormal12.
    material.attribute(12, VEK_VERTEX_ATTRIBUTE_FORMAT_NORMAL, VEK_VARIABLE_VECTOR3_FLOAT);
    // Only location 10 is read by a node. That is why the log below is expected to name it once
    // and to say nothing of 9 and 11.
    material.value(2, 0.0f, VEK_MATERIAL_INPUT_TYPE_VERTEX_ATTRIBUTE, 10);
    material.opacity(2);
    const std::string vertex = material.convert(m_generator).m_vertex;
    // The list is in order of location. Three attributes share the name inunknown: 9 keeps it, 10
    // and 11 append their numbers.
    EXPECT_TRUE(contains(vertex, "layout(location = 0) in vec3 inPosition;\n"
                                 "layout(location = 1) in vec3 inNormal;\n"
                                 "layout(location = 6) in vec2 inTexCoord1;\n"
                                 "layout(location = 9) in float inunknown;\n"
                                 "layout(location = 10) in vec4 inunknown10;\n"
                                 "layout(location = 11) in vec2 inunknown11;\n"
                                 "layout(location = 12) in vec3 inNormal12;\n"));
    // The code reads the lowest location; custom attributes still copy
    // nothing to their varyings.
    EXPECT_TRUE(contains(vertex, "    vec3 vertexNormal = inNormal;\n"));
    // The varying may be declared, but no copy may be made, just as for a single custom attribute.
    EXPECT_FALSE(contains(vertex, "outMaterialInput10 ="));
    EXPECT_EQ(m_graphics.countInLog("MaterialInput: Skip vertex attribute[10] with unsupported format"), 1u);
}

// A tangent frame needs both vectors: with one alone neither stage has
// frame code, and a normal map is not applied.
TEST_F(GLSLConversionTexts, ATangentFrameNeedsBothVectors)
{
    // Which of the two vectors the layout has, and the shading model as a plain number that is
    // cast further down.
    struct Case {
        bool m_tangent;
        bool m_bitangent;
        uint32_t m_shadingModel;
    };
    // Three layouts, each with shading model 0 and 1. Only the last two cases have both vectors
    // and expect frame code.
    for (const Case& c : {Case{true, false, 0}, Case{false, true, 0}, Case{true, false, 1}, Case{false, true, 1},
                          Case{true, true, 0}, Case{true, true, 1}}) {
        GLSLMaterial material;
        material.meshLayout();
        if (c.m_tangent) {
            material.attribute(2, VEK_VERTEX_ATTRIBUTE_FORMAT_TANGENT, VEK_VARIABLE_VECTOR3_FLOAT);
        }
        if (c.m_bitangent) {
            material.attribute(3, VEK_VERTEX_ATTRIBUTE_FORMAT_BITANGENT, VEK_VARIABLE_VECTOR3_FLOAT);
        }
        material.m_material->setShadingModel(static_cast<ShadingModelEnum>(c.m_shadingModel));
        colourBase(material);
        // Decoded as value * 2 - 1, this texel is (0, 0, 1), the direction of an unchanged normal.
        // The test looks only at whether the code is written, not at its effect.
        material.value(3, Vector4<float>(0.5f, 0.5f, 1.0f, 1.0f));
        GLSLMaterial::reference(material.lighting()->getMutableNormalMap(), 3);
        // A lighting stage without a colour input writes no lighting function, so the diffuse
        // colour is needed for the normal map to have a place to appear under the older shading.
        material.value(4, ColorRGBA<float>(0.8f, 0.7f, 0.6f, 1.0f));
        GLSLMaterial::reference(material.lighting()->getMutableDiffuse(), 4);
        const GLSLShaderPair pair = material.convert(m_generator);
        // The one condition for all checks below: with it false, each of the searched names must
        // be absent from both stages.
        const bool frame = c.m_tangent && c.m_bitangent;
        // Three digits for the failure message: 101 means tangent, no bitangent, shading model 1.
        const std::string label = std::to_string(c.m_tangent) + std::to_string(c.m_bitangent) +
                                  std::to_string(c.m_shadingModel);
        for (const char* part : {"vertexTangent", "vertexBitangent", "outTbnMatrix"}) {
            EXPECT_EQ(contains(pair.m_vertex, part), frame) << part << " " << label;
        }
        EXPECT_EQ(contains(pair.m_fragment, "inTbnMatrix"), frame) << label;
        // Either name counts, because the lighting code may write the mapped normal under one or
        // the other.
        EXPECT_EQ(contains(pair.m_fragment, "normalMap") || contains(pair.m_fragment, "mappedNormal"), frame)
            << label;
    }
}

TEST_F(GLSLConversionTexts, TheMaterialBlockHoldsTheAcceptedMembersOnly)
{
    GLSLMaterial material;
    // The members keep these indices from 0 to 4, and the nodes refer to them by index. Two are
    // refused: index 1 for its null name and index 2 for its box type.
    material.uniform("gain", VEK_VARIABLE_FLOAT);
    material.uniform(nullptr, VEK_VARIABLE_FLOAT);
    material.uniform("box", VEK_VARIABLE_BOX_FLOAT);
    material.uniform("tint", VEK_VARIABLE_COLOR_RGBA_FLOAT);
    material.uniform("tone", VEK_VARIABLE_COLOR_RGB_DOUBLE);
    // This binding point does not reach the text: the block is still expected at binding 2.
    material.m_material->getMutableUniformBufferDescriptor(0)->setBindingPoint(5);
    // The last argument counts all descriptors, refused ones included. Index 3 is therefore tint,
    // although tint is only the second member written to the block.
    material.value(2, 0.0f, VEK_MATERIAL_INPUT_TYPE_UNIFORM_BUFFER, 0);
    material.value(3, ColorRGBA<float>(), VEK_MATERIAL_INPUT_TYPE_UNIFORM_BUFFER, 3);
    // Nodes 4 and 5 read the two refused members. No stage uses them, so they can only show up in
    // the log.
    material.value(4, ColorRGBA<float>(), VEK_MATERIAL_INPUT_TYPE_UNIFORM_BUFFER, 2);
    material.value(5, ColorRGBA<float>(), VEK_MATERIAL_INPUT_TYPE_UNIFORM_BUFFER, 1);
    material.baseColor(3);
    material.opacity(2);
    const std::string fragment = material.convert(m_generator).m_fragment;
    // The match runs from the end of the environment block to the start of binding 6, so it also
    // proves that nothing else stands between them and that no refused member left a line.
    EXPECT_TRUE(contains(fragment, "} environment;\n\n"
                                   "layout(std140, binding = 2) uniform MaterialUBO\n"
                                   "{\n"
                                   "    float gain;\n"
                                   "    vec4 tint;\n"
                                   "    dvec3 tone;\n"
                                   "} material;\n\n"
                                   "layout (binding = 6)"));
    EXPECT_EQ(m_graphics.countInLog("Skip null uniform descriptor[1]"), 2u);  // the block, then the node
    // Counted once although node 4 refers to this member too, unlike the null descriptor above.
    EXPECT_EQ(m_graphics.countInLog("No valid shader compatible variable type for value[2]"), 1u);
    // A member of the right type is used directly, without a constructor or swizzle around it.
    EXPECT_TRUE(contains(fragment, "    vec4 outColor = material.tint;\n"));
    EXPECT_TRUE(contains(fragment, "    outColor.a *= clamp(material.gain, 0.0, 1.0);\n"));

    // With both members refused the whole block has to go, since GLSL does not allow a block
    // without members.
    GLSLMaterial unusable;
    unusable.uniform(nullptr, VEK_VARIABLE_FLOAT);
    unusable.uniform("box", VEK_VARIABLE_BOX_FLOAT);
    EXPECT_FALSE(contains(unusable.convert(m_generator).m_fragment, "binding = 2"));
}

TEST_F(GLSLConversionTexts, PatternFunctions)
{
    GLSLMaterial material;
    material.meshLayout();
    ILinearPatternTexture2DMaterialNode* linear = material.node<ILinearPatternTexture2DMaterialNode>(2);
    // A horizontal gradient from x = 0 to x = 1 at height 0.5, so its start and end differ and the
    // division in the expected code has a length to divide by.
    linear->setStartPoint(Vector2<float>(0.0f, 0.5f));
    linear->setEndPoint(Vector2<float>(1.0f, 0.5f));
    linear->setExtend(VEK_EXTEND_MIRROR);
    // Two stops share the offset 0.5 and the third lies past 1. The distance of the first pair is
    // 0, so the expected text divides by 1 instead; the second pair gives 1.25 - 0.5 = 0.75.
    const ColorRGBAStop<float> stops[] = {ColorRGBAStop<float>(ColorRGBA<float>(1.0f, 0.0f, 0.0f, 1.0f), 0.5f),
                                          ColorRGBAStop<float>(ColorRGBA<float>(0.0f, 1.0f, 0.0f, 1.0f), 0.5f),
                                          ColorRGBAStop<float>(ColorRGBA<float>(0.0f, 0.0f, 1.0f, 1.0f), 1.25f)};
    linear->getMutableColorStops().pushBack(stops, 3);
    // Only the first two diagonal entries change, to 2 and 4. The shader maps positions back into
    // the pattern, so the text holds the inverse, 0.5 and 0.25, with 1.0 left in the corner.
    Matrix3x3<float> scale;
    scale.v[0] = 2.0f;
    scale.v[4] = 4.0f;
    linear->getMutableTransform().staticValue = scale;
    IPatternTexture2DMaterialNode* plain = material.node<IPatternTexture2DMaterialNode>(3);
    // Passes just the first of the three stops, which is too few for a gradient between colours.
    plain->getMutableColorStops().pushBack(stops, 1);
    material.joined(1, VEK_MATERIAL_OPERATOR_ADDITION, {{2, 0}, {3, 0}});
    material.baseColor(1);
    const std::string fragment = material.convert(m_generator).m_fragment;

    // The radial function comes once, before the first pattern, with no
    // radial pattern in the material.
    EXPECT_EQ(glslCount(fragment, "float vekPatternRadialParameter("), 1u);
    // GLSL needs a function declared before it is called, so the helper has to stand ahead of each
    // pattern function.
    EXPECT_LT(fragment.find("float vekPatternRadialParameter("), fragment.find("vec4 patternTexture2DMaterialNode1()"));
    // The pattern's own transform is applied first and the pushed texture matrix, if its bit is
    // set, after it. Equal start and end points would divide by zero, hence the length test. The
    // mirror line folds t back: 1.25 gives fract(0.625) * 2 - 1 = 0.25, so t becomes 0.75, while
    // 0.25 stays 0.25.
    EXPECT_EQ(glslSection(fragment, "vec4 patternTexture2DMaterialNode1()", "}"),
              "vec4 patternTexture2DMaterialNode1()\n"
              "{\n"
              "    vec3 patternPos = vec3(inUV.x, inUV.y, 1.0);\n"
              "    if ((pushConsts.attributeBits & ATTRIBUTE_BIT_USE_TEXTURE_MATRIX) != 0u) {\n"
              "        mat3 textureMatrix = mat3(pushConsts.textureMatrixV0, pushConsts.textureMatrixV1, "
              "pushConsts.textureMatrixV2, pushConsts.textureMatrixV3, pushConsts.textureMatrixV4, "
              "pushConsts.textureMatrixV5, pushConsts.textureMatrixV6, pushConsts.textureMatrixV7, "
              "pushConsts.textureMatrixV8);\n"
              "        patternPos = textureMatrix * mat3(0.5, 0.0, 0.0, 0.0, 0.25, 0.0, 0.0, 0.0, 1.0) * patternPos;\n"
              "    } else {\n"
              "        patternPos = mat3(0.5, 0.0, 0.0, 0.0, 0.25, 0.0, 0.0, 0.0, 1.0) * patternPos;\n"
              "    }\n"
              "    float t = 0.0;\n"
              "    vec2 startPoint = vec2(0.0, 0.5);\n"
              "    vec2 endPoint = vec2(1.0, 0.5);\n"
              "    vec2 gradient = endPoint - startPoint;\n"
              "    if (dot(gradient, gradient) <= 0.000001) {\n"
              "        t = 0.0;\n"
              "    } else {\n"
              "        t = dot(patternPos.xy - startPoint, gradient) / dot(gradient, gradient);\n"
              "    }\n"
              "    t = 1.0 - abs(fract(t * 0.5) * 2.0 - 1.0);\n"
              "    vec4 color = vec4(1.0, 0.0, 0.0, 1.0);\n"
              "    color = mix(color, vec4(0.0, 1.0, 0.0, 1.0), clamp((t - 0.5) / 1, 0.0, 1.0));\n"
              "    color = mix(color, vec4(0.0, 0.0, 1.0, 1.0), clamp((t - 0.5) / 0.75, 0.0, 1.0));\n"
              "    return color;\n"
              "}\n");
    // One stop is as none: white to black.
    const std::string second = glslSection(fragment, "vec4 patternTexture2DMaterialNode2()", "}");
    // The plain pattern has no geometry to compute t from, so t stays 0 and the mix returns its
    // first colour, white.
    EXPECT_TRUE(contains(second, "    float t = 0.0;\n"
                                 "    t = clamp(t, 0.0, 1.0);\n"
                                 "    vec4 color = mix(vec4(1.0, 1.0, 1.0, 1.0), vec4(0.0, 0.0, 0.0, 1.0), t);\n"));
    EXPECT_TRUE(contains(fragment, "    vec4 outColor = (patternTexture2DMaterialNode1() + patternTexture2DMaterialNode2());\n"));
}

TEST_F(GLSLConversionTexts, ARadialPatternCallsTheParameterFunction)
{
    GLSLMaterial material;
    IRadialPatternTexture2DMaterialNode* radial = material.node<IRadialPatternTexture2DMaterialNode>(2);
    // Both circles have the same centre, with radii 0 and 0.5, so the pattern grows evenly
    // outwards from the middle.
    radial->setStartCircle(Circle<float>(ExtVector2<float>(Vector2<float>(0.5f, 0.5f), 0, 0), 0.0f));
    radial->setEndCircle(Circle<float>(ExtVector2<float>(Vector2<float>(0.5f, 0.5f), 0, 0), 0.5f));
    radial->setExtend(VEK_EXTEND_REPEAT);
    material.baseColor(2);
    const std::string fragment = material.convert(m_generator).m_fragment;
    // The two circles are passed as centre and radius in turn, start first. Repeating keeps only
    // the fraction, so t = 1.25 becomes 0.25.
    EXPECT_TRUE(contains(fragment, "    float t = 0.0;\n"
                                   "    t = vekPatternRadialParameter(patternPos.xy, vec2(0.5, 0.5), 0.0, vec2(0.5, 0.5), 0.5);\n"
                                   "    t = fract(t);\n"));
}

TEST_F(GLSLConversionTexts, ShaderProgramFunctions)
{
    GLSLMaterial material;
    // The layout has a position only, yet the program function below still reads inUV.
    material.attribute(0, VEK_VERTEX_ATTRIBUTE_FORMAT_POSITION, VEK_VARIABLE_VECTOR3_FLOAT);
    IShaderProgramTexture2DMaterialNode* program = material.node<IShaderProgramTexture2DMaterialNode>(2);
    program->setShaderCode(String("vec4 dots(vec2 p, vec2 size) { return vec4(p / size, 0.0, 1.0); }"));
    program->setMainFunction(String("dots"));
    program->setTextureSize(RectSize<float>(64.0f, 32.0f));
    // An index far beyond the texture coordinates in use; the expected function falls back to
    // inUV.
    program->setTexCoordIndex(0xFFFFFFFEu);
    IShaderProgramTexture2DMaterialNode* without = material.node<IShaderProgramTexture2DMaterialNode>(3);
    // This program gets code but no main function. Without a function to call, its code is left
    // out and the node returns white, which changes nothing in a product.
    without->setShaderCode(String("never written"));
    without->setTexCoordIndex(0);
    material.joined(1, VEK_MATERIAL_OPERATOR_PRODUCT, {{2, 0}, {3, 0}});
    material.baseColor(1);
    const std::string fragment = material.convert(m_generator).m_fragment;
    // The program's code comes before the function that calls it. Coordinates already in pixels
    // are passed on as they are; others are scaled by the size, so (0.5, 0.5) becomes (32, 16).
    EXPECT_TRUE(contains(fragment, "\n\nvec4 dots(vec2 p, vec2 size) { return vec4(p / size, 0.0, 1.0); }\n\n"
                                   "vec4 shaderProgramTexture2DMaterialNode1()\n"
                                   "{\n"
                                   "    vec2 size = vec2(64, 32);\n"
                                   "    if ((pushConsts.attributeBits & ATTRIBUTE_BIT_TEX_COORDS_IN_PIXELS) != 0) {\n"
                                   "        return dots(inUV, size);\n"
                                   "    }\n"
                                   "\n"
                                   "    return dots(vec2(inUV.x * size.x, inUV.y * size.y), size);\n"
                                   "}\n\n"));
    EXPECT_TRUE(contains(fragment, "vec4 shaderProgramTexture2DMaterialNode2()\n{\n    return vec4(1, 1, 1, 1);\n}\n\n"));
    EXPECT_FALSE(contains(fragment, "never written"));
    EXPECT_TRUE(contains(fragment, "    vec4 outColor = (shaderProgramTexture2DMaterialNode1() * "
                                   "shaderProgramTexture2DMaterialNode2());\n"));
}

// sRGB decoding needs metallic-roughness shading with normals, a slot
// below 8 and the sRGB encoding; the base colour asks for decoding, the
// channels and other stages do not.
TEST_F(GLSLConversionTexts, ImageTexturesAndSRGBDecoding)
{
    GLSLMaterial material;
    material.meshLayout();
    // Ten slots instead of eight make slot 8 valid here, and push the bindings after the image
    // textures up by two.
    material.m_imageTextureSlots = 10;
    material.m_material->setShadingModel(VEK_SHADING_MODEL_METALLIC_ROUGHNESS);
    // The four nodes differ in one point each: slot 3 with sRGB, slot 8 with sRGB, slot 4 without
    // it, and slot -1, which names no texture.
    material.image(2, 0, 3, true);
    material.image(3, 1, 8, true);
    material.image(4, 2, 4);
    material.image(5, 5, -1, true);
    material.joined(1, VEK_MATERIAL_OPERATOR_PRODUCT, {{2, 0}, {3, 0}, {4, 0}, {5, 0}});
    material.baseColor(1);
    // The same node also feeds opacity. The second argument, 4, picks the alpha channel, which
    // appears as .a in the expected line.
    material.opacity(2, 4);
    const std::string fragment = material.convert(m_generator).m_fragment;
    EXPECT_EQ(glslCount(fragment, "vec4 vekDecodeSRGB(vec4 texel)"), 1u);
    // The helper must be declared before the first image function that calls it.
    EXPECT_LT(fragment.find("vec4 vekSampleSRGB("), fragment.find("vec4 imageTexture2DMaterialNode1(bool decodeColor)"));
    // Only this node gets the decodeColor parameter. Decoding also needs the 3D draw bit, so other
    // draws sample the texture plainly even when the caller passes true. Slot 3 appears twice: as
    // the name imageTexture4 and as the index 3u.
    EXPECT_EQ(glslSection(fragment, "vec4 imageTexture2DMaterialNode1(bool decodeColor)", "}"),
              "vec4 imageTexture2DMaterialNode1(bool decodeColor)\n"
              "{\n"
              "    vec3 texPos = vec3(inUV.x, inUV.y, 1);\n"
              "    if ((pushConsts.attributeBits & ATTRIBUTE_BIT_USE_TEXTURE_MATRIX) != 0u) {\n"
              "        mat3 textureMatrix = mat3(pushConsts.textureMatrixV0, pushConsts.textureMatrixV1, "
              "pushConsts.textureMatrixV2, pushConsts.textureMatrixV3, pushConsts.textureMatrixV4, "
              "pushConsts.textureMatrixV5, pushConsts.textureMatrixV6, pushConsts.textureMatrixV7, "
              "pushConsts.textureMatrixV8);\n"
              "        texPos = textureMatrix * texPos;\n"
              "    }\n"
              "\n"
              "    if ((pushConsts.attributeBits & ATTRIBUTE_BIT_TEX_COORDS_IN_PIXELS) != 0u) {\n"
              "        texPos.xy /= vec2(textureSize(imageTexture4, 0));\n"
              "    }\n"
              "\n"
              "    if (decodeColor && (pushConsts.attributeBits & ATTRIBUTE_BIT_DRAW_3D) != 0u) {\n"
              "        return vekSampleSRGB(imageTexture4, texPos.xy, 3u);\n"
              "    }\n"
              "    return texture(imageTexture4, texPos.xy, 0);\n"
              "}\n");
    // Slot 8 is never sRGB-capable; slot 4 is not sRGB-encoded.
    EXPECT_TRUE(contains(fragment, "vec4 imageTexture2DMaterialNode2()\n"));
    // Accepts either indent, so only the sampled texture is fixed here and not the code around it.
    EXPECT_TRUE(contains(fragment, "        return texture(imageTexture9, texPos.xy, 0);\n") ||
                contains(fragment, "    return texture(imageTexture9, texPos.xy, 0);\n"));
    EXPECT_TRUE(contains(fragment, "vec4 imageTexture2DMaterialNode3()\n"));
    // The node with slot -1 gets no function and takes no number.
    EXPECT_FALSE(contains(fragment, "imageTexture2DMaterialNode4"));
    EXPECT_TRUE(contains(fragment, "layout (binding = 16) uniform sampler2D imageTexture9;\n"));
    // With ten slots the image textures end at 8 + 9 = 17, so the probe moves to 18 and the shadow
    // map to 19.
    EXPECT_TRUE(contains(fragment, "layout (binding = 18) uniform sampler2D environmentProbe;\n"));
    EXPECT_TRUE(contains(fragment, "layout (binding = 19) uniform sampler2D shadowMap;\n"));
    // The base colour passes true to the one node that can decode. The other two have no
    // parameter, and the node with slot -1 has dropped out of the product.
    EXPECT_TRUE(contains(fragment, "    vec4 outColor = (imageTexture2DMaterialNode1(true) * "
                                   "imageTexture2DMaterialNode2() * imageTexture2DMaterialNode3());\n"));
    // The same function is called with false here, so one node can be read as colour and as plain
    // data in one shader.
    EXPECT_TRUE(contains(fragment, "    outColor.a *= clamp((imageTexture2DMaterialNode1(false)).a, 0.0, 1.0);\n"));
}

TEST_F(GLSLConversionTexts, MetallicRoughnessWithoutNormalsIsNotLit)
{
    // No layout is set, and the default inputs have no normal. The shading model alone must not
    // bring in the lighting code.
    GLSLMaterial material;
    material.m_material->setShadingModel(VEK_SHADING_MODEL_METALLIC_ROUGHNESS);
    material.image(2, 0, 0, true);
    material.baseColor(2);
    material.lighting();
    const std::string fragment = material.convert(m_generator).m_fragment;
    // The probe is searched with its sampler type, because the bare word could also match the
    // environmentProbeIntensity member of the environment block.
    for (const char* absent : {"shadowMap", "sampler2D environmentProbe", "vekDirectSceneLighting", "vekSampleSceneLight",
                               "vekDecodeSRGB", "lightingMaterialStage"}) {
        EXPECT_FALSE(contains(fragment, absent)) << absent;
    }
    EXPECT_TRUE(contains(fragment, "vec4 imageTexture2DMaterialNode1()\n"));
    // Without lighting the image is called with no decode argument, although its encoding is sRGB.
    EXPECT_TRUE(contains(fragment, "    vec4 outColor = imageTexture2DMaterialNode1();\n"));
}

TEST_F(GLSLConversionTexts, MetallicRoughnessMain)
{
    GLSLMaterial material;
    material.meshLayout();
    // Tangent and bitangent together complete the frame, so the normal map below can take effect.
    material.attribute(2, VEK_VERTEX_ATTRIBUTE_FORMAT_TANGENT, VEK_VARIABLE_VECTOR3_FLOAT);
    material.attribute(3, VEK_VERTEX_ATTRIBUTE_FORMAT_BITANGENT, VEK_VARIABLE_VECTOR3_FLOAT);
    material.m_material->setShadingModel(VEK_SHADING_MODEL_METALLIC_ROUGHNESS);
    colourBase(material);
    // This float serves as metallic and as ambient occlusion, so 0.75 must appear in two places of
    // main.
    material.value(2, 0.75f);
    material.value(3, Vector4<float>(0.5f, 0.5f, 1.0f, 1.0f));
    material.value(4, Vector3<float>(1.0f, 1.0f, 1.0f));
    ILightingMaterialStage* lighting = material.lighting();
    GLSLMaterial::reference(lighting->getMutableMetallic(), 2);
    GLSLMaterial::reference(lighting->getMutableRoughness(), 3);  // not a single float: the default
    GLSLMaterial::reference(lighting->getMutableAmbientOcclusion(), 2);
    GLSLMaterial::reference(lighting->getMutableNormalMap(), 3);
    GLSLMaterial::reference(lighting->getMutableDiffuse(), 4);  // not read under this shading
    const std::string fragment = material.convert(m_generator).m_fragment;
    // The section covers main up to the end of the lighting block. Lighting is skipped for 2D
    // draws and in the shadow pass. A mapped normal of almost no length is ignored, since
    // normalizing a zero vector is undefined. Roughness falls back to 0.5, and the occlusion of
    // 0.75 scales only the environment light, not the direct light.
    EXPECT_EQ(glslSection(fragment, "void main()", "    }"),
              "void main()\n"
              "{\n"
              "    vec4 outColor = vec4(0.25, 0.5, 0.75, 1.0);\n"
              "    if ((pushConsts.attributeBits & ATTRIBUTE_BIT_DRAW_3D) != 0u && "
              "(pushConsts.attributeBits & ATTRIBUTE_BIT_SHADOW_PASS) == 0u) {\n"
              "        vec3 normal = normalize(inNormal);\n"
              "        vec3 mappedNormal = ((vec4(0.5, 0.5, 1.0, 1.0)).xyz * 2.0 - 1.0) * inTbnMatrix;\n"
              "        if (dot(mappedNormal, mappedNormal) > 0.00000001) {\n"
              "            normal = normalize(mappedNormal);\n"
              "        }\n"
              "        vec3 pbrBaseColor = clamp(outColor.rgb, 0.0, 1.0);\n"
              "        float metallic = 0.75;\n"
              "        float roughness = 0.5;\n"
              "        outColor.rgb = vekDirectSceneLighting(pbrBaseColor, normal, metallic, roughness);\n"
              "        if ((pushConsts.attributeBits & ATTRIBUTE_BIT_ENVIRONMENT_PROBE) != 0u && "
              "environment.environmentProbeIntensity > 0.0) {\n"
              "            outColor.rgb += vekEnvironmentLighting(pbrBaseColor, normal, metallic, roughness) * "
              "environment.environmentProbeIntensity * clamp(0.75, 0.0, 1.0);\n"
              "        }\n"
              "    }\n");
    // The older lighting function belongs to the other shading and must not be written alongside
    // this one.
    EXPECT_FALSE(contains(fragment, "lightingMaterialStage"));
}

TEST_F(GLSLConversionTexts, LegacyLightingFunctionAndCall)
{
    GLSLMaterial material;
    material.meshLayout();
    // No shading model is set in this test, so these checks cover what a material gets by default.
    colourBase(material);
    material.value(2, ColorRGBA<float>(0.5f, 0.5f, 0.5f, 1.0f));
    ILightingMaterialStage* lighting = material.lighting();
    GLSLMaterial::reference(lighting->getMutableDiffuse(), 2);
    // Both numbers are written into the shader as constants, so they are found as 16.0 and 0.5 in
    // the highlight terms and not as uniforms.
    lighting->setShininess(16.0f);
    lighting->setStrength(0.5f);
    const std::string fragment = material.convert(m_generator).m_fragment;
    // The shadow map keeps binding 17 although no probe is declared at 16: an unused sampler
    // leaves a gap and the later bindings do not move down.
    EXPECT_TRUE(contains(fragment, "layout (binding = 17) uniform sampler2D shadowMap;\n"));
    EXPECT_FALSE(contains(fragment, "sampler2D environmentProbe"));
    const std::string function = glslSection(fragment, "vec4 lightingMaterialStage(vec4 ambient, vec4 diffuse, vec4 specular)", "}");
    EXPECT_TRUE(contains(function, "{\n    vec3 normal = normalize(inNormal);\n    if (environment.sceneLightsEnabled != 0u"));
    // Shininess and strength must reach both highlights: this one for the scene lights, and the
    // one below for the fixed light.
    EXPECT_TRUE(contains(function, "            float highlight = pow(max(dot(halfway, normal), 0.0), 16.0) * 0.5;\n"));
    EXPECT_TRUE(contains(function, "    vec3 spec = specular.xyz * pow(max(dot(normalize(lightVector + "
                                   "normalize(inEyePos)), normal), 0.0), 16.0) * 0.5;\n"));
    // Unset ambient and specular inputs are passed as zero vectors. Lighting is added to the base
    // colour, while the two alphas are multiplied, so a lighting alpha of 1 leaves the base alpha
    // as it is.
    EXPECT_TRUE(contains(fragment, "void main()\n"
                                   "{\n"
                                   "    vec4 outBaseColor = vec4(0.25, 0.5, 0.75, 1.0);\n"
                                   "    vec4 outLightingColor = lightingMaterialStage(vec4(0.0, 0.0, 0.0, 0.0), "
                                   "vec4(0.5, 0.5, 0.5, 1.0), vec4(0.0, 0.0, 0.0, 0.0));\n"
                                   "    vec4 outColor = vec4(outBaseColor.rgb + outLightingColor.rgb, outBaseColor.a * "
                                   "outLightingColor.a);\n"));

    // Without normals: no scene-light branch and no shadow code.
    GLSLMaterial flat;
    colourBase(flat);
    flat.value(2, ColorRGBA<float>(0.5f, 0.5f, 0.5f, 1.0f));
    // Only specular is set this time: one colour input of any of the three kinds is enough for the
    // lighting function to be written.
    GLSLMaterial::reference(flat.lighting()->getMutableSpecular(), 2);
    const std::string flatFragment = flat.convert(m_generator).m_fragment;
    // The fixed light direction follows the normal directly, so no scene-light branch can stand
    // between them.
    EXPECT_TRUE(contains(flatFragment, "vec4 lightingMaterialStage(vec4 ambient, vec4 diffuse, vec4 specular)\n{\n"
                                       "    vec3 normal = normalize(inNormal);\n"
                                       "    vec3 lightVector = normalize(vec3(-0.3, -0.5, 1.0));\n"));
    EXPECT_FALSE(contains(flatFragment, "shadowMap"));
}

TEST_F(GLSLConversionTexts, StagesAndTheirDefaults)
{
    // No base colour stage: opaque black; a lighting stage without colour
    // inputs adds nothing.
    GLSLMaterial bare;
    // Shininess alone gives the stage a setting but no colour, so no lighting function is
    // expected.
    bare.lighting()->setShininess(4.0f);
    const std::string bareFragment = bare.convert(m_generator).m_fragment;
    EXPECT_TRUE(contains(bareFragment, "void main()\n{\n    vec4 outColor = vec4(0.0, 0.0, 0.0, 1.0);\n"));
    EXPECT_FALSE(contains(bareFragment, "lightingMaterialStage"));
    EXPECT_FALSE(contains(bareFragment, "surfaceEmission"));
    // Without an opacity stage the alpha must not be scaled at all, not even by a constant 1.
    EXPECT_FALSE(contains(bareFragment, "outColor.a *= clamp("));

    // A disabled base colour stage counts as absent; emission is added
    // before the light volume.
    GLSLMaterial staged;
    colourBase(staged);
    // The stage and its node stay in the material; only the flag changes, and the colour must fall
    // back to opaque black.
    staged.m_material->getMutableBaseColorStage(0)->setEnabled(0);
    staged.value(2, ColorRGB<float>(1.0f, 0.5f, 0.0f));
    staged.emissive(2);
    staged.value(3, Vector3<float>(1.0f, 1.0f, 1.0f));
    staged.opacity(3);  // not a single float
    const std::string fragment = staged.convert(m_generator).m_fragment;
    EXPECT_TRUE(contains(fragment, "    vec4 outColor = vec4(0.0, 0.0, 0.0, 1.0);\n"));
    // With the light volume off the emission is added at once; with it on, this first line does
    // nothing and the volume's own branch takes over.
    EXPECT_TRUE(contains(fragment, "    vec3 surfaceEmission = (vec3(1.0, 0.5, 0.0)).rgb;\n"
                                   "    if (environment.lightVolumeEnabled == 0) outColor.rgb += surfaceEmission;\n"
                                   "    if (environment.lightVolumeEnabled != 0u) {\n"));
    // Counts places in the text, not additions made at run time: one is the line for a disabled
    // volume, which leaves two further on.
    EXPECT_EQ(glslCount(fragment, "outColor.rgb += surfaceEmission"), 3u);
    // Node 3 holds a three-part vector, which opacity cannot use, so the stage is ignored and the
    // alpha is left alone.
    EXPECT_FALSE(contains(fragment, "outColor.a *= clamp("));
}

TEST_F(GLSLConversionTexts, AlphaRules)
{
    const std::string threeD = "(pushConsts.attributeBits & ATTRIBUTE_BIT_DRAW_3D)";
    // Forces the alpha to 1 in 3D draws only; 2D draws keep the alpha they computed.
    const std::string opaque = "    if (" + threeD + " != 0u) outColor.a = 1.0;\n";
    // m_tail is all the text expected between the last block of main and the output line, and is
    // empty when the mode adds nothing.
    struct Case {
        AlphaModeEnum m_mode;
        float m_threshold;
        std::string m_tail;
    };
    // With threshold 0, cutout still discards below 0.5, but only in 3D draws; a threshold of its
    // own, such as 0.75, applies to all draws. Opaque with 0.25 discards only outside 3D, while
    // the default mode with 0.5 discards everywhere and then sets the 3D alpha to 1.
    const Case cases[] = {
        {VEK_ALPHA_MODE_DEFAULT, 0.0f, opaque},
        {VEK_ALPHA_MODE_OPAQUE, 0.0f, opaque},
        {VEK_ALPHA_MODE_CUTOUT, 0.0f, "    if (" + threeD + " != 0u && outColor.a < 0.5) discard;\n"},
        {VEK_ALPHA_MODE_BLEND, 0.0f, ""},
        {VEK_ALPHA_MODE_DEFAULT, 0.5f, "    if (outColor.a < 0.5) discard;\n" + opaque},
        {VEK_ALPHA_MODE_OPAQUE, 0.25f, "    if (outColor.a < 0.25 && " + threeD + " == 0u) discard;\n" + opaque},
        {VEK_ALPHA_MODE_CUTOUT, 0.75f, "    if (outColor.a < 0.75) discard;\n"},
        {VEK_ALPHA_MODE_BLEND, 1.0f, "    if (outColor.a < 1.0) discard;\n"},
    };
    for (const Case& c : cases) {
        GLSLMaterial material;
        material.m_material->setAlphaMode(c.m_mode);
        material.m_material->setDiscardAlphaThreshold(c.m_threshold);
        const std::string fragment = material.convert(m_generator).m_fragment;
        // The brace in front and the output line behind close the tail in, so any extra statement
        // near the end of main fails the comparison.
        const std::string ending = "    }\n" + c.m_tail + "    outFragColor = outColor;\n}\n";
        // A shorter text would make the unsigned subtraction below wrap round and substr throw, so
        // the test stops here first.
        ASSERT_GE(fragment.size(), ending.size());
        EXPECT_EQ(fragment.substr(fragment.size() - ending.size()), ending) << c.m_mode << " " << c.m_threshold;
    }
}

TEST_F(GLSLConversionTexts, RefusedArguments)
{
    // Both strings are filled beforehand, so the checks below can tell outputs left untouched from
    // outputs that were cleared.
    String vertex("v");
    String fragment("f");
    EXPECT_EQ(m_generator->convertDeviceMaterialToShaders(nullptr, vertex, fragment), 0);
    // A material as it is created, with nothing set on it, is refused just like a null pointer.
    Owned<IDeviceMaterial> empty(vek_createObject<IDeviceMaterial>());
    EXPECT_EQ(m_generator->convertDeviceMaterialToShaders(empty.get(), vertex, fragment), 0);
    EXPECT_EQ(std::string(vertex.getData()), "v");
    EXPECT_EQ(std::string(fragment.getData()), "f");
    // One message for each refused call.
    EXPECT_EQ(m_graphics.countInLog("Unable to convert device material to shaders"), 2u);
}

// Each level uses the next one twice: without the shared budget the base
// colour would take 2^40 expansions. Once it is spent expansions are empty.
TEST_F(GLSLConversionTexts, ASharedGraphEndsWithinTheBudget)
{
    GLSLMaterial material;
    // Levels 1 to 40 each name the next level as both operands, and level 40 ends at the constant
    // node 41. The graph has only 41 nodes; it is the number of ways through it that doubles with
    // each level.
    for (uint8_t level = 1; level <= 40; ++level) {
        // level + 1 is an int, and a braced list does not accept the narrowing to uint8_t without
        // the cast.
        material.joined(level, VEK_MATERIAL_OPERATOR_ADDITION,
                        {{static_cast<uint8_t>(level + 1), 0}, {static_cast<uint8_t>(level + 1), 0}});
    }
    material.value(41, ColorRGBA<float>(0.5f, 0.5f, 0.5f, 1.0f));
    material.baseColor(1);
    // Opacity reads the same graph again, so one conversion meets it through two stages.
    material.opacity(1);
    // A steady clock cannot be set back during the conversion. Ten seconds is a bound against a
    // run that never ends, not a speed target.
    const auto start = std::chrono::steady_clock::now();
    const GLSLShaderPair pair = material.convert(m_generator);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    ASSERT_TRUE(pair.m_converted);
    // Two stages use the graph, yet the message may come only once: they draw on one budget, and
    // running out is reported a single time.
    EXPECT_EQ(m_graphics.countInLog("Material node expansion budget of 65536 spent"), 1u);
    // Every level then holds one operand, which gives nothing: the default.
    EXPECT_TRUE(contains(pair.m_fragment, "void main()\n{\n    vec4 outColor = vec4(0.0, 0.0, 0.0, 1.0);\n"));
}

}  // namespace test_glsl_conversion_texts

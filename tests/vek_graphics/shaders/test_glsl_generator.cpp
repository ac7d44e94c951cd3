// The GLSL generator object: its identity and creation, the names of vertex
// attributes and variable types, and its public wrapper.
#include <gtest/gtest.h>

#include <string>

#include "vek_common/graphics_values/vek_vertex_attribute_info.h"
#include "vek_common/guids/vek_class_guids_core.h"
#include "vek_common/object/vek_object_creation.h"
#include "vek_common/rendering/vek_w_glsl_generator.h"
#include "vek_core/object/vek_test_forwarding.h"
#include "vek_core/object/vek_test_wrapper_checks.h"
#include "vek_graphics/registry/vek_test_slot_wrappers.h"
#include "vek_graphics/shaders/vek_test_glsl_setup.h"

namespace test_glsl_generator {

using namespace vek;
using namespace vek_test;

// Checks the generator object from two sides. The fixture tests take m_generator from the shared
// setup and look at its identity, its settings and its two lookups from an enumeration code to a
// GLSL name. The wrapper tests do not use that fixture, so each that needs graphics keeps its own
// GraphicsStarted object. They reach the operations through WGLSLGenerator, first against
// recording doubles and then on a real object, which goes through construction,
// initObjectInterface, use and release in that order.
class GLSLGeneratorObject : public GLSLSetup {};

TEST_F(GLSLGeneratorObject, IdentityAndCreation)
{
    EXPECT_EQ(std::string(m_generator->getClassName().getData()), "GLSLGenerator");
    EXPECT_EQ(std::string(m_generator->getTypeName().getData()), "");
    EXPECT_TRUE(m_generator->getClassGUID() == VEK_GLSL_GENERATOR_CLASS_GUID);
    EXPECT_TRUE(m_generator->findClassGUID(VEK_GLSL_GENERATOR_CLASS_GUID));
    // The class GUID lookup accepts the base generator's GUID as well as the object's own, and the
    // next line shows that it still refuses an unrelated class.
    EXPECT_TRUE(m_generator->findClassGUID(VEK_GRAPHICS_SHADER_GENERATOR_CLASS_GUID));
    EXPECT_FALSE(m_generator->findClassGUID(VEK_OPERATOR_MATERIAL_NODE_CLASS_GUID));
    EXPECT_EQ(m_generator->queryInterface(VEK_GLSL_GENERATOR_CLASS_GUID), static_cast<IObject*>(m_generator));
    EXPECT_NE(m_generator->getGLSLGeneratorReserved(), nullptr);
    EXPECT_NE(m_generator->getGraphicsShaderGeneratorReserved(), nullptr);

    IObject* byName = vek_createObjectFromName(String("GLSLGenerator"));
    // An assertion, not an expectation: the following lines dereference the object, so a null
    // result has to end the test here.
    ASSERT_NE(byName, nullptr);
    EXPECT_NE(dynamic_cast<GLSLGenerator*>(byName), nullptr);
    byName->release();
}

TEST_F(GLSLGeneratorObject, KeepsTheBaseSettingsAndConversion)
{
    // These are the values before any setter runs; the setters below then change two of them to 3.
    EXPECT_EQ(m_generator->getUniformBindingsCount(), 3u);
    EXPECT_EQ(m_generator->getStorageBindingsCount(), 1u);
    EXPECT_EQ(m_generator->getShaderTarget(), 0u);
    EXPECT_EQ(m_generator->getImageTextureMasksCount(), 1u);
    EXPECT_EQ(m_generator->getLightVolumeTexturesCount(), 1u);
    EXPECT_EQ(m_generator->getImageTexturesCount(), 8u);
    m_generator->setStorageBindingsCount(3);
    m_generator->setShaderTarget(3);
    EXPECT_EQ(m_generator->getStorageBindingsCount(), 3u);
    EXPECT_EQ(m_generator->getShaderTarget(), 3u);
    m_generator->clear();
    // clear() puts the shader target back from 3 to 0.
    EXPECT_EQ(m_generator->getShaderTarget(), 0u);
    String vertex("v");
    String fragment("f");
    // A null material gives 0 and leaves both strings alone. They start as "v" and "f" so that
    // even clearing them would show.
    EXPECT_EQ(m_generator->convertDeviceMaterialToShaders(nullptr, vertex, fragment), 0);
    EXPECT_EQ(std::string(vertex.getData()), "v");
    EXPECT_EQ(std::string(fragment.getData()), "f");
}

TEST_F(GLSLGeneratorObject, VertexAttributeNames)
{
    // The position in this table is the enumeration value: 0 gives "Position" and 12 gives
    // "BoneTotal". A new attribute needs its name at the matching index and a higher loop bound.
    const char* const names[] = {"Position",  "Normal",    "Tangent",   "Bitangent",  "Color1",
                                 "Color2",    "TexCoord1", "TexCoord2", "TexCoord3",  "TexCoord4",
                                 "BoneWeight", "BoneIndex", "BoneTotal"};
    for (int32_t value = 0; value < 13; ++value) {
        EXPECT_EQ(std::string(m_generator->getVertexAttributeName(static_cast<VertexAttributeFormatEnum>(value))
                                  .getData()),
                  names[value]);
    }
    // -1 and 13 lie directly outside the named range 0 to 12. Both ends must give "unknown"
    // instead of reading beyond the names.
    for (int32_t value : {-1, 13, 100, -100}) {
        EXPECT_EQ(std::string(m_generator->getVertexAttributeName(static_cast<VertexAttributeFormatEnum>(value))
                                  .getData()),
                  "unknown")
            << value;
    }
}

TEST_F(GLSLGeneratorObject, VariableTypeNames)
{
    // Several codes may share one name: 23 and 71 both give "vec3", 29 and 73 both give "vec4".
    // The codes are not contiguous, so the "unknown" rows also probe gaps, such as 32 between
    // "mat3" at 31 and "mat4" at 33, and the neighbours 70 and 75 of the group 71 to 74.
    const struct {
        int32_t m_code;
        const char* m_name;
    } cases[] = {
        {1, "bool"},    {6, "int"},     {7, "uint"},    {10, "float"},  {11, "double"}, {13, "uvec2"},
        {14, "ivec2"},  {17, "vec2"},   {18, "dvec2"},  {19, "uvec3"},  {20, "ivec3"},  {23, "vec3"},
        {71, "vec3"},   {24, "dvec3"},  {72, "dvec3"},  {25, "uvec4"},  {26, "ivec4"},  {29, "vec4"},
        {73, "vec4"},   {30, "dvec4"},  {74, "dvec4"},  {31, "mat3"},   {33, "mat4"},   {0, "unknown"},
        {2, "unknown"}, {8, "unknown"}, {9, "unknown"}, {15, "unknown"}, {32, "unknown"}, {34, "unknown"},
        {70, "unknown"}, {75, "unknown"}, {-1, "unknown"}, {1000, "unknown"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(std::string(m_generator->getVariableTypeName(static_cast<VariableTypeEnum>(c.m_code)).getData()),
                  c.m_name)
            << c.m_code;
    }
}

namespace {

// The second double builds on the first, just as the generator interface extends the base one, so
// the two must stay in this order.
VEK_TEST_RECORDING_DOUBLE(RecordingGraphicsShaderGenerator, RecordingObject, IGraphicsShaderGenerator,
                          VEK_I_GRAPHICS_SHADER_GENERATOR_OPERATIONS)
VEK_TEST_RECORDING_DOUBLE(RecordingGLSLGenerator, RecordingGraphicsShaderGenerator, IGLSLGenerator,
                          VEK_I_GLSL_GENERATOR_OPERATIONS)

}  // namespace

TEST(GLSLGeneratorWrapper, EveryOperationReachesTheImplementationUnchanged)
{
    GraphicsStarted setup;
    VEK_TEST_CHECK_SLOT_WRAPPER(VEK_GRAPHICS_SLOT_GLSL_GENERATOR, GLSLGenerator);
}

TEST(GLSLGeneratorWrapper, WrapsTheGenerator)
{
    // Lives until the end of the test, so graphics is still started when the generator is released
    // on the last line.
    GraphicsStarted setup;
    WGLSLGenerator* generator = new WGLSLGenerator();
    generator->initObjectInterface();
    EXPECT_EQ(std::string(generator->getClassName().getData()), "GLSLGenerator");
    EXPECT_EQ(std::string(generator->getVertexAttributeName(VEK_VERTEX_ATTRIBUTE_FORMAT_BONE_TOTAL).getData()),
              "BoneTotal");
    // A named constant goes through the same lookup as the raw codes above, here with "vec4" as
    // the result.
    EXPECT_EQ(std::string(generator->getVariableTypeName(VEK_VARIABLE_COLOR_RGBA_FLOAT).getData()), "vec4");
    EXPECT_EQ(generator->getImageTexturesCount(), 8u);
    generator->release();
}

// GoogleTest runs suites whose names end in DeathTest before the others, so the suffix matters
// when renaming.
TEST(GLSLGeneratorWrapperDeathTest, MisusesEndTheProcessWithTheirAssertionLines)
{
    expectWrapperMisusesEndTheProcess({VEK_TEST_WRAPPER_MISUSES(WGLSLGenerator)});
}

}  // namespace test_glsl_generator

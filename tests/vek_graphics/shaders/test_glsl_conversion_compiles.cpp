// Every shader pair the generator writes for a table of materials compiles
// to SPIR-V for Vulkan and the modules validate: layouts, value nodes of
// every input kind, operator and function graphs, patterns, shader programs,
// image textures, alpha modes, shading models, stages, a uniform block of
// every type, and the texture-data and desktop dialects. The Vulkan pairs
// also make a pipeline with the graphics device's layouts on lavapipe
// without a validation error.
#include <gtest/gtest.h>

#if defined(VEK_TEST_HAS_SHADERC)

#include <cctype>
#include <functional>
#include <string>

#include "vek_graphics/shaders/vek_test_glsl_compile.h"
#include "vek_graphics/shaders/vek_test_glsl_materials.h"

#if defined(VEK_TEST_HAS_VULKAN)
#include "vek_graphics/shaders/vek_test_glsl_pipeline.h"
#endif

namespace test_glsl_conversion_compiles {

using namespace vek;
using namespace vek_test;

struct CompileCase {
    const char* m_name;
    std::function<void(GLSLMaterial&)> m_build;
    uint32_t m_target;
};

void tangentLayout(GLSLMaterial& p_material)
{
    p_material.meshLayout();
    p_material.attribute(2, VEK_VERTEX_ATTRIBUTE_FORMAT_TANGENT, VEK_VARIABLE_VECTOR3_FLOAT);
    p_material.attribute(3, VEK_VERTEX_ATTRIBUTE_FORMAT_BITANGENT, VEK_VARIABLE_VECTOR3_FLOAT);
}

void boneLayout(GLSLMaterial& p_material)
{
    p_material.meshLayout();
    p_material.attribute(10, VEK_VERTEX_ATTRIBUTE_FORMAT_BONE_WEIGHT, VEK_VARIABLE_VECTOR4_FLOAT);
    p_material.attribute(11, VEK_VERTEX_ATTRIBUTE_FORMAT_BONE_INDEX, VEK_VARIABLE_VECTOR4_UINT32);
    p_material.attribute(12, VEK_VERTEX_ATTRIBUTE_FORMAT_BONE_TOTAL, VEK_VARIABLE_UINT32);
}

// Ambient, diffuse and specular colours as nodes 30 to 32.
void legacyLighting(GLSLMaterial& p_material)
{
    p_material.value(30, ColorRGBA<float>(0.1f, 0.1f, 0.1f, 1.0f));
    p_material.value(31, ColorRGBA<float>(0.8f, 0.7f, 0.6f, 1.0f));
    p_material.value(32, Vector4<float>(1.0f, 1.0f, 1.0f, 1.0f));
    ILightingMaterialStage* lighting = p_material.lighting();
    GLSLMaterial::reference(lighting->getMutableAmbient(), 30);
    GLSLMaterial::reference(lighting->getMutableDiffuse(), 31);
    GLSLMaterial::reference(lighting->getMutableSpecular(), 32);
    lighting->setShininess(16.0f);
    lighting->setStrength(0.5f);
}

void colourBase(GLSLMaterial& p_material)
{
    p_material.value(1, ColorRGBA<float>(0.25f, 0.5f, 0.75f, 1.0f));
    p_material.baseColor(1);
}

const CompileCase kCompileCases[] = {
    {"empty material without layout", [](GLSLMaterial&) {}, 3},
    {"colour without layout", colourBase, 3},
    {"normals with legacy lighting",
     [](GLSLMaterial& p_material) {
         p_material.meshLayout();
         colourBase(p_material);
         legacyLighting(p_material);
     },
     3},
    {"legacy lighting without normals",
     [](GLSLMaterial& p_material) {
         colourBase(p_material);
         legacyLighting(p_material);
     },
     3},
    {"tangent frame with a legacy normal map",
     [](GLSLMaterial& p_material) {
         tangentLayout(p_material);
         colourBase(p_material);
         legacyLighting(p_material);
         p_material.value(33, Vector4<float>(0.5f, 0.5f, 1.0f, 1.0f));
         GLSLMaterial::reference(p_material.lighting()->getMutableNormalMap(), 33);
     },
     3},
    {"bones with normals and tangents",
     [](GLSLMaterial& p_material) {
         boneLayout(p_material);
         p_material.attribute(2, VEK_VERTEX_ATTRIBUTE_FORMAT_TANGENT, VEK_VARIABLE_VECTOR3_FLOAT);
         p_material.attribute(3, VEK_VERTEX_ATTRIBUTE_FORMAT_BITANGENT, VEK_VARIABLE_VECTOR3_FLOAT);
         colourBase(p_material);
     },
     3},
    {"bones read from a data texture", boneLayout, 1},
    {"texture coordinates 2 to 4 without 1",
     [](GLSLMaterial& p_material) {
         p_material.attribute(0, VEK_VERTEX_ATTRIBUTE_FORMAT_POSITION, VEK_VARIABLE_VECTOR3_FLOAT);
         p_material.attribute(7, VEK_VERTEX_ATTRIBUTE_FORMAT_TEXCOORD2, VEK_VARIABLE_VECTOR2_FLOAT);
         p_material.attribute(8, VEK_VERTEX_ATTRIBUTE_FORMAT_TEXCOORD3, VEK_VARIABLE_VECTOR2_FLOAT);
         p_material.attribute(9, VEK_VERTEX_ATTRIBUTE_FORMAT_TEXCOORD4, VEK_VARIABLE_VECTOR2_FLOAT);
         colourBase(p_material);
     },
     3},
    {"vertex-attribute inputs at custom locations",
     [](GLSLMaterial& p_material) {
         p_material.meshLayout();
         p_material.attribute(10, VEK_VERTEX_ATTRIBUTE_FORMAT_COLOR1, VEK_VARIABLE_VECTOR4_FLOAT);
         p_material.attribute(11, VEK_VERTEX_ATTRIBUTE_FORMAT_COLOR2, VEK_VARIABLE_COLOR_RGB_FLOAT);
         p_material.attribute(12, VEK_VERTEX_ATTRIBUTE_FORMAT_CUSTOM, VEK_VARIABLE_FLOAT);
         p_material.attribute(13, VEK_VERTEX_ATTRIBUTE_FORMAT_TEXCOORD3, VEK_VARIABLE_VECTOR2_FLOAT);
         p_material.value(2, ColorRGBA<float>(), VEK_MATERIAL_INPUT_TYPE_VERTEX_ATTRIBUTE, 10);
         p_material.value(3, ColorRGB<float>(), VEK_MATERIAL_INPUT_TYPE_VERTEX_ATTRIBUTE, 11);
         p_material.value(4, 0.0f, VEK_MATERIAL_INPUT_TYPE_VERTEX_ATTRIBUTE, 12);
         p_material.value(5, Vector2<float>(), VEK_MATERIAL_INPUT_TYPE_VERTEX_ATTRIBUTE, 13);
         p_material.value(6, Vector3<float>(), VEK_MATERIAL_INPUT_TYPE_VERTEX_ATTRIBUTE, 40);
         p_material.value(7, Vector4<float>(0.5f, 0.5f, 0.5f, 1.0f), VEK_MATERIAL_INPUT_TYPE_VERTEX_ATTRIBUTE, 10);
         p_material.joined(8, 0, {{3, 0}, {4, 0}}, "vec4");
         p_material.joined(1, VEK_MATERIAL_OPERATOR_PRODUCT, {{2, 0}, {7, 0}, {8, 0}, {6, 0}});
         p_material.baseColor(1);
         p_material.value(9, 0.0f, VEK_MATERIAL_INPUT_TYPE_VERTEX_ATTRIBUTE, 12);
         p_material.opacity(9);
     },
     3},
    {"uniform inputs",
     [](GLSLMaterial& p_material) {
         p_material.uniform("tint", VEK_VARIABLE_COLOR_RGBA_FLOAT);
         p_material.uniform("gain", VEK_VARIABLE_FLOAT);
         p_material.uniform(nullptr, VEK_VARIABLE_FLOAT);
         p_material.uniform("box", VEK_VARIABLE_BOX_FLOAT);
         p_material.uniform("offset", VEK_VARIABLE_VECTOR2_FLOAT);
         p_material.value(2, ColorRGBA<float>(), VEK_MATERIAL_INPUT_TYPE_UNIFORM_BUFFER, 0);
         p_material.value(3, 1.0f, VEK_MATERIAL_INPUT_TYPE_UNIFORM_BUFFER, 1);
         p_material.value(4, 1.0f, VEK_MATERIAL_INPUT_TYPE_UNIFORM_BUFFER, 2);
         p_material.value(5, Vector4<float>(), VEK_MATERIAL_INPUT_TYPE_UNIFORM_BUFFER, 3);
         p_material.value(6, Vector4<float>(), VEK_MATERIAL_INPUT_TYPE_UNIFORM_BUFFER, 9);
         p_material.joined(1, VEK_MATERIAL_OPERATOR_PRODUCT, {{2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}});
         p_material.baseColor(1);
         p_material.opacity(3);
     },
     3},
    {"a uniform block of every type",
     [](GLSLMaterial& p_material) {
         for (uint32_t type = 1; type <= VEK_VARIABLE_GUI_COLOR; ++type) {
             const std::string name = "member" + std::to_string(type);
             p_material.uniform(name.c_str(), static_cast<VariableTypeEnum>(type));
         }
         colourBase(p_material);
     },
     3},
    {"operator and function graphs",
     [](GLSLMaterial& p_material) {
         p_material.value(10, ColorRGBA<float>(1.0f, 0.0f, 0.0f, 1.0f));
         p_material.value(11, ColorRGBA<float>(0.0f, 1.0f, 0.0f, 1.0f));
         p_material.value(12, 2.0f);
         p_material.value(13, 0.5f);
         p_material.joined(20, VEK_MATERIAL_OPERATOR_ADDITION, {{10, 0}, {11, 0}});
         p_material.joined(21, VEK_MATERIAL_OPERATOR_SUBTRACTION, {{20, 0}, {10, 0}});
         p_material.joined(22, VEK_MATERIAL_OPERATOR_DIVISION, {{21, 0}, {12, 0}});
         p_material.joined(23, 0, {{22, 0}, {11, 0}, {13, 0}}, "mix");
         p_material.joined(24, 0, {{23, 0}}, "normalize");
         p_material.joined(25, VEK_MATERIAL_OPERATOR_SUBTRACTION, {{12, 0}});
         p_material.joined(1, VEK_MATERIAL_OPERATOR_PRODUCT, {{24, 0}, {25, 0}, {13, 0}});
         p_material.baseColor(1);
         p_material.joined(2, VEK_MATERIAL_OPERATOR_PRODUCT, {{12, 0}, {13, 0}});
         p_material.opacity(2);
     },
     3},
    {"patterns with 0, 1 and 3 stops",
     [](GLSLMaterial& p_material) {
         p_material.meshLayout();
         ILinearPatternTexture2DMaterialNode* linear = p_material.node<ILinearPatternTexture2DMaterialNode>(2);
         linear->setEndPoint(Vector2<float>(1.0f, 0.0f));
         linear->setExtend(VEK_EXTEND_REPEAT);
         IRadialPatternTexture2DMaterialNode* radial = p_material.node<IRadialPatternTexture2DMaterialNode>(3);
         radial->setEndCircle(Circle<float>(ExtVector2<float>(Vector2<float>(0.5f, 0.5f), 0, 0), 0.5f));
         radial->setExtend(VEK_EXTEND_MIRROR);
         const ColorRGBAStop<float> stops[] = {
             ColorRGBAStop<float>(ColorRGBA<float>(1.0f, 0.0f, 0.0f, 1.0f), 0.0f),
             ColorRGBAStop<float>(ColorRGBA<float>(0.0f, 1.0f, 0.0f, 1.0f), 0.5f),
             ColorRGBAStop<float>(ColorRGBA<float>(0.0f, 0.0f, 1.0f, 1.0f), 0.5f)};
         radial->getMutableColorStops().pushBack(stops, 1);
         IPatternTexture2DMaterialNode* plain = p_material.node<IPatternTexture2DMaterialNode>(4);
         plain->getMutableColorStops().pushBack(stops, 3);
         Matrix3x3<float> transform;
         transform.v[0] = 2.0f;
         plain->getMutableTransform().staticValue = transform;
         p_material.joined(1, VEK_MATERIAL_OPERATOR_ADDITION, {{2, 0}, {3, 0}, {4, 0}});
         p_material.baseColor(1);
     },
     3},
    {"shader programs with and without texture coordinates",
     [](GLSLMaterial& p_material) {
         p_material.attribute(0, VEK_VERTEX_ATTRIBUTE_FORMAT_POSITION, VEK_VARIABLE_VECTOR3_FLOAT);
         IShaderProgramTexture2DMaterialNode* program = p_material.node<IShaderProgramTexture2DMaterialNode>(2);
         program->setShaderCode(String("vec4 stripes(vec2 p, vec2 size)\n{\n    return vec4(fract(p.x / size.x));\n}"));
         program->setMainFunction(String("stripes"));
         program->setTextureSize(RectSize<float>(64.0f, 32.0f));
         program->setTexCoordIndex(0xFFFFFFFEu);
         IShaderProgramTexture2DMaterialNode* without = p_material.node<IShaderProgramTexture2DMaterialNode>(3);
         without->setShaderCode(String("this is not GLSL"));
         without->setMainFunction(String("nothing"));
         without->setTexCoordIndex(0);
         p_material.joined(1, VEK_MATERIAL_OPERATOR_PRODUCT, {{2, 0}, {3, 0}});
         p_material.baseColor(1);
     },
     3},
    {"image nodes under metallic-roughness shading",
     [](GLSLMaterial& p_material) {
         tangentLayout(p_material);
         p_material.m_material->setShadingModel(VEK_SHADING_MODEL_METALLIC_ROUGHNESS);
         p_material.image(2, 0, 0, true);
         p_material.image(3, 1, 1);
         p_material.image(4, 2, 7, true);
         p_material.image(5, 3, -1);
         p_material.image(6, 4, 9, true);
         p_material.value(7, 0.25f);
         p_material.value(8, 0.5f);
         p_material.joined(1, VEK_MATERIAL_OPERATOR_PRODUCT, {{2, 0}, {4, 0}, {5, 0}, {6, 0}});
         p_material.baseColor(1);
         ILightingMaterialStage* lighting = p_material.lighting();
         GLSLMaterial::reference(lighting->getMutableMetallic(), 3, 2);
         GLSLMaterial::reference(lighting->getMutableRoughness(), 7);
         p_material.joined(9, VEK_MATERIAL_OPERATOR_PRODUCT, {{7, 0}, {8, 0}});
         GLSLMaterial::reference(lighting->getMutableAmbientOcclusion(), 9);
         GLSLMaterial::reference(lighting->getMutableNormalMap(), 3);
         p_material.value(10, ColorRGB<float>(0.2f, 0.1f, 0.0f));
         p_material.emissive(10);
         p_material.opacity(4, 4);
     },
     3},
    {"image nodes under legacy shading",
     [](GLSLMaterial& p_material) {
         p_material.meshLayout();
         p_material.image(2, 0, 0, true);
         p_material.joined(1, 0, {{2, 1}, {2, 2}, {2, 3}, {2, 4}}, "vec4");
         p_material.baseColor(1);
     },
     3},
    {"metallic-roughness shading without normals",
     [](GLSLMaterial& p_material) {
         p_material.m_material->setShadingModel(VEK_SHADING_MODEL_METALLIC_ROUGHNESS);
         p_material.image(2, 0, 0, true);
         p_material.baseColor(2);
         legacyLighting(p_material);
     },
     3},
    {"lighting stage without colour inputs",
     [](GLSLMaterial& p_material) {
         p_material.meshLayout();
         colourBase(p_material);
         p_material.lighting()->setShininess(8.0f);
     },
     3},
    {"alpha mode 0", [](GLSLMaterial& p_material) { colourBase(p_material); }, 3},
    {"alpha mode 1 with a threshold",
     [](GLSLMaterial& p_material) {
         colourBase(p_material);
         p_material.m_material->setAlphaMode(VEK_ALPHA_MODE_OPAQUE);
         p_material.m_material->setDiscardAlphaThreshold(0.5f);
     },
     3},
    {"alpha mode 2",
     [](GLSLMaterial& p_material) {
         colourBase(p_material);
         p_material.m_material->setAlphaMode(VEK_ALPHA_MODE_CUTOUT);
     },
     3},
    {"alpha mode 3 with a threshold",
     [](GLSLMaterial& p_material) {
         colourBase(p_material);
         p_material.m_material->setAlphaMode(VEK_ALPHA_MODE_BLEND);
         p_material.m_material->setDiscardAlphaThreshold(0.25f);
     },
     3},
    {"emission with light volumes",
     [](GLSLMaterial& p_material) {
         p_material.meshLayout();
         colourBase(p_material);
         p_material.value(2, ColorRGBA<float>(1.0f, 0.5f, 0.0f, 1.0f));
         p_material.emissive(2);
         p_material.value(3, 0.5f);
         p_material.opacity(3);
     },
     3},
    {"desktop dialect with storage blocks",
     [](GLSLMaterial& p_material) {
         boneLayout(p_material);
         colourBase(p_material);
     },
     0},
    {"texture-data dialect",
     [](GLSLMaterial& p_material) {
         p_material.meshLayout();
         p_material.attribute(7, VEK_VERTEX_ATTRIBUTE_FORMAT_TEXCOORD2, VEK_VARIABLE_VECTOR2_FLOAT);
         colourBase(p_material);
     },
     2},
};

class GLSLConversionCompiles : public GLSLSetup, public ::testing::WithParamInterface<CompileCase> {
protected:
#if defined(VEK_TEST_HAS_VULKAN)
    static void SetUpTestSuite() { s_device = new GLSLPipelineDevice(); }
    static void TearDownTestSuite()
    {
        delete s_device;
        s_device = nullptr;
    }
    static GLSLPipelineDevice* s_device;
#endif
};

#if defined(VEK_TEST_HAS_VULKAN)
GLSLPipelineDevice* GLSLConversionCompiles::s_device = nullptr;
#endif

TEST_P(GLSLConversionCompiles, BothShadersCompileAndValidate)
{
    GLSLMaterial material;
    GetParam().m_build(material);
    const GLSLShaderPair pair = material.convert(m_generator, GetParam().m_target);
    ASSERT_TRUE(pair.m_converted);
    std::vector<uint32_t> vertex;
    std::vector<uint32_t> fragment;
    EXPECT_EQ(glslCompileAndValidate(pair.m_vertex, true, &vertex), "") << pair.m_vertex;
    EXPECT_EQ(glslCompileAndValidate(pair.m_fragment, false, &fragment), "") << pair.m_fragment;
#if defined(VEK_TEST_HAS_VULKAN)
    // The other dialects read bone and path data from textures or are not
    // meant for this device.
    if (GetParam().m_target != 3 || vertex.empty() || fragment.empty()) {
        return;
    }
    ASSERT_EQ(s_device->problem(), "");
    s_device->takeErrors();
    EXPECT_EQ(s_device->makePipeline(vertex, fragment, glslVertexInputs(pair.m_vertex)), "");
    EXPECT_EQ(s_device->takeErrors(), "");
#endif
}

INSTANTIATE_TEST_SUITE_P(Materials, GLSLConversionCompiles, ::testing::ValuesIn(kCompileCases),
                         [](const ::testing::TestParamInfo<CompileCase>& p_info) {
                             std::string name;
                             for (const char* c = p_info.param.m_name; *c != '\0'; ++c) {
                                 name.push_back(std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_');
                             }
                             return name;
                         });

// The compile check itself: a broken text is refused with the compiler's
// message.
TEST(GLSLCompileCheck, RefusesBrokenShaders)
{
    EXPECT_NE(glslCompileAndValidate("#version 450\nvoid main() { undeclared = 1; }\n", false), "");
    EXPECT_EQ(glslCompileAndValidate("#version 450\nlayout(location = 0) out vec4 c;\nvoid main() { c = vec4(1); }\n",
                                     false),
              "");
}

#if defined(VEK_TEST_HAS_VULKAN)
// The validation check itself: a push constant past the layout's ranges is
// reported.
TEST(GLSLPipelineCheck, ReportsAPushConstantOutsideTheLayout)
{
    GLSLPipelineDevice device;
    ASSERT_EQ(device.problem(), "");
    std::vector<uint32_t> vertex;
    std::vector<uint32_t> fragment;
    ASSERT_EQ(glslCompileAndValidate("#version 450\nlayout(location = 0) in vec3 p;\n"
                                     "void main() { gl_Position = vec4(p, 1.0); }\n",
                                     true, &vertex),
              "");
    ASSERT_EQ(glslCompileAndValidate("#version 450\n"
                                     "layout(push_constant) uniform P { layout(offset = 200) float wrong; } p;\n"
                                     "layout(location = 0) out vec4 c;\n"
                                     "void main() { c = vec4(p.wrong); }\n",
                                     false, &fragment),
              "");
    device.makePipeline(vertex, fragment, {{0, VK_FORMAT_R32G32B32_SFLOAT}});
    EXPECT_NE(device.takeErrors(), "");
}
#endif

}  // namespace test_glsl_conversion_compiles

#endif

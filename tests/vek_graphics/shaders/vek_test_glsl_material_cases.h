// A table of materials for the shader conversion: layouts, value nodes of
// every input kind, operator and function graphs, patterns with 0, 1 and 3
// stops, shader programs, image textures, alpha modes 0 to 3, shading
// models 0 and 1, lighting, opacity and emissive stages, a uniform block of
// every type, integer and double material inputs, two custom attributes,
// partial bone and tangent-frame layouts, and the Vulkan, texture-data and
// desktop dialects.
#ifndef VEK_TEST_GLSL_MATERIAL_CASES_H
#define VEK_TEST_GLSL_MATERIAL_CASES_H

#include <functional>
#include <string>
#include <vector>

#include "vek_graphics/shaders/vek_test_glsl_materials.h"

namespace vek_test {

// One row of the table: a label, a function that fills a GLSLMaterial, and the dialect number in
// the sense of p_target in GLSLMaterial::convert(). Building and converting are separate steps, so
// a row holds no material until its function is run.
struct GLSLMaterialCase {
    // The rows set this from string literals, which live as long as the program, so nothing owns
    // or frees it.
    const char* m_name;
    // Takes lambdas and plain helpers such as glslCaseColourBase alike. It adds to the material it
    // is given, so each row expects one that starts without nodes or attributes.
    std::function<void(GLSLMaterial&)> m_build;
    // The generator's dialect: 3 Vulkan.
    uint32_t m_target;
};

// Fills keys 2 and 3, which meshLayout() leaves free between the normal at 1 and the texture
// coordinate at 6. The result has keys 0, 1, 2, 3 and 6.
inline void glslCaseTangentLayout(GLSLMaterial& p_material)
{
    using namespace vek;
    p_material.meshLayout();
    p_material.attribute(2, VEK_VERTEX_ATTRIBUTE_FORMAT_TANGENT, VEK_VARIABLE_VECTOR3_FLOAT);
    p_material.attribute(3, VEK_VERTEX_ATTRIBUTE_FORMAT_BITANGENT, VEK_VARIABLE_VECTOR3_FLOAT);
}

// The full bone set: four weights, four indices and one total, giving keys 0, 1, 6, 10, 11 and 12.
// The cases with a partial bone set don't use this helper; they call meshLayout() and add two of
// the three themselves.
inline void glslCaseBoneLayout(GLSLMaterial& p_material)
{
    using namespace vek;
    p_material.meshLayout();
    p_material.attribute(10, VEK_VERTEX_ATTRIBUTE_FORMAT_BONE_WEIGHT, VEK_VARIABLE_VECTOR4_FLOAT);
    p_material.attribute(11, VEK_VERTEX_ATTRIBUTE_FORMAT_BONE_INDEX, VEK_VARIABLE_VECTOR4_UINT32);
    p_material.attribute(12, VEK_VERTEX_ATTRIBUTE_FORMAT_BONE_TOTAL, VEK_VARIABLE_UINT32);
}

// Ambient, diffuse and specular colours as nodes 30 to 32.
inline void glslCaseLegacyLighting(GLSLMaterial& p_material)
{
    using namespace vek;
    // Bytes 30 to 32 lie above the bytes the cases take for their own nodes, apart from 33 for a
    // normal map, so the helper can be combined with them.
    p_material.value(30, ColorRGBA<float>(0.1f, 0.1f, 0.1f, 1.0f));
    p_material.value(31, ColorRGBA<float>(0.8f, 0.7f, 0.6f, 1.0f));
    // The specular node holds a Vector4 while the other two hold a ColorRGBA, so both
    // four-component value types pass through the lighting inputs.
    p_material.value(32, Vector4<float>(1.0f, 1.0f, 1.0f, 1.0f));
    // lighting() also enables the stage, so a case that calls this helper needs no further step to
    // switch lighting on.
    ILightingMaterialStage* lighting = p_material.lighting();
    GLSLMaterial::reference(lighting->getMutableAmbient(), 30);
    GLSLMaterial::reference(lighting->getMutableDiffuse(), 31);
    GLSLMaterial::reference(lighting->getMutableSpecular(), 32);
    lighting->setShininess(16.0f);
    lighting->setStrength(0.5f);
}

inline void glslCaseColourBase(GLSLMaterial& p_material)
{
    using namespace vek;
    // Node 1 is the one the base colour stage reads here. Cases that call this helper number their
    // own nodes from 2, while the others build a node 1 of their own or bind another byte.
    p_material.value(1, ColorRGBA<float>(0.25f, 0.5f, 0.75f, 1.0f));
    p_material.baseColor(1);
}

// The cases, built on first use.
inline const std::vector<GLSLMaterialCase>& glslMaterialCases()
{
    using namespace vek;
    // A function-local static is initialised once, on the first call, and C++ makes that safe
    // across threads. The returned reference stays valid for later calls, so callers may keep it
    // or point into the table.
    static const std::vector<GLSLMaterialCase> s_cases = {
    {"empty material without layout", [](GLSLMaterial&) {}, 3},
    {"colour without layout", glslCaseColourBase, 3},
    {"normals with legacy lighting",
     [](GLSLMaterial& p_material) {
         // The layout brings the normal attribute at key 1, which is what sets this case apart
         // from the next one.
         p_material.meshLayout();
         glslCaseColourBase(p_material);
         glslCaseLegacyLighting(p_material);
     },
     3},
    {"legacy lighting without normals",
     [](GLSLMaterial& p_material) {
         // The same colour and lighting calls as the case above, but without meshLayout(), so the
         // layout has no normal for the lighting to use.
         glslCaseColourBase(p_material);
         glslCaseLegacyLighting(p_material);
     },
     3},
    {"tangent frame with a legacy normal map",
     [](GLSLMaterial& p_material) {
         glslCaseTangentLayout(p_material);
         glslCaseColourBase(p_material);
         glslCaseLegacyLighting(p_material);
         // Under the usual 2c - 1 decoding of normal maps, (0.5, 0.5, 1.0) becomes (0, 0, 1), the
         // normal that leaves the surface direction unchanged.
         p_material.value(33, Vector4<float>(0.5f, 0.5f, 1.0f, 1.0f));
         GLSLMaterial::reference(p_material.lighting()->getMutableNormalMap(), 33);
     },
     3},
    {"bones with normals and tangents",
     [](GLSLMaterial& p_material) {
         glslCaseBoneLayout(p_material);
         // Added by hand because glslCaseTangentLayout() would run meshLayout() a second time. The
         // layout ends up with keys 0 to 3, 6 and 10 to 12.
         p_material.attribute(2, VEK_VERTEX_ATTRIBUTE_FORMAT_TANGENT, VEK_VARIABLE_VECTOR3_FLOAT);
         p_material.attribute(3, VEK_VERTEX_ATTRIBUTE_FORMAT_BITANGENT, VEK_VARIABLE_VECTOR3_FLOAT);
         glslCaseColourBase(p_material);
     },
     3},
    {"bones read from a data texture", glslCaseBoneLayout, 1},
    {"texture coordinates 2 to 4 without 1",
     [](GLSLMaterial& p_material) {
         // meshLayout() is avoided because it would add texture coordinate 1 at key 6. Here the
         // sets start at key 7, so the shader can't count on the first set being there when later
         // ones are.
         p_material.attribute(0, VEK_VERTEX_ATTRIBUTE_FORMAT_POSITION, VEK_VARIABLE_VECTOR3_FLOAT);
         p_material.attribute(7, VEK_VERTEX_ATTRIBUTE_FORMAT_TEXCOORD2, VEK_VARIABLE_VECTOR2_FLOAT);
         p_material.attribute(8, VEK_VERTEX_ATTRIBUTE_FORMAT_TEXCOORD3, VEK_VARIABLE_VECTOR2_FLOAT);
         p_material.attribute(9, VEK_VERTEX_ATTRIBUTE_FORMAT_TEXCOORD4, VEK_VARIABLE_VECTOR2_FLOAT);
         glslCaseColourBase(p_material);
     },
     3},
    {"vertex-attribute inputs at custom locations",
     [](GLSLMaterial& p_material) {
         p_material.meshLayout();
         // Keys 10 to 13 carry formats that have other usual places or none, such as TEXCOORD3 at
         // 13 where the case above has it at 8. The location must therefore come from the key and
         // not from the format.
         p_material.attribute(10, VEK_VERTEX_ATTRIBUTE_FORMAT_COLOR1, VEK_VARIABLE_VECTOR4_FLOAT);
         p_material.attribute(11, VEK_VERTEX_ATTRIBUTE_FORMAT_COLOR2, VEK_VARIABLE_COLOR_RGB_FLOAT);
         p_material.attribute(12, VEK_VERTEX_ATTRIBUTE_FORMAT_CUSTOM, VEK_VARIABLE_FLOAT);
         p_material.attribute(13, VEK_VERTEX_ATTRIBUTE_FORMAT_TEXCOORD3, VEK_VARIABLE_VECTOR2_FLOAT);
         // For a vertex-attribute input the last argument is the layout key, so node 2 reads
         // COLOR1 at key 10. The value before it is just the static value stored beside the
         // reference.
         p_material.value(2, ColorRGBA<float>(), VEK_MATERIAL_INPUT_TYPE_VERTEX_ATTRIBUTE, 10);
         p_material.value(3, ColorRGB<float>(), VEK_MATERIAL_INPUT_TYPE_VERTEX_ATTRIBUTE, 11);
         p_material.value(4, 0.0f, VEK_MATERIAL_INPUT_TYPE_VERTEX_ATTRIBUTE, 12);
         p_material.value(5, Vector2<float>(), VEK_MATERIAL_INPUT_TYPE_VERTEX_ATTRIBUTE, 13);
         // No attribute has key 40: the layout holds 0, 1, 6 and 10 to 13. This node covers an
         // input that names a missing attribute.
         p_material.value(6, Vector3<float>(), VEK_MATERIAL_INPUT_TYPE_VERTEX_ATTRIBUTE, 40);
         // Reads key 10 like node 2, but as a Vector4 and with a static value that isn't the
         // default, so one attribute serves two node types.
         p_material.value(7, Vector4<float>(0.5f, 0.5f, 0.5f, 1.0f), VEK_MATERIAL_INPUT_TYPE_VERTEX_ATTRIBUTE, 10);
         // The operator argument is 0 because joined() ignores it when a function name is given.
         // The three components of node 3 and the one of node 4 add up to the four that vec4
         // needs.
         p_material.joined(8, 0, {{3, 0}, {4, 0}}, "vec4");
         // The three-component node 6 stands last, next to four-component factors, so the product
         // also has to cope with operands of different widths.
         p_material.joined(1, VEK_MATERIAL_OPERATOR_PRODUCT, {{2, 0}, {7, 0}, {8, 0}, {6, 0}});
         p_material.baseColor(1);
         // A second node on key 12, already read by node 4, so the same attribute feeds both the
         // colour and the opacity graph.
         p_material.value(9, 0.0f, VEK_MATERIAL_INPUT_TYPE_VERTEX_ATTRIBUTE, 12);
         p_material.opacity(9);
     },
     3},
    {"uniform inputs",
     [](GLSLMaterial& p_material) {
         p_material.uniform("tint", VEK_VARIABLE_COLOR_RGBA_FLOAT);
         p_material.uniform("gain", VEK_VARIABLE_FLOAT);
         // With a null name uniform() appends a null descriptor and ignores the type, which puts a
         // gap in the middle of the list.
         p_material.uniform(nullptr, VEK_VARIABLE_FLOAT);
         p_material.uniform("box", VEK_VARIABLE_BOX_FLOAT);
         p_material.uniform("offset", VEK_VARIABLE_VECTOR2_FLOAT);
         // The input index counts the uniform() calls above from 0: tint, gain, the null entry,
         // box and offset. Nodes 2 to 5 take the first four in that order.
         p_material.value(2, ColorRGBA<float>(), VEK_MATERIAL_INPUT_TYPE_UNIFORM_BUFFER, 0);
         p_material.value(3, 1.0f, VEK_MATERIAL_INPUT_TYPE_UNIFORM_BUFFER, 1);
         p_material.value(4, 1.0f, VEK_MATERIAL_INPUT_TYPE_UNIFORM_BUFFER, 2);
         // A box uniform read through a Vector4 input, so the declared type and the node's type
         // differ.
         p_material.value(5, Vector4<float>(), VEK_MATERIAL_INPUT_TYPE_UNIFORM_BUFFER, 3);
         // Index 9 is past the five descriptors appended above, so this input has no uniform
         // behind it.
         p_material.value(6, Vector4<float>(), VEK_MATERIAL_INPUT_TYPE_UNIFORM_BUFFER, 9);
         p_material.joined(1, VEK_MATERIAL_OPERATOR_PRODUCT, {{2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}});
         p_material.baseColor(1);
         // Node 3 is already a factor of the base colour, so one uniform input is shared by two
         // stages.
         p_material.opacity(3);
     },
     3},
    {"a uniform block of every type",
     [](GLSLMaterial& p_material) {
         // Walks the enum values from 1 up to and including VEK_VARIABLE_GUI_COLOR. A type
         // numbered above that bound would not be covered until the bound is raised.
         for (uint32_t type = 1; type <= VEK_VARIABLE_GUI_COLOR; ++type) {
             // The number makes each member name unique within the block: type 1 gives member1 and
             // type 12 gives member12.
             const std::string name = "member" + std::to_string(type);
             p_material.uniform(name.c_str(), static_cast<VariableTypeEnum>(type));
         }
         // No node reads the uniforms, so this case is about declaring the block; the colour comes
         // from a static value.
         glslCaseColourBase(p_material);
     },
     3},
    {"operator and function graphs",
     [](GLSLMaterial& p_material) {
         p_material.value(10, ColorRGBA<float>(1.0f, 0.0f, 0.0f, 1.0f));
         p_material.value(11, ColorRGBA<float>(0.0f, 1.0f, 0.0f, 1.0f));
         p_material.value(12, 2.0f);
         p_material.value(13, 0.5f);
         // With the values above, node 20 is (1, 1, 0, 2), node 21 takes node 10 away again and is
         // (0, 1, 0, 1), and node 22 divides by 2 to give (0, 0.5, 0, 0.5).
         p_material.joined(20, VEK_MATERIAL_OPERATOR_ADDITION, {{10, 0}, {11, 0}});
         p_material.joined(21, VEK_MATERIAL_OPERATOR_SUBTRACTION, {{20, 0}, {10, 0}});
         p_material.joined(22, VEK_MATERIAL_OPERATOR_DIVISION, {{21, 0}, {12, 0}});
         // mix with weight 0.5 between (0, 0.5, 0, 0.5) and (0, 1, 0, 1) gives (0, 0.75, 0, 0.75),
         // which node 24 then scales to unit length.
         p_material.joined(23, 0, {{22, 0}, {11, 0}, {13, 0}}, "mix");
         p_material.joined(24, 0, {{23, 0}}, "normalize");
         // A subtraction with a single input, so there is no second operand for the operator to
         // stand between.
         p_material.joined(25, VEK_MATERIAL_OPERATOR_SUBTRACTION, {{12, 0}});
         // Multiplies a four-component value by two scalars. Node 13 is also the weight of the mix
         // above, so it is reached along two paths of the graph.
         p_material.joined(1, VEK_MATERIAL_OPERATOR_PRODUCT, {{24, 0}, {25, 0}, {13, 0}});
         p_material.baseColor(1);
         // Opacity is 2.0 * 0.5 = 1.0, computed from nodes that the base colour graph uses as
         // well.
         p_material.joined(2, VEK_MATERIAL_OPERATOR_PRODUCT, {{12, 0}, {13, 0}});
         p_material.opacity(2);
     },
     3},
    {"patterns with 0, 1 and 3 stops",
     [](GLSLMaterial& p_material) {
         p_material.meshLayout();
         // The linear pattern gets no colour stops at all, which is the 0 in the name of the case.
         ILinearPatternTexture2DMaterialNode* linear = p_material.node<ILinearPatternTexture2DMaterialNode>(2);
         linear->setEndPoint(Vector2<float>(1.0f, 0.0f));
         linear->setExtend(VEK_EXTEND_REPEAT);
         IRadialPatternTexture2DMaterialNode* radial = p_material.node<IRadialPatternTexture2DMaterialNode>(3);
         radial->setEndCircle(Circle<float>(ExtVector2<float>(Vector2<float>(0.5f, 0.5f), 0, 0), 0.5f));
         radial->setExtend(VEK_EXTEND_MIRROR);
         // The second and third stop share offset 0.5, so the interval between them has zero
         // length. Code that interpolates by dividing by the distance between stops meets a zero
         // here.
         const ColorRGBAStop<float> stops[] = {
             ColorRGBAStop<float>(ColorRGBA<float>(1.0f, 0.0f, 0.0f, 1.0f), 0.0f),
             ColorRGBAStop<float>(ColorRGBA<float>(0.0f, 1.0f, 0.0f, 1.0f), 0.5f),
             ColorRGBAStop<float>(ColorRGBA<float>(0.0f, 0.0f, 1.0f, 1.0f), 0.5f)};
         // The count picks a prefix of the array: the radial pattern gets the red stop alone, and
         // the plain pattern below gets all three.
         radial->getMutableColorStops().pushBack(stops, 1);
         IPatternTexture2DMaterialNode* plain = p_material.node<IPatternTexture2DMaterialNode>(4);
         plain->getMutableColorStops().pushBack(stops, 3);
         Matrix3x3<float> transform;
         // Changes one element of a default-constructed matrix, so the transform set on the plain
         // pattern differs from the default that the other two patterns keep.
         transform.v[0] = 2.0f;
         plain->getMutableTransform().staticValue = transform;
         // Adding the three patterns makes each of them reachable from the base colour, so none
         // can be left out as unused.
         p_material.joined(1, VEK_MATERIAL_OPERATOR_ADDITION, {{2, 0}, {3, 0}, {4, 0}});
         p_material.baseColor(1);
     },
     3},
    {"shader programs with and without texture coordinates",
     [](GLSLMaterial& p_material) {
         // Position is the sole attribute, so the layout offers neither of the two programs a
         // texture coordinate.
         p_material.attribute(0, VEK_VERTEX_ATTRIBUTE_FORMAT_POSITION, VEK_VARIABLE_VECTOR3_FLOAT);
         IShaderProgramTexture2DMaterialNode* program = p_material.node<IShaderProgramTexture2DMaterialNode>(2);
         // The function must take a position and a size, and its name must match the one set as
         // main function. With the width of 64 set below, p.x = 96 gives fract(1.5) = 0.5 in all
         // four components.
         program->setShaderCode(String("vec4 stripes(vec2 p, vec2 size)\n{\n    return vec4(fract(p.x / size.x));\n}"));
         program->setMainFunction(String("stripes"));
         program->setTextureSize(RectSize<float>(64.0f, 32.0f));
         program->setTexCoordIndex(0xFFFFFFFEu);
         IShaderProgramTexture2DMaterialNode* without = p_material.node<IShaderProgramTexture2DMaterialNode>(3);
         // This text can't compile as GLSL, so a shader that included it would be rejected by
         // glslCompileAndValidate().
         without->setShaderCode(String("this is not GLSL"));
         without->setMainFunction(String("nothing"));
         without->setTexCoordIndex(0);
         p_material.joined(1, VEK_MATERIAL_OPERATOR_PRODUCT, {{2, 0}, {3, 0}});
         p_material.baseColor(1);
     },
     3},
    {"image nodes under metallic-roughness shading",
     [](GLSLMaterial& p_material) {
         glslCaseTangentLayout(p_material);
         p_material.m_material->setShadingModel(VEK_SHADING_MODEL_METALLIC_ROUGHNESS);
         // The arguments are GUID byte, attribute slot, device slot and sRGB flag. The five images
         // cover device slots 0, 1 and 7, no slot at all, and 9, against the default of 8 image
         // textures that convert() announces.
         p_material.image(2, 0, 0, true);
         p_material.image(3, 1, 1);
         p_material.image(4, 2, 7, true);
         // A negative device slot adds no entry to the device material, so attribute slot 3 has no
         // texture assigned.
         p_material.image(5, 3, -1);
         // Device slot 9 lies beyond the last valid slot, 7, when the count is 8.
         p_material.image(6, 4, 9, true);
         p_material.value(7, 0.25f);
         p_material.value(8, 0.5f);
         // Image node 3 is left out of the product because it feeds the metallic and normal map
         // inputs below.
         p_material.joined(1, VEK_MATERIAL_OPERATOR_PRODUCT, {{2, 0}, {4, 0}, {5, 0}, {6, 0}});
         p_material.baseColor(1);
         ILightingMaterialStage* lighting = p_material.lighting();
         // The last argument selects an output of the node: metallic reads output 2 of image 3,
         // while the normal map below reads output 0 of the same image.
         GLSLMaterial::reference(lighting->getMutableMetallic(), 3, 2);
         GLSLMaterial::reference(lighting->getMutableRoughness(), 7);
         // Ambient occlusion comes from an operator node, 0.25 * 0.5 = 0.125, and not from a plain
         // value. Node 7 is shared with roughness.
         p_material.joined(9, VEK_MATERIAL_OPERATOR_PRODUCT, {{7, 0}, {8, 0}});
         GLSLMaterial::reference(lighting->getMutableAmbientOcclusion(), 9);
         GLSLMaterial::reference(lighting->getMutableNormalMap(), 3);
         // The emissive stage gets a three-component colour here; the light volume case further
         // down gives it four components.
         p_material.value(10, ColorRGB<float>(0.2f, 0.1f, 0.0f));
         p_material.emissive(10);
         // Opacity reads output 4 of image 4, whose output 0 is already a factor of the base
         // colour, so one image serves two stages.
         p_material.opacity(4, 4);
     },
     3},
    {"image nodes under legacy shading",
     [](GLSLMaterial& p_material) {
         p_material.meshLayout();
         p_material.image(2, 0, 0, true);
         // Takes outputs 1 to 4 of one image node apart and puts them together again with vec4,
         // which leaves output 0 unused.
         p_material.joined(1, 0, {{2, 1}, {2, 2}, {2, 3}, {2, 4}}, "vec4");
         p_material.baseColor(1);
     },
     3},
    {"metallic-roughness shading without normals",
     [](GLSLMaterial& p_material) {
         p_material.m_material->setShadingModel(VEK_SHADING_MODEL_METALLIC_ROUGHNESS);
         p_material.image(2, 0, 0, true);
         p_material.baseColor(2);
         // Sets the ambient, diffuse and specular inputs although the shading model is
         // metallic-roughness; metallic and roughness stay unset, and the layout has no normal.
         glslCaseLegacyLighting(p_material);
     },
     3},
    {"lighting stage without colour inputs",
     [](GLSLMaterial& p_material) {
         p_material.meshLayout();
         glslCaseColourBase(p_material);
         // Enables the lighting stage and sets a shininess but references no node, so a stage that
         // is switched on has no colour to work with.
         p_material.lighting()->setShininess(8.0f);
     },
     3},
    {"alpha mode 0", [](GLSLMaterial& p_material) { glslCaseColourBase(p_material); }, 3},
    {"alpha mode 1 with a threshold",
     [](GLSLMaterial& p_material) {
         glslCaseColourBase(p_material);
         p_material.m_material->setAlphaMode(VEK_ALPHA_MODE_OPAQUE);
         // The base colour has an alpha of 1.0, which is above this threshold, and the alpha mode
         // is the opaque one.
         p_material.m_material->setDiscardAlphaThreshold(0.5f);
     },
     3},
    {"alpha mode 2",
     [](GLSLMaterial& p_material) {
         glslCaseColourBase(p_material);
         // Sets no threshold, so the cutout mode runs with the material's default value.
         p_material.m_material->setAlphaMode(VEK_ALPHA_MODE_CUTOUT);
     },
     3},
    {"alpha mode 3 with a threshold",
     [](GLSLMaterial& p_material) {
         glslCaseColourBase(p_material);
         p_material.m_material->setAlphaMode(VEK_ALPHA_MODE_BLEND);
         // Pairs blending with a discard threshold, so both ways of treating alpha are set on one
         // material.
         p_material.m_material->setDiscardAlphaThreshold(0.25f);
     },
     3},
    {"emission with light volumes",
     [](GLSLMaterial& p_material) {
         p_material.meshLayout();
         glslCaseColourBase(p_material);
         // The light volumes need no call here: convert() announces one light volume texture for
         // every material it converts.
         p_material.value(2, ColorRGBA<float>(1.0f, 0.5f, 0.0f, 1.0f));
         p_material.emissive(2);
         p_material.value(3, 0.5f);
         p_material.opacity(3);
     },
     3},
    {"integer material inputs",
     [](GLSLMaterial& p_material) {
         p_material.meshLayout();
         // The attributes are integers while the nodes below read them as float types, so the
         // values have to be converted on the way into the colour, opacity and emissive stages.
         p_material.attribute(9, VEK_VERTEX_ATTRIBUTE_FORMAT_COLOR1, VEK_VARIABLE_VECTOR4_INT32);
         p_material.attribute(10, VEK_VERTEX_ATTRIBUTE_FORMAT_COLOR2, VEK_VARIABLE_UINT32);
         p_material.attribute(11, VEK_VERTEX_ATTRIBUTE_FORMAT_TEXCOORD3, VEK_VARIABLE_VECTOR2_UINT32);
         p_material.value(2, ColorRGBA<float>(), VEK_MATERIAL_INPUT_TYPE_VERTEX_ATTRIBUTE, 9);
         p_material.baseColor(2);
         p_material.value(3, 0.0f, VEK_MATERIAL_INPUT_TYPE_VERTEX_ATTRIBUTE, 10);
         p_material.opacity(3);
         p_material.value(4, Vector2<float>(), VEK_MATERIAL_INPUT_TYPE_VERTEX_ATTRIBUTE, 11);
         // Two components from node 4 and one from node 3 make the three of vec3. Node 3 also
         // drives the opacity.
         p_material.joined(5, 0, {{4, 0}, {3, 0}}, "vec3");
         p_material.emissive(5);
     },
     3},
    {"double material inputs through a constructor",
     [](GLSLMaterial& p_material) {
         p_material.meshLayout();
         // Double attributes read by float nodes, the counterpart of the integer case above.
         p_material.attribute(9, VEK_VERTEX_ATTRIBUTE_FORMAT_COLOR1, VEK_VARIABLE_DOUBLE);
         p_material.attribute(10, VEK_VERTEX_ATTRIBUTE_FORMAT_TEXCOORD3, VEK_VARIABLE_VECTOR2_DOUBLE);
         p_material.value(2, 0.0f, VEK_MATERIAL_INPUT_TYPE_VERTEX_ATTRIBUTE, 9);
         p_material.value(3, Vector2<float>(), VEK_MATERIAL_INPUT_TYPE_VERTEX_ATTRIBUTE, 10);
         // Node 2 is listed twice to reach four components: 2 + 1 + 1.
         p_material.joined(1, 0, {{3, 0}, {2, 0}, {2, 0}}, "vec4");
         p_material.baseColor(1);
     },
     3},
    {"two custom attributes",
     [](GLSLMaterial& p_material) {
         p_material.meshLayout();
         // Both attributes have the CUSTOM format and differ in key and type alone, so input names
         // derived from the format alone would collide.
         p_material.attribute(9, VEK_VERTEX_ATTRIBUTE_FORMAT_CUSTOM, VEK_VARIABLE_FLOAT);
         p_material.attribute(10, VEK_VERTEX_ATTRIBUTE_FORMAT_CUSTOM, VEK_VARIABLE_VECTOR4_FLOAT);
         glslCaseColourBase(p_material);
     },
     3},
    {"bone index without weight",
     [](GLSLMaterial& p_material) {
         // Leaves out the weight at key 10 from the set that glslCaseBoneLayout() would add.
         p_material.meshLayout();
         p_material.attribute(11, VEK_VERTEX_ATTRIBUTE_FORMAT_BONE_INDEX, VEK_VARIABLE_VECTOR4_UINT32);
         p_material.attribute(12, VEK_VERTEX_ATTRIBUTE_FORMAT_BONE_TOTAL, VEK_VARIABLE_UINT32);
         glslCaseColourBase(p_material);
     },
     3},
    {"bone weight without index",
     [](GLSLMaterial& p_material) {
         // Leaves out the index at key 11, so there are weights but nothing that says which bones
         // they belong to.
         p_material.meshLayout();
         p_material.attribute(10, VEK_VERTEX_ATTRIBUTE_FORMAT_BONE_WEIGHT, VEK_VARIABLE_VECTOR4_FLOAT);
         p_material.attribute(12, VEK_VERTEX_ATTRIBUTE_FORMAT_BONE_TOTAL, VEK_VARIABLE_UINT32);
         glslCaseColourBase(p_material);
     },
     3},
    {"bone index and weight without total",
     [](GLSLMaterial& p_material) {
         // Leaves out the total at key 12, so the number of bones to apply to a vertex is not
         // given.
         p_material.meshLayout();
         p_material.attribute(10, VEK_VERTEX_ATTRIBUTE_FORMAT_BONE_WEIGHT, VEK_VARIABLE_VECTOR4_FLOAT);
         p_material.attribute(11, VEK_VERTEX_ATTRIBUTE_FORMAT_BONE_INDEX, VEK_VARIABLE_VECTOR4_UINT32);
         glslCaseColourBase(p_material);
     },
     3},
    {"tangent without bitangent with a legacy normal map",
     [](GLSLMaterial& p_material) {
         p_material.meshLayout();
         // Key 3 stays empty, so the normal map has a normal and a tangent but no bitangent to
         // build its frame from.
         p_material.attribute(2, VEK_VERTEX_ATTRIBUTE_FORMAT_TANGENT, VEK_VARIABLE_VECTOR3_FLOAT);
         glslCaseColourBase(p_material);
         glslCaseLegacyLighting(p_material);
         p_material.value(33, Vector4<float>(0.5f, 0.5f, 1.0f, 1.0f));
         GLSLMaterial::reference(p_material.lighting()->getMutableNormalMap(), 33);
     },
     3},
    {"bitangent without tangent under metallic-roughness with a normal map",
     [](GLSLMaterial& p_material) {
         p_material.meshLayout();
         // The mirror of the case above: the bitangent is there and key 2 is empty.
         p_material.attribute(3, VEK_VERTEX_ATTRIBUTE_FORMAT_BITANGENT, VEK_VARIABLE_VECTOR3_FLOAT);
         p_material.m_material->setShadingModel(VEK_SHADING_MODEL_METALLIC_ROUGHNESS);
         glslCaseColourBase(p_material);
         p_material.value(33, Vector4<float>(0.5f, 0.5f, 1.0f, 1.0f));
         // This call also enables the lighting stage, and the normal map is its one reference;
         // metallic and roughness stay unset.
         GLSLMaterial::reference(p_material.lighting()->getMutableNormalMap(), 33);
     },
     3},
    {"desktop dialect with storage blocks",
     [](GLSLMaterial& p_material) {
         // The same bone layout as the data texture case, which uses target 1. Here the target is
         // 0, so the two show how the bones are read in different dialects.
         glslCaseBoneLayout(p_material);
         glslCaseColourBase(p_material);
     },
     0},
    {"texture-data dialect",
     [](GLSLMaterial& p_material) {
         // The plain mesh layout plus a second texture coordinate set, giving keys 0, 1, 6 and 7,
         // converted for target 2.
         p_material.meshLayout();
         p_material.attribute(7, VEK_VERTEX_ATTRIBUTE_FORMAT_TEXCOORD2, VEK_VARIABLE_VECTOR2_FLOAT);
         glslCaseColourBase(p_material);
     },
     2},
};
    return s_cases;
}

}  // namespace vek_test

#endif

// Application data with the core module started and every graphics class
// of the build registered and in the function table, and the shared fixture
// material: a node of every kind, inputs three deep, five enabled stages,
// all nine lighting references, a layout, a uniform-buffer descriptor,
// pattern colour stops and non-default plain values.
#ifndef VEK_TEST_MATERIAL_FIXTURE_H
#define VEK_TEST_MATERIAL_FIXTURE_H

#include <gtest/gtest.h>

#include <array>

#include "vek_common/containers/vek_hash_map.h"
#include "vek_common/graphics_values/vek_vertex_attribute_info.h"
#include "vek_common/materials/vek_i_computing_material_nodes.h"
#include "vek_common/materials/vek_i_image_texture_2d_material_node.h"
#include "vek_common/materials/vek_i_lighting_material_stage.h"
#include "vek_common/materials/vek_i_material.h"
#include "vek_common/materials/vek_i_material_stage_kinds.h"
#include "vek_common/materials/vek_i_pattern_texture_2d_material_nodes.h"
#include "vek_common/materials/vek_i_shader_program_texture_2d_material_node.h"
#include "vek_common/materials/vek_i_value_material_nodes.h"
#include "vek_common/rendering/vek_i_uniform_buffer_descriptor.h"
#include "vek_common/rendering/vek_i_vertex_attributes_layout.h"
#include "vek_core/vek_test_core_setup.h"
#include "vek_graphics/vek_graphics_initialize.h"

namespace vek_test {

class MaterialSetup : public CoreSetup {
public:
    // The graphics module with its dependencies: the project module gives
    // the graphics attributes their base.
    MaterialSetup() : CoreSetup(false)
    {
        (*this)->m_graphicsInitialize = &vek::graphicsInitialize;
        EXPECT_EQ(1, (*this)->graphicsInitialize());
    }
};

// A GUID whose bytes are all p_byte; fixture node n has GUID materialGUID(n).
inline GUID_t materialGUID(uint8_t p_byte)
{
    GUID_t guid{};
    for (uint8_t& byte : guid.m_bytes) {
        byte = p_byte;
    }
    return guid;
}

// The nine lighting references, in binding order.
inline std::array<vek::ObjectInputGUIDReference*, 9> lightingReferences(vek::ILightingMaterialStage* p_stage)
{
    return {&p_stage->getMutableAmbient(),   &p_stage->getMutableDiffuse(),   &p_stage->getMutableSpecular(),
            &p_stage->getMutableMetallic(),  &p_stage->getMutableRoughness(), &p_stage->getMutableNormalMap(),
            &p_stage->getMutableHeightMap(), &p_stage->getMutableLightMap(),  &p_stage->getMutableAmbientOcclusion()};
}

// Fixture stage inputs name node GUIDs 1 to 5 (base colour, displacement,
// opacity, emissive, lighting), the emissive mask 6 and the lighting
// references 10 to 18, each with output index 1.
inline void setFixtureStages(vek::IMaterial* p_material)
{
    vek::IMaterialStage* stages[] = {p_material->getMutableBaseColorStage(0),
                                     p_material->getMutableDisplacementStage(0),
                                     p_material->getMutableOpacityStage(0), p_material->getMutableEmissiveStage(0),
                                     p_material->getMutableLightingStage(0)};
    uint8_t byte = 1;
    for (vek::IMaterialStage* stage : stages) {
        stage->setEnabled(1);
        stage->getMutableInput().setObjectAndOutput(nullptr, materialGUID(byte++), 1);
    }
    p_material->getMutableEmissiveStage(0)->getMutableMask().setObjectAndOutput(nullptr, materialGUID(6), 1);
    std::array<vek::ObjectInputGUIDReference*, 9> references = lightingReferences(p_material->getMutableLightingStage(0));
    for (uint8_t index = 0; index < 9; ++index) {
        references[index]->setObjectAndOutput(nullptr, materialGUID(static_cast<uint8_t>(10 + index)), 1);
    }
}

// Gives p_object the GUID p_guid.
inline void setObjectGUID(vek::IObject* p_object, const GUID_t& p_guid)
{
    vek::HashMap<GUID_t, GUID_t> guids;
    guids.insert(p_object->getGUID(), p_guid);
    p_object->replaceGUIDsWhereAvailable(0, guids);
}

// A new node of interface I with GUID materialGUID(p_byte), stored in the
// material's node map (which then owns it).
template <typename I>
I* addMaterialNode(vek::IMaterial* p_material, uint8_t p_byte)
{
    I* node = vek_createObject<I>();
    setObjectGUID(node, materialGUID(p_byte));
    p_material->getMutableNodes(0)->pushBack(node->getGUID(), node, nullptr);
    node->release();
    return node;
}

inline void addNodeInput(vek::MaterialNodeInputs& p_inputs, uint8_t p_byte)
{
    vek::ObjectInputGUIDReference input;
    input.setObjectAndOutput(nullptr, materialGUID(p_byte), 0);
    p_inputs.pushBack(input);
}

// The fixture's nodes, by GUID byte: 1 operator -> 20 function -> 21 scalar
// (base colour, three deep), 2 vector3 (displacement), 3 scalar (opacity),
// 4 colour RGB (emissive), 5 colour RGBA (lighting input), 6 vector2
// (emissive mask); the lighting references 10 image texture, 11 linear
// pattern, 12 radial pattern, 13 shader program (input 22, a scalar),
// 14 matrix 3x3, 15 matrix 4x4, 16 vector4, 17 pattern, 18 plain node.
inline void addFixtureNodes(vek::IMaterial* p_material)
{
    using namespace vek;
    IOperatorMaterialNode* sum = addMaterialNode<IOperatorMaterialNode>(p_material, 1);
    sum->setOperator(VEK_MATERIAL_OPERATOR_ADDITION);
    addNodeInput(sum->getMutableInputs(), 20);
    IFunctionMaterialNode* function = addMaterialNode<IFunctionMaterialNode>(p_material, 20);
    function->setFunctionName(String("saturate"));
    addNodeInput(function->getMutableInputs(), 21);
    addMaterialNode<IScalarMaterialNode>(p_material, 21)->getMutableValue().staticValue = 0.5f;
    addMaterialNode<IVector3MaterialNode>(p_material, 2);
    addMaterialNode<IScalarMaterialNode>(p_material, 3)->getMutableValue().staticValue = 0.75f;
    addMaterialNode<IColorRGBMaterialNode>(p_material, 4);
    addMaterialNode<IColorRGBAMaterialNode>(p_material, 5);
    addMaterialNode<IVector2MaterialNode>(p_material, 6);
    addMaterialNode<IImageTexture2DMaterialNode>(p_material, 10)->setTexCoordIndex(1);
    const ColorRGBAStop<float> stops[] = {ColorRGBAStop<float>(ColorRGBA<float>(1.0f, 0.0f, 0.0f, 1.0f), 0.0f),
                                          ColorRGBAStop<float>(ColorRGBA<float>(0.0f, 0.0f, 1.0f, 0.5f), 1.0f)};
    addMaterialNode<ILinearPatternTexture2DMaterialNode>(p_material, 11)->getMutableColorStops().pushBack(stops, 2);
    addMaterialNode<IRadialPatternTexture2DMaterialNode>(p_material, 12)->getMutableColorStops().pushBack(stops, 1);
    IShaderProgramTexture2DMaterialNode* program = addMaterialNode<IShaderProgramTexture2DMaterialNode>(p_material, 13);
    program->setMainFunction(String("shade"));
    addNodeInput(program->getMutableInputs(), 22);
    addMaterialNode<IScalarMaterialNode>(p_material, 22);
    addMaterialNode<IMatrix3x3MaterialNode>(p_material, 14);
    addMaterialNode<IMatrix4x4MaterialNode>(p_material, 15);
    addMaterialNode<IVector4MaterialNode>(p_material, 16);
    addMaterialNode<IPatternTexture2DMaterialNode>(p_material, 17);
    addMaterialNode<IMaterialNode>(p_material, 18);
}

// The GUID bytes of the fixture's nodes, in map order.
inline constexpr uint8_t kFixtureNodeBytes[] = {1, 20, 21, 2, 3, 4, 5, 6, 10, 11, 12, 13, 22, 14, 15, 16, 17, 18};

// The fixture material (count 0, owned by the caller).
inline vek::IMaterial* newFixtureMaterial()
{
    vek::IMaterial* material = vek_createObject<vek::IMaterial>();
    material->setName(vek::String("fixture"));
    addFixtureNodes(material);
    setFixtureStages(material);
    material->setDiscardAlphaThreshold(0.25f);
    material->setAlphaMode(vek::VEK_ALPHA_MODE_BLEND);
    material->setShadingModel(vek::VEK_SHADING_MODEL_METALLIC_ROUGHNESS);
    vek::IVertexAttributesLayout* layout = material->getMutableVertexAttributesLayout(0);
    layout->insertVertexAttribute(vek::VEK_VERTEX_ATTRIBUTE_FORMAT_POSITION, vek::VEK_VARIABLE_VECTOR3_FLOAT, 0, 1);
    layout->insertVertexAttribute(vek::VEK_VERTEX_ATTRIBUTE_FORMAT_TEXCOORD1, vek::VEK_VARIABLE_VECTOR2_FLOAT, 6, 1);
    material->getMutableUniformBufferDescriptor(0)->setName(vek::String("MaterialBlock"));
    material->getMutableUniformBufferDescriptor(0)->setBindingPoint(3);
    return material;
}

}  // namespace vek_test

#endif

// Application data with the core module started and every graphics class
// of the build registered and in the function table, and the shared fixture
// material: five enabled stages, all nine lighting references, a layout, a
// uniform-buffer descriptor and non-default plain values.
#ifndef VEK_TEST_MATERIAL_FIXTURE_H
#define VEK_TEST_MATERIAL_FIXTURE_H

#include <array>

#include "vek_common/materials/vek_i_lighting_material_stage.h"
#include "vek_common/materials/vek_i_material.h"
#include "vek_common/materials/vek_i_material_stage_kinds.h"
#include "vek_common/rendering/vek_i_uniform_buffer_descriptor.h"
#include "vek_common/rendering/vek_i_vertex_attributes_layout.h"
#include "vek_core/vek_test_core_setup.h"
#include "vek_graphics/device/vek_graphics_function_table.h"

namespace vek_test {

class MaterialSetup : public CoreSetup {
public:
    MaterialSetup() : CoreSetup(true)
    {
        vek::registerGraphicsClasses();
        vek::fillGraphicsFunctionTable(*(*this)->m_graphics);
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

// The fixture material (count 0, owned by the caller).
inline vek::IMaterial* newFixtureMaterial()
{
    vek::IMaterial* material = vek_createObject<vek::IMaterial>();
    material->setName(vek::String("fixture"));
    setFixtureStages(material);
    material->setDiscardAlphaThreshold(0.25f);
    material->setAlphaMode(vek::VEK_ALPHA_MODE_BLEND);
    material->setShadingModel(vek::VEK_SHADING_MODEL_METALLIC_ROUGHNESS);
    material->getMutableVertexAttributesLayout(0)->setVertexStride(32);
    material->getMutableUniformBufferDescriptor(0)->setName(vek::String("MaterialBlock"));
    material->getMutableUniformBufferDescriptor(0)->setBindingPoint(3);
    return material;
}

}  // namespace vek_test

#endif

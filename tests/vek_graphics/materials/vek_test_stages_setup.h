// Application data with the graphics module started (its dependencies
// first: the project module gives the graphics attributes their base), and
// what the stage tests share.
#ifndef VEK_TEST_STAGES_SETUP_H
#define VEK_TEST_STAGES_SETUP_H

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "vek_common/base/vek_types.h"
#include "vek_common/guids/vek_guid.h"
#include "vek_core/vek_test_core_setup.h"
#include "vek_graphics/materials/vek_lighting_material_stage.h"
#include "vek_graphics/materials/vek_material_node.h"
#include "vek_graphics/materials/vek_material_stage.h"
#include "vek_graphics/materials/vek_material_stage_kinds.h"
#include "vek_graphics/vek_graphics_initialize.h"
#include "vek_test_owned.h"

namespace vek_test {

class StagesSetup : public CoreSetup {
public:
    // Without a log file the log goes to the standard output.
    explicit StagesSetup(bool p_logToFile = true) : CoreSetup(false, p_logToFile)
    {
        (*this)->m_graphicsInitialize = &vek::graphicsInitialize;
        EXPECT_EQ(1, (*this)->graphicsInitialize());
    }
};

// A GUID whose bytes are all p_byte.
inline GUID_t vek_stageTestGUID(uint8_t p_byte)
{
    GUID_t guid{};
    for (uint8_t& byte : guid.m_bytes) {
        byte = p_byte;
    }
    return guid;
}

// A node for references to hold and release.
inline vek::IObject* vek_newStageTestNode()
{
    return new vek::MaterialNode();
}

// One stage class: its name and a factory through its slot.
struct StageKind {
    const char* m_className;
    std::function<vek::IMaterialStage*()> m_create;
};

inline std::vector<StageKind> vek_stageKinds()
{
    return {
        {"MaterialStage", [] { return vek_createObject<vek::IMaterialStage>(); }},
        {"DisplacementMaterialStage", [] { return vek_createObject<vek::IDisplacementMaterialStage>(); }},
        {"BaseColorMaterialStage", [] { return vek_createObject<vek::IBaseColorMaterialStage>(); }},
        {"LightingMaterialStage", [] { return vek_createObject<vek::ILightingMaterialStage>(); }},
        {"OpacityMaterialStage", [] { return vek_createObject<vek::IOpacityMaterialStage>(); }},
        {"EmissiveMaterialStage", [] { return vek_createObject<vek::IEmissiveMaterialStage>(); }},
    };
}

// The nine references of a lighting stage, in member order, with their keys.
struct LightingReference {
    const char* m_key;
    std::function<vek::ExpressionNodeReference<vek::IMaterialNode>&(vek::ILightingMaterialStage*)> m_get;
    std::function<void(vek::ILightingMaterialStage*, const vek::ExpressionNodeReference<vek::IMaterialNode>&)>
        m_set;
};

inline std::vector<LightingReference> vek_lightingReferences()
{
    using S = vek::ILightingMaterialStage;
    using R = vek::ExpressionNodeReference<vek::IMaterialNode>;
#define VEK_TEST_LIGHTING_REFERENCE(p_key, p_name)                                      \
    LightingReference                                                                   \
    {                                                                                   \
        p_key, [](S* p_stage) -> R& { return p_stage->getMutable##p_name(); },          \
            [](S* p_stage, const R& p_reference) { p_stage->set##p_name(p_reference); } \
    }
    return {VEK_TEST_LIGHTING_REFERENCE("ambient", Ambient),
            VEK_TEST_LIGHTING_REFERENCE("diffuse", Diffuse),
            VEK_TEST_LIGHTING_REFERENCE("specular", Specular),
            VEK_TEST_LIGHTING_REFERENCE("metallic", Metallic),
            VEK_TEST_LIGHTING_REFERENCE("roughness", Roughness),
            VEK_TEST_LIGHTING_REFERENCE("normalMap", NormalMap),
            VEK_TEST_LIGHTING_REFERENCE("heightMap", HeightMap),
            VEK_TEST_LIGHTING_REFERENCE("lightMap", LightMap),
            VEK_TEST_LIGHTING_REFERENCE("ambientOcclusion", AmbientOcclusion)};
#undef VEK_TEST_LIGHTING_REFERENCE
}

}  // namespace vek_test

#endif

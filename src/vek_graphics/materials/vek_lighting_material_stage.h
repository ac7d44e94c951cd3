// The lighting stage over MaterialStage: nine node references and the
// specular exponent and factor. Stored after the base stage's fields, in
// member order, all in the second run of the text encodings (the numbers as
// child fields in XML).
#ifndef VEK_GRAPHICS_MATERIALS_VEK_LIGHTING_MATERIAL_STAGE_H
#define VEK_GRAPHICS_MATERIALS_VEK_LIGHTING_MATERIAL_STAGE_H

#include "vek_common/materials/vek_i_lighting_material_stage.h"
#include "vek_graphics/materials/vek_material_stage.h"

#include <cstddef>

namespace vek {

class LightingMaterialStage : public MaterialStage, public virtual ILightingMaterialStage {
    VEK_STORED_CLASS_MEMBERS(LightingMaterialStage)
    VEK_I_LIGHTING_MATERIAL_STAGE_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

    // The base stage's replacement, then each reference's GUID in member
    // order (the nodes they hold stay).
    void replaceGUIDsWhereAvailable(bool_t p_recursive, HashMap<GUID_t, GUID_t>& p_guids) override;

    static constexpr float DEFAULT_SHININESS = 15.0f;
    static constexpr float DEFAULT_STRENGTH = 1.0f;

private:
    // One stored field: a reference or a number, in member order.
    struct Field {
        String m_key;
        ExpressionNodeReference<IMaterialNode> LightingMaterialStage::*m_reference;
        float LightingMaterialStage::*m_number;
    };
    static constexpr size_t FIELD_COUNT = 11;
    static const Field* getFields();

    ExpressionNodeReference<IMaterialNode> m_ambient;
    ExpressionNodeReference<IMaterialNode> m_diffuse;
    ExpressionNodeReference<IMaterialNode> m_specular;
    ExpressionNodeReference<IMaterialNode> m_metallic;
    ExpressionNodeReference<IMaterialNode> m_roughness;
    float m_shininess = DEFAULT_SHININESS;
    float m_strength = DEFAULT_STRENGTH;
    ExpressionNodeReference<IMaterialNode> m_normalMap;
    ExpressionNodeReference<IMaterialNode> m_heightMap;
    ExpressionNodeReference<IMaterialNode> m_lightMap;
    ExpressionNodeReference<IMaterialNode> m_ambientOcclusion;
    LightingMaterialStageReserved* m_reservedLightingMaterialStage;
};

}  // namespace vek

#endif

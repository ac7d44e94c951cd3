// Four stage kinds over MaterialStage. Displacement, base colour and opacity
// are the base stage under a class of their own; the emissive stage adds
// "mask" (a node reference, second run of the text encodings) and the
// attributes "fromEmission" and "radiateLight".
#ifndef VEK_GRAPHICS_MATERIALS_VEK_MATERIAL_STAGE_KINDS_H
#define VEK_GRAPHICS_MATERIALS_VEK_MATERIAL_STAGE_KINDS_H

#include "vek_common/materials/vek_i_material_stage_kinds.h"
#include "vek_graphics/materials/vek_material_stage.h"

namespace vek {

class DisplacementMaterialStage : public MaterialStage, public virtual IDisplacementMaterialStage {
    VEK_STORED_CLASS_MEMBERS(DisplacementMaterialStage)
    VEK_I_DISPLACEMENT_MATERIAL_STAGE_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

private:
    DisplacementMaterialStageReserved* m_reservedDisplacementMaterialStage;
};

class BaseColorMaterialStage : public MaterialStage, public virtual IBaseColorMaterialStage {
    VEK_STORED_CLASS_MEMBERS(BaseColorMaterialStage)
    VEK_I_BASE_COLOR_MATERIAL_STAGE_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

private:
    BaseColorMaterialStageReserved* m_reservedBaseColorMaterialStage;
};

class OpacityMaterialStage : public MaterialStage, public virtual IOpacityMaterialStage {
    VEK_STORED_CLASS_MEMBERS(OpacityMaterialStage)
    VEK_I_OPACITY_MATERIAL_STAGE_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

private:
    OpacityMaterialStageReserved* m_reservedOpacityMaterialStage;
};

class EmissiveMaterialStage : public MaterialStage, public virtual IEmissiveMaterialStage {
    VEK_STORED_CLASS_MEMBERS(EmissiveMaterialStage)
    VEK_I_EMISSIVE_MATERIAL_STAGE_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

    // The base stage's replacement, then the mask's GUID (its node stays).
    void replaceGUIDsWhereAvailable(bool_t p_recursive, HashMap<GUID_t, GUID_t>& p_guids) override;

private:
    ExpressionNodeReference<IMaterialNode> m_mask;
    bool_t m_fromEmission = 0;
    bool_t m_radiateLight = 0;
    EmissiveMaterialStageReserved* m_reservedEmissiveMaterialStage;
};

}  // namespace vek

#endif

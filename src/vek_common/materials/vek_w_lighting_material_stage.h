// The public wrapper of ILightingMaterialStage.
#ifndef VEK_COMMON_MATERIALS_VEK_W_LIGHTING_MATERIAL_STAGE_H
#define VEK_COMMON_MATERIALS_VEK_W_LIGHTING_MATERIAL_STAGE_H

#include "vek_common/materials/vek_i_lighting_material_stage.h"
#include "vek_common/materials/vek_w_material_stage.h"
#include "vek_common/object/vek_wrapper_members.h"

namespace vek {

class WLightingMaterialStage : public WMaterialStage, public virtual ILightingMaterialStage {
    VEK_WRAPPER_CLASS(WLightingMaterialStage, ILightingMaterialStage, LightingMaterialStage)

    VEK_I_LIGHTING_MATERIAL_STAGE_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

    VEK_WRAPPER_STATE_STEPS
    VEK_WRAPPER_COPY_STEP(WLightingMaterialStage)
    VEK_WRAPPER_SERIALIZATION_STEPS
};

}  // namespace vek

#endif

// The public wrapper of IMaterialStage, the base of the stage wrappers.
#ifndef VEK_COMMON_MATERIALS_VEK_W_MATERIAL_STAGE_H
#define VEK_COMMON_MATERIALS_VEK_W_MATERIAL_STAGE_H

#include "vek_common/materials/vek_i_material_stage.h"
#include "vek_common/object/vek_w_object.h"
#include "vek_common/object/vek_wrapper_members.h"

namespace vek {

class WMaterialStage : public WObject, public virtual IMaterialStage {
    VEK_WRAPPER_CLASS(WMaterialStage, IMaterialStage, MaterialStage)

    VEK_I_MATERIAL_STAGE_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

    VEK_WRAPPER_STATE_STEPS
    VEK_WRAPPER_COPY_STEP(WMaterialStage)
    VEK_WRAPPER_SERIALIZATION_STEPS
};

}  // namespace vek

#endif

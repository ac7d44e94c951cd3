// The public wrappers of the displacement, base colour, opacity and
// emissive stages.
#ifndef VEK_COMMON_MATERIALS_VEK_W_MATERIAL_STAGE_KINDS_H
#define VEK_COMMON_MATERIALS_VEK_W_MATERIAL_STAGE_KINDS_H

#include "vek_common/materials/vek_i_material_stage_kinds.h"
#include "vek_common/materials/vek_w_material_stage.h"
#include "vek_common/object/vek_wrapper_members.h"

namespace vek {

// Declares four wrapper classes, each extending WMaterialStage and implementing its own stage
// interface. Each class body hands its interface's operation list to
// VEK_DECLARE_OVERRIDE_OPERATION, so the declarations follow the list and an operation added there
// needs no edit here. The state, copy and serialization steps are declared per class, so each
// level of the hierarchy has its own set.
class WDisplacementMaterialStage : public WMaterialStage, public virtual IDisplacementMaterialStage {
    VEK_WRAPPER_CLASS(WDisplacementMaterialStage, IDisplacementMaterialStage, DisplacementMaterialStage)

    VEK_I_DISPLACEMENT_MATERIAL_STAGE_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

    VEK_WRAPPER_STATE_STEPS
    VEK_WRAPPER_COPY_STEP(WDisplacementMaterialStage)
    VEK_WRAPPER_SERIALIZATION_STEPS
};

// The interface is a virtual base, so a base that it shares with WMaterialStage stays one
// subobject as long as every path to it is virtual.
class WBaseColorMaterialStage : public WMaterialStage, public virtual IBaseColorMaterialStage {
    VEK_WRAPPER_CLASS(WBaseColorMaterialStage, IBaseColorMaterialStage, BaseColorMaterialStage)

    VEK_I_BASE_COLOR_MATERIAL_STAGE_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

    VEK_WRAPPER_STATE_STEPS
    VEK_WRAPPER_COPY_STEP(WBaseColorMaterialStage)
    VEK_WRAPPER_SERIALIZATION_STEPS
};

// Only the copy step takes the class name, so a class copied from this one must change it there as
// well as in VEK_WRAPPER_CLASS.
class WOpacityMaterialStage : public WMaterialStage, public virtual IOpacityMaterialStage {
    VEK_WRAPPER_CLASS(WOpacityMaterialStage, IOpacityMaterialStage, OpacityMaterialStage)

    VEK_I_OPACITY_MATERIAL_STAGE_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

    VEK_WRAPPER_STATE_STEPS
    VEK_WRAPPER_COPY_STEP(WOpacityMaterialStage)
    VEK_WRAPPER_SERIALIZATION_STEPS
};

class WEmissiveMaterialStage : public WMaterialStage, public virtual IEmissiveMaterialStage {
    VEK_WRAPPER_CLASS(WEmissiveMaterialStage, IEmissiveMaterialStage, EmissiveMaterialStage)

    VEK_I_EMISSIVE_MATERIAL_STAGE_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

    VEK_WRAPPER_STATE_STEPS
    VEK_WRAPPER_COPY_STEP(WEmissiveMaterialStage)
    VEK_WRAPPER_SERIALIZATION_STEPS
};

}  // namespace vek

#endif

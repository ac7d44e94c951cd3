#include "vek_common/materials/vek_w_material_stage.h"

namespace vek {

VEK_DEFINE_WRAPPER_CLASS(WMaterialStage, WObject, IMaterialStage, MaterialStage, interfaceMaterialStage)

#define VEK_FORWARD(p_ret, p_name, p_params, p_args, p_qual)                                                          \
    VEK_DEFINE_WRAPPER_FORWARDER(WMaterialStage, IMaterialStage, m_interfaceMaterialStage, p_ret, p_name, p_params,   \
                                 p_args, p_qual)
VEK_I_MATERIAL_STAGE_OPERATIONS(VEK_FORWARD)
#undef VEK_FORWARD

VEK_DEFINE_WRAPPER_STATE_STEPS(WMaterialStage, m_interfaceMaterialStage->getMaterialStageReserved())
VEK_DEFINE_WRAPPER_COPY_STEP(WMaterialStage, m_interfaceMaterialStage->getMaterialStageReserved())
VEK_DEFINE_WRAPPER_SERIALIZATION_STEPS(WMaterialStage, m_interfaceMaterialStage->getMaterialStageReserved())

}  // namespace vek

#include "vek_common/materials/vek_w_lighting_material_stage.h"

namespace vek {

VEK_DEFINE_WRAPPER_CLASS(WLightingMaterialStage, WMaterialStage, ILightingMaterialStage, LightingMaterialStage,
                         interfaceLightingMaterialStage)

#define VEK_FORWARD(p_ret, p_name, p_params, p_args, p_qual)                                                          \
    VEK_DEFINE_WRAPPER_FORWARDER(WLightingMaterialStage, ILightingMaterialStage, m_interfaceLightingMaterialStage,    \
                                 p_ret, p_name, p_params, p_args, p_qual)
VEK_I_LIGHTING_MATERIAL_STAGE_OPERATIONS(VEK_FORWARD)
#undef VEK_FORWARD

VEK_DEFINE_WRAPPER_STATE_STEPS(WLightingMaterialStage,
                               m_interfaceLightingMaterialStage->getLightingMaterialStageReserved())
VEK_DEFINE_WRAPPER_COPY_STEP(WLightingMaterialStage,
                             m_interfaceLightingMaterialStage->getLightingMaterialStageReserved())
VEK_DEFINE_WRAPPER_SERIALIZATION_STEPS(WLightingMaterialStage,
                                       m_interfaceLightingMaterialStage->getLightingMaterialStageReserved())

}  // namespace vek

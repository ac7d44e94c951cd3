#include "vek_common/materials/vek_w_material_stage_kinds.h"

namespace vek {

VEK_DEFINE_WRAPPER_CLASS(WDisplacementMaterialStage, WMaterialStage, IDisplacementMaterialStage,
                         DisplacementMaterialStage, interfaceDisplacementMaterialStage)

#define VEK_FORWARD(p_ret, p_name, p_params, p_args, p_qual)                                                          \
    VEK_DEFINE_WRAPPER_FORWARDER(WDisplacementMaterialStage, IDisplacementMaterialStage,                              \
                                 m_interfaceDisplacementMaterialStage, p_ret, p_name, p_params, p_args, p_qual)
VEK_I_DISPLACEMENT_MATERIAL_STAGE_OPERATIONS(VEK_FORWARD)
#undef VEK_FORWARD

VEK_DEFINE_WRAPPER_STATE_STEPS(WDisplacementMaterialStage,
                               m_interfaceDisplacementMaterialStage->getDisplacementMaterialStageReserved())
VEK_DEFINE_WRAPPER_COPY_STEP(WDisplacementMaterialStage,
                             m_interfaceDisplacementMaterialStage->getDisplacementMaterialStageReserved())
VEK_DEFINE_WRAPPER_SERIALIZATION_STEPS(WDisplacementMaterialStage,
                                       m_interfaceDisplacementMaterialStage->getDisplacementMaterialStageReserved())

VEK_DEFINE_WRAPPER_CLASS(WBaseColorMaterialStage, WMaterialStage, IBaseColorMaterialStage, BaseColorMaterialStage,
                         interfaceBaseColorMaterialStage)

#define VEK_FORWARD(p_ret, p_name, p_params, p_args, p_qual)                                                          \
    VEK_DEFINE_WRAPPER_FORWARDER(WBaseColorMaterialStage, IBaseColorMaterialStage, m_interfaceBaseColorMaterialStage, \
                                 p_ret, p_name, p_params, p_args, p_qual)
VEK_I_BASE_COLOR_MATERIAL_STAGE_OPERATIONS(VEK_FORWARD)
#undef VEK_FORWARD

VEK_DEFINE_WRAPPER_STATE_STEPS(WBaseColorMaterialStage,
                               m_interfaceBaseColorMaterialStage->getBaseColorMaterialStageReserved())
VEK_DEFINE_WRAPPER_COPY_STEP(WBaseColorMaterialStage,
                             m_interfaceBaseColorMaterialStage->getBaseColorMaterialStageReserved())
VEK_DEFINE_WRAPPER_SERIALIZATION_STEPS(WBaseColorMaterialStage,
                                       m_interfaceBaseColorMaterialStage->getBaseColorMaterialStageReserved())

VEK_DEFINE_WRAPPER_CLASS(WOpacityMaterialStage, WMaterialStage, IOpacityMaterialStage, OpacityMaterialStage,
                         interfaceOpacityMaterialStage)

#define VEK_FORWARD(p_ret, p_name, p_params, p_args, p_qual)                                                          \
    VEK_DEFINE_WRAPPER_FORWARDER(WOpacityMaterialStage, IOpacityMaterialStage, m_interfaceOpacityMaterialStage,       \
                                 p_ret, p_name, p_params, p_args, p_qual)
VEK_I_OPACITY_MATERIAL_STAGE_OPERATIONS(VEK_FORWARD)
#undef VEK_FORWARD

VEK_DEFINE_WRAPPER_STATE_STEPS(WOpacityMaterialStage,
                               m_interfaceOpacityMaterialStage->getOpacityMaterialStageReserved())
VEK_DEFINE_WRAPPER_COPY_STEP(WOpacityMaterialStage, m_interfaceOpacityMaterialStage->getOpacityMaterialStageReserved())
VEK_DEFINE_WRAPPER_SERIALIZATION_STEPS(WOpacityMaterialStage,
                                       m_interfaceOpacityMaterialStage->getOpacityMaterialStageReserved())

VEK_DEFINE_WRAPPER_CLASS(WEmissiveMaterialStage, WMaterialStage, IEmissiveMaterialStage, EmissiveMaterialStage,
                         interfaceEmissiveMaterialStage)

#define VEK_FORWARD(p_ret, p_name, p_params, p_args, p_qual)                                                          \
    VEK_DEFINE_WRAPPER_FORWARDER(WEmissiveMaterialStage, IEmissiveMaterialStage, m_interfaceEmissiveMaterialStage,    \
                                 p_ret, p_name, p_params, p_args, p_qual)
VEK_I_EMISSIVE_MATERIAL_STAGE_OPERATIONS(VEK_FORWARD)
#undef VEK_FORWARD

VEK_DEFINE_WRAPPER_STATE_STEPS(WEmissiveMaterialStage,
                               m_interfaceEmissiveMaterialStage->getEmissiveMaterialStageReserved())
VEK_DEFINE_WRAPPER_COPY_STEP(WEmissiveMaterialStage,
                             m_interfaceEmissiveMaterialStage->getEmissiveMaterialStageReserved())
VEK_DEFINE_WRAPPER_SERIALIZATION_STEPS(WEmissiveMaterialStage,
                                       m_interfaceEmissiveMaterialStage->getEmissiveMaterialStageReserved())

}  // namespace vek

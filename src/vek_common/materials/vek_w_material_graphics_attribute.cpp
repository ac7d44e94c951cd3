#include "vek_common/materials/vek_w_material_graphics_attribute.h"

namespace vek {

VEK_DEFINE_WRAPPER_CLASS(WMaterialGraphicsAttribute, WGraphicsAttribute, IMaterialGraphicsAttribute,
                         MaterialGraphicsAttribute, interfaceMaterialGraphicsAttribute)

#define VEK_FORWARD(p_ret, p_name, p_params, p_args, p_qual)                                                          \
    VEK_DEFINE_WRAPPER_FORWARDER(WMaterialGraphicsAttribute, IMaterialGraphicsAttribute,                              \
                                 m_interfaceMaterialGraphicsAttribute, p_ret, p_name, p_params, p_args, p_qual)
VEK_I_MATERIAL_GRAPHICS_ATTRIBUTE_OPERATIONS(VEK_FORWARD)
#undef VEK_FORWARD

VEK_DEFINE_WRAPPER_STATE_STEPS(WMaterialGraphicsAttribute,
                               m_interfaceMaterialGraphicsAttribute->getMaterialGraphicsAttributeReserved())
VEK_DEFINE_WRAPPER_COPY_STEP(WMaterialGraphicsAttribute,
                             m_interfaceMaterialGraphicsAttribute->getMaterialGraphicsAttributeReserved())
VEK_DEFINE_WRAPPER_SERIALIZATION_STEPS(WMaterialGraphicsAttribute,
                                       m_interfaceMaterialGraphicsAttribute->getMaterialGraphicsAttributeReserved())

}  // namespace vek

#include "vek_common/materials/vek_w_material.h"

namespace vek {

VEK_DEFINE_WRAPPER_CLASS(WMaterial, WResource, IMaterial, Material, interfaceMaterial)

#define VEK_FORWARD(p_ret, p_name, p_params, p_args, p_qual)                                                          \
    VEK_DEFINE_WRAPPER_FORWARDER(WMaterial, IMaterial, m_interfaceMaterial, p_ret, p_name, p_params, p_args, p_qual)
VEK_I_MATERIAL_OPERATIONS(VEK_FORWARD)
#undef VEK_FORWARD

VEK_DEFINE_WRAPPER_STATE_STEPS(WMaterial, m_interfaceMaterial->getMaterialReserved())
VEK_DEFINE_WRAPPER_COPY_STEP(WMaterial, m_interfaceMaterial->getMaterialReserved())
VEK_DEFINE_WRAPPER_SERIALIZATION_STEPS(WMaterial, m_interfaceMaterial->getMaterialReserved())

}  // namespace vek

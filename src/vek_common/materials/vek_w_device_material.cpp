#include "vek_common/materials/vek_w_device_material.h"

namespace vek {

VEK_DEFINE_WRAPPER_CLASS(WDeviceMaterial, WObject, IDeviceMaterial, DeviceMaterial, interfaceDeviceMaterial)

#define VEK_FORWARD(p_ret, p_name, p_params, p_args, p_qual)                                                          \
    VEK_DEFINE_WRAPPER_FORWARDER(WDeviceMaterial, IDeviceMaterial, m_interfaceDeviceMaterial, p_ret, p_name,          \
                                 p_params, p_args, p_qual)
VEK_I_DEVICE_MATERIAL_OPERATIONS(VEK_FORWARD)
#undef VEK_FORWARD

VEK_DEFINE_WRAPPER_STATE_STEPS(WDeviceMaterial, m_interfaceDeviceMaterial->getDeviceMaterialReserved())

}  // namespace vek

/*
 * Implements four texture wrappers by the same pattern: class members, one forwarder for each
 * operation in the level's list, then the state steps. WDeviceTexture carries the operations
 * common to all dimensions, and the 1D, 2D and 3D wrappers derive from it and add just their own
 * lists. Each level forwards through an interface pointer of its own and takes its own reserved
 * part, so a call to a common operation on a 2D wrapper runs the WDeviceTexture forwarder.
 * VEK_FORWARD is defined again for each level and has to be undefined in between, since its body
 * names a different class and pointer each time.
 */
#include "vek_common/rendering/vek_w_device_texture.h"

namespace vek {

VEK_DEFINE_WRAPPER_CLASS(WDeviceTexture, WObject, IDeviceTexture, DeviceTexture, interfaceDeviceTexture)

#define VEK_FORWARD(p_ret, p_name, p_params, p_args, p_qual) \
    VEK_DEFINE_WRAPPER_FORWARDER(WDeviceTexture, IDeviceTexture, m_interfaceDeviceTexture, p_ret, p_name, p_params,   \
                                 p_args, p_qual)
VEK_I_DEVICE_TEXTURE_OPERATIONS(VEK_FORWARD)
#undef VEK_FORWARD

VEK_DEFINE_WRAPPER_STATE_STEPS(WDeviceTexture, m_interfaceDeviceTexture->getDeviceTextureReserved())

VEK_DEFINE_WRAPPER_CLASS(WDeviceTexture1D, WDeviceTexture, IDeviceTexture1D, DeviceTexture1D, interfaceDeviceTexture1D)

#define VEK_FORWARD(p_ret, p_name, p_params, p_args, p_qual) \
    VEK_DEFINE_WRAPPER_FORWARDER(WDeviceTexture1D, IDeviceTexture1D, m_interfaceDeviceTexture1D, p_ret, p_name,       \
                                 p_params, p_args, p_qual)
VEK_I_DEVICE_TEXTURE_1D_OPERATIONS(VEK_FORWARD)
#undef VEK_FORWARD

VEK_DEFINE_WRAPPER_STATE_STEPS(WDeviceTexture1D, m_interfaceDeviceTexture1D->getDeviceTexture1DReserved())

VEK_DEFINE_WRAPPER_CLASS(WDeviceTexture2D, WDeviceTexture, IDeviceTexture2D, DeviceTexture2D, interfaceDeviceTexture2D)

#define VEK_FORWARD(p_ret, p_name, p_params, p_args, p_qual) \
    VEK_DEFINE_WRAPPER_FORWARDER(WDeviceTexture2D, IDeviceTexture2D, m_interfaceDeviceTexture2D, p_ret, p_name,       \
                                 p_params, p_args, p_qual)
VEK_I_DEVICE_TEXTURE_2D_OPERATIONS(VEK_FORWARD)
#undef VEK_FORWARD

VEK_DEFINE_WRAPPER_STATE_STEPS(WDeviceTexture2D, m_interfaceDeviceTexture2D->getDeviceTexture2DReserved())

VEK_DEFINE_WRAPPER_CLASS(WDeviceTexture3D, WDeviceTexture, IDeviceTexture3D, DeviceTexture3D, interfaceDeviceTexture3D)

#define VEK_FORWARD(p_ret, p_name, p_params, p_args, p_qual) \
    VEK_DEFINE_WRAPPER_FORWARDER(WDeviceTexture3D, IDeviceTexture3D, m_interfaceDeviceTexture3D, p_ret, p_name,       \
                                 p_params, p_args, p_qual)
VEK_I_DEVICE_TEXTURE_3D_OPERATIONS(VEK_FORWARD)
#undef VEK_FORWARD

VEK_DEFINE_WRAPPER_STATE_STEPS(WDeviceTexture3D, m_interfaceDeviceTexture3D->getDeviceTexture3DReserved())

}  // namespace vek

/*
 * Implements the 1D, 2D and 3D device image texture wrappers, one block per dimension with the
 * same three steps: class definition, forwarders expanded from the interface's operation list, and
 * state steps on the wrapped object's private part. Each block uses its own interface field.
 * VEK_FORWARD names that class and field, so it is undefined and redefined between blocks.
 */
#include "vek_common/rendering/vek_w_device_image_textures.h"

namespace vek {

// The base is the plain texture wrapper of the same dimension, not WObject, so the list expanded
// below covers just what the image texture interface adds. Class, base, interface and field must
// all carry the same dimension within a block.
VEK_DEFINE_WRAPPER_CLASS(WDeviceImageTexture1D, WDeviceTexture1D, IDeviceImageTexture1D, DeviceImageTexture1D,
                         interfaceDeviceImageTexture1D)

#define VEK_FORWARD(p_ret, p_name, p_params, p_args, p_qual) \
    VEK_DEFINE_WRAPPER_FORWARDER(WDeviceImageTexture1D, IDeviceImageTexture1D, m_interfaceDeviceImageTexture1D, p_ret, \
                                 p_name, p_params, p_args, p_qual)
VEK_I_DEVICE_IMAGE_TEXTURE_1D_OPERATIONS(VEK_FORWARD)
#undef VEK_FORWARD

VEK_DEFINE_WRAPPER_STATE_STEPS(WDeviceImageTexture1D,
                               m_interfaceDeviceImageTexture1D->getDeviceImageTexture1DReserved())

VEK_DEFINE_WRAPPER_CLASS(WDeviceImageTexture2D, WDeviceTexture2D, IDeviceImageTexture2D, DeviceImageTexture2D,
                         interfaceDeviceImageTexture2D)

#define VEK_FORWARD(p_ret, p_name, p_params, p_args, p_qual) \
    VEK_DEFINE_WRAPPER_FORWARDER(WDeviceImageTexture2D, IDeviceImageTexture2D, m_interfaceDeviceImageTexture2D, p_ret, \
                                 p_name, p_params, p_args, p_qual)
VEK_I_DEVICE_IMAGE_TEXTURE_2D_OPERATIONS(VEK_FORWARD)
#undef VEK_FORWARD

VEK_DEFINE_WRAPPER_STATE_STEPS(WDeviceImageTexture2D,
                               m_interfaceDeviceImageTexture2D->getDeviceImageTexture2DReserved())

VEK_DEFINE_WRAPPER_CLASS(WDeviceImageTexture3D, WDeviceTexture3D, IDeviceImageTexture3D, DeviceImageTexture3D,
                         interfaceDeviceImageTexture3D)

#define VEK_FORWARD(p_ret, p_name, p_params, p_args, p_qual) \
    VEK_DEFINE_WRAPPER_FORWARDER(WDeviceImageTexture3D, IDeviceImageTexture3D, m_interfaceDeviceImageTexture3D, p_ret, \
                                 p_name, p_params, p_args, p_qual)
VEK_I_DEVICE_IMAGE_TEXTURE_3D_OPERATIONS(VEK_FORWARD)
#undef VEK_FORWARD

VEK_DEFINE_WRAPPER_STATE_STEPS(WDeviceImageTexture3D,
                               m_interfaceDeviceImageTexture3D->getDeviceImageTexture3DReserved())

}  // namespace vek

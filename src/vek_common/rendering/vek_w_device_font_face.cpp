/*
 * Implements WDeviceFontFace by expanding the interface's operation list into forwarders to
 * m_interfaceDeviceFontFace, so an operation added to the list gets its forwarder here without an
 * edit.
 */
#include "vek_common/rendering/vek_w_device_font_face.h"

namespace vek {

VEK_DEFINE_WRAPPER_CLASS(WDeviceFontFace, WObject, IDeviceFontFace, DeviceFontFace, interfaceDeviceFontFace)

#define VEK_FORWARD(p_ret, p_name, p_params, p_args, p_qual) \
    VEK_DEFINE_WRAPPER_FORWARDER(WDeviceFontFace, IDeviceFontFace, m_interfaceDeviceFontFace, p_ret, p_name,          \
                                 p_params, p_args, p_qual)
VEK_I_DEVICE_FONT_FACE_OPERATIONS(VEK_FORWARD)
#undef VEK_FORWARD

VEK_DEFINE_WRAPPER_STATE_STEPS(WDeviceFontFace, m_interfaceDeviceFontFace->getDeviceFontFaceReserved())

}  // namespace vek

/*
 * Implements the three drawable wrappers by expanding each interface's operation list into
 * forwarders to the wrapped interface. Each class has its own interface field, and its state steps
 * work on the private part obtained through that field. VEK_FORWARD is defined anew for each class
 * because its body names the class and the field; the #undef after each expansion keeps the next,
 * different definition from clashing.
 */
#include "vek_common/rendering/vek_w_device_drawables.h"

namespace vek {

// The second argument is the direct base: WObject here, WDeviceDrawable for the window and
// offscreen wrappers, which therefore take the common drawable forwarders from this class and add
// just their own lists.
VEK_DEFINE_WRAPPER_CLASS(WDeviceDrawable, WObject, IDeviceDrawable, DeviceDrawable, interfaceDeviceDrawable)

#define VEK_FORWARD(p_ret, p_name, p_params, p_args, p_qual) \
    VEK_DEFINE_WRAPPER_FORWARDER(WDeviceDrawable, IDeviceDrawable, m_interfaceDeviceDrawable, p_ret, p_name,          \
                                 p_params, p_args, p_qual)
VEK_I_DEVICE_DRAWABLE_OPERATIONS(VEK_FORWARD)
#undef VEK_FORWARD

VEK_DEFINE_WRAPPER_STATE_STEPS(WDeviceDrawable, m_interfaceDeviceDrawable->getDeviceDrawableReserved())

VEK_DEFINE_WRAPPER_CLASS(WDeviceWindowDrawable, WDeviceDrawable, IDeviceWindowDrawable, DeviceWindowDrawable,
                         interfaceDeviceWindowDrawable)

#define VEK_FORWARD(p_ret, p_name, p_params, p_args, p_qual) \
    VEK_DEFINE_WRAPPER_FORWARDER(WDeviceWindowDrawable, IDeviceWindowDrawable, m_interfaceDeviceWindowDrawable, p_ret, \
                                 p_name, p_params, p_args, p_qual)
VEK_I_DEVICE_WINDOW_DRAWABLE_OPERATIONS(VEK_FORWARD)
#undef VEK_FORWARD

VEK_DEFINE_WRAPPER_STATE_STEPS(WDeviceWindowDrawable,
                               m_interfaceDeviceWindowDrawable->getDeviceWindowDrawableReserved())

VEK_DEFINE_WRAPPER_CLASS(WDeviceOffscreenDrawable, WDeviceDrawable, IDeviceOffscreenDrawable, DeviceOffscreenDrawable,
                         interfaceDeviceOffscreenDrawable)

#define VEK_FORWARD(p_ret, p_name, p_params, p_args, p_qual) \
    VEK_DEFINE_WRAPPER_FORWARDER(WDeviceOffscreenDrawable, IDeviceOffscreenDrawable,                                  \
                                 m_interfaceDeviceOffscreenDrawable, p_ret, p_name, p_params, p_args, p_qual)
VEK_I_DEVICE_OFFSCREEN_DRAWABLE_OPERATIONS(VEK_FORWARD)
#undef VEK_FORWARD

VEK_DEFINE_WRAPPER_STATE_STEPS(WDeviceOffscreenDrawable,
                               m_interfaceDeviceOffscreenDrawable->getDeviceOffscreenDrawableReserved())

}  // namespace vek

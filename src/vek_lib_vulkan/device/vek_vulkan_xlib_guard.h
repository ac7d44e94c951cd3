// The device's calls into the driver's surface on an X11 window, guarded
// against the loss of the window's connection (vek_display_call_guard.h):
// lavapipe reads the empty replies of a dead X connection. On a Wayland
// window, or none, the call runs as it is: the device asks whether the
// connection holds before each driver call that reaches the compositor
// (vek_vulkan_window_connection.h).
#ifndef VEK_LIB_VULKAN_DEVICE_VEK_VULKAN_XLIB_GUARD_H
#define VEK_LIB_VULKAN_DEVICE_VEK_VULKAN_XLIB_GUARD_H

#include "vek_common/base/vek_types.h"

#include <type_traits>

namespace vek {

class IWindow;

// 1 when p_call(p_context) returned; 0 when it was left for the loss of the
// window's X11 connection (or that connection was lost before, and it did
// not run).
bool_t vek_vulkanCallGuarded(IWindow* p_window, void (*p_call)(void*), void* p_context);

template <class F>
bool_t vek_vulkanCallGuarded(IWindow* p_window, F&& p_call)
{
    using Call = std::remove_reference_t<F>;
    return vek_vulkanCallGuarded(
        p_window, [](void* p_context) { (*static_cast<Call*>(p_context))(); },
        const_cast<void*>(static_cast<const void*>(&p_call)));
}

}  // namespace vek

#endif

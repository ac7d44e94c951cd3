/*
 * Runs a callback directly when there is no X11 display to watch, else through the connection loss
 * guard.
 */
#include "vek_lib_vulkan/device/vek_vulkan_xlib_guard.h"

#include "vek_common/system/vek_display_call_guard.h"
#include "vek_common/system/vek_i_window.h"

// Last: Xlib's macros.
#include <X11/Xlib.h>

namespace vek {

namespace {

// The system display type of Wayland windows.
constexpr uint32_t kWaylandDisplayType = 3;

}  // namespace

bool_t vek_vulkanCallGuarded(IWindow* p_window, void (*p_call)(void*), void* p_context)
{
    // A Wayland window's OS display is no Xlib Display, so the type is tested before the cast.
    Display* display = p_window != nullptr && p_window->getSystemDisplayType() != kWaylandDisplayType
                           ? reinterpret_cast<Display*>(p_window->getOSDisplay())
                           : nullptr;
    if (display == nullptr) {
        p_call(p_context);
        return 1;
    }
    // Both macros only read the Display structure and send no request.
    return vek_callGuardingX11ConnectionLoss(display, ConnectionNumber(display), DisplayString(display), p_call,
                                             p_context);
}

}  // namespace vek

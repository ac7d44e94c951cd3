// What the seat's pointer and keyboard handlers share: the display given as
// their user data and the window of a surface.
#ifndef VEK_SYSTEM_WAYLAND_VEK_WAYLAND_SEAT_H
#define VEK_SYSTEM_WAYLAND_VEK_WAYLAND_SEAT_H

#include "vek_common/base/vek_log.h"
#include "vek_system/wayland/vek_wayland_calls.h"
#include "vek_system/wayland/vek_wayland_system_display.h"
#include "vek_system/wayland/vek_wayland_window.h"

namespace vek {

// The display of a handler's user data; asserts that there is one.
inline WaylandSystemDisplay* vek_getWaylandSeatDisplay(void* p_data)
{
    WaylandSystemDisplay* systemDisplay = static_cast<WaylandSystemDisplay*>(p_data);
    VEK_ASSERT(systemDisplay != NULL);
    return systemDisplay;
}

// The window that a surface's user data names; null for a surface of none.
inline WaylandWindow* vek_getWindowOfWaylandSurface(wl_surface* p_surface)
{
    if (p_surface == nullptr) {
        return nullptr;
    }
    return static_cast<WaylandWindow*>(VEK_WAYLAND_CLIENT(wl_proxy_get_user_data)(vek_toWaylandProxy(p_surface)));
}

}  // namespace vek

#endif

// The record of one bound wl_output, kept by value in the Wayland display.
#ifndef VEK_SYSTEM_WAYLAND_VEK_WAYLAND_MONITOR_H
#define VEK_SYSTEM_WAYLAND_VEK_WAYLAND_MONITOR_H

#include "vek_common/base/vek_types.h"

#include <cstdint>

struct wl_output;

namespace vek {

struct WaylandMonitor {
    int32_t x = 0;  // position in the compositor's global space
    int32_t y = 0;
    int32_t width = 0;  // the current mode, in pixels
    int32_t height = 0;
    int32_t refresh = 0;  // millihertz
    bool_t done = 0;      // set by the first done event; listed only then
    wl_output* output = nullptr;  // owned by the record
};

}  // namespace vek

#endif

// The record of one bound wl_output, kept by value in the Wayland display,
// and the monitor list that the display and its layout managers make of
// the records.
#ifndef VEK_SYSTEM_WAYLAND_VEK_WAYLAND_MONITOR_H
#define VEK_SYSTEM_WAYLAND_VEK_WAYLAND_MONITOR_H

#include "vek_common/base/vek_types.h"
#include "vek_common/containers/vek_hash_map.h"
#include "vek_common/system/vek_monitor_display.h"
#include "vek_common/text/vek_string.h"

#include <cstdint>

struct wl_output;
struct zxdg_output_v1;

namespace vek {

struct WaylandMonitor {
    int32_t x = 0;  // position in the compositor's global space
    int32_t y = 0;
    int32_t width = 0;  // the current mode, in pixels
    int32_t height = 0;
    int32_t refresh = 0;    // millihertz
    int32_t scale = 1;      // the output's whole scale: pixels per logical unit
    int32_t transform = 0;  // wl_output's; the odd ones turn the output a quarter
    // The compositor's logical size of the output (xdg-output), 0 while it
    // is not known: with the mode it gives a scale that need not be whole.
    int32_t logicalWidth = 0;
    int32_t logicalHeight = 0;
    bool_t done = 0;  // set by the first done event; listed only then
    wl_output* output = nullptr;          // owned by the record
    zxdg_output_v1* xdgOutput = nullptr;  // owned by the record; null without xdg-output
};

// Adds one active display per complete record, in the records' order, named
// "DISPLAY1", "DISPLAY2", ... (an entry already in p_displays stays), its
// size in pixels as it stands on the desktop (the mode's sides swapped when
// the transform turns it a quarter) and as its scale factor the pixels per
// logical unit (from the logical size when the compositor gave one, else the
// whole scale), and names the last of them at (0, 0) in p_primaryDisplay,
// which keeps its value when none is. The caller holds the display's
// m_monitorsMutex.
void vek_listWaylandMonitors(const HashMap<unsigned int, WaylandMonitor>& p_monitors,
                             HashMap<String, MonitorDisplay>& p_displays, String& p_primaryDisplay);

}  // namespace vek

#endif

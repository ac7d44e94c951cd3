// The monitor enumeration of the X11 back-end over XRandR, shared by the
// display-layout manager and the X11 display. Both read the default screen
// of a connection and apply the rules of vek_xrandr_monitor_rules.h; they
// log nothing, so that the caller's warning names the caller:
//
//     if (!vek_enumerateXRandRActiveMonitors(display, monitors, primary)) {
//         VEK_LOG_WARN("Unable to get screen resources");
//         return 0;
//     }
#ifndef VEK_SYSTEM_X11_VEK_XRANDR_MONITORS_H
#define VEK_SYSTEM_X11_VEK_XRANDR_MONITORS_H

#include "vek_common/base/vek_types.h"
#include "vek_common/containers/vek_hash_map.h"
#include "vek_common/system/vek_display_layout.h"
#include "vek_common/system/vek_monitor_display.h"
#include "vek_common/text/vek_string.h"
#include "vek_system/x11/vek_xrandr_screen_records.h"

#include <cstdint>

// Xlib's connection type, without Xlib's names.
typedef struct _XDisplay Display;

namespace vek {

// Reads the screen resources of the default screen of p_display into
// p_screen (EDID names of the counted outputs when p_withEdidNames is set).
// Outputs and CRTCs whose information cannot be read are kept as unreadable.
// False when the screen resources cannot be read.
bool_t vek_readXRandRScreen(Display* p_display, bool_t p_withEdidNames, XRandRScreenRecord& p_screen);

// The monitor name from the EDID property of the output, empty when the
// property is missing, not of format 8 or shorter than 128 bytes.
String vek_readXRandROutputEdidName(Display* p_display, uint64_t p_output);

// The layout of the default screen (devices with their EDID names). False,
// with p_layout untouched, when the screen resources cannot be read.
bool_t vek_enumerateXRandRDisplayLayout(Display* p_display, DisplayLayout& p_layout);

// The active displays of the default screen by name and the primary display's
// name. False, with both untouched, when the screen resources cannot be read.
bool_t vek_enumerateXRandRActiveMonitors(Display* p_display, HashMap<String, MonitorDisplay>& p_displays,
                                         String& p_primaryName);

// The outcome of a layout change.
enum XRandRLayoutChangeEnum : uint32_t {
    VEK_XRANDR_LAYOUT_CHANGE_APPLIED = 0,
    VEK_XRANDR_LAYOUT_CHANGE_NO_RESOURCES = 1,
    // A requested display maps to no output, or no mode can be chosen for it.
    VEK_XRANDR_LAYOUT_CHANGE_NO_VALID_MODE = 2,
    // The server refused a CRTC change.
    VEK_XRANDR_LAYOUT_CHANGE_REFUSED = 3,
};

// Applies p_request to the CRTCs of the default screen (vek_planDisplayLayoutChange):
// each planned CRTC keeps its position and rotation and gets the chosen mode
// and outputs. A CRTC changed before a failure stays changed.
XRandRLayoutChangeEnum vek_changeXRandRLayout(Display* p_display, const DisplayLayout& p_request);

}  // namespace vek

#endif

// The monitor rules of the X11 back-end over plain XRandR records: device
// ids, display names, rectangles, the scale, the mode lists with their
// refresh rates, the primary display, EDID names, and which CRTC changes a
// requested layout asks for.
//
// Counted outputs are those whose information was read, that are connected
// and have at least one mode; they are numbered from 0 in the order of the
// screen resources. A layout numbers every readable CRTC (active or not), the
// active monitors only the CRTCs with outputs.
#ifndef VEK_SYSTEM_X11_VEK_XRANDR_MONITOR_RULES_H
#define VEK_SYSTEM_X11_VEK_XRANDR_MONITOR_RULES_H

#include "vek_common/base/vek_types.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/containers/vek_hash_map.h"
#include "vek_common/math/vek_rational.h"
#include "vek_common/system/vek_display_layout.h"
#include "vek_common/system/vek_monitor_display.h"
#include "vek_common/system/vek_monitor_mode.h"
#include "vek_common/text/vek_string.h"
#include "vek_system/x11/vek_xrandr_screen_records.h"

#include <cstddef>
#include <cstdint>

namespace vek {

// "CRTC%u".
String vek_getMonitorDisplayName(uint32_t p_number);
// "%s-0x%x": the output's name and its number among the counted outputs.
String vek_getMonitorDeviceId(const String& p_outputName, uint32_t p_number);
// dot clock / (hTotal x vTotal, a 32-bit product) in millihertz over 1000,
// not reduced; 0/1 when the product is 0; clamped to the int32 range.
Rational<int32_t> vek_getModeRefreshRate(uint64_t p_dotClock, uint32_t p_hTotal, uint32_t p_vTotal);
// dpi / 96 truncated to hundredths, dpi = pixels x 25.4 / millimetres; 1.0
// when either width is not positive.
double vek_getMonitorScaleFactor(int32_t p_widthPixels, int32_t p_widthMillimetres);
// True when the scale has a fractional part.
bool_t vek_isMonitorScaleOversized(double p_scaleFactor);
// The monitor name of an EDID block: the first of the four descriptors (at
// 54, 72, 90, 108) whose bytes 0 and 3 are 0 and 0xFC gives its 13 bytes
// from offset 5, up to the first line feed or zero. Empty for fewer than 128
// bytes or without such a descriptor.
String vek_getEdidMonitorName(const uint8_t* p_data, size_t p_size);

// Gathers the modes of one display: modes of at least 800x600, merged by
// their "%ux%u" name in the order the names first appear, each with its
// distinct rates in the order they first appear.
class MonitorModeGatherer {
public:
    // p_mode is left out when it is smaller than 800x600.
    void add(const XRandRModeRecord& p_mode);
    // Every mode of the output p_outputId (its mode ids in order, each mode
    // record with that id).
    void addOutput(const XRandRScreenRecord& p_screen, const XRandROutputRecord& p_output);
    // Appends the gathered modes to p_modes.
    void appendTo(Array<MonitorMode>& p_modes) const;

private:
    HashMap<String, MonitorMode> m_modes;
};

// The output record with the id, or null.
const XRandROutputRecord* vek_findOutputRecord(const XRandRScreenRecord& p_screen, uint64_t p_id);
// The first mode record with the id, or null.
const XRandRModeRecord* vek_findModeRecord(const XRandRScreenRecord& p_screen, uint64_t p_id);
// Whether the output counts (read, connected, with modes).
bool_t vek_isCountedOutput(const XRandROutputRecord& p_output);

// The layout of the screen: a device per counted output (named by its EDID
// name), a display per readable CRTC until there are as many as devices,
// the primary display. p_layout is replaced.
void vek_buildDisplayLayout(const XRandRScreenRecord& p_screen, DisplayLayout& p_layout);
// The active displays (without devices) and the primary display's name
// (empty when none). Both are replaced.
void vek_buildActiveMonitorDisplays(const XRandRScreenRecord& p_screen, HashMap<String, MonitorDisplay>& p_displays,
                                    String& p_primaryName);

// One CRTC configuration to apply: its current position and rotation, the
// chosen mode and the outputs.
struct XRandRCrtcChange {
    uint64_t m_crtc = 0;
    int32_t m_x = 0;
    int32_t m_y = 0;
    uint64_t m_mode = 0;
    uint32_t m_rotation = 1;
    Array<uint64_t> m_outputs;
};

// The CRTC changes that p_request asks for, in CRTC order: each readable
// CRTC is named like in a layout (stopping once as many CRTCs are named as
// the request has devices); a CRTC whose name the request lists gets the
// outputs of that display's device ids and the mode of the requested size
// (the first output's first mode when no output offers it). False when a
// requested display has no known output or no mode can be chosen:
// p_changes then holds the changes of the CRTCs before it.
bool_t vek_planDisplayLayoutChange(const XRandRScreenRecord& p_screen, const DisplayLayout& p_request,
                                   Array<XRandRCrtcChange>& p_changes);

}  // namespace vek

#endif

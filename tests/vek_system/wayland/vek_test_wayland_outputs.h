// The outputs of the Wayland tests: the events that describe an output of
// the test compositor, and the monitors a listing gives, as one line.
//
//     compositor.addGlobal({"wl_output#1"});
//     vek_test::sendOutput(compositor, "wl_output#1", {0, 0, 800, 600, 60000});
//     EXPECT_EQ("DISPLAY1 0,0 800x600 60000/1000; primary DISPLAY1", vek_test::listedMonitors(display));
#ifndef VEK_TEST_WAYLAND_OUTPUTS_H
#define VEK_TEST_WAYLAND_OUTPUTS_H

#include <cstdint>
#include <cstdio>
#include <string>

#include "vek_common/containers/vek_hash_map.h"
#include "vek_common/system/vek_monitor_display.h"
#include "vek_system/wayland/vek_test_wayland_compositor.h"
#include "vek_system/wayland/vek_wayland_system_display.h"

namespace vek_test {

// wl_output's events.
enum : uint32_t { kOutputGeometry = 0, kOutputMode = 1, kOutputDone = 2, kOutputScale = 3 };

struct TestOutput {
    int32_t m_x;
    int32_t m_y;
    int32_t m_width;
    int32_t m_height;
    int32_t m_refresh;        // millihertz
    int32_t m_transform = 0;  // wl_output's
};

// The output's geometry and current mode, then its done event unless
// p_done is false.
inline void sendOutput(TestCompositor& p_compositor, const std::string& p_global, const TestOutput& p_output,
                       bool p_done = true)
{
    p_compositor.sendGlobalEvent(p_global, kOutputGeometry, p_output.m_x, p_output.m_y, int32_t(300), int32_t(200),
                                 int32_t(0), "vek", "test", p_output.m_transform);
    p_compositor.sendGlobalEvent(p_global, kOutputMode, uint32_t(WL_OUTPUT_MODE_CURRENT), p_output.m_width,
                                 p_output.m_height, p_output.m_refresh);
    if (p_done) {
        p_compositor.sendGlobalEvent(p_global, kOutputDone);
    }
}

// "DISPLAY1 0,0 800x600 60000/1000 | DISPLAY2 ...; primary DISPLAY1", in
// the map's order; a display that is not active, has HDR, a scale other
// than 1 ("scale 2"), devices or modes says so after its refresh rate.
inline std::string describeMonitors(const vek::HashMap<vek::String, vek::MonitorDisplay>& p_displays,
                                    const vek::String& p_primary)
{
    std::string text;
    for (vek::HashMap<vek::String, vek::MonitorDisplay>::const_iterator it = p_displays.begin();
         it != p_displays.end(); ++it) {
        const vek::MonitorDisplay& display = it->m_second;
        text += text.empty() ? "" : " | ";
        text += std::string(it->m_first.getData()) + (display.m_name == it->m_first ? "" : " misnamed");
        text += " " + std::to_string(display.m_rect.x) + "," + std::to_string(display.m_rect.y) + " " +
                std::to_string(display.m_rect.width) + "x" + std::to_string(display.m_rect.height) + " " +
                std::to_string(display.m_refreshRate.n) + "/" + std::to_string(display.m_refreshRate.d);
        text += display.m_active ? "" : " inactive";
        text += display.m_hdr ? " hdr" : "";
        if (display.m_scaleFactor != 1.0) {
            char scale[32];
            std::snprintf(scale, sizeof(scale), " scale %g", display.m_scaleFactor);
            text += scale;
        }
        text += display.m_monitorDevices.isEmpty() ? "" : " devices";
        text += display.m_modes.isEmpty() ? "" : " modes";
    }
    return text + "; primary " + p_primary.getData();
}

// What the display lists, into an empty map and a primary name of "kept".
inline std::string listedMonitors(vek::WaylandSystemDisplay* p_display)
{
    vek::HashMap<vek::String, vek::MonitorDisplay> displays;
    vek::String primary("kept");
    EXPECT_EQ(1, p_display->getActiveMonitorDisplays(displays, primary));
    return describeMonitors(displays, primary);
}

// The number of records the display holds.
inline uint64_t recordedOutputs(vek::WaylandSystemDisplay* p_display)
{
    p_display->m_monitorsMutex.lock();
    const uint64_t count = p_display->m_monitors.getSize();
    p_display->m_monitorsMutex.unlock();
    return count;
}

}  // namespace vek_test

#endif

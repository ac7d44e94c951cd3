// The Wayland display's outputs: one record per bound wl_output, kept up to
// date by the output's events, and the monitors listed from the complete
// records. Every change raises the layout-changed flag, after the records'
// lock is released; handleEvents tells the layout managers.
#include "vek_system/wayland/vek_wayland_system_display.h"

#include "vek_system/wayland/vek_wayland_calls.h"

namespace vek {

namespace {

// The record of p_output's proxy, or null; under m_monitorsMutex.
WaylandMonitor* findMonitor(WaylandSystemDisplay* p_display, wl_output* p_output)
{
    HashMap<wl_output*, unsigned int>::iterator name = p_display->m_outputMonitorNames.find(p_output);
    if (name == p_display->m_outputMonitorNames.end()) {
        return nullptr;
    }
    HashMap<unsigned int, WaylandMonitor>::iterator monitor = p_display->m_monitors.find(name->m_second);
    return monitor != p_display->m_monitors.end() ? &monitor->m_second : nullptr;
}

// Runs p_update on p_output's record when there is one, then raises the
// flag, also when there is none.
template <class F>
void updateMonitor(void* p_data, wl_output* p_output, F p_update)
{
    WaylandSystemDisplay* systemDisplay = static_cast<WaylandSystemDisplay*>(p_data);
    VEK_ASSERT(systemDisplay != NULL);
    systemDisplay->m_monitorsMutex.lock();
    WaylandMonitor* monitor = findMonitor(systemDisplay, p_output);
    if (monitor != nullptr) {
        p_update(*monitor);
    }
    systemDisplay->m_monitorsMutex.unlock();
    exchange(systemDisplay->m_displayLayoutChanged.m_value, 1u);
}

}  // namespace

void vek_listWaylandMonitors(const HashMap<unsigned int, WaylandMonitor>& p_monitors,
                             HashMap<String, MonitorDisplay>& p_displays, String& p_primaryDisplay)
{
    uint32_t number = 0;
    for (HashMap<unsigned int, WaylandMonitor>::const_iterator it = p_monitors.begin(); it != p_monitors.end();
         ++it) {
        const WaylandMonitor& monitor = it->m_second;
        if (!monitor.done) {
            continue;
        }
        ++number;
        MonitorDisplay display;
        display.m_name = String::format("DISPLAY%u", number);
        display.m_rect = Rect<int32_t>(monitor.x, monitor.y, monitor.width, monitor.height);
        display.m_scaleFactor = monitor.scale;
        display.m_refreshRate = Rational<int32_t>(monitor.refresh, 1000);
        display.m_hdr = 0;
        display.m_active = 1;
        if (monitor.x == 0 && monitor.y == 0) {
            p_primaryDisplay = display.m_name;
        }
        p_displays.insert(display.m_name, display);
    }
}

// Bound at version 2, which has no release request and none of the later
// events (the table's other entries stay null). The listener table is one
// for every output; filling it again changes nothing.
void WaylandSystemDisplay::addOutput(wl_registry* p_registry, uint32_t p_name)
{
    wl_output* output = vek_waylandBind<wl_output>(p_registry, p_name, &vek_wl_output_interface, 2);
    if (output == nullptr) {
        return;
    }
    m_outputListener.geometry = &handleOutputGeometry;
    m_outputListener.mode = &handleOutputMode;
    m_outputListener.done = &handleOutputDone;
    m_outputListener.scale = &handleOutputScale;
    vek_waylandListen(output, &m_outputListener, this);
    m_monitorsMutex.lock();
    WaylandMonitor monitor;
    monitor.output = output;
    if (m_monitors.insert(p_name, monitor)) {
        m_outputMonitorNames.insert(output, p_name);
    } else {
        // The record kept has a proxy of its own; nothing would destroy this one.
        vek_waylandDestroy(output);
    }
    m_monitorsMutex.unlock();
    exchange(m_displayLayoutChanged.m_value, 1u);
}

bool_t WaylandSystemDisplay::removeOutput(uint32_t p_name)
{
    m_monitorsMutex.lock();
    HashMap<unsigned int, WaylandMonitor>::iterator it = m_monitors.find(p_name);
    if (it == m_monitors.end()) {
        m_monitorsMutex.unlock();
        return 0;
    }
    wl_output* output = it->m_second.output;
    vek_waylandDestroy(output);
    m_outputMonitorNames.remove(output);
    m_monitors.remove(p_name);
    m_monitorsMutex.unlock();
    exchange(m_displayLayoutChanged.m_value, 1u);
    return 1;
}

void WaylandSystemDisplay::handleOutputGeometry(void* p_data, wl_output* p_output, int32_t p_x, int32_t p_y,
                                                int32_t, int32_t, int32_t, const char*, const char*, int32_t)
{
    updateMonitor(p_data, p_output, [&](WaylandMonitor& p_monitor) {
        p_monitor.x = p_x;
        p_monitor.y = p_y;
    });
}

// Only the current mode counts.
void WaylandSystemDisplay::handleOutputMode(void* p_data, wl_output* p_output, uint32_t p_flags, int32_t p_width,
                                            int32_t p_height, int32_t p_refresh)
{
    updateMonitor(p_data, p_output, [&](WaylandMonitor& p_monitor) {
        if ((p_flags & WL_OUTPUT_MODE_CURRENT) != 0) {
            p_monitor.width = p_width;
            p_monitor.height = p_height;
            p_monitor.refresh = p_refresh;
        }
    });
}

void WaylandSystemDisplay::handleOutputDone(void* p_data, wl_output* p_output)
{
    updateMonitor(p_data, p_output, [](WaylandMonitor& p_monitor) { p_monitor.done = 1; });
}

// A factor below 1 is no scale: it counts as 1.
void WaylandSystemDisplay::handleOutputScale(void* p_data, wl_output* p_output, int32_t p_factor)
{
    updateMonitor(p_data, p_output, [&](WaylandMonitor& p_monitor) { p_monitor.scale = p_factor < 1 ? 1 : p_factor; });
}

bool_t WaylandSystemDisplay::getActiveMonitorDisplays(HashMap<String, MonitorDisplay>& p_displays,
                                                      String& p_primaryDisplay) const
{
    WaylandSystemDisplay* self = const_cast<WaylandSystemDisplay*>(this);
    self->m_monitorsMutex.lock();
    vek_listWaylandMonitors(m_monitors, p_displays, p_primaryDisplay);
    self->m_monitorsMutex.unlock();
    return 1;
}

}  // namespace vek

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

// The record of p_xdgOutput's proxy, or null; under m_monitorsMutex.
WaylandMonitor* findMonitor(WaylandSystemDisplay* p_display, zxdg_output_v1* p_xdgOutput)
{
    for (HashMap<unsigned int, WaylandMonitor>::iterator it = p_display->m_monitors.begin();
         it != p_display->m_monitors.end(); ++it) {
        if (it->m_second.xdgOutput == p_xdgOutput) {
            return &it->m_second;
        }
    }
    return nullptr;
}

// Runs p_update on the record of p_proxy (an output's or its xdg output's)
// when there is one, then raises the flag, also when there is none.
template <class P, class F>
void updateMonitor(void* p_data, P* p_proxy, F p_update)
{
    WaylandSystemDisplay* systemDisplay = static_cast<WaylandSystemDisplay*>(p_data);
    VEK_ASSERT(systemDisplay != NULL);
    systemDisplay->m_monitorsMutex.lock();
    WaylandMonitor* monitor = p_proxy != nullptr ? findMonitor(systemDisplay, p_proxy) : nullptr;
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
        // The mode is the panel's; a quarter turn stands it on its side.
        const bool_t turned = (monitor.transform & 1) != 0;
        display.m_rect = Rect<int32_t>(monitor.x, monitor.y, turned ? monitor.height : monitor.width,
                                       turned ? monitor.width : monitor.height);
        display.m_scaleFactor = monitor.scale;
        if (monitor.logicalWidth > 0 && monitor.logicalHeight > 0 && display.m_rect.width > 0) {
            display.m_scaleFactor = double(display.m_rect.width) / double(monitor.logicalWidth);
        }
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
        describeOutput(m_monitors.find(p_name)->m_second);
    } else {
        // The record kept has a proxy of its own; nothing would destroy this one.
        vek_waylandDestroy(output);
    }
    m_monitorsMutex.unlock();
    exchange(m_displayLayoutChanged.m_value, 1u);
}

// Bound at version 1: the logical position, size and done events. The
// outputs recorded before it get their xdg outputs now.
void WaylandSystemDisplay::addXdgOutputManager(wl_registry* p_registry, uint32_t p_name)
{
    m_monitorsMutex.lock();
    vek_waylandDestroy(m_xdgOutputManager);
    m_xdgOutputManager =
        vek_waylandBind<zxdg_output_manager_v1>(p_registry, p_name, &vek_zxdg_output_manager_v1_interface, 1);
    for (HashMap<unsigned int, WaylandMonitor>::iterator it = m_monitors.begin(); it != m_monitors.end(); ++it) {
        describeOutput(it->m_second);
    }
    m_monitorsMutex.unlock();
}

void WaylandSystemDisplay::describeOutput(WaylandMonitor& p_monitor)
{
    if (m_xdgOutputManager == nullptr || p_monitor.xdgOutput != nullptr) {
        return;
    }
    p_monitor.xdgOutput =
        vek_waylandCreate<zxdg_output_v1>(m_xdgOutputManager, ZXDG_OUTPUT_MANAGER_V1_GET_XDG_OUTPUT,
                                          &vek_zxdg_output_v1_interface, nullptr, p_monitor.output);
    if (p_monitor.xdgOutput != nullptr) {
        m_xdgOutputListener.logical_position = &handleXdgOutputLogicalPosition;
        m_xdgOutputListener.logical_size = &handleXdgOutputLogicalSize;
        m_xdgOutputListener.done = &handleXdgOutputDone;
        vek_waylandListen(p_monitor.xdgOutput, &m_xdgOutputListener, this);
    }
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
    vek_waylandRequestDestroy(it->m_second.xdgOutput, ZXDG_OUTPUT_V1_DESTROY);
    vek_waylandDestroy(output);
    m_outputMonitorNames.remove(output);
    m_monitors.remove(p_name);
    m_monitorsMutex.unlock();
    exchange(m_displayLayoutChanged.m_value, 1u);
    return 1;
}

void WaylandSystemDisplay::handleOutputGeometry(void* p_data, wl_output* p_output, int32_t p_x, int32_t p_y,
                                                int32_t, int32_t, int32_t, const char*, const char*,
                                                int32_t p_transform)
{
    updateMonitor(p_data, p_output, [&](WaylandMonitor& p_monitor) {
        p_monitor.x = p_x;
        p_monitor.y = p_y;
        p_monitor.transform = p_transform;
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

// The position is the compositor's logical one; the monitor keeps the
// output's own.
void WaylandSystemDisplay::handleXdgOutputLogicalPosition(void* p_data, zxdg_output_v1* p_xdgOutput, int32_t,
                                                          int32_t)
{
    updateMonitor(p_data, p_xdgOutput, [](WaylandMonitor&) {});
}

void WaylandSystemDisplay::handleXdgOutputLogicalSize(void* p_data, zxdg_output_v1* p_xdgOutput, int32_t p_width,
                                                      int32_t p_height)
{
    updateMonitor(p_data, p_xdgOutput, [&](WaylandMonitor& p_monitor) {
        p_monitor.logicalWidth = p_width;
        p_monitor.logicalHeight = p_height;
    });
}

void WaylandSystemDisplay::handleXdgOutputDone(void* p_data, zxdg_output_v1* p_xdgOutput)
{
    updateMonitor(p_data, p_xdgOutput, [](WaylandMonitor&) {});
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

#include "vek_system/wayland/vek_wayland_display_layout_manager.h"

#include "vek_common/base/vek_log.h"
#include "vek_system/wayland/vek_wayland_monitor.h"
#include "vek_system/wayland/vek_wayland_system_display.h"

namespace vek {

namespace {

// The Wayland display behind the manager's display, or null.
WaylandSystemDisplay* waylandDisplayOf(ISystemDisplay* p_systemDisplay)
{
    return const_cast<WaylandSystemDisplay*>(vek_classObjectOf<WaylandSystemDisplay>(p_systemDisplay));
}

}  // namespace

WaylandDisplayLayoutManager::WaylandDisplayLayoutManager() : DisplayLayoutManager()
{
    init_Backwards();
}

WaylandDisplayLayoutManager::~WaylandDisplayLayoutManager()
{
    release_Backwards();
}

VEK_DEFINE_CLASS_IDENTITY(WaylandDisplayLayoutManager, DisplayLayoutManager,
                          VEK_WAYLAND_DISPLAY_LAYOUT_MANAGER_CLASS_GUID)
VEK_DEFINE_CLASS_CLEAR(WaylandDisplayLayoutManager, DisplayLayoutManager)

void WaylandDisplayLayoutManager::init_Backwards()
{
}

void WaylandDisplayLayoutManager::release_Backwards()
{
    unregisterFromSystemDisplay();
}

const String& WaylandDisplayLayoutManager::getImplementationName()
{
    static const String s_name("wayland");
    return s_name;
}

uint32_t WaylandDisplayLayoutManager::getImplementationFlags()
{
    return 0;
}

uint32_t WaylandDisplayLayoutManager::getSystemDisplayType()
{
    return 3;
}

bool_t WaylandDisplayLayoutManager::isSupported()
{
    return 1;
}

bool_t WaylandDisplayLayoutManager::start()
{
    VEK_ASSERT(m_systemDisplay != NULL);
    WaylandSystemDisplay* display = waylandDisplayOf(m_systemDisplay);
    VEK_ASSERT(display != NULL);
    display->addDisplayLayoutManager(this);
    return 1;
}

// The flag is cleared before the records are read: a change that comes
// meanwhile marks the cache out of date again, and the next call rebuilds.
// The display's lock and the cache's are never held together.
bool_t WaylandDisplayLayoutManager::getDisplayLayout(DisplayLayout& p_layout) const
{
    DisplayLayoutManagerReserved* part =
        const_cast<WaylandDisplayLayoutManager*>(this)->getDisplayLayoutManagerReserved();
    if (part->isDisplayLayoutChanged()) {
        VEK_ASSERT(m_systemDisplay != NULL);
        WaylandSystemDisplay* display = waylandDisplayOf(m_systemDisplay);
        VEK_ASSERT(display != NULL);
        part->setDisplayLayoutChanged(0);
        DisplayLayout layout;
        display->m_monitorsMutex.lock();
        vek_listWaylandMonitors(display->m_monitors, layout.m_monitorDisplays, layout.m_primaryDisplay);
        display->m_monitorsMutex.unlock();
        part->setDisplayLayout(layout);
    }
    return DisplayLayoutManager::getDisplayLayout(p_layout);
}

// The next read lists the outputs as they are, whatever was asked for.
bool_t WaylandDisplayLayoutManager::changeDisplayLayout(const DisplayLayout&, ChangeDisplayLayoutErrorTypeEnum* p_error)
{
    getDisplayLayoutManagerReserved()->setDisplayLayoutChanged(1);
    if (p_error != nullptr) {
        *p_error = VEK_CHANGE_DISPLAY_LAYOUT_ERROR_NONE;
    }
    return 1;
}

void WaylandDisplayLayoutManager::unregisterFromSystemDisplay()
{
    WaylandSystemDisplay* display = m_systemDisplay != nullptr ? waylandDisplayOf(m_systemDisplay) : nullptr;
    if (display != nullptr) {
        display->removeDisplayLayoutManager(this);
    }
}

}  // namespace vek

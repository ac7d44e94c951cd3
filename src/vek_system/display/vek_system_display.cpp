#include "vek_system/display/vek_system_display.h"

#include "vek_common/system/vek_i_window.h"
#include "vek_common/system/vek_lost_display_connection.h"
#include "vek_system/display/vek_monitor_scale.h"

namespace vek {

namespace {

class SystemDisplayPart : public StepsClassPart<SystemDisplay, SystemDisplayReserved> {
public:
    using StepsClassPart<SystemDisplay, SystemDisplayReserved>::StepsClassPart;

    Mutex* getMutex() override { return &m_object->m_mutex; }
    bool_t checkConnection(bool_t p_roundTrip) override { return m_object->checkConnection(p_roundTrip); }
};

// Edges included; computed in 64 bits so that no sum overflows.
bool_t containsPoint(const Rect<int32_t>& p_rect, const Vector2<int32_t>& p_point)
{
    const int64_t right = int64_t(p_rect.x) + p_rect.width;
    const int64_t bottom = int64_t(p_rect.y) + p_rect.height;
    return p_rect.x <= p_point.x && p_point.x <= right && p_rect.y <= p_point.y && p_point.y <= bottom;
}

}  // namespace

VEK_DEFINE_CLASS_LIFETIME(SystemDisplay, WObject, SystemDisplayPart, SystemDisplayReserved, getSystemDisplayReserved,
                        VEK_SYSTEM_DISPLAY_CLASS_GUID, WObject::initObjectInterface())
VEK_DEFINE_CLASS_CLEAR(SystemDisplay, WObject)

void SystemDisplay::init_Backwards()
{
}

void SystemDisplay::release_Backwards()
{
}

IWindow* SystemDisplay::createWindow() const
{
    return nullptr;
}

IClipboardManager* SystemDisplay::createClipboardManager() const
{
    return nullptr;
}

IDisplayLayoutManager* SystemDisplay::createDisplayLayoutManager() const
{
    return nullptr;
}

IScreenCapture* SystemDisplay::createScreenCapture() const
{
    return nullptr;
}

bool_t SystemDisplay::start(const String&, bool_t)
{
    return 0;
}

bool_t SystemDisplay::handleEvents()
{
    return 0;
}

bool_t SystemDisplay::trackWindow(IWindow*)
{
    return 0;
}

bool_t SystemDisplay::untrackWindow(IWindow*)
{
    return 0;
}

bool_t SystemDisplay::isKeyDown(SystemKeyEnum)
{
    return 0;
}

bool_t SystemDisplay::isKeyPressed(SystemKeyEnum)
{
    return 0;
}

bool_t SystemDisplay::setSystemPointerCursor(SystemPointerCursorEnum)
{
    return 0;
}

bool_t SystemDisplay::showPointerCursor(bool_t)
{
    return 0;
}

IPointerCursorData* SystemDisplay::capturePointerCursor()
{
    return nullptr;
}

bool_t SystemDisplay::getPointerPosition(Vector2<double>&)
{
    return 0;
}

bool_t SystemDisplay::setPointerPosition(const Vector2<double>&)
{
    return 0;
}

bool_t SystemDisplay::simulateMouseButtons(InputPressStateEnum, InputPressStateEnum, InputPressStateEnum)
{
    return 0;
}

bool_t SystemDisplay::simulateMouseMovement(const Vector2<double>&, bool_t)
{
    return 0;
}

bool_t SystemDisplay::simulateMouseWheel(int32_t)
{
    return 0;
}

bool_t SystemDisplay::simulateKeyState(const String&, bool_t, KeyboardSectionEnum, bool_t)
{
    return 0;
}

bool_t SystemDisplay::getActiveMonitorDisplays(HashMap<String, MonitorDisplay>&, String&) const
{
    return 0;
}

// Asks the outermost display for the monitors, so that the back-end answers.
bool_t SystemDisplay::getMonitorDisplayAtPosition(const Vector2<int32_t>& p_point, MonitorDisplay& p_monitor,
                                                  bool_t& p_isPrimary)
{
    HashMap<String, MonitorDisplay> monitors;
    String primaryName;
    ISystemDisplay* display = vek_getTopLevelAs<ISystemDisplay>(this, this);
    if (!display->getActiveMonitorDisplays(monitors, primaryName)) {
        return 0;
    }
    p_isPrimary = 0;
    for (HashMap<String, MonitorDisplay>::iterator it = monitors.begin(); it != monitors.end(); ++it) {
        const MonitorDisplay& monitor = it->m_second;
        const Rect<int32_t> rect = vek_getLogicalMonitorRect(monitor, vek_getEffectiveMonitorScale(monitor));
        if (containsPoint(rect, p_point)) {
            p_monitor = monitor;
            p_isPrimary = it->m_first == primaryName ? 1 : 0;
            return 1;
        }
    }
    return 0;
}

uintptr_t SystemDisplay::getOSDisplay()
{
    return 0;
}

uint32_t SystemDisplay::getSystemDisplayType()
{
    return 0;
}

bool_t SystemDisplay::checkConnection(bool_t)
{
    return vek_isDisplayConnectionLost(reinterpret_cast<const void*>(getOSDisplay())) ? 0 : 1;
}

}  // namespace vek

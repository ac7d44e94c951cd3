// The X Window System display: the Xlib connection of the application's
// windows, the map of tracked windows that the event pump routes by, and
// the pointer, cursor and key-state queries.
#ifndef VEK_SYSTEM_X11_VEK_X11_SYSTEM_DISPLAY_H
#define VEK_SYSTEM_X11_VEK_X11_SYSTEM_DISPLAY_H

#include "vek_common/base/vek_types.h"
#include "vek_common/containers/vek_hash_map.h"
#include "vek_common/system/vek_monitor_display.h"
#include "vek_common/threads/vek_threading.h"
#include "vek_system/display/vek_system_display.h"

#include <cstdint>

struct _XDisplay;

namespace vek {

class X11Window;

// A handleEvents call looks for the loss of its connection at least once
// in this many events it takes.
constexpr uint32_t kX11EventsBetweenLossLooks = 1024;

class X11SystemDisplay : public SystemDisplay {
public:
    X11SystemDisplay();
    ~X11SystemDisplay() override;

    VEK_CLASS_IDENTITY
    void clear() override;
    VEK_CLASS_STATE_STEPS

    IWindow* createWindow() const override;
    IClipboardManager* createClipboardManager() const override;
    IDisplayLayoutManager* createDisplayLayoutManager() const override;
    IScreenCapture* createScreenCapture() const override;
    bool_t start(const String& p_name, bool_t p_shared) override;
    bool_t handleEvents() override;
    bool_t trackWindow(IWindow* p_window) override;
    bool_t untrackWindow(IWindow* p_window) override;
    bool_t isKeyDown(SystemKeyEnum p_key) override;
    bool_t isKeyPressed(SystemKeyEnum p_key) override;
    bool_t setSystemPointerCursor(SystemPointerCursorEnum p_cursor) override;
    bool_t showPointerCursor(bool_t p_show) override;
    IPointerCursorData* capturePointerCursor() override;
    bool_t getPointerPosition(Vector2<double>& p_position) override;
    bool_t setPointerPosition(const Vector2<double>& p_position) override;
    bool_t simulateMouseButtons(InputPressStateEnum p_left, InputPressStateEnum p_middle,
                                InputPressStateEnum p_right) override;
    bool_t simulateMouseMovement(const Vector2<double>& p_position, bool_t p_absolute) override;
    bool_t simulateMouseWheel(int32_t p_steps) override;
    bool_t simulateKeyState(const String& p_key, bool_t p_keyPress, KeyboardSectionEnum p_section,
                            bool_t p_special) override;
    bool_t getActiveMonitorDisplays(HashMap<String, MonitorDisplay>& p_monitors,
                                    String& p_primaryName) const override;
    uintptr_t getOSDisplay() override;
    uint32_t getSystemDisplayType() override;

    // The tracked window of the X window id, or null (under the read lock).
    X11Window* findTrackedWindow(uint64_t p_windowId);

    _XDisplay* m_display;
    int32_t m_xrandrEventBase;
    int32_t m_xrandrErrorBase;
    bool_t m_monitorsChanged;
    HashMap<String, MonitorDisplay> m_activeMonitors;
    String m_primaryMonitorName;
    Mutex m_monitorsMutex;
    uint64_t m_cursor;
    HashMap<uint64_t, IWindow*> m_windows;
    RWLock m_windowsLock;

private:
    // Warns "Display is not started yet" when there is no connection.
    bool_t checkStarted() const;
};

}  // namespace vek

#endif

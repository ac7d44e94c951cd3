// A connection to the window system: it creates windows, clipboard and
// layout managers and screen captures, pumps the events, and answers the
// keyboard, pointer and monitor queries.
#ifndef VEK_COMMON_SYSTEM_VEK_I_SYSTEM_DISPLAY_H
#define VEK_COMMON_SYSTEM_VEK_I_SYSTEM_DISPLAY_H

#include "vek_common/base/vek_types.h"
#include "vek_common/containers/vek_hash_map.h"
#include "vek_common/guids/vek_class_guids_system.h"
#include "vek_common/math/vek_vector2.h"
#include "vek_common/object/vek_i_object.h"
#include "vek_common/object/vek_operation_lists.h"
#include "vek_common/object/vek_private_part_steps.h"
#include "vek_common/object/vek_create_registered_object.h"
#include "vek_common/system/vek_i_clipboard_manager.h"
#include "vek_common/system/vek_i_display_layout_manager.h"
#include "vek_common/system/vek_i_pointer_cursor_data.h"
#include "vek_common/system/vek_i_screen_capture.h"
#include "vek_common/system/vek_monitor_display.h"
#include "vek_common/system/vek_system_enums.h"
#include "vek_common/system/vek_system_key_enum.h"
#include "vek_common/text/vek_string.h"

#include <cstdint>

// The operations of ISystemDisplay, in order (vek_operation_lists.h).
#define VEK_I_SYSTEM_DISPLAY_OPERATIONS(X)                                                                      \
    /* New objects bound to this display, owned by the caller. */                                               \
    X(IWindow*, createWindow, (), (), const)                                                                    \
    X(IClipboardManager*, createClipboardManager, (), (), const)                                                \
    X(IDisplayLayoutManager*, createDisplayLayoutManager, (), (), const)                                        \
    X(IScreenCapture*, createScreenCapture, (), (), const)                                                      \
    /* An empty name is the default display. */                                                                 \
    X(bool_t, start, (const String& p_name, bool_t p_shared), (p_name, p_shared), )                             \
    X(bool_t, handleEvents, (), (), )                                                                           \
    X(bool_t, trackWindow, (IWindow * p_window), (p_window), )                                                  \
    X(bool_t, untrackWindow, (IWindow * p_window), (p_window), )                                                \
    X(bool_t, isKeyDown, (SystemKeyEnum p_key), (p_key), )                                                      \
    X(bool_t, isKeyPressed, (SystemKeyEnum p_key), (p_key), )                                                   \
    X(bool_t, setSystemPointerCursor, (SystemPointerCursorEnum p_cursor), (p_cursor), )                         \
    X(bool_t, showPointerCursor, (bool_t p_show), (p_show), )                                                   \
    /* A new record (one reference for the caller) or null. */                                                  \
    X(IPointerCursorData*, capturePointerCursor, (), (), )                                                      \
    /* In screen pixels. */                                                                                     \
    X(bool_t, getPointerPosition, (Vector2<double> & p_position), (p_position), )                               \
    X(bool_t, setPointerPosition, (const Vector2<double>& p_position), (p_position), )                          \
    X(bool_t, simulateMouseButtons,                                                                             \
      (InputPressStateEnum p_left, InputPressStateEnum p_middle, InputPressStateEnum p_right),                  \
      (p_left, p_middle, p_right), )                                                                            \
    X(bool_t, simulateMouseMovement, (const Vector2<double>& p_position, bool_t p_absolute),                    \
      (p_position, p_absolute), )                                                                               \
    X(bool_t, simulateMouseWheel, (int32_t p_delta), (p_delta), )                                               \
    X(bool_t, simulateKeyState,                                                                                 \
      (const String& p_key, bool_t p_press, KeyboardSectionEnum p_section, bool_t p_special),                   \
      (p_key, p_press, p_section, p_special), )                                                                 \
    /* The monitors by name, and the primary one's name. */                                                     \
    X(bool_t, getActiveMonitorDisplays, (HashMap<String, MonitorDisplay> & p_monitors, String & p_primaryName), \
      (p_monitors, p_primaryName), const)                                                                       \
    /* The first monitor (in the order of getActiveMonitorDisplays) whose logical                               \
       rectangle holds the point, edges included. */                                                            \
    X(bool_t, getMonitorDisplayAtPosition,                                                                      \
      (const Vector2<int32_t>& p_point, MonitorDisplay& p_monitor, bool_t& p_isPrimary),                        \
      (p_point, p_monitor, p_isPrimary), )                                                                      \
    /* The native connection (X11: the Xlib display), 0 when none. */                                           \
    X(uintptr_t, getOSDisplay, (), (), )                                                                        \
    /* 2 X11, 3 Wayland, 0 none. */                                                                             \
    X(uint32_t, getSystemDisplayType, (), (), )                                                                 \
    X(SystemDisplayReserved*, getSystemDisplayReserved, (), (), )

namespace vek {

class IWindow;
class Mutex;
class SystemDisplay;

// The back-end's side of a display: the display-wide lock that the base
// never takes itself.
class SystemDisplayReserved : public StatePartSteps {
public:
    explicit SystemDisplayReserved(SystemDisplay* p_object) : m_object(p_object) { VEK_ASSERT(m_object != NULL); }

    virtual Mutex* getMutex() = 0;
    // Whether the connection still holds, asked on any thread without
    // handling an event: the back-end sends what waits to go and takes what
    // the server sent into its queues (after a round trip of its own with
    // p_roundTrip), for its pump to handle in order. A connection it finds
    // failed is lost as its pump finds one (vek_lost_display_connection.h:
    // marked, the ERROR line, the application's end); false then, and once
    // the connection is marked lost.
    virtual bool_t checkConnection(bool_t p_roundTrip) = 0;

    SystemDisplay* m_object;
};

// Other names met for the same operations:
//   getReserved    getSystemDisplayReserved
class ISystemDisplay : public virtual IObject {
public:
    static const GUID_t& getClassGUIDStatic() { return VEK_SYSTEM_DISPLAY_CLASS_GUID; }

    VEK_I_SYSTEM_DISPLAY_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
};

}  // namespace vek

VEK_DEFINE_CREATE_REGISTERED_OBJECT(ISystemDisplay)

#endif

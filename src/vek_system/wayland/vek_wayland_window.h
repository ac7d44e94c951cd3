// The state of the Wayland window that the display reads: an xdg-shell
// toplevel on a wl_surface over the platform-neutral window, its
// shared-memory buffer, its pointer lock and cursors, and its text-input
// session. The display keeps the windows under the pointer and with the
// keyboard focus and delivers the key repeats to the second one. The
// window's operations come with its start and configure handling; until
// then the class is not registered and the display creates no window.
#ifndef VEK_SYSTEM_WAYLAND_VEK_WAYLAND_WINDOW_H
#define VEK_SYSTEM_WAYLAND_VEK_WAYLAND_WINDOW_H

#include "vek_common/base/vek_types.h"
#include "vek_common/geometry/vek_rect.h"
#include "vek_common/math/vek_vector2.h"
#include "vek_common/system/vek_native_text_input.h"
#include "vek_system/display/vek_window.h"
#include "vek_system/wayland/vek_wayland_protocols.h"

#include <cstdint>

namespace vek {

class WaylandWindow : public Window {
public:
    WaylandWindow();
    ~WaylandWindow() override;

    VEK_CLASS_IDENTITY

    // Hands the queued text-input events to the text-input callback.
    void deliverTextInputEvents();

    NativeTextInputState m_textInputState;
    String m_pendingCommitText;
    String m_pendingPreeditText;
    int32_t m_pendingPreeditCursor = 0;
    bool_t m_pendingDeleteSurrounding = 0;
    zwp_text_input_v3* m_textInput = nullptr;
    uint32_t m_textInputCommitCount = 0;
    bool_t m_textInputEntered = 0;
    bool_t m_textInputMultiline = 0;
    bool_t m_textInputPassword = 0;
    bool_t m_textInputOutOfSync = 0;
    bool_t m_textInputCursorRectChanged = 0;
    Rect<float> m_textInputCursorRect;
    zwp_text_input_v3_listener m_textInputListener = {};
    wl_surface* m_surface = nullptr;  // not null exactly while started
    wl_buffer* m_buffer = nullptr;    // null while device rendering is on
    void* m_bufferData = nullptr;
    int32_t m_bufferWidth = 0;
    int32_t m_bufferHeight = 0;
    xdg_surface* m_xdgSurface = nullptr;
    xdg_toplevel* m_xdgToplevel = nullptr;
    xdg_surface_listener m_xdgSurfaceListener = {};
    xdg_toplevel_listener m_xdgToplevelListener = {};
    zwp_relative_pointer_v1_listener m_relativePointerListener = {};
    zwp_locked_pointer_v1_listener m_lockedPointerListener = {};
    uint32_t m_buttonSerial = 0;
    uint32_t m_enterSerial = 0;
    Vector2<int32_t> m_pointerDelta;
    bool_t m_hasPointerPosition = 0;
    Vector2<int32_t> m_lastPointerPosition;
    zwp_relative_pointer_v1* m_relativePointer = nullptr;
    zwp_locked_pointer_v1* m_lockedPointer = nullptr;
    bool_t m_pointerLocked = 0;
    int64_t m_relativeMotion[2] = {0, 0};
    wl_surface* m_cursorSurface = nullptr;
    wl_buffer* m_cursorBuffer = nullptr;
    Vector2<int32_t> m_cursorHotspot;
    uint64_t m_lastButtonPressTime[3] = {0, 0, 0};  // left, middle, right
    wl_surface* m_temporaryCursorSurface = nullptr;
    Rect<double> m_savedRect;  // before full screen or maximize
};

}  // namespace vek

#endif

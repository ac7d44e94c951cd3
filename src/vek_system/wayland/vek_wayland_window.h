// The state of the Wayland window that the display reads: an xdg-shell
// toplevel on a wl_surface over the platform-neutral window, its
// shared-memory buffer, its pointer lock and cursors, and its text-input
// session. The display keeps the windows under the pointer and with the
// keyboard focus and delivers the key repeats to the second one. Its
// listeners run inside the display's handleEvents (and inside start, until
// the compositor's first configure); the window has no lock.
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

class WaylandCursorPixels;
class WaylandSystemDisplay;

class WaylandWindow : public Window {
public:
    WaylandWindow();
    ~WaylandWindow() override;

    VEK_CLASS_IDENTITY

    bool_t start() override;
    bool_t stop() override;
    bool_t isStarted() override;
    void applyRect() override;
    void applyTitle() override;
    // Also called redrawImage.
    void applyImage() override;
    bool_t drawImage(const IImage* p_image) override;
    void setMaximized(bool_t p_value) override;
    void setFullScreen(bool_t p_value) override;
    bool_t beginDragAction(DecorationZoneEnum p_zone) override;
    void iterateDragAction() override;
    void endDragAction() override;
    bool_t isSurfaceReady() override;
    bool_t isPointerOverWindow() override;
    uintptr_t getOSWindow() override;
    uintptr_t getOSDisplay() const override;
    // Also called getSystemKind.
    uint32_t getSystemDisplayType() override;
    // Also called setDeviceRendering.
    void setGraphicsDeviceAttached(bool_t p_attached) override;

    static void xdgSurfaceConfigure(void* p_data, xdg_surface* p_xdgSurface, uint32_t p_serial);
    static void xdgToplevelConfigure(void* p_data, xdg_toplevel* p_toplevel, int32_t p_width, int32_t p_height,
                                     wl_array* p_states);
    static void xdgToplevelClose(void* p_data, xdg_toplevel* p_toplevel);

    // Makes a new buffer of the window rectangle's size and attaches it;
    // none when the size cannot be had. While device rendering is on only
    // the window geometry follows the rectangle: the device's next frame
    // commits it.
    void updateSurfaceBuffer();
    // The teardown of stop and of the destructor: the proxies go, their
    // pointers keep their values.
    void destroySurfaces();
    void resetState();
    // A file of p_size bytes, "/tmp/<p_name>-XXXXXX" already unlinked; -1
    // when it cannot be made or sized.
    static int32_t createShmFile(uint32_t p_size, const char* p_name);

    // Hands the queued text-input events to the text-input callback.
    void deliverTextInputEvents();

    // Text input through the compositor's text-input object
    // (vek_wayland_window_text_input.cpp): one object per session, its
    // batches applied at done.
    // Also called enableTextInput(multiline, password): here the first flag
    // asks for multiline text and the second for a password; the X11 window
    // reads the second as "no composition". The new session's serial, 0
    // when the window is not started.
    uint32_t beginTextInput(bool_t p_first, bool_t p_second) override;
    // Also called disableTextInput.
    void resetTextInput() override;
    // Also called setTextInputCursorRect.
    void setTextInputArea(const Rect<float>& p_rect) override;
    // Sends the cursor rectangle while entered, in sync and changed.
    void sendTextInputCursorRect();
    static void textInputEnter(void* p_data, zwp_text_input_v3* p_textInput, wl_surface* p_surface);
    static void textInputLeave(void* p_data, zwp_text_input_v3* p_textInput, wl_surface* p_surface);
    static void textInputPreeditString(void* p_data, zwp_text_input_v3* p_textInput, const char* p_text,
                                       int32_t p_cursorBegin, int32_t p_cursorEnd);
    static void textInputCommitString(void* p_data, zwp_text_input_v3* p_textInput, const char* p_text);
    static void textInputDeleteSurroundingText(void* p_data, zwp_text_input_v3* p_textInput,
                                               uint32_t p_beforeLength, uint32_t p_afterLength);
    static void textInputDone(void* p_data, zwp_text_input_v3* p_textInput, uint32_t p_serial);

    // The pointer: cursors, pointer lock and relative motion
    // (vek_wayland_window_pointer.cpp).
    bool_t setPointerCursor(const IImage* p_colorImage, const IImage* p_andMaskImage, const IImage* p_xorMaskImage,
                            const Vector2<int32_t>& p_hotSpot, PointerCursorTypeEnum p_type, double p_scale,
                            bool_t p_flag) override;
    bool_t setSystemPointerCursor(SystemPointerCursorEnum p_cursor, bool_t p_temporary) override;
    void showPointerCursor(bool_t p_show) override;
    bool_t consumePointerDelta(Vector2<int32_t>& p_delta) override;
    // Asks for the persistent lock and the relative motion while the cursor
    // is hidden; true when both objects exist.
    bool_t lockPointer();
    // Ends both and forgets the motion.
    void unlockPointer();
    static void relativePointerMotion(void* p_data, zwp_relative_pointer_v1* p_relativePointer, uint32_t p_utimeHi,
                                      uint32_t p_utimeLo, wl_fixed_t p_dx, wl_fixed_t p_dy, wl_fixed_t p_dxUnaccel,
                                      wl_fixed_t p_dyUnaccel);
    static void lockedPointerLocked(void* p_data, zwp_locked_pointer_v1* p_lockedPointer);
    static void lockedPointerUnlocked(void* p_data, zwp_locked_pointer_v1* p_lockedPointer);

private:
    // p_surface, made on the display's compositor when it is null; null
    // when it cannot be made.
    wl_surface* createCursorSurface(wl_surface*& p_surface);
    // wl_pointer.set_cursor with the last enter's serial.
    void setPointerSurface(wl_surface* p_surface, int32_t p_hotX, int32_t p_hotY);
    // Replaces m_cursorBuffer with p_pixels' buffer and shows it.
    bool_t installCursorBuffer(WaylandCursorPixels& p_pixels, const Vector2<int32_t>& p_hotSpot);

public:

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
    Rect<double> m_savedRect;  // the windowed rectangle, before full screen or maximize
    bool_t m_savedRectPending = 0;  // left a state: m_savedRect waits for a windowed configure
    int32_t m_geometryWidth = 0;  // the size last sent with set_window_geometry; 0 before the first
    int32_t m_geometryHeight = 0;
    bool_t m_surfaceConfigured = 0;  // the first xdg_surface configure was handled

private:
    // The display behind m_systemDisplay; asserts that there is one.
    WaylandSystemDisplay* getWaylandDisplay() const;
    // Destroys m_buffer and unmaps its pixels; the members keep their values.
    void destroyBuffer();
    // Entering full screen or maximize: saves the window rectangle when
    // neither state is on.
    void saveWindowedRect();
    // Leaving one of them (p_wasOn: it was on): m_savedRect, when it has a
    // size, waits for the configure without either state.
    void leaveState(bool_t p_wasOn);
    // At an xdg_surface configure: the waiting rectangle becomes the window
    // rectangle once neither state is configured.
    void applySavedRect();
    // xdg_surface.set_window_geometry of p_width x p_height at the origin.
    void setWindowGeometry(int32_t p_width, int32_t p_height);
};

}  // namespace vek

#endif

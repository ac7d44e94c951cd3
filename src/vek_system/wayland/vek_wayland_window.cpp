// The Wayland window's life: start, stop and teardown, and the xdg
// configure and close handlers.
#include "vek_system/wayland/vek_wayland_window.h"

#include "vek_common/guids/vek_class_guids_system_backends.h"
#include "vek_system/wayland/vek_wayland_calls.h"
#include "vek_system/wayland/vek_wayland_system_display.h"

#include <cstring>

namespace vek {

namespace {

// Brings a toplevel window up on the Wayland compositor and takes it down again. start makes the
// surface and its xdg objects, then dispatches events until the static configure handlers, reached
// through the listener's data pointer, mark the surface configured. The toplevel handler only
// records states and size; the xdg_surface handler that follows acknowledges them and rebuilds the
// buffer. Teardown has two steps: destroySurfaces releases using the members' values, then
// resetState forgets them, so their order is fixed. Queued text input leaves through a free
// function that drops events without text.
void deliverTextInputEvent(IWindow* p_window, uint32_t p_type, const String* p_text, int32_t p_cursor, uint32_t)
{
    const WaylandWindow* window = vek_classObjectOf<WaylandWindow>(p_window);
    if (window != nullptr && window->m_textInputCallback != nullptr && p_text != nullptr) {
        window->m_textInputCallback(p_window, p_type, *p_text, p_cursor);
    }
}

}  // namespace

WaylandWindow::WaylandWindow() : Window()
{
    resetState();
}

WaylandWindow::~WaylandWindow()
{
    // No resetState is needed, as the members die next. After an earlier stop the proxies are
    // already null. Virtual calls made from here reach this class's versions, not those of a
    // derived class.
    destroySurfaces();
}

VEK_DEFINE_CLASS_IDENTITY(WaylandWindow, Window, VEK_WAYLAND_WINDOW_CLASS_GUID)

// The text-input state, the pending strings and m_savedRect are not touched;
// nothing is sent or released.
void WaylandWindow::resetState()
{
    // On a started window destroySurfaces must run first: these pointers are the only members that
    // hold the proxies, and overwriting them would leak the objects.
    m_textInput = nullptr;
    m_textInputCommitCount = 0;
    m_textInputEntered = 0;
    m_textInputMultiline = 0;
    m_textInputPassword = 0;
    m_textInputOutOfSync = 0;
    m_textInputListener = {};
    m_xdgSurfaceListener = {};
    m_xdgToplevelListener = {};
    m_relativePointerListener = {};
    m_lockedPointerListener = {};
    m_surface = nullptr;
    m_buffer = nullptr;
    m_bufferData = nullptr;
    m_bufferWidth = 0;
    m_bufferHeight = 0;
    m_xdgSurface = nullptr;
    m_xdgToplevel = nullptr;
    m_enterSerial = 0;
    m_pointerDelta = Vector2<int32_t>(0, 0);
    m_hasPointerPosition = 0;
    m_lastPointerPosition = Vector2<int32_t>(0, 0);
    m_relativePointer = nullptr;
    m_lockedPointer = nullptr;
    m_pointerLocked = 0;
    m_relativeMotion[0] = 0;
    m_relativeMotion[1] = 0;
    m_cursorSurface = nullptr;
    m_temporaryCursorSurface = nullptr;
    m_cursorBuffer = nullptr;
    m_cursorHotspot = Vector2<int32_t>(0, 0);
    std::memset(m_lastButtonPressTime, 0, sizeof(m_lastButtonPressTime));
    m_textInputCursorRect = Rect<float>(0.0f, 0.0f, 1.0f, 20.0f);
    // Marked as changed so that the next session sends the rectangle even if setTextInputArea is
    // never called.
    m_textInputCursorRectChanged = 1;
    // A restarted window has a new surface that needs its own first configure; a leftover 1 would
    // let start skip its wait.
    m_surfaceConfigured = 0;
    m_geometryWidth = 0;
    m_geometryHeight = 0;
}

WaylandSystemDisplay* WaylandWindow::getWaylandDisplay() const
{
    VEK_ASSERT(m_systemDisplay != NULL);
    WaylandSystemDisplay* display =
        const_cast<WaylandSystemDisplay*>(vek_classObjectOf<WaylandSystemDisplay>(m_systemDisplay));
    VEK_ASSERT(display != NULL);
    return display;
}

// The first configure is awaited: the compositor refuses a buffer attached
// before it and ends the connection.
bool_t WaylandWindow::start()
{
    if (m_systemDisplay == nullptr) {
        VEK_LOG_WARN("Cannot start with NULL system display");
        return 0;
    }
    if (m_surface != nullptr) {
        VEK_LOG_WARN("Window is already started");
        return 0;
    }
    WaylandSystemDisplay* display = getWaylandDisplay();
    m_surface = vek_waylandCreate<wl_surface>(display->m_compositor, WL_COMPOSITOR_CREATE_SURFACE,
                                              &vek_wl_surface_interface, nullptr);
    // Lets code that is handed only a wl_surface find its window again.
    VEK_WAYLAND_CLIENT(wl_proxy_set_user_data)(vek_toWaylandProxy(m_surface), this);
    m_xdgSurface = vek_waylandCreate<xdg_surface>(display->m_wmBase, XDG_WM_BASE_GET_XDG_SURFACE,
                                                  &vek_xdg_surface_interface, nullptr, m_surface);
    // libwayland keeps the pointer to a listener table rather than a copy, so the tables are
    // members and must stay intact until their proxies are destroyed.
    m_xdgSurfaceListener = {&xdgSurfaceConfigure};
    vek_waylandListen(m_xdgSurface, &m_xdgSurfaceListener, this);
    m_xdgToplevel =
        vek_waylandCreate<xdg_toplevel>(m_xdgSurface, XDG_SURFACE_GET_TOPLEVEL, &vek_xdg_toplevel_interface, nullptr);
    m_xdgToplevelListener = {};
    m_xdgToplevelListener.configure = &xdgToplevelConfigure;
    m_xdgToplevelListener.close = &xdgToplevelClose;
    vek_waylandListen(m_xdgToplevel, &m_xdgToplevelListener, this);
    vek_waylandRequest(m_xdgToplevel, XDG_TOPLEVEL_SET_TITLE, m_title.getData());
    if (m_applicationId.getSize() > 1) {
        vek_waylandRequest(m_xdgToplevel, XDG_TOPLEVEL_SET_APP_ID, m_applicationId.getData());
    }
    // Full screen wins when both flags were set before the start. The windowed rectangle is saved
    // here because the setters save it only on a started window, and leaveState needs a size to
    // return to.
    if (m_fullScreen) {
        m_savedRect = m_rect;
        vek_waylandRequest(m_xdgToplevel, XDG_TOPLEVEL_SET_FULLSCREEN, static_cast<wl_output*>(nullptr));
    } else if (m_maximized) {
        m_savedRect = m_rect;
        vek_waylandRequest(m_xdgToplevel, XDG_TOPLEVEL_SET_MAXIMIZED);
    }
    // This commit carries no buffer; it asks the compositor for the first configure, without which
    // the loop below would not end.
    vek_waylandRequest(m_surface, WL_SURFACE_COMMIT);
    // Dispatching blocks and runs the handlers, so the resize and close callbacks can be called
    // before start returns.
    while (!m_surfaceConfigured) {
        if (VEK_WAYLAND_CLIENT(wl_display_dispatch)(display->m_display) < 0) {
            VEK_LOG_WARN("Wayland connection failed before the window was configured");
            stop();
            return 0;
        }
    }
    updateSurfaceBuffer();
    // The cursor may have been hidden before there was a surface to lock. A failed lock does not
    // fail the start.
    if (!m_pointerCursorShown) {
        lockPointer();
    }
    return 1;
}

bool_t WaylandWindow::stop()
{
    if (m_surface == nullptr) {
        VEK_LOG_WARN("Window is not started");
        return 0;
    }
    destroySurfaces();
    resetState();
    return 1;
}

bool_t WaylandWindow::isStarted()
{
    return m_surface != nullptr ? 1 : 0;
}

// The display's focus pointers never outlive the window: it is untracked as
// itself, whatever object wraps it. The text input ends first, while the
// display still knows the window's keyboard focus.
void WaylandWindow::destroySurfaces()
{
    resetTextInput();
    if (m_systemDisplay != nullptr) {
        m_systemDisplay->untrackWindow(this);
    }
    unlockPointer();
    vek_waylandRequestDestroy(m_temporaryCursorSurface, WL_SURFACE_DESTROY);
    vek_waylandRequestDestroy(m_cursorBuffer, WL_BUFFER_DESTROY);
    vek_waylandRequestDestroy(m_cursorSurface, WL_SURFACE_DESTROY);
    // xdg-shell demands this order: the toplevel goes before its xdg_surface, and that before the
    // wl_surface.
    vek_waylandRequestDestroy(m_xdgToplevel, XDG_TOPLEVEL_DESTROY);
    vek_waylandRequestDestroy(m_xdgSurface, XDG_SURFACE_DESTROY);
    // The unmapping length comes from the stored size, for example 640 * 4 * 480 = 1228800 bytes,
    // so the size must not be cleared earlier.
    destroyBuffer();
    vek_waylandRequestDestroy(m_surface, WL_SURFACE_DESTROY);
    // Cleared here because resetState leaves it alone; a zero size tells leaveState that there is
    // nothing to restore.
    m_savedRect = Rect<double>(0.0, 0.0, 0.0, 0.0);
    m_savedRectPending = 0;
}

void WaylandWindow::xdgSurfaceConfigure(void* p_data, xdg_surface* p_xdgSurface, uint32_t p_serial)
{
    WaylandWindow* window = static_cast<WaylandWindow*>(p_data);
    VEK_ASSERT(window != NULL);
    vek_waylandRequest(p_xdgSurface, XDG_SURFACE_ACK_CONFIGURE, p_serial);
    window->m_surfaceConfigured = 1;
    // Must precede the buffer update, which takes its size from m_rect. Leaving maximize with
    // 800x600 saved, m_rect turns from the configured size to 800x600 and the buffer is then made
    // at 800x600.
    window->applySavedRect();
    window->updateSurfaceBuffer();
    if (window->m_resizedCallback != nullptr) {
        window->m_resizedCallback(window->getTopLevelWindow());
    }
}

// A trailing part of states shorter than one value is ignored.
void WaylandWindow::xdgToplevelConfigure(void* p_data, xdg_toplevel*, int32_t p_width, int32_t p_height,
                                         wl_array* p_states)
{
    WaylandWindow* window = static_cast<WaylandWindow*>(p_data);
    VEK_ASSERT(window != NULL);
    bool_t maximized = 0;
    bool_t fullScreen = 0;
    // The array's size is in bytes: 10 bytes give 2 states.
    const size_t count = p_states != nullptr ? p_states->size / sizeof(uint32_t) : 0;
    for (size_t i = 0; i < count; ++i) {
        uint32_t state = 0;
        std::memcpy(&state, static_cast<const char*>(p_states->data) + i * sizeof(uint32_t), sizeof(state));
        maximized = maximized || state == XDG_TOPLEVEL_STATE_MAXIMIZED;
        fullScreen = fullScreen || state == XDG_TOPLEVEL_STATE_FULLSCREEN;
    }
    // The compositor's answer replaces what the setters stored, so a refused request shows up here
    // as a cleared flag.
    window->m_maximized = maximized;
    window->m_fullScreen = fullScreen;
    // A zero means that the client may choose, so 0x0 keeps the present size. The new size reaches
    // the buffer at the xdg_surface configure.
    if (p_width >= 1 && p_height >= 1) {
        window->m_rect.width = p_width;
        window->m_rect.height = p_height;
        window->updateClientRect();
    }
}

// The window stays open.
void WaylandWindow::xdgToplevelClose(void* p_data, xdg_toplevel*)
{
    WaylandWindow* window = static_cast<WaylandWindow*>(p_data);
    VEK_ASSERT(window != NULL);
    // Without a callback the request is dropped.
    if (window->m_closeRequestCallback != nullptr) {
        window->m_closeRequestCallback(window->getTopLevelWindow());
    }
}

void WaylandWindow::deliverTextInputEvents()
{
    // The top-level window is passed, not this one, so callbacks see the outer object;
    // deliverTextInputEvent looks up the WaylandWindow behind it.
    vek_dispatchNativeTextInputEvents(m_textInputState, &deliverTextInputEvent, getTopLevelWindow());
}

}  // namespace vek

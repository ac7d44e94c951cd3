// The Wayland window's geometry and state: rectangle changes, maximize and
// full screen with the saved rectangle, the compositor's move and resize,
// and the native handles that the graphics devices take.
#include "vek_system/wayland/vek_wayland_calls.h"
#include "vek_system/wayland/vek_wayland_system_display.h"
#include "vek_system/wayland/vek_wayland_window.h"

namespace vek {

namespace {

// The xdg_toplevel resize edges of the decoration zones 2 to 9.
const uint32_t kResizeEdges[] = {
    XDG_TOPLEVEL_RESIZE_EDGE_LEFT,      XDG_TOPLEVEL_RESIZE_EDGE_TOP,         XDG_TOPLEVEL_RESIZE_EDGE_RIGHT,
    XDG_TOPLEVEL_RESIZE_EDGE_BOTTOM,    XDG_TOPLEVEL_RESIZE_EDGE_TOP_LEFT,    XDG_TOPLEVEL_RESIZE_EDGE_BOTTOM_LEFT,
    XDG_TOPLEVEL_RESIZE_EDGE_TOP_RIGHT, XDG_TOPLEVEL_RESIZE_EDGE_BOTTOM_RIGHT};

}  // namespace

// While the compositor still holds the surface to a state being left, a new
// rectangle waits as the saved one and the configured size stays.
void WaylandWindow::applyRect()
{
    if (m_surface == nullptr) {
        return;
    }
    if (m_savedRectPending) {
        m_savedRect = m_rect;
        if (m_geometryWidth > 0 && m_geometryHeight > 0) {
            m_rect.width = m_geometryWidth;
            m_rect.height = m_geometryHeight;
            updateClientRect();
        }
        return;
    }
    updateSurfaceBuffer();
}

// The title is sent only by start.
void WaylandWindow::applyTitle()
{
}

// From the windowed state only: entering one state from the other, or while
// the saved rectangle still waits, keeps the windowed one.
void WaylandWindow::saveWindowedRect()
{
    if (!m_maximized && !m_fullScreen && !m_savedRectPending) {
        m_savedRect = m_rect;
    }
}

// The saved rectangle waits for the compositor: until it configures neither
// state, a surface of another size breaks the configured geometry of the
// state being left, and the compositor ends the connection.
void WaylandWindow::leaveState(bool_t p_wasOn)
{
    if (p_wasOn && m_savedRect.width > 0.0 && m_savedRect.height > 0.0) {
        m_savedRectPending = 1;
    }
}

void WaylandWindow::applySavedRect()
{
    if (m_savedRectPending && !m_maximized && !m_fullScreen) {
        m_savedRectPending = 0;
        m_rect = m_savedRect;
        updateClientRect();
    }
}

// Not started: only the flag (start sends the state).
void WaylandWindow::setFullScreen(bool_t p_value)
{
    const bool_t wasOn = m_fullScreen;
    if (p_value && m_surface != nullptr) {
        saveWindowedRect();
    }
    Window::setFullScreen(p_value);
    if (m_surface == nullptr) {
        return;
    }
    if (p_value) {
        vek_waylandRequest(m_xdgToplevel, XDG_TOPLEVEL_SET_FULLSCREEN, static_cast<wl_output*>(nullptr));
    } else {
        vek_waylandRequest(m_xdgToplevel, XDG_TOPLEVEL_UNSET_FULLSCREEN);
        leaveState(wasOn);
    }
    vek_waylandRequest(m_surface, WL_SURFACE_COMMIT);
    VEK_WAYLAND_CLIENT(wl_display_flush)(getWaylandDisplay()->m_display);
}

// The request leaves with the display's next flush.
void WaylandWindow::setMaximized(bool_t p_value)
{
    const bool_t wasOn = m_maximized;
    if (p_value && m_surface != nullptr) {
        saveWindowedRect();
    }
    Window::setMaximized(p_value);
    if (m_surface == nullptr) {
        return;
    }
    if (p_value) {
        vek_waylandRequest(m_xdgToplevel, XDG_TOPLEVEL_SET_MAXIMIZED);
    } else {
        vek_waylandRequest(m_xdgToplevel, XDG_TOPLEVEL_UNSET_MAXIMIZED);
        leaveState(wasOn);
    }
}

// The compositor carries the move or resize out: no drag action is left
// for iterateDragAction, so the answer is always false.
bool_t WaylandWindow::beginDragAction(DecorationZoneEnum p_zone)
{
    if (m_systemDisplay == nullptr) {
        VEK_LOG_WARN("Cannot begin drag action with NULL system display");
        return 0;
    }
    if (m_surface == nullptr || p_zone < VEK_DECORATION_ZONE_TITLE_BAR || p_zone > VEK_DECORATION_ZONE_BOTTOM_RIGHT) {
        return 0;
    }
    const WaylandSystemDisplay* display = getWaylandDisplay();
    if (p_zone == VEK_DECORATION_ZONE_TITLE_BAR) {
        vek_waylandRequest(m_xdgToplevel, XDG_TOPLEVEL_MOVE, display->m_seat, m_buttonSerial);
    } else {
        vek_waylandRequest(m_xdgToplevel, XDG_TOPLEVEL_RESIZE, display->m_seat, m_buttonSerial,
                           kResizeEdges[p_zone - VEK_DECORATION_ZONE_LEFT]);
    }
    m_leftButtonDown = 0;
    if (m_middleButtonDown == 0 && m_rightButtonDown == 0) {
        m_pointerGrabbed = 0;
    }
    return 0;
}

void WaylandWindow::iterateDragAction()
{
}

void WaylandWindow::endDragAction()
{
}

bool_t WaylandWindow::isSurfaceReady()
{
    return isStarted();
}

bool_t WaylandWindow::isPointerOverWindow()
{
    return m_surface != nullptr && getWaylandDisplay()->m_pointerFocusWindow == this ? 1 : 0;
}

uintptr_t WaylandWindow::getOSWindow()
{
    return reinterpret_cast<uintptr_t>(m_surface);
}

uintptr_t WaylandWindow::getOSDisplay() const
{
    VEK_ASSERT(m_systemDisplay != NULL);
    return m_systemDisplay->getOSDisplay();
}

uint32_t WaylandWindow::getSystemDisplayType()
{
    return 3;
}

}  // namespace vek

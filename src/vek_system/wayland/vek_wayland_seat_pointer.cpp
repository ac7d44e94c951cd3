// The seat's pointer: the window under it, its position and button state,
// double clicks, the wheel, and the decoration of self-decorated windows,
// which sees surface positions while the callbacks see client positions.
#include "vek_system/wayland/vek_wayland_seat.h"

namespace vek {

namespace {

// Exact in double, then truncated toward zero.
int32_t truncateFixed(wl_fixed_t p_value)
{
    return static_cast<int32_t>(p_value / 256.0);
}

// Relative to the client rectangle when the window draws its own decoration.
Vector2<int32_t> clientPosition(const WaylandWindow& p_window, const Vector2<int32_t>& p_position)
{
    if (!p_window.isDecorationDrawn()) {
        return p_position;
    }
    return Vector2<int32_t>(static_cast<int32_t>(p_position.x - p_window.m_clientRect.x),
                            static_cast<int32_t>(p_position.y - p_window.m_clientRect.y));
}

// One value per button, left, middle, right: 1 for the one concerned.
struct OneHot {
    uint32_t m_left;
    uint32_t m_middle;
    uint32_t m_right;
};

void pointerEnter(void* p_data, wl_pointer*, uint32_t p_serial, wl_surface* p_surface, wl_fixed_t p_x, wl_fixed_t p_y)
{
    WaylandSystemDisplay* systemDisplay = vek_getWaylandSeatDisplay(p_data);
    WaylandWindow* window = vek_getWindowOfWaylandSurface(p_surface);
    if (window == nullptr) {
        return;
    }
    window->m_pointerInside = 1;
    systemDisplay->m_pointerFocusWindow = window;
    window->m_hasPointerPosition = 1;
    window->m_enterSerial = p_serial;
    window->m_pointerDelta = Vector2<int32_t>(0, 0);
    window->m_lastPointerPosition = Vector2<int32_t>(truncateFixed(p_x), truncateFixed(p_y));
    // A hidden cursor stays hidden: without a request the compositor would
    // go on showing the cursor of the surface the pointer came from.
    if (systemDisplay->m_pointer != nullptr && !window->m_pointerCursorShown) {
        vek_waylandRequest(systemDisplay->m_pointer, WL_POINTER_SET_CURSOR, p_serial,
                           static_cast<wl_surface*>(nullptr), 0, 0);
    } else if (window->m_cursorSurface != nullptr && systemDisplay->m_pointer != nullptr) {
        vek_waylandRequest(systemDisplay->m_pointer, WL_POINTER_SET_CURSOR, p_serial, window->m_cursorSurface,
                           window->m_cursorHotspot.x, window->m_cursorHotspot.y);
    }
    if (window->m_pointerActivityCallback != nullptr) {
        window->m_pointerActivityCallback(window->getTopLevelWindow());
    }
}

// The held buttons stay held.
void pointerLeave(void* p_data, wl_pointer*, uint32_t, wl_surface* p_surface)
{
    WaylandSystemDisplay* systemDisplay = vek_getWaylandSeatDisplay(p_data);
    WaylandWindow* window = vek_getWindowOfWaylandSurface(p_surface);
    if (window == nullptr) {
        return;
    }
    window->m_pointerInside = 0;
    window->m_minimizeButtonState = 0;
    window->m_maximizeButtonState = 0;
    window->m_closeButtonState = 0;
    if (systemDisplay->m_pointerFocusWindow == window) {
        systemDisplay->m_pointerFocusWindow = nullptr;
    }
}

// The delta replaces the last one.
void pointerMotion(void* p_data, wl_pointer*, uint32_t, wl_fixed_t p_x, wl_fixed_t p_y)
{
    WaylandWindow* window = vek_getWaylandSeatDisplay(p_data)->m_pointerFocusWindow;
    if (window == nullptr) {
        return;
    }
    const Vector2<int32_t> position(truncateFixed(p_x), truncateFixed(p_y));
    if (window->m_hasPointerPosition) {
        window->m_pointerDelta = Vector2<int32_t>(position.x - window->m_lastPointerPosition.x,
                                                  position.y - window->m_lastPointerPosition.y);
    }
    window->m_hasPointerPosition = 1;
    window->m_lastPointerPosition = position;
    if (window->handleDecorationPointerMotion(window->m_leftButtonDown, window->m_middleButtonDown,
                                              window->m_rightButtonDown, position.x, position.y)) {
        return;
    }
    IWindow* topLevel = window->getTopLevelWindow();
    if (window->m_pointerMoveCallback != nullptr) {
        const Vector2<int32_t> client = clientPosition(*window, position);
        window->m_pointerMoveCallback(topLevel, window->m_leftButtonDown, window->m_middleButtonDown,
                                      window->m_rightButtonDown, client.x, client.y);
    }
    if (window->m_pointerActivityCallback != nullptr) {
        window->m_pointerActivityCallback(topLevel);
    }
}

void pressButton(WaylandWindow& p_window, uint32_t p_serial, uint32_t p_time, uint32_t p_index, uint32_t p_number,
                 uint32_t& p_held, const OneHot& p_buttons)
{
    IWindow* topLevel = p_window.getTopLevelWindow();
    p_window.m_buttonSerial = p_serial;
    p_held = 1;
    // Unsigned: an earlier time wraps far above the limit.
    if (static_cast<uint64_t>(p_time) - p_window.m_lastButtonPressTime[p_index] <= 249 &&
        p_window.m_doubleClickCallback != nullptr) {
        p_window.m_doubleClickCallback(topLevel, p_number);
    }
    p_window.m_lastButtonPressTime[p_index] = p_time;
    p_window.m_pointerGrabbed = 1;
    const Vector2<int32_t> position = p_window.m_lastPointerPosition;
    if (p_window.handleDecorationButtonPress(p_buttons.m_left, p_buttons.m_middle, p_buttons.m_right, position.x,
                                             position.y)) {
        return;
    }
    const Vector2<int32_t> client = clientPosition(p_window, position);
    // The early button-down callback.
    if (p_window.m_timerCallback != nullptr) {
        p_window.m_timerCallback(topLevel, p_buttons.m_left, p_buttons.m_middle, p_buttons.m_right, client.x, client.y);
    }
    if (p_window.m_mouseButtonDownCallback != nullptr) {
        p_window.m_mouseButtonDownCallback(topLevel, p_buttons.m_left, p_buttons.m_middle, p_buttons.m_right, client.x,
                                           client.y);
    }
}

// A release while no button is held (pressed in another window) is ignored.
void releaseButton(WaylandWindow& p_window, uint32_t p_serial, uint32_t p_number, uint32_t& p_held,
                   const OneHot& p_buttons)
{
    if (!p_window.m_pointerGrabbed) {
        return;
    }
    p_window.m_buttonSerial = p_serial;
    const Vector2<int32_t> position = p_window.m_lastPointerPosition;
    if (!p_window.handleDecorationButtonRelease(p_buttons.m_left, p_buttons.m_middle, p_buttons.m_right, position.x,
                                                position.y)) {
        IWindow* topLevel = p_window.getTopLevelWindow();
        const Vector2<int32_t> client = clientPosition(p_window, position);
        if (p_window.m_mouseButtonUpCallback != nullptr) {
            p_window.m_mouseButtonUpCallback(topLevel, p_buttons.m_left, p_buttons.m_middle, p_buttons.m_right,
                                             client.x, client.y);
        }
        if (p_window.m_clickCallback != nullptr) {
            p_window.m_clickCallback(topLevel, p_number);
        }
    }
    p_held = 0;
    if (p_window.m_leftButtonDown == 0 && p_window.m_middleButtonDown == 0 && p_window.m_rightButtonDown == 0) {
        p_window.m_pointerGrabbed = 0;
    }
}

// Only the left (0x110), right (0x111) and middle (0x112) buttons count.
void pointerButton(void* p_data, wl_pointer*, uint32_t p_serial, uint32_t p_time, uint32_t p_button, uint32_t p_state)
{
    WaylandWindow* window = vek_getWaylandSeatDisplay(p_data)->m_pointerFocusWindow;
    if (window == nullptr || p_button < 0x110 || p_button > 0x112) {
        return;
    }
    const uint32_t number = p_button == 0x110 ? 1 : (p_button == 0x112 ? 2 : 3);
    uint32_t& held =
        number == 1 ? window->m_leftButtonDown : (number == 2 ? window->m_middleButtonDown : window->m_rightButtonDown);
    const OneHot buttons = {number == 1 ? 1u : 0u, number == 2 ? 1u : 0u, number == 3 ? 1u : 0u};
    if (p_state == WL_POINTER_BUTTON_STATE_PRESSED) {
        pressButton(*window, p_serial, p_time, number - 1, number, held, buttons);
    } else {
        releaseButton(*window, p_serial, number, held, buttons);
    }
}

// Vertical scroll only: a step per ten units, downward negative; the call is
// made for 0 steps too.
void pointerAxis(void* p_data, wl_pointer*, uint32_t, uint32_t p_axis, wl_fixed_t p_value)
{
    WaylandWindow* window = vek_getWaylandSeatDisplay(p_data)->m_pointerFocusWindow;
    if (p_axis != WL_POINTER_AXIS_VERTICAL_SCROLL || window == nullptr || window->m_mouseWheelCallback == nullptr) {
        return;
    }
    const int32_t steps = -static_cast<int32_t>((p_value / 256.0) / 10.0);
    const Vector2<int32_t> client = clientPosition(*window, window->m_lastPointerPosition);
    window->m_mouseWheelCallback(window->getTopLevelWindow(), steps, client.x, client.y);
}

// Events are not grouped by frame, and the protocol's discrete steps are
// not used.
void pointerFrame(void* p_data, wl_pointer*)
{
    vek_getWaylandSeatDisplay(p_data);
}

void pointerAxisSource(void* p_data, wl_pointer*, uint32_t)
{
    vek_getWaylandSeatDisplay(p_data);
}

void pointerAxisStop(void* p_data, wl_pointer*, uint32_t, uint32_t)
{
    vek_getWaylandSeatDisplay(p_data);
}

void pointerAxisDiscrete(void* p_data, wl_pointer*, uint32_t, int32_t)
{
    vek_getWaylandSeatDisplay(p_data);
}

}  // namespace

void WaylandSystemDisplay::listenToPointer()
{
    // The seat is bound at version 5: axis_value120 never comes.
    m_pointerListener = {&pointerEnter, &pointerLeave,      &pointerMotion,   &pointerButton,       &pointerAxis,
                         &pointerFrame, &pointerAxisSource, &pointerAxisStop, &pointerAxisDiscrete, nullptr};
    vek_waylandListen(m_pointer, &m_pointerListener, this);
}

// The stored position is the input simulation's, never the seat's.
bool_t WaylandSystemDisplay::getPointerPosition(Vector2<double>& p_position)
{
    m_stateMutex.lock();
    p_position = m_pointerPosition;
    const bool_t known = m_pointerPositionKnown;
    m_stateMutex.unlock();
    return known;
}

}  // namespace vek

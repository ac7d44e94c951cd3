// Pointer input on the decoration the framework draws itself: zones and
// buttons, their hover and press states, cursors, and moves and resizes by
// dragging.
#include "vek_common/system/vek_system_key_enum.h"
#include "vek_system/display/vek_monitor_scale.h"
#include "vek_system/display/vek_window.h"

namespace vek {

namespace {

// Width of one title-bar button before scaling.
const double kDecorationButtonWidth = 46.0;

// The cursor of an edge or corner zone.
SystemPointerCursorEnum resizeCursorOf(uint32_t p_zone)
{
    switch (p_zone) {
    case VEK_DECORATION_ZONE_LEFT:
    case VEK_DECORATION_ZONE_RIGHT:
        return VEK_SYSTEM_POINTER_CURSOR_SIZE_HORIZONTAL;
    case VEK_DECORATION_ZONE_TOP:
    case VEK_DECORATION_ZONE_BOTTOM:
        return VEK_SYSTEM_POINTER_CURSOR_SIZE_VERTICAL;
    case VEK_DECORATION_ZONE_TOP_LEFT:
    case VEK_DECORATION_ZONE_BOTTOM_RIGHT:
        return VEK_SYSTEM_POINTER_CURSOR_SIZE_FDIAG;
    default:
        return VEK_SYSTEM_POINTER_CURSOR_SIZE_BDIAG;
    }
}

bool_t isEdgeZone(uint32_t p_zone)
{
    return p_zone >= VEK_DECORATION_ZONE_LEFT && p_zone <= VEK_DECORATION_ZONE_BOTTOM_RIGHT;
}

// The three button states, to tell whether a handler changed one.
struct ButtonStates {
    uint32_t m_minimize;
    uint32_t m_maximize;
    uint32_t m_close;

    bool_t operator!=(const ButtonStates& p_other) const
    {
        return m_minimize != p_other.m_minimize || m_maximize != p_other.m_maximize || m_close != p_other.m_close;
    }
    bool_t anySet() const { return m_minimize != 0 || m_maximize != 0 || m_close != 0; }
};

ButtonStates statesOf(const Window& p_window)
{
    return ButtonStates{p_window.m_minimizeButtonState, p_window.m_maximizeButtonState, p_window.m_closeButtonState};
}

void resetStates(Window& p_window)
{
    p_window.m_minimizeButtonState = 0;
    p_window.m_maximizeButtonState = 0;
    p_window.m_closeButtonState = 0;
}

// The state of button p_button (1 to 3); null for any other number.
uint32_t* stateOf(Window& p_window, uint32_t p_button)
{
    switch (p_button) {
    case 1:
        return &p_window.m_minimizeButtonState;
    case 2:
        return &p_window.m_maximizeButtonState;
    case 3:
        return &p_window.m_closeButtonState;
    default:
        return nullptr;
    }
}

void setState(Window& p_window, uint32_t p_button, uint32_t p_state)
{
    uint32_t* state = stateOf(p_window, p_button);
    if (state != nullptr) {
        *state = p_state;
    }
}

void raiseExpose(Window& p_window)
{
    if (p_window.m_exposeCallback != nullptr) {
        p_window.m_exposeCallback(p_window.getTopLevelWindow());
    }
}

void raiseResized(Window& p_window)
{
    if (p_window.m_resizedCallback != nullptr) {
        p_window.m_resizedCallback(p_window.getTopLevelWindow());
    }
}

// The pointer position, (0, 0) when the display cannot tell.
Vector2<double> pointerPosition(ISystemDisplay* p_display)
{
    Vector2<double> position(0.0, 0.0);
    if (!p_display->getPointerPosition(position)) {
        position = Vector2<double>(0.0, 0.0);
    }
    return position;
}

}  // namespace

DecorationZoneEnum Window::getDecorationZone(int32_t p_x, int32_t p_y)
{
    if (!isDecorationDrawn()) {
        return VEK_DECORATION_ZONE_NONE;
    }
    IWindow* window = getTopLevelWindow();
    const double scaling = window->getDecorationScaling();
    const int64_t titleBar = int64_t(m_innerBorderWidth) + vek_truncateToInt32(m_titleBarHeight * scaling);
    if (m_maximized) {
        return p_y < titleBar ? VEK_DECORATION_ZONE_TITLE_BAR : VEK_DECORATION_ZONE_NONE;
    }
    const double ratio = window->getDisplayScalingRatio() * window->getBufferScaling();
    const int64_t margin = vek_truncateToInt32(m_resizeMarginWidth * scaling);
    const int64_t width = vek_truncateToInt32(m_rect.width * ratio);
    const int64_t height = vek_truncateToInt32(m_rect.height * ratio);
    const int64_t x = p_x;
    const int64_t y = p_y;

    if (x < margin && y < margin) {
        return VEK_DECORATION_ZONE_TOP_LEFT;
    }
    if (x < margin) {
        if (y >= height - margin) {
            return VEK_DECORATION_ZONE_BOTTOM_LEFT;
        }
        if (x < width - margin) {
            return VEK_DECORATION_ZONE_LEFT;
        }
    } else if (x < width - margin) {
        if (y < margin) {
            return VEK_DECORATION_ZONE_TOP;
        }
        if (y >= height - margin) {
            return VEK_DECORATION_ZONE_BOTTOM;
        }
        return y < titleBar ? VEK_DECORATION_ZONE_TITLE_BAR : VEK_DECORATION_ZONE_NONE;
    }
    // The right side (or a window narrower than two margins).
    if (y < margin) {
        return VEK_DECORATION_ZONE_TOP_RIGHT;
    }
    if (y >= height - margin) {
        return VEK_DECORATION_ZONE_BOTTOM_RIGHT;
    }
    return x >= margin ? VEK_DECORATION_ZONE_RIGHT : VEK_DECORATION_ZONE_LEFT;
}

// Minimize, maximize and close side by side at the right end, inside the
// outer border.
uint32_t Window::getDecorationButton(int32_t p_x)
{
    if (!isDecorationDrawn()) {
        return 0;
    }
    IWindow* window = getTopLevelWindow();
    const int64_t buttonWidth = vek_truncateToInt32(window->getDecorationScaling() * kDecorationButtonWidth);
    const double ratio = window->getDisplayScalingRatio() * window->getBufferScaling();
    const int64_t width = vek_truncateToInt32(ratio * m_rect.width);
    const int64_t first = width - int64_t(m_borderWidth) - 3 * buttonWidth;
    for (uint32_t button = 1; button <= 3; ++button) {
        const int64_t left = first + (button - 1) * buttonWidth;
        if (p_x >= left && p_x < left + buttonWidth) {
            return button;
        }
    }
    return 0;
}

bool_t Window::handleDecorationButtonPress(uint32_t p_left, uint32_t p_middle, uint32_t p_right, int32_t p_x,
                                           int32_t p_y)
{
    const DecorationZoneEnum zone = getDecorationZone(p_x, p_y);
    if (!p_left && !p_middle && !p_right) {
        return zone != VEK_DECORATION_ZONE_NONE;
    }
    m_pressedZone = zone;
    if (zone == VEK_DECORATION_ZONE_NONE) {
        return 0;
    }
    if (!p_left) {
        return 1;
    }
    const ButtonStates before = statesOf(*this);
    const uint32_t button = zone == VEK_DECORATION_ZONE_TITLE_BAR ? getDecorationButton(p_x) : 0;
    if (button != 0) {
        setState(*this, button, 2);
        m_pressedButton = button;
    } else {
        IWindow* window = getTopLevelWindow();
        if (window->isDragActionEnabled() && window->beginDragAction(zone)) {
            m_dragging = 1;
        }
    }
    if (statesOf(*this) != before) {
        raiseExpose(*this);
    }
    return 1;
}

bool_t Window::handleDecorationPointerMotion(uint32_t p_left, uint32_t p_middle, uint32_t p_right, int32_t p_x,
                                             int32_t p_y)
{
    const bool_t buttonHeld = p_left || p_middle || p_right;
    if (buttonHeld && m_pressedZone == VEK_DECORATION_ZONE_NONE) {
        return 0;
    }
    const ButtonStates before = statesOf(*this);
    resetStates(*this);
    IWindow* window = getTopLevelWindow();
    if (m_dragging) {
        if (before.anySet()) {
            raiseExpose(*this);
        }
        window->iterateDragAction();
        return 1;
    }

    const DecorationZoneEnum zone = getDecorationZone(p_x, p_y);
    bool_t restoreCursor = zone == VEK_DECORATION_ZONE_NONE;
    if (zone == VEK_DECORATION_ZONE_TITLE_BAR) {
        const uint32_t button = getDecorationButton(p_x);
        if (m_pressedButton == 0) {
            setState(*this, button, 1);
        } else {
            setState(*this, m_pressedButton, button == m_pressedButton ? 2 : 0);
        }
        if (!buttonHeld) {
            window->setSystemPointerCursor(VEK_SYSTEM_POINTER_CURSOR_ARROW, 1);
            m_decorationCursor = VEK_SYSTEM_POINTER_CURSOR_ARROW;
        }
    } else if (isEdgeZone(zone)) {
        if (window->isDragActionEnabled()) {
            if (!buttonHeld) {
                const SystemPointerCursorEnum cursor = resizeCursorOf(zone);
                window->setSystemPointerCursor(cursor, 1);
                m_decorationCursor = cursor;
            }
        } else {
            restoreCursor = 1;
        }
    }
    if (restoreCursor && !buttonHeld && m_decorationCursor != 0) {
        window->showPointerCursor(window->isPointerCursorShown());
        m_decorationCursor = 0;
    }
    if (statesOf(*this) != before) {
        raiseExpose(*this);
    }
    return zone != VEK_DECORATION_ZONE_NONE;
}

bool_t Window::handleDecorationButtonRelease(uint32_t p_left, uint32_t, uint32_t, int32_t p_x, int32_t p_y)
{
    if (m_pressedZone == VEK_DECORATION_ZONE_NONE) {
        return 0;
    }
    m_pressedZone = VEK_DECORATION_ZONE_NONE;
    if (!p_left) {
        return getDecorationZone(p_x, p_y) != VEK_DECORATION_ZONE_NONE;
    }
    IWindow* window = getTopLevelWindow();
    if (m_dragging) {
        window->endDragAction();
        m_dragging = 0;
        return 1;
    }
    const DecorationZoneEnum zone = getDecorationZone(p_x, p_y);
    if (m_pressedButton == 0) {
        return zone != VEK_DECORATION_ZONE_NONE;
    }
    const ButtonStates before = statesOf(*this);
    resetStates(*this);
    if (zone != VEK_DECORATION_ZONE_NONE) {
        const uint32_t button = getDecorationButton(p_x);
        if (button == m_pressedButton) {
            if (button == 2) {
                window->setMaximized(m_maximized ? 0 : 1);
            } else if (button == 3) {
                if (m_closeRequestCallback != nullptr) {
                    m_closeRequestCallback(window);
                }
            } else if (button == 1) {
                window->setMinimized(1);
            }
        }
        setState(*this, button, 1);
    }
    m_pressedButton = 0;
    if (statesOf(*this) != before) {
        raiseExpose(*this);
    }
    return zone != VEK_DECORATION_ZONE_NONE;
}

bool_t Window::beginDragAction(DecorationZoneEnum p_zone)
{
    VEK_ASSERT(m_systemDisplay != NULL);
    m_dragZone = p_zone;
    m_dragStartRect = m_rect;
    const Vector2<double> pointer = pointerPosition(m_systemDisplay);
    m_dragStartPointerX = vek_truncateToInt32(pointer.x);
    m_dragStartPointerY = vek_truncateToInt32(pointer.y);
    return 1;
}

// Always from the rectangle and pointer saved at the start, so that
// truncation does not add up. Positions move by screen pixels, sizes by
// logical units.
void Window::iterateDragAction()
{
    VEK_ASSERT(m_systemDisplay != NULL);
    const Vector2<double> pointer = pointerPosition(m_systemDisplay);
    IWindow* window = getTopLevelWindow();
    const double ratio = window->getDisplayScalingRatio();
    const double dx = pointer.x - m_dragStartPointerX;
    const double dy = pointer.y - m_dragStartPointerY;
    const double dxs = dx / ratio;
    const double dys = dy / ratio;
    Rect<double> rect = m_dragStartRect;
    if (m_dragZone == VEK_DECORATION_ZONE_TITLE_BAR) {
        window->setPosition(Vector2<double>(rect.x + dx, rect.y + dy), 0);
        return;
    }
    m_dragResized = 1;
    switch (m_dragZone) {
    case VEK_DECORATION_ZONE_LEFT:
        rect.x += dx;
        rect.width -= dxs;
        break;
    case VEK_DECORATION_ZONE_TOP:
        rect.y += dy;
        rect.height -= dys;
        break;
    case VEK_DECORATION_ZONE_RIGHT:
        rect.width += dxs;
        break;
    case VEK_DECORATION_ZONE_BOTTOM:
        rect.height += dys;
        break;
    case VEK_DECORATION_ZONE_TOP_LEFT:
        rect.x += dx;
        rect.y += dy;
        rect.width -= dxs;
        rect.height -= dys;
        break;
    case VEK_DECORATION_ZONE_BOTTOM_LEFT:
        rect.x += dx;
        rect.width -= dxs;
        rect.height += dys;
        break;
    case VEK_DECORATION_ZONE_TOP_RIGHT:
        rect.y += dy;
        rect.width += dxs;
        rect.height -= dys;
        break;
    case VEK_DECORATION_ZONE_BOTTOM_RIGHT:
        rect.width += dxs;
        rect.height += dys;
        break;
    default:
        return;
    }
    window->setRect(rect, 0);
    raiseResized(*this);
}

void Window::checkDragResize(Window* p_window)
{
    VEK_ASSERT(p_window->m_systemDisplay != NULL);
    if (p_window->m_dragResized && !p_window->m_systemDisplay->isKeyDown(VEK_SYSTEM_KEY_L_BUTTON)) {
        raiseResized(*p_window);
        raiseExpose(*p_window);
        p_window->m_dragResized = 0;
    }
}

// The rect's position is in screen pixels and its size in logical units:
// the centre is taken in pixels, as the pointer is.
bool_t Window::consumePointerDelta(Vector2<int32_t>& p_delta)
{
    VEK_ASSERT(m_systemDisplay != NULL);
    Vector2<double> pointer(0.0, 0.0);
    if (!m_systemDisplay->getPointerPosition(pointer)) {
        return 0;
    }
    IWindow* window = getTopLevelWindow();
    const double ratio = window->getDisplayScalingRatio() * window->getBufferScaling();
    const Vector2<double> centre(m_rect.x + 0.5 * m_rect.width * ratio, m_rect.y + 0.5 * m_rect.height * ratio);
    p_delta = Vector2<int32_t>(vek_truncateToInt32(pointer.x - centre.x), vek_truncateToInt32(pointer.y - centre.y));
    return m_systemDisplay->setPointerPosition(centre);
}

}  // namespace vek

// The window's rectangle and client area: insets of the drawn decoration,
// the minimum size, the refusals, and anchored placement on a monitor.
#include "vek_common/threads/vek_threading.h"
#include "vek_system/display/vek_monitor_scale.h"
#include "vek_system/display/vek_window.h"
#include "vek_system/display/vek_window_values.h"

#include <cmath>

namespace vek {

namespace {

// Applied to width and height separately, in the same units as m_rect.
const double kMinimumWindowSize = 100.0;

// The larger of p_value and the minimum; NaN gives the minimum.
double atLeastMinimum(double p_value)
{
    return p_value > kMinimumWindowSize ? p_value : kMinimumWindowSize;
}

}  // namespace

uint32_t vek_scaleWindowPixels(uint32_t p_value, double p_scale)
{
    const double product = double(p_value) * p_scale;
    // Written as a negated comparison so that NaN, for which every ordering test is false, also
    // ends here.
    if (!(product > 0.0)) {
        return 0;
    }
    // Converting a double outside the uint32 range is undefined behaviour, so large products are
    // capped before the cast. In range, 30 at a scale of 1.25 gives 37.5 and then 37.
    if (product >= 4294967295.0) {
        return UINT32_MAX;
    }
    return static_cast<uint32_t>(product);
}

// Insets are whole numbers in scaled units, while m_rect is unscaled; callers divide by m_ratio to
// bring them into m_rect's units. With a title bar of 30, a frame of 4, decoration scaling 1.5 and
// borders totalling 1, the title bar becomes 45 and the frame 6, so m_side is 7, m_top 46 and
// m_bottomAndTop 53.
Window::Insets Window::getInsets() const
{
    IWindow* window = getTopLevelWindow();
    const double decorationScaling = window->getDecorationScaling();
    Insets insets;
    insets.m_ratio = window->getDisplayScalingRatio() * window->getBufferScaling();
    const uint32_t titleBar = vek_scaleWindowPixels(m_titleBarHeight, decorationScaling);
    const uint32_t frame = vek_scaleWindowPixels(m_frameWidth, decorationScaling);
    // The borders are added as stored; only the title bar and the frame follow the decoration
    // scaling.
    const uint32_t border = m_borderWidth + m_innerBorderWidth;
    insets.m_side = border + frame;
    insets.m_top = border + titleBar;
    // Top and bottom together: border plus title bar above, border plus frame below.
    insets.m_bottomAndTop = 2 * border + frame + titleBar;
    return insets;
}

// Derives m_clientRect from m_rect, so it must run after m_rect is stored. Its origin is relative
// to the window's corner, not to the screen. With the insets 7, 46 and 53 and a ratio of 2, a 400
// x 300 window gets a client area at (3.5, 23) of size 393 x 273.5.
void Window::updateClientRect()
{
    const Insets insets = getInsets();
    const double k = insets.m_ratio;
    const double width = m_rect.width * k;
    const double height = m_rect.height * k;
    if (!isDecorationDrawn()) {
        m_clientRect = Rect<double>(0.0, 0.0, width / k, height / k);
        return;
    }
    m_clientRect = Rect<double>(double(insets.m_side) / k, double(insets.m_top) / k,
                                (width - double(2 * insets.m_side)) / k, (height - double(insets.m_bottomAndTop)) / k);
}

// A refused request is dropped, not remembered for later. The states are tested in order, so a
// window that is both fullscreen and maximized logs only the fullscreen warning.
bool_t Window::canChangeGeometry(const char* p_what) const
{
    if (m_fullScreen) {
        VEK_LOG_WARN("Unable to change window %s in fullscreen mode", p_what);
        return 0;
    }
    if (m_minimized) {
        VEK_LOG_WARN("Unable to change window %s in minimized mode", p_what);
        return 0;
    }
    if (m_maximized) {
        VEK_LOG_WARN("Unable to change window %s in maximized mode", p_what);
        return 0;
    }
    return 1;
}

// The native window is touched only when a value changed (NaN counts as a change).
void Window::commitRect(const Rect<double>& p_rect)
{
    // Compared before m_rect is overwritten, otherwise no change could be seen.
    const bool_t changed = !(p_rect.x == m_rect.x) || !(p_rect.y == m_rect.y) || !(p_rect.width == m_rect.width) ||
                           !(p_rect.height == m_rect.height);
    m_rect = p_rect;
    // Runs even for an unchanged rectangle, because the insets may have changed since the last
    // call. It precedes applyRect, which takes no arguments, so both stored rectangles are current
    // by then.
    updateClientRect();
    if (changed) {
        getTopLevelWindow()->applyRect();
    }
}

void Window::setPosition(const Vector2<double>& p_position, bool_t p_clientArea)
{
    if (!canChangeGeometry("position")) {
        return;
    }
    Rect<double> rect = m_rect;
    rect.x = p_position.x;
    rect.y = p_position.y;
    // A client position is turned into a window position by stepping back over the left and top
    // insets: with a side inset of 7 and a ratio of 2, client x 100 puts the window at 96.5.
    if (p_clientArea && isDecorationDrawn()) {
        const Insets insets = getInsets();
        rect.x -= double(insets.m_side) / insets.m_ratio;
        rect.y -= double(insets.m_top) / insets.m_ratio;
    }
    commitRect(rect);
}

void Window::setSize(const RectSize<double>& p_size, bool_t p_clientArea)
{
    if (!canChangeGeometry("size")) {
        return;
    }
    Rect<double> rect = m_rect;
    // The minimum limits the requested size before insets are added, so in client mode it holds
    // for the client area. A client width of 50 becomes 100, and a side inset of 7 at ratio 2 then
    // makes the window 107 wide.
    rect.width = atLeastMinimum(p_size.width);
    rect.height = atLeastMinimum(p_size.height);
    if (p_clientArea && isDecorationDrawn()) {
        const Insets insets = getInsets();
        rect.width += double(2 * insets.m_side) / insets.m_ratio;
        rect.height += double(insets.m_bottomAndTop) / insets.m_ratio;
    }
    commitRect(rect);
}

void Window::setRect(const Rect<double>& p_rect, bool_t p_clientArea)
{
    if (!canChangeGeometry("rect")) {
        return;
    }
    Rect<double> rect = p_rect;
    rect.width = atLeastMinimum(p_rect.width);
    rect.height = atLeastMinimum(p_rect.height);
    if (p_clientArea && isDecorationDrawn()) {
        const Insets insets = getInsets();
        rect.x -= double(insets.m_side) / insets.m_ratio;
        rect.y -= double(insets.m_top) / insets.m_ratio;
        rect.width += double(2 * insets.m_side) / insets.m_ratio;
        rect.height += double(insets.m_bottomAndTop) / insets.m_ratio;
    }
    commitRect(rect);
}

// On the monitor under the pointer, or on the primary monitor when the
// pointer position is unknown; nothing changes when neither is found or the
// anchored rectangle cannot be solved.
void Window::setExtRect(const ExtRect<double>& p_extRect, bool_t p_clientArea)
{
    VEK_ASSERT(m_systemDisplay != NULL);
    // The calling thread blocks for 150 ms between two rounds of event handling, so the pointer
    // and monitor queries below also see events that arrived during the wait.
    m_systemDisplay->handleEvents();
    vek_sleepMicroseconds(150000);
    m_systemDisplay->handleEvents();

    MonitorDisplay monitor;
    Vector2<double> pointer(0.0, 0.0);
    if (m_systemDisplay->getPointerPosition(pointer)) {
        bool_t isPrimary = 0;
        const Vector2<int32_t> point(vek_truncateToInt32(pointer.x), vek_truncateToInt32(pointer.y));
        // A known pointer that lies on no monitor ends the call; the primary monitor is not tried
        // in that case.
        if (!m_systemDisplay->getMonitorDisplayAtPosition(point, monitor, isPrimary)) {
            return;
        }
    } else {
        HashMap<String, MonitorDisplay> monitors;
        String primaryName;
        if (!m_systemDisplay->getActiveMonitorDisplays(monitors, primaryName) || monitors.isEmpty()) {
            return;
        }
        HashMap<String, MonitorDisplay>::iterator primary = monitors.find(primaryName);
        if (primary == monitors.end()) {
            return;
        }
        monitor = primary->m_second;
    }

    // Only the monitor's size is divided by the scale; its origin is used as it is.
    const double scale = vek_getEffectiveMonitorScale(monitor);
    const Rect<double> area(monitor.m_rect.x, monitor.m_rect.y, monitor.m_rect.width / scale,
                            monitor.m_rect.height / scale);
    Rect<double> solved;
    if (!p_extRect.solveRect(solved, area, Rect<double>(), Rect<double>(), RectSize<double>(), 1.0, nullptr, nullptr,
                             0.0)) {
        return;
    }
    solved.x += area.x;
    solved.y += area.y;
    // Multiplies back the scale that was divided out of the area, for the size only.
    if (monitor.m_oversized) {
        solved.width *= scale;
        solved.height *= scale;
    }
    // The qualified name calls this class's version even if a derived class overrides setRect. The
    // state refusals and the minimum size are applied there, after the event handling and the
    // wait.
    Window::setRect(solved, p_clientArea);
}

}  // namespace vek

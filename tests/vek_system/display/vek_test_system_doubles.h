// A display and a window over the system bases that report monitors, a
// pointer and key state set by the test, and count the hooks the bases call
// through the outermost object.
#ifndef VEK_TEST_SYSTEM_DOUBLES_H
#define VEK_TEST_SYSTEM_DOUBLES_H

#include <string>
#include <vector>

#include "vek_core/vek_test_core_setup.h"
#include "vek_system/display/vek_system_display.h"
#include "vek_system/display/vek_window.h"

namespace vek_test {

// A log that notes what was written after a point.
inline std::string logSince(const CoreSetup& p_setup, size_t p_mark)
{
    // logText() is read once, so the size test and the cut work on the same text.
    const std::string text = p_setup.logText();
    // A mark of 4 in a log of 10 characters gives the last 6. A mark at or past the end gives an
    // empty string; without the test, substr would throw for a start beyond the size.
    return text.size() > p_mark ? text.substr(p_mark) : std::string();
}

// m_name is a borrowed pointer, so the text must outlive the entry; string literals do.
struct TestMonitor {
    const char* m_name;
    vek::Rect<int32_t> m_rect;
    double m_scaleFactor;
    bool m_internalScaling;
    bool m_oversized;
};

// The answers are public fields that a test sets, and the calls are noted in counters and vectors.
// Nothing here resets those, so a test that acts twice on one display compares against the earlier
// count.
class TestDisplay : public vek::SystemDisplay {
public:
    bool_t getActiveMonitorDisplays(vek::HashMap<vek::String, vek::MonitorDisplay>& p_monitors,
                                    vek::String& p_primaryName) const override
    {
        // Counted before the availability check, so refused queries count too. The counter is
        // mutable because this override is const.
        ++m_monitorQueries;
        // A refusal returns before either output is written.
        if (!m_monitorsAvailable) {
            return 0;
        }
        for (const TestMonitor& monitor : m_monitors) {
            vek::MonitorDisplay display;
            display.m_name = vek::String(monitor.m_name);
            display.m_rect = monitor.m_rect;
            display.m_scaleFactor = monitor.m_scaleFactor;
            display.m_internalScaling = monitor.m_internalScaling ? 1 : 0;
            display.m_oversized = monitor.m_oversized ? 1 : 0;
            // The map is not cleared first, so entries the caller already had stay in it.
            p_monitors.insert(display.m_name, display);
        }
        // The name is passed on unchecked, so a test can report a primary monitor that is not in
        // m_monitors.
        p_primaryName = vek::String(m_primary.c_str());
        return 1;
    }
    bool_t getPointerPosition(vek::Vector2<double>& p_position) override
    {
        // On failure p_position keeps the caller's value.
        if (!m_pointerAvailable) {
            return 0;
        }
        p_position = m_pointer;
        return 1;
    }
    bool_t setPointerPosition(const vek::Vector2<double>& p_position) override
    {
        // The warp is noted even when m_warpResult refuses it, and m_pointer does not move:
        // getPointerPosition() goes on reporting the position the test set.
        m_warps.push_back(p_position);
        return m_warpResult;
    }
    bool_t isKeyDown(vek::SystemKeyEnum p_key) override
    {
        m_keysAsked.push_back(p_key);
        // Only the left button can be down; other keys are noted in m_keysAsked and answered with
        // 0.
        return p_key == vek::VEK_SYSTEM_KEY_L_BUTTON && m_leftButtonDown ? 1 : 0;
    }
    bool_t handleEvents() override
    {
        ++m_eventRounds;
        return m_eventsResult;
    }
    bool_t untrackWindow(vek::IWindow* p_window) override
    {
        // The pointers are kept for comparison only; storing them does not keep a window alive.
        m_untracked.push_back(p_window);
        return 1;
    }

    std::vector<TestMonitor> m_monitors;
    std::string m_primary;
    bool m_monitorsAvailable = true;
    mutable int m_monitorQueries = 0;
    bool m_pointerAvailable = true;
    vek::Vector2<double> m_pointer = vek::Vector2<double>(0.0, 0.0);
    std::vector<vek::Vector2<double>> m_warps;
    bool_t m_warpResult = 1;
    bool m_leftButtonDown = false;
    std::vector<vek::SystemKeyEnum> m_keysAsked;
    int m_eventRounds = 0;
    bool_t m_eventsResult = 1;  // 0: the connection is lost
    std::vector<vek::IWindow*> m_untracked;
};

// The apply hooks only count, while the show, maximize and minimize overrides note the call and
// then run the base, so the base's own handling still takes place.
class TestWindow : public vek::Window {
public:
    bool_t isStarted() override { return m_started; }
    void applyRect() override { ++m_rectApplied; }
    void applyTitle() override { ++m_titleApplied; }
    void applyImage() override { ++m_imageApplied; }
    double getDecorationScaling() override { return m_decorationScaling; }
    double getDisplayScalingRatio() override { return m_scalingRatio; }
    double getBufferScaling() override { return m_bufferScaling; }
    bool_t setSystemPointerCursor(vek::SystemPointerCursorEnum p_cursor, bool_t) override
    {
        m_cursors.push_back(p_cursor);
        return 1;
    }
    void showPointerCursor(bool_t p_show) override
    {
        // Counts calls with p_show 0 as well as 1.
        ++m_cursorRestores;
        vek::Window::showPointerCursor(p_show);
    }
    void setMaximized(bool_t p_maximized) override
    {
        // Noted before the base runs, so a nested call made by the base would be listed after this
        // one.
        m_maximizeCalls.push_back(p_maximized);
        vek::Window::setMaximized(p_maximized);
    }
    void setMinimized(bool_t p_minimized) override
    {
        m_minimizeCalls.push_back(p_minimized);
        vek::Window::setMinimized(p_minimized);
    }
    bool_t isDragActionEnabled() override { return m_dragsEnabled; }

    // Draws its own decoration on a window of p_width x p_height.
    void decorate(double p_width, double p_height)
    {
        // The flag and the rect are both set before updateClientRect(), so it runs on the new
        // values.
        m_customDecoration = 1;
        m_rect = vek::Rect<double>(0.0, 0.0, p_width, p_height);
        updateClientRect();
    }

    bool_t m_started = 0;
    int m_rectApplied = 0;
    int m_titleApplied = 0;
    int m_imageApplied = 0;
    double m_decorationScaling = 1.0;
    double m_scalingRatio = 1.0;
    double m_bufferScaling = 1.0;
    std::vector<vek::SystemPointerCursorEnum> m_cursors;
    int m_cursorRestores = 0;
    std::vector<bool_t> m_maximizeCalls;
    std::vector<bool_t> m_minimizeCalls;
    bool_t m_dragsEnabled = 1;
};

// A window bound to a display, as a back-end's createWindow hands it out.
struct WindowOnDisplay {
    WindowOnDisplay() : m_display(new TestDisplay()), m_window(new TestWindow())
    {
        m_window->getWindowReserved()->setSystemDisplay(m_display);
    }
    ~WindowOnDisplay()
    {
        // The window goes first, so this object still holds its display while the window is
        // released.
        m_window->release();
        m_display->release();
    }
    // A copy would hold the same two pointers and release them a second time.
    WindowOnDisplay(const WindowOnDisplay&) = delete;
    WindowOnDisplay& operator=(const WindowOnDisplay&) = delete;

    TestDisplay* m_display;
    TestWindow* m_window;
};

}  // namespace vek_test

#endif

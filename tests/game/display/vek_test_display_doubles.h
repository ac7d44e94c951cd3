// A system display that reports the monitors and the kind a test sets and
// hands out a recording display-layout manager, and a window that records
// what the display controller does to it.
#ifndef VEK_TEST_DISPLAY_DOUBLES_H
#define VEK_TEST_DISPLAY_DOUBLES_H

#include <string>
#include <vector>

#include "vek_system/display/vek_display_layout_manager.h"
#include "vek_system/display/vek_test_system_doubles.h"

namespace vek_test {

// A display as a layout manager reads it.
inline vek::MonitorDisplay layoutDisplay(const char* p_name, int32_t p_width, int32_t p_height, bool p_active,
                                         const std::vector<std::pair<uint32_t, uint32_t>>& p_modes)
{
    vek::MonitorDisplay display;
    display.m_name = vek::String(p_name);
    display.m_rect = vek::Rect<int32_t>(0, 0, p_width, p_height);
    display.m_scaleFactor = 1.0;
    display.m_active = p_active ? 1 : 0;
    for (const auto& mode : p_modes) {
        vek::MonitorMode monitorMode;
        monitorMode.m_width = mode.first;
        monitorMode.m_height = mode.second;
        display.m_modes.pushBack(monitorMode);
    }
    return display;
}

class RecordingLayoutManager : public vek::DisplayLayoutManager {
public:
    bool_t start() override
    {
        ++m_starts;
        return m_startResult;
    }
    bool_t getDisplayLayout(vek::DisplayLayout& p_layout) const override
    {
        ++m_reads;
        if (m_reads <= m_failingReads) {
            return 0;
        }
        p_layout = m_layout;
        return 1;
    }
    bool_t changeDisplayLayout(const vek::DisplayLayout& p_layout, vek::ChangeDisplayLayoutErrorTypeEnum* p_error) override
    {
        m_changes.push_back(p_layout);
        m_errorPointers.push_back(p_error);
        return m_changeResult;
    }

    vek::DisplayLayout m_layout;
    bool_t m_startResult = 1;
    int m_failingReads = 0;
    bool_t m_changeResult = 1;
    int m_starts = 0;
    mutable int m_reads = 0;
    std::vector<vek::DisplayLayout> m_changes;
    std::vector<vek::ChangeDisplayLayoutErrorTypeEnum*> m_errorPointers;
};

// Hands out its manager (with a reference for the receiver) while it has one.
class ControllerDisplay : public TestDisplay {
public:
    ControllerDisplay() : m_manager(new RecordingLayoutManager()) {}
    ~ControllerDisplay() override { m_manager->release(); }

    vek::IDisplayLayoutManager* createDisplayLayoutManager() const override
    {
        ++m_managersMade;
        if (!m_offersManager) {
            return nullptr;
        }
        m_manager->addRef();
        return m_manager;
    }
    uint32_t getSystemDisplayType() override { return m_kind; }

    RecordingLayoutManager* m_manager;
    bool m_offersManager = true;
    uint32_t m_kind = 2;
    mutable int m_managersMade = 0;
};

// Records rectangles, full-screen and maximised states in one list; its
// monitor's scale factor is m_displayScaling (its pixel ratio the base's
// m_scalingRatio).
class ControllerWindow : public TestWindow {
public:
    const vek::Rect<double>& getRect() override { return m_ownRect; }
    double getDisplayScaling() override { return m_displayScaling; }
    void setRect(const vek::Rect<double>& p_rect, bool_t p_clientArea) override
    {
        m_calls.push_back("rect " + std::to_string(p_rect.x) + " " + std::to_string(p_rect.y) + " " +
                          std::to_string(p_rect.width) + " " + std::to_string(p_rect.height) +
                          (p_clientArea ? " client" : ""));
        m_ownRect = p_rect;
    }
    bool_t isFullScreen() override { return m_fullScreen; }
    void setFullScreen(bool_t p_fullScreen) override
    {
        m_calls.push_back("full screen " + std::to_string(p_fullScreen));
        m_fullScreen = p_fullScreen;
    }
    bool_t isMaximized() override { return m_maximized; }
    void setMaximized(bool_t p_maximized) override
    {
        m_calls.push_back("maximized " + std::to_string(p_maximized));
        m_maximized = p_maximized;
    }

    vek::Rect<double> m_ownRect = vek::Rect<double>(5.0, 6.0, 700.0, 500.0);
    bool_t m_fullScreen = 0;
    bool_t m_maximized = 0;
    double m_displayScaling = 1.0;
    std::vector<std::string> m_calls;
};

// The rectangle as the window records it.
inline std::string rectCall(double p_x, double p_y, double p_width, double p_height)
{
    return "rect " + std::to_string(p_x) + " " + std::to_string(p_y) + " " + std::to_string(p_width) + " " +
           std::to_string(p_height);
}

}  // namespace vek_test

#endif

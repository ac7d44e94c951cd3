// The Wayland display's outputs: the records kept from the output events of
// the test compositor, their listing as monitors (numbers, primary display,
// refresh, scale, the sides of a turned output), the layout-changed flag,
// and weston's outputs known right after the start, turned ones too.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "vek_system/wayland/vek_test_wayland_compositor.h"
#include "vek_system/wayland/vek_test_wayland_outputs.h"
#include "vek_system/wayland/vek_test_wayland_setup.h"
#include "vek_system/wayland/vek_test_weston.h"
#include "vek_test_environment.h"
#include "vek_test_temporary_trees.h"

namespace test_wayland_outputs {

using namespace vek;
using namespace vek_test;

namespace {

class WaylandOutputs : public StartedWaylandDisplay {
protected:
    // Announces the outputs, then waits until the display has their records
    // and the compositor their binds.
    void addOutputs(const std::vector<std::string>& p_globals)
    {
        for (const std::string& global : p_globals) {
            m_compositor.addGlobal({global.c_str()});
        }
        m_bound += p_globals.size();
        const uint64_t records = recordedOutputs(m_setup.m_display) + p_globals.size();
        ASSERT_TRUE(m_setup.pumpUntil([&] {
            return recordedOutputs(m_setup.m_display) == records &&
                   m_compositor.countLogged("bind wl_output 2") == m_bound;
        }));
    }
    void removeOutputs(const std::vector<std::string>& p_globals)
    {
        for (const std::string& global : p_globals) {
            m_compositor.removeGlobal(global);
        }
        const uint64_t records = recordedOutputs(m_setup.m_display) - p_globals.size();
        ASSERT_TRUE(m_setup.pumpUntil([&] { return recordedOutputs(m_setup.m_display) == records; }));
    }
    // The listing once it reads p_expected, or the last one after 3 s.
    std::string waitForListing(const std::string& p_expected)
    {
        m_setup.pumpUntil([&] { return listedMonitors(m_setup.m_display) == p_expected; });
        return listedMonitors(m_setup.m_display);
    }

    size_t m_bound = 0;
};

// The layout managers' calls, by manager.
std::map<IDisplayLayoutManager*, int> g_calls;

void countCall(IDisplayLayoutManager* p_manager)
{
    ++g_calls[p_manager];
}

}  // namespace

// Only complete outputs are listed, numbered in announcement order: a done
// event numbers the outputs after it anew, and so does a removal.
TEST_F(WaylandOutputs, CompleteOutputsAreNumberedInAnnouncementOrder)
{
    addOutputs({"wl_output#a", "wl_output#b", "wl_output#c"});
    sendOutput(m_compositor, "wl_output#a", {0, 0, 800, 600, 60000});
    sendOutput(m_compositor, "wl_output#b", {800, 0, 1024, 768, 59951}, false);
    sendOutput(m_compositor, "wl_output#c", {1824, 0, 640, 480, 75000});
    const std::string twoDone =
        "DISPLAY1 0,0 800x600 60000/1000 | DISPLAY2 1824,0 640x480 75000/1000; primary DISPLAY1";
    EXPECT_EQ(twoDone, waitForListing(twoDone));

    // A mode that is not the current one changes nothing.
    m_compositor.sendGlobalEvent("wl_output#b", kOutputMode, uint32_t(WL_OUTPUT_MODE_PREFERRED), int32_t(1280),
                                 int32_t(1024), int32_t(30000));
    m_compositor.sendGlobalEvent("wl_output#b", kOutputDone);
    const std::string allDone = "DISPLAY1 0,0 800x600 60000/1000 | DISPLAY2 800,0 1024x768 59951/1000 | "
                                "DISPLAY3 1824,0 640x480 75000/1000; primary DISPLAY1";
    EXPECT_EQ(allDone, waitForListing(allDone));

    // Without an output at the origin the caller's primary name stays.
    removeOutputs({"wl_output#a"});
    EXPECT_EQ("DISPLAY1 800,0 1024x768 59951/1000 | DISPLAY2 1824,0 640x480 75000/1000; primary kept",
              listedMonitors(m_setup.m_display));
    m_setup.m_display->m_monitorsMutex.lock();
    EXPECT_EQ(2u, m_setup.m_display->m_outputMonitorNames.getSize());
    m_setup.m_display->m_monitorsMutex.unlock();

    // The listing adds to the caller's map: an entry of the same name stays.
    HashMap<String, MonitorDisplay> displays;
    MonitorDisplay present;
    present.m_name = String("DISPLAY1");
    present.m_rect = Rect<int32_t>(1, 2, 3, 4);
    displays.insert(present.m_name, present);
    String primary("kept");
    EXPECT_EQ(1, m_setup.m_display->getActiveMonitorDisplays(displays, primary));
    EXPECT_EQ("DISPLAY1 1,2 3x4 0/1 inactive | DISPLAY2 1824,0 640x480 75000/1000; primary kept",
              describeMonitors(displays, primary));
}

TEST_F(WaylandOutputs, PrimaryIsTheLastCompleteOutputAtTheOrigin)
{
    struct Case {
        const char* m_label;
        TestOutput m_first;
        TestOutput m_second;
        bool m_secondDone;
        const char* m_listed;
    };
    const Case cases[] = {
        {"mirrored", {0, 0, 640, 480, 60000}, {0, 0, 640, 480, 60000}, true,
         "DISPLAY1 0,0 640x480 60000/1000 | DISPLAY2 0,0 640x480 60000/1000; primary DISPLAY2"},
        {"the first at the origin", {0, 0, 640, 480, 60000}, {640, 0, 640, 480, 60000}, true,
         "DISPLAY1 0,0 640x480 60000/1000 | DISPLAY2 640,0 640x480 60000/1000; primary DISPLAY1"},
        {"none at the origin", {640, 0, 640, 480, 60000}, {0, 480, 640, 480, 60000}, true,
         "DISPLAY1 640,0 640x480 60000/1000 | DISPLAY2 0,480 640x480 60000/1000; primary kept"},
        {"the one at the origin incomplete", {640, 0, 640, 480, 60000}, {0, 0, 640, 480, 60000}, false,
         "DISPLAY1 640,0 640x480 60000/1000; primary kept"},
    };
    int number = 0;
    for (const Case& item : cases) {
        const std::string first = "wl_output#" + std::to_string(++number);
        const std::string second = "wl_output#" + std::to_string(++number);
        addOutputs({first, second});
        sendOutput(m_compositor, first, item.m_first);
        sendOutput(m_compositor, second, item.m_second, item.m_secondDone);
        EXPECT_EQ(item.m_listed, waitForListing(item.m_listed)) << item.m_label;
        removeOutputs({first, second});
        EXPECT_EQ("; primary kept", listedMonitors(m_setup.m_display)) << item.m_label;
    }
}

// Each output event raises the flag, whether it changed the record or not,
// and the next pass tells the started managers once; a removal of a name
// without a record raises nothing.
TEST_F(WaylandOutputs, EveryOutputEventRaisesTheLayoutFlag)
{
    IDisplayLayoutManager* manager = m_setup.m_display->createDisplayLayoutManager();
    manager->setDisplayLayoutChangedCallback(&countCall);
    ASSERT_EQ(1, manager->start());
    addOutputs({"wl_output#1"});
    pump();
    g_calls.clear();
    struct Case {
        const char* m_label;
        std::function<void()> m_send;
    };
    const std::string output = "wl_output#1";
    const Case cases[] = {
        {"geometry",
         [&] {
             m_compositor.sendGlobalEvent(output, kOutputGeometry, int32_t(5), int32_t(6), int32_t(0), int32_t(0),
                                          int32_t(0), "vek", "test", int32_t(0));
         }},
        {"current mode",
         [&] {
             m_compositor.sendGlobalEvent(output, kOutputMode, uint32_t(WL_OUTPUT_MODE_CURRENT), int32_t(320),
                                          int32_t(200), int32_t(50000));
         }},
        {"other mode",
         [&] { m_compositor.sendGlobalEvent(output, kOutputMode, 0u, int32_t(1), int32_t(1), int32_t(1)); }},
        {"done", [&] { m_compositor.sendGlobalEvent(output, kOutputDone); }},
        {"scale", [&] { m_compositor.sendGlobalEvent(output, kOutputScale, int32_t(2)); }},
        {"nothing", [] {}},
    };
    int expected = 0;
    for (const Case& item : cases) {
        item.m_send();
        m_compositor.sync();
        pump();
        expected += std::string(item.m_label) == "nothing" ? 0 : 1;
        EXPECT_EQ(expected, g_calls[manager]) << item.m_label;
    }
    EXPECT_EQ("DISPLAY1 5,6 320x200 50000/1000 scale 2; primary kept", listedMonitors(m_setup.m_display));

    // Events of a proxy without a record change nothing but raise the flag.
    int proxy = 0;
    WaylandSystemDisplay::handleOutputDone(m_setup.m_display, reinterpret_cast<wl_output*>(&proxy));
    EXPECT_EQ(1u, m_setup.m_display->m_displayLayoutChanged.load());
    pump();
    EXPECT_EQ(0, m_setup.m_display->removeOutput(12345));
    EXPECT_EQ(0u, m_setup.m_display->m_displayLayoutChanged.load());
    EXPECT_EQ("DISPLAY1 5,6 320x200 50000/1000 scale 2; primary kept", listedMonitors(m_setup.m_display));
    manager->release();
}

// The output's scale is its monitor's scale factor (the monitor's size stays
// in pixels); a factor below 1 counts as 1.
TEST_F(WaylandOutputs, TheOutputsScaleIsTheMonitorsScaleFactor)
{
    addOutputs({"wl_output#1"});
    const std::pair<int32_t, const char*> cases[] = {
        {2, "DISPLAY1 0,0 2560x1440 60000/1000 scale 2; primary DISPLAY1"},
        {3, "DISPLAY1 0,0 2560x1440 60000/1000 scale 3; primary DISPLAY1"},
        {1, "DISPLAY1 0,0 2560x1440 60000/1000; primary DISPLAY1"},
        {0, "DISPLAY1 0,0 2560x1440 60000/1000; primary DISPLAY1"},
        {-2, "DISPLAY1 0,0 2560x1440 60000/1000; primary DISPLAY1"},
    };
    for (const std::pair<int32_t, const char*>& item : cases) {
        m_compositor.sendGlobalEvent("wl_output#1", kOutputScale, item.first);
        sendOutput(m_compositor, "wl_output#1", {0, 0, 2560, 1440, 60000});
        EXPECT_EQ(item.second, waitForListing(item.second)) << item.first;
    }
}

// The monitor is the output as it stands on the desktop: a transform that
// turns it a quarter, flipped or not, swaps the mode's width and height;
// the others keep them.
TEST_F(WaylandOutputs, AQuarterTurnSwapsTheMonitorsSides)
{
    addOutputs({"wl_output#1"});
    m_compositor.sendGlobalEvent("wl_output#1", kOutputScale, int32_t(2));
    const char* const kept = "DISPLAY1 0,0 1920x1200 60000/1000 scale 2; primary DISPLAY1";
    const char* const swapped = "DISPLAY1 0,0 1200x1920 60000/1000 scale 2; primary DISPLAY1";
    const std::pair<int32_t, const char*> cases[] = {
        {WL_OUTPUT_TRANSFORM_NORMAL, kept},      {WL_OUTPUT_TRANSFORM_90, swapped},
        {WL_OUTPUT_TRANSFORM_180, kept},         {WL_OUTPUT_TRANSFORM_270, swapped},
        {WL_OUTPUT_TRANSFORM_FLIPPED, kept},     {WL_OUTPUT_TRANSFORM_FLIPPED_90, swapped},
        {WL_OUTPUT_TRANSFORM_FLIPPED_180, kept}, {WL_OUTPUT_TRANSFORM_FLIPPED_270, swapped},
    };
    for (const std::pair<int32_t, const char*>& item : cases) {
        sendOutput(m_compositor, "wl_output#1", {0, 0, 1920, 1200, 60000, item.first});
        EXPECT_EQ(item.second, waitForListing(item.second)) << "transform " << item.first;
    }
}

// With xdg-output the scale is the output's pixels per logical unit, one
// that need not be whole, across the output as its transform turns it; the
// xdg-output manager may come after the outputs or before them.
TEST_F(WaylandOutputs, TheLogicalSizeGivesTheScale)
{
    const auto describe = [&](uint32_t p_index, int32_t p_transform, int32_t p_width, int32_t p_height,
                              int32_t p_logicalWidth, int32_t p_logicalHeight) {
        const std::string global = "wl_output#" + std::to_string(p_index + 1);
        m_compositor.sendGlobalEvent(global, kOutputGeometry, int32_t(p_index * 4000), int32_t(0), int32_t(300),
                                     int32_t(200), int32_t(0), "vek", "test", p_transform);
        m_compositor.sendGlobalEvent(global, kOutputMode, uint32_t(WL_OUTPUT_MODE_CURRENT), p_width, p_height,
                                     int32_t(60000));
        m_compositor.sendGlobalEvent(global, kOutputScale, int32_t(2));
        wl_resource* xdgOutput = m_compositor.object("zxdg_output_v1", p_index);
        ASSERT_NE(nullptr, xdgOutput);
        m_compositor.run([&] {
            wl_resource_post_event(xdgOutput, 1, p_logicalWidth, p_logicalHeight);
            wl_resource_post_event(xdgOutput, 2);
        });
        m_compositor.sendGlobalEvent(global, kOutputDone);
    };
    addOutputs({"wl_output#1"});
    sendOutput(m_compositor, "wl_output#1", {0, 0, 3000, 2000, 60000});
    m_compositor.sendGlobalEvent("wl_output#1", kOutputScale, int32_t(2));
    m_compositor.sendGlobalEvent("wl_output#1", kOutputDone);
    const std::string whole = "DISPLAY1 0,0 3000x2000 60000/1000 scale 2; primary DISPLAY1";
    EXPECT_EQ(whole, waitForListing(whole));

    m_compositor.addGlobal({"zxdg_output_manager_v1"});
    ASSERT_TRUE(m_compositor.waitForLog("zxdg_output_manager_v1.get_xdg_output wl_output", [this] { pump(); }));
    struct Case {
        const char* m_name;
        int32_t m_transform;
        int32_t m_width;
        int32_t m_height;
        int32_t m_logicalWidth;
        int32_t m_logicalHeight;
        const char* m_listed;
    };
    const Case cases[] = {
        {"one and a half", 0, 3000, 2000, 2000, 1333, "DISPLAY1 0,0 3000x2000 60000/1000 scale 1.5; primary DISPLAY1"},
        {"turned a quarter", 1, 1920, 1200, 800, 1280,
         "DISPLAY1 0,0 1200x1920 60000/1000 scale 1.5; primary DISPLAY1"},
        {"flipped and turned three quarters", 7, 1920, 1200, 800, 1280,
         "DISPLAY1 0,0 1200x1920 60000/1000 scale 1.5; primary DISPLAY1"},
        {"turned a half", 2, 1920, 1200, 1280, 800, "DISPLAY1 0,0 1920x1200 60000/1000 scale 1.5; primary DISPLAY1"},
        {"unscaled", 0, 1920, 1200, 1920, 1200, "DISPLAY1 0,0 1920x1200 60000/1000; primary DISPLAY1"},
    };
    for (const Case& item : cases) {
        describe(0, item.m_transform, item.m_width, item.m_height, item.m_logicalWidth, item.m_logicalHeight);
        EXPECT_EQ(item.m_listed, waitForListing(item.m_listed)) << item.m_name;
    }

    // An output announced after the manager gets its xdg output at once.
    addOutputs({"wl_output#2"});
    ASSERT_TRUE(m_setup.pumpUntil(
        [&] { return m_compositor.countLogged("zxdg_output_manager_v1.get_xdg_output wl_output") == 2; }));
    describe(1, 0, 2560, 1600, 1707, 1067);
    const std::string both = "DISPLAY1 0,0 1920x1200 60000/1000 | DISPLAY2 4000,0 2560x1600 60000/1000 scale 1.49971; "
                             "primary DISPLAY1";
    EXPECT_EQ(both, waitForListing(both));

    // Removed, an output's xdg output goes with it.
    removeOutputs({"wl_output#1", "wl_output#2"});
    EXPECT_TRUE(m_compositor.waitForLog("zxdg_output_v1.destroy", [this] { pump(); }));
}

// Outputs announced, described and removed between two passes give each
// started manager one call.
TEST_F(WaylandOutputs, SeveralChangesGiveOneNotificationPerManager)
{
    IDisplayLayoutManager* managers[2];
    for (IDisplayLayoutManager*& manager : managers) {
        manager = m_setup.m_display->createDisplayLayoutManager();
        manager->setDisplayLayoutChangedCallback(&countCall);
        ASSERT_EQ(1, manager->start());
    }
    addOutputs({"wl_output#1"});
    pump();
    g_calls.clear();
    m_compositor.addGlobal({"wl_output#2"});
    sendOutput(m_compositor, "wl_output#1", {0, 0, 800, 600, 60000});
    m_compositor.removeGlobal("wl_output#1");
    m_compositor.sync();
    pump();
    EXPECT_EQ(1, g_calls[managers[0]]);
    EXPECT_EQ(1, g_calls[managers[1]]);
    EXPECT_EQ(1u, recordedOutputs(m_setup.m_display));
    for (IDisplayLayoutManager* manager : managers) {
        manager->release();
    }
}

// Right after the start the display knows weston's outputs: two side by
// side, both complete, the first at the origin and primary; and one at
// scale 2, its size in pixels. The layout manager lists the same.
TEST(WaylandOutputsOnWeston, OutputsAreKnownRightAfterTheStart)
{
    static const NestedWeston s_scaled(1, {"--width=1280", "--height=720", "--scale=2"});
    struct Case {
        const char* m_name;
        const NestedWeston& m_weston;
        size_t m_outputs;
        double m_scale;
    };
    const Case cases[] = {{"two outputs", programNestedWeston(), 2, 1.0}, {"scale 2", s_scaled, 1, 2.0}};
    for (const Case& item : cases) {
        SCOPED_TRACE(item.m_name);
        ASSERT_TRUE(item.m_weston.started()) << item.m_weston.failure();
        WestonClientEnvironment environment(item.m_weston);
        WaylandSetup setup;
        ASSERT_EQ(1, setup.m_display->start(String(), 0));
        HashMap<String, MonitorDisplay> displays;
        String primary;
        setup.m_display->getActiveMonitorDisplays(displays, primary);
        ASSERT_EQ(item.m_outputs, displays.getSize()) << describeMonitors(displays, primary);
        EXPECT_EQ(std::string("DISPLAY1"), primary.getData());
        const MonitorDisplay& first = displays.find(String("DISPLAY1"))->m_second;
        EXPECT_EQ(0, first.m_rect.x);
        EXPECT_EQ(0, first.m_rect.y);
        for (size_t number = 1; number <= item.m_outputs; ++number) {
            const HashMap<String, MonitorDisplay>::iterator it =
                displays.find(String::format("DISPLAY%u", unsigned(number)));
            ASSERT_NE(displays.end(), it) << describeMonitors(displays, primary);
            const MonitorDisplay& display = it->m_second;
            EXPECT_EQ(first.m_rect.width * int32_t(number - 1), display.m_rect.x);
            EXPECT_EQ(0, display.m_rect.y);
            EXPECT_EQ(first.m_rect.width, display.m_rect.width);
            EXPECT_EQ(first.m_rect.height, display.m_rect.height);
            EXPECT_GT(display.m_refreshRate.n, 0);
            EXPECT_EQ(1000, display.m_refreshRate.d);
            EXPECT_EQ(item.m_scale, display.m_scaleFactor);
        }
        if (item.m_scale == 2.0) {
            EXPECT_EQ(2560, first.m_rect.width);
            EXPECT_EQ(1440, first.m_rect.height);
        }
        IDisplayLayoutManager* manager = setup.m_display->createDisplayLayoutManager();
        DisplayLayout layout;
        EXPECT_EQ(1, manager->getDisplayLayout(layout));
        EXPECT_EQ(describeMonitors(displays, primary),
                  describeMonitors(layout.m_monitorDisplays, layout.m_primaryDisplay));
        manager->release();
    }
}

// weston's output turned a quarter by its configuration stands on the
// desktop as turned: the mode's sides swapped, so that the monitor in
// units is weston's logical size (720 x 1280 and 600 x 1024); the layout
// manager lists the same.
TEST(WaylandOutputsOnWeston, TurnedOutputsStandAsTurned)
{
    struct Case {
        const char* m_mode;
        const char* m_transform;
        int m_scale;
        const char* m_listed;
    };
    const Case cases[] = {
        {"1280x720", "rotate-90", 3, "DISPLAY1 0,0 2160x3840 60000/1000 scale 3; primary DISPLAY1"},
        {"1024x600", "rotate-270", 2, "DISPLAY1 0,0 1200x2048 60000/1000 scale 2; primary DISPLAY1"},
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(item.m_transform);
        TemporaryDirectory folder("vek_test_weston_config");
        std::ofstream(folder.file("weston.ini")) << westonOutputSection(item.m_mode, item.m_transform, item.m_scale);
        const NestedWeston weston(1, {"--config=" + folder.file("weston.ini")});
        ASSERT_TRUE(weston.started()) << weston.failure();
        WestonClientEnvironment environment(weston);
        WaylandSetup setup;
        ASSERT_EQ(1, setup.m_display->start(String(), 0));
        EXPECT_EQ(item.m_listed, listedMonitors(setup.m_display));
        IDisplayLayoutManager* manager = setup.m_display->createDisplayLayoutManager();
        DisplayLayout layout;
        EXPECT_EQ(1, manager->getDisplayLayout(layout));
        EXPECT_EQ(item.m_listed, describeMonitors(layout.m_monitorDisplays, layout.m_primaryDisplay));
        manager->release();
    }
}

}  // namespace test_wayland_outputs

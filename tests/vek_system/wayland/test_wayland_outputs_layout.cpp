// The Wayland display layout manager over the outputs of the test
// compositor: its cached layout, rebuilt only while out of date (also when
// a change lands during a rebuild), the change request that applies
// nothing, its place in the display's set, and what it says of itself.
#include <gtest/gtest.h>

#include <unistd.h>

#include <string>
#include <thread>

#include "vek_system/wayland/vek_test_wayland_compositor.h"
#include "vek_system/wayland/vek_test_wayland_outputs.h"
#include "vek_system/wayland/vek_test_wayland_setup.h"

namespace test_wayland_outputs_layout {

using namespace vek;
using namespace vek_test;

namespace {

int g_calls = 0;

void countCall(IDisplayLayoutManager*)
{
    ++g_calls;
}

// A manager of the started display, not started itself, with one complete
// output at the origin.
class WaylandLayoutManager : public StartedWaylandDisplay {
protected:
    void SetUp() override
    {
        StartedWaylandDisplay::SetUp();
        m_compositor.addGlobal({"wl_output#1"});
        ASSERT_TRUE(m_setup.pumpUntil([this] { return m_compositor.logged("bind wl_output 2"); }));
        sendOutput(m_compositor, "wl_output#1", {0, 0, 800, 600, 60000});
        ASSERT_TRUE(m_setup.pumpUntil([this] { return listedMonitors(m_setup.m_display) == kOne; }));
        m_manager = m_setup.m_display->createDisplayLayoutManager();
        ASSERT_NE(nullptr, m_manager);
        m_manager->setDisplayLayoutChangedCallback(&countCall);
        g_calls = 0;
    }
    void TearDown() override
    {
        if (m_manager != nullptr) {
            m_manager->release();
        }
    }

    std::string layout()
    {
        DisplayLayout read;
        EXPECT_EQ(1, m_manager->getDisplayLayout(read));
        EXPECT_TRUE(read.m_monitorDevices.isEmpty());
        EXPECT_TRUE(read.m_monitorAdapters.isEmpty());
        EXPECT_TRUE(read.m_newVirtualMonitors.isEmpty());
        return describeMonitors(read.m_monitorDisplays, read.m_primaryDisplay);
    }
    // Changes the record behind the manager's back, as an output event
    // does before the pass tells the managers.
    void resizeRecord(int32_t p_width)
    {
        m_setup.m_display->m_monitorsMutex.lock();
        m_setup.m_display->m_monitors.begin()->m_second.width = p_width;
        m_setup.m_display->m_monitorsMutex.unlock();
    }
    bool_t isStale() { return m_manager->getDisplayLayoutManagerReserved()->isDisplayLayoutChanged(); }

    static constexpr const char* kOne = "DISPLAY1 0,0 800x600 60000/1000; primary DISPLAY1";
    IDisplayLayoutManager* m_manager = nullptr;
};

}  // namespace

TEST_F(WaylandLayoutManager, DescribesItself)
{
    EXPECT_EQ(std::string("WaylandDisplayLayoutManager"), m_manager->getClassName().getData());
    EXPECT_EQ(std::string("wayland"), m_manager->getImplementationName().getData());
    EXPECT_EQ(0u, m_manager->getImplementationFlags());
    EXPECT_EQ(3u, m_manager->getSystemDisplayType());
    EXPECT_EQ(1, m_manager->isSupported());
    EXPECT_EQ(static_cast<ISystemDisplay*>(m_setup.m_display), m_manager->getSystemDisplay());
}

// A started manager is called after each output change and rebuilds once
// after it; between changes its layout comes from the cache. A change
// request applies nothing and only makes the next read rebuild.
TEST_F(WaylandLayoutManager, StartedManagerFollowsTheOutputs)
{
    ASSERT_EQ(1, m_manager->start());
    EXPECT_EQ(kOne, layout());
    resizeRecord(1);
    EXPECT_EQ(kOne, layout());

    m_compositor.addGlobal({"wl_output#2"});
    ASSERT_TRUE(m_setup.pumpUntil([this] { return m_compositor.countLogged("bind wl_output 2") == 2; }));
    g_calls = 0;
    sendOutput(m_compositor, "wl_output#2", {800, 0, 640, 480, 59951});
    m_compositor.sync();
    pump();
    EXPECT_EQ(1, g_calls);
    EXPECT_EQ("DISPLAY1 0,0 1x600 60000/1000 | DISPLAY2 800,0 640x480 59951/1000; primary DISPLAY1", layout());

    DisplayLayout requested;
    MonitorDisplay wanted;
    wanted.m_name = String("DISPLAY9");
    wanted.m_rect = Rect<int32_t>(0, 0, 100, 100);
    requested.m_monitorDisplays.insert(wanted.m_name, wanted);
    requested.m_primaryDisplay = wanted.m_name;
    resizeRecord(2);
    ChangeDisplayLayoutErrorTypeEnum error = VEK_CHANGE_DISPLAY_LAYOUT_ERROR_FAILED;
    EXPECT_EQ(1, m_manager->changeDisplayLayout(requested, &error));
    EXPECT_EQ(VEK_CHANGE_DISPLAY_LAYOUT_ERROR_NONE, error);
    EXPECT_EQ(1, m_manager->changeDisplayLayout(requested, nullptr));
    EXPECT_EQ("DISPLAY1 0,0 2x600 60000/1000 | DISPLAY2 800,0 640x480 59951/1000; primary DISPLAY1", layout());
    EXPECT_EQ(1, g_calls);
}

// A manager that never started is never called, but reads the outputs the
// first time and after a change request.
TEST_F(WaylandLayoutManager, ManagerNotStartedIsNotCalled)
{
    EXPECT_EQ(kOne, layout());
    m_compositor.sendGlobalEvent("wl_output#1", kOutputGeometry, int32_t(10), int32_t(0), int32_t(0), int32_t(0),
                                 int32_t(0), "vek", "test", int32_t(0));
    ASSERT_TRUE(m_setup.pumpUntil([this] { return listedMonitors(m_setup.m_display) != kOne; }));
    EXPECT_EQ(0, g_calls);
    EXPECT_EQ(kOne, layout());
    EXPECT_EQ(1, m_manager->changeDisplayLayout(DisplayLayout(), nullptr));
    EXPECT_EQ("DISPLAY1 10,0 800x600 60000/1000; primary ", layout());
}

// A manager is in the display's set once from its start, however often it
// starts, until it is cleared or destroyed.
TEST_F(WaylandLayoutManager, StartJoinsTheSetAndClearOrDestructionLeaves)
{
    const HashSet<WaylandDisplayLayoutManager*>& managers = m_setup.m_display->m_displayLayoutManagers;
    EXPECT_EQ(0u, managers.getSize());
    ASSERT_EQ(1, m_manager->start());
    ASSERT_EQ(1, m_manager->start());
    EXPECT_EQ(1u, managers.getSize());
    m_manager->clear();
    EXPECT_EQ(0u, managers.getSize());
    EXPECT_EQ(nullptr, m_manager->getSystemDisplay());
    EXPECT_EQ(nullptr, m_manager->getDisplayLayoutChangedCallback());
    EXPECT_EQ(1, isStale());

    IDisplayLayoutManager* other = m_setup.m_display->createDisplayLayoutManager();
    ASSERT_EQ(1, other->start());
    EXPECT_EQ(1u, managers.getSize());
    other->release();
    EXPECT_EQ(0u, managers.getSize());
}

// The rebuild clears the out-of-date flag before it reads the records: a
// change that lands while it waits for them leaves the layout out of date.
TEST_F(WaylandLayoutManager, ChangeDuringARebuildLeavesTheLayoutStale)
{
    ASSERT_EQ(1, isStale());
    m_setup.m_display->m_monitorsMutex.lock();
    std::thread reader([this] {
        DisplayLayout read;
        m_manager->getDisplayLayout(read);
    });
    bool cleared = false;
    for (int waited = 0; waited < 2000 && !cleared; waited += 2) {
        cleared = isStale() == 0;
        usleep(2000);
    }
    EXPECT_TRUE(cleared) << "the flag is still set while the rebuild waits for the records";
    m_setup.m_display->m_monitors.begin()->m_second.width = 3;
    m_manager->getDisplayLayoutManagerReserved()->setDisplayLayoutChanged(1);
    m_setup.m_display->m_monitorsMutex.unlock();
    reader.join();
    EXPECT_EQ(1, isStale());
    EXPECT_EQ("DISPLAY1 0,0 3x600 60000/1000; primary DISPLAY1", layout());
    EXPECT_EQ(0, isStale());
}

}  // namespace test_wayland_outputs_layout

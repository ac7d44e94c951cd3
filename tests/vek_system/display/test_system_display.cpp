// The display base: silent default answers, identity, the private part's
// lock, and the monitor found under a point through the outermost display.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "vek_common/guids/vek_class_guids_system.h"
#include "vek_system/display/vek_test_system_doubles.h"

namespace test_system_display {

using namespace vek;
using namespace vek_test;

TEST(SystemDisplay, BaseAnswersAreSilent)
{
    CoreSetup setup(true);
    const size_t mark = setup.logText().size();
    SystemDisplay* display = new SystemDisplay();
    Vector2<double> position(3.0, 4.0);
    HashMap<String, MonitorDisplay> monitors;
    String primary;
    MonitorDisplay monitor;
    bool_t isPrimary = 1;

    EXPECT_EQ(nullptr, display->createWindow());
    EXPECT_EQ(nullptr, display->createClipboardManager());
    EXPECT_EQ(nullptr, display->createDisplayLayoutManager());
    EXPECT_EQ(nullptr, display->createScreenCapture());
    EXPECT_EQ(nullptr, display->capturePointerCursor());
    const bool_t answers[] = {
        display->start(String(""), 0),
        display->handleEvents(),
        display->trackWindow(nullptr),
        display->untrackWindow(nullptr),
        display->isKeyDown(VEK_SYSTEM_KEY_L_BUTTON),
        display->isKeyPressed(VEK_SYSTEM_KEY_SHIFT),
        display->setSystemPointerCursor(VEK_SYSTEM_POINTER_CURSOR_ARROW),
        display->showPointerCursor(1),
        display->getPointerPosition(position),
        display->setPointerPosition(position),
        display->simulateMouseButtons(VEK_INPUT_PRESS_STATE_PRESS, VEK_INPUT_PRESS_STATE_UNCHANGED,
                                      VEK_INPUT_PRESS_STATE_RELEASE),
        display->simulateMouseMovement(position, 1),
        display->simulateMouseWheel(1),
        display->simulateKeyState(String("A"), 1, VEK_KEYBOARD_SECTION_DEFAULT, 0),
        display->getActiveMonitorDisplays(monitors, primary),
        display->getMonitorDisplayAtPosition(Vector2<int32_t>(0, 0), monitor, isPrimary),
    };
    for (size_t index = 0; index < sizeof(answers) / sizeof(answers[0]); ++index) {
        EXPECT_EQ(0, answers[index]) << "operation " << index;
    }
    EXPECT_EQ(0u, display->getOSDisplay());
    EXPECT_EQ(0u, display->getSystemDisplayType());
    EXPECT_EQ(3.0, position.x);
    EXPECT_TRUE(monitors.isEmpty());
    EXPECT_EQ(1, isPrimary);
    EXPECT_EQ(std::string(), logSince(setup, mark));
    display->release();
}

// What the class answers is in the module's identity table.
TEST(SystemDisplay, PrivatePart)
{
    CoreSetup setup(true);
    SystemDisplay* display = new SystemDisplay();
    // The private part: the display's own, one lock, kept by a clear.
    SystemDisplayReserved* reserved = display->getSystemDisplayReserved();
    ASSERT_NE(nullptr, reserved);
    EXPECT_EQ(display, reserved->m_object);
    ASSERT_NE(nullptr, reserved->getMutex());
    EXPECT_EQ(reserved->getMutex(), display->getSystemDisplayReserved()->getMutex());
    EXPECT_EQ(0, reserved->getMutex()->lock());
    EXPECT_EQ(0, reserved->getMutex()->unlock());
    display->clear();
    EXPECT_EQ(reserved, display->getSystemDisplayReserved());
    display->release();
}

// Two monitors side by side: "A" 1920 x 1080 at scale 1, "B" 1920 x 1080 at
// 1.5 oversized (effective 0.75: a logical 2560 x 1440), and "C" overlapping
// A's right half with internal scaling 2 (960 x 540 logical).
TEST(SystemDisplay, MonitorAtPosition)
{
    CoreSetup setup(true);
    struct Case {
        int32_t m_x;
        int32_t m_y;
        const char* m_expected;  // null: none
        bool_t m_primary;
    };
    const Case cases[] = {
        {0, 0, "A", 1},
        {1920, 1080, "A", 1},  // right and bottom edges are inside
        {1921, 0, "B", 0},
        {1921, 1081, "B", 0},
        {1921 + 2560, 1440, "B", 0},  // the logical rect is larger than the pixel one
        {1921 + 2561, 0, nullptr, 0},
        {-1, 0, nullptr, 0},
        {1000, 100, "A", 1},  // overlapping C, but A came first
        {1000, 1079, "A", 1},
        {1920, 1081, nullptr, 0},  // below A, left of B, below C
    };
    TestDisplay* display = new TestDisplay();
    display->m_monitors = {
        {"A", Rect<int32_t>(0, 0, 1920, 1080), 1.0, false, false},
        {"B", Rect<int32_t>(1921, 0, 1920, 1080), 1.5, false, true},
        {"C", Rect<int32_t>(960, 0, 1920, 1080), 2.0, true, false},
    };
    display->m_primary = "A";
    for (const Case& item : cases) {
        MonitorDisplay monitor;
        bool_t isPrimary = 7;
        const bool_t found = display->getMonitorDisplayAtPosition(Vector2<int32_t>(item.m_x, item.m_y), monitor,
                                                                  isPrimary);
        EXPECT_EQ(item.m_expected != nullptr ? 1 : 0, found) << item.m_x << "," << item.m_y;
        EXPECT_EQ(item.m_primary, isPrimary) << item.m_x << "," << item.m_y;
        if (item.m_expected != nullptr && found) {
            EXPECT_STREQ(item.m_expected, monitor.m_name.getData());
        }
    }

    // Internal scaling divides: C alone, its logical rect is 960 x 540.
    display->m_monitors = {{"C", Rect<int32_t>(960, 0, 1920, 1080), 2.0, true, false}};
    MonitorDisplay monitor;
    bool_t isPrimary = 0;
    EXPECT_EQ(1, display->getMonitorDisplayAtPosition(Vector2<int32_t>(1920, 540), monitor, isPrimary));
    EXPECT_EQ(0, display->getMonitorDisplayAtPosition(Vector2<int32_t>(1921, 540), monitor, isPrimary));

    // A scale factor of 0 (oversized) or NaN counts as 1.
    display->m_monitors = {{"Z", Rect<int32_t>(0, 0, 100, 100), 0.0, false, true},
                           {"N", Rect<int32_t>(200, 0, 100, 100), std::nan(""), true, false}};
    EXPECT_EQ(1, display->getMonitorDisplayAtPosition(Vector2<int32_t>(100, 100), monitor, isPrimary));
    EXPECT_EQ(1, display->getMonitorDisplayAtPosition(Vector2<int32_t>(300, 100), monitor, isPrimary));
    EXPECT_EQ(0, display->getMonitorDisplayAtPosition(Vector2<int32_t>(301, 100), monitor, isPrimary));
    display->release();
}

TEST(SystemDisplay, MonitorAtPositionWithoutMonitors)
{
    CoreSetup setup(true);
    TestDisplay* display = new TestDisplay();
    MonitorDisplay monitor;
    monitor.m_name = String("kept");
    bool_t isPrimary = 1;

    // A failing query leaves both outputs alone.
    display->m_monitorsAvailable = false;
    EXPECT_EQ(0, display->getMonitorDisplayAtPosition(Vector2<int32_t>(0, 0), monitor, isPrimary));
    EXPECT_STREQ("kept", monitor.m_name.getData());
    EXPECT_EQ(1, isPrimary);
    EXPECT_EQ(1, display->m_monitorQueries);

    // No monitors: false, and not primary.
    display->m_monitorsAvailable = true;
    EXPECT_EQ(0, display->getMonitorDisplayAtPosition(Vector2<int32_t>(0, 0), monitor, isPrimary));
    EXPECT_EQ(0, isPrimary);
    EXPECT_STREQ("kept", monitor.m_name.getData());
    display->release();
}

// The monitors come from the outermost display, as a back-end reports them.
TEST(SystemDisplay, MonitorsFromTheOutermostDisplay)
{
    CoreSetup setup(true);
    TestDisplay* outer = new TestDisplay();
    outer->m_monitors = {{"CRTC1", Rect<int32_t>(0, 0, 960, 720), 1.0, false, false}};
    outer->m_primary = "CRTC1";
    SystemDisplay* inner = new SystemDisplay();
    inner->setTopLevelInterface(outer);
    MonitorDisplay monitor;
    bool_t isPrimary = 0;
    EXPECT_EQ(1, inner->getMonitorDisplayAtPosition(Vector2<int32_t>(960, 720), monitor, isPrimary));
    EXPECT_STREQ("CRTC1", monitor.m_name.getData());
    EXPECT_EQ(1, isPrimary);
    EXPECT_EQ(1, outer->m_monitorQueries);
    inner->setTopLevelInterface(nullptr);
    inner->release();
    outer->release();
}

}  // namespace test_system_display

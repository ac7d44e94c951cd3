// The seat's pointer on the test compositor: positions truncated on enter
// and motion with the replacing delta, the buttons with their one-hot
// values, double clicks decided on the press, the wheel's steps, client
// positions of a window drawing its own decoration, and the position that
// getPointerPosition reads.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "vek_system/wayland/vek_test_wayland_seat.h"

namespace test_wayland_seat_pointer {

using namespace vek;
using namespace vek_test;

namespace {

constexpr uint32_t kLeft = 0x110;
constexpr uint32_t kRight = 0x111;
constexpr uint32_t kMiddle = 0x112;

class WaylandSeatPointerTest : public SeatWaylandWindow {};

}  // namespace

TEST_F(WaylandSeatPointerTest, EnterAndMotionTruncateAndReplaceTheDelta)
{
    enter(10.75, 20.25, 41);
    EXPECT_EQ(m_window, m_setup.m_display->m_pointerFocusWindow);
    EXPECT_EQ(1, m_window->m_pointerInside);
    EXPECT_EQ(41u, m_window->m_enterSerial);
    EXPECT_EQ(Vector2<int32_t>(10, 20), m_window->m_lastPointerPosition);
    EXPECT_EQ(Vector2<int32_t>(0, 0), m_window->m_pointerDelta);
    EXPECT_EQ(std::vector<std::string>({"hover"}), takeCalls());

    motion(12.5, 19.9);
    EXPECT_EQ(Vector2<int32_t>(12, 19), m_window->m_lastPointerPosition);
    EXPECT_EQ(Vector2<int32_t>(2, -1), m_window->m_pointerDelta);
    EXPECT_EQ(std::vector<std::string>({"move 0 0 0 12 19", "hover"}), takeCalls());
    motion(15.0, 29.0);
    EXPECT_EQ(Vector2<int32_t>(3, 10), m_window->m_pointerDelta);
    motion(-1.5, 29.0);
    EXPECT_EQ(Vector2<int32_t>(-1, 29), m_window->m_lastPointerPosition);
    EXPECT_EQ(Vector2<int32_t>(-16, 0), m_window->m_pointerDelta);

    // After leave the motion is dropped; the held button stays held.
    button(1000, kLeft, 1);
    leave();
    EXPECT_EQ(nullptr, m_setup.m_display->m_pointerFocusWindow);
    EXPECT_EQ(0, m_window->m_pointerInside);
    EXPECT_EQ(1u, m_window->m_leftButtonDown);
    takeCalls();
    motion(50.0, 50.0);
    button(1100, kLeft, 0);
    EXPECT_TRUE(takeCalls().empty());
    EXPECT_EQ(Vector2<int32_t>(-1, 29), m_window->m_lastPointerPosition);
}

TEST_F(WaylandSeatPointerTest, ButtonsCarryOneHotValuesAndTheirNumbers)
{
    enter(30.0, 40.0);
    takeCalls();
    struct Case {
        uint32_t m_button;
        const char* m_values;
        const char* m_number;
    };
    const Case cases[] = {{kLeft, "1 0 0", "1"}, {kMiddle, "0 1 0", "2"}, {kRight, "0 0 1", "3"}};
    uint32_t time = 1000;
    for (const Case& item : cases) {
        button(time, item.m_button, 1, 21);
        EXPECT_EQ(21u, m_window->m_buttonSerial);
        EXPECT_EQ(1, m_window->m_pointerGrabbed);
        button(time + 100, item.m_button, 0, 22);
        EXPECT_EQ(22u, m_window->m_buttonSerial);
        EXPECT_EQ(0, m_window->m_pointerGrabbed);
        const std::string values = item.m_values;
        EXPECT_EQ(std::vector<std::string>({"early " + values + " 30 40", "press " + values + " 30 40",
                                            "release " + values + " 30 40", "click " + std::string(item.m_number)}),
                  takeCalls());
        time += 1000;
    }

    // A side button changes nothing; a release with nothing held neither.
    button(time, 0x113, 1, 31);
    button(time, 0x113, 0, 32);
    button(time, kLeft, 0, 33);
    EXPECT_TRUE(takeCalls().empty());
    EXPECT_EQ(22u, m_window->m_buttonSerial);
    EXPECT_EQ(0u, m_window->m_leftButtonDown);

    // Two buttons held: the flag clears with the last release.
    button(time, kLeft, 1);
    button(time + 1, kRight, 1);
    button(time + 2, kLeft, 0);
    EXPECT_EQ(1, m_window->m_pointerGrabbed);
    button(time + 3, kRight, 0);
    EXPECT_EQ(0, m_window->m_pointerGrabbed);
}

// Decided on the press with unsigned times: an earlier second press never counts.
TEST_F(WaylandSeatPointerTest, DoubleClickWithinTwoHundredFortyNineMilliseconds)
{
    struct Case {
        uint32_t m_first;
        uint32_t m_second;
        bool m_double;
    };
    const Case cases[] = {{1000, 1249, true}, {1000, 1250, false}, {5000, 4990, false}, {7000, 7000, true}};
    enter(1.0, 2.0);
    for (const Case& item : cases) {
        button(item.m_first, kLeft, 1);
        button(item.m_first, kLeft, 0);
        takeCalls();
        button(item.m_second, kLeft, 1);
        const std::vector<std::string> calls = takeCalls();
        ASSERT_FALSE(calls.empty()) << item.m_second;
        EXPECT_EQ(item.m_double, calls.front() == "double 1") << item.m_first << " " << item.m_second;
        EXPECT_EQ(item.m_second, m_window->m_lastButtonPressTime[0]);
        button(item.m_second, kLeft, 0);
    }
    // Each button keeps its own time.
    button(9000, kLeft, 1);
    button(9000, kLeft, 0);
    takeCalls();
    button(9100, kRight, 1);
    EXPECT_EQ("early 0 0 1 1 2", takeCalls().front());
}

TEST_F(WaylandSeatPointerTest, VerticalWheelStepsPerTenUnits)
{
    enter(7.0, 8.0);
    takeCalls();
    struct Case {
        double m_value;
        int32_t m_steps;
    };
    const Case cases[] = {{10.0, -1}, {15.0, -1}, {9.0, 0}, {-10.0, 1}, {-25.0, 2}, {30.0, -3}};
    for (const Case& item : cases) {
        axis(0, item.m_value);
        EXPECT_EQ(std::vector<std::string>({"wheel " + std::to_string(item.m_steps) + " 7 8"}), takeCalls())
            << item.m_value;
    }
    axis(1, 30.0);
    EXPECT_TRUE(takeCalls().empty());
}

// Client rectangle at (4, 30): the callbacks see client positions while the
// decoration sees surface ones (a press at surface y 25 is below the
// 20-pixel title bar, but at client y -5 it would be on the top edge).
TEST_F(WaylandSeatPointerTest, SelfDecoratedWindowReportsClientPositions)
{
    m_window->m_decorated = 1;
    m_window->m_customDecoration = 1;
    m_window->m_titleBarHeight = 20;
    m_window->m_innerBorderWidth = 0;
    m_window->m_resizeMarginWidth = 4;
    m_window->m_rect.width = 400;
    m_window->m_rect.height = 300;
    m_window->m_clientRect = Rect<double>(4, 30, 392, 266);
    enter(50.0, 60.0);
    takeCalls();
    button(1000, kLeft, 1);
    EXPECT_EQ(std::vector<std::string>({"early 1 0 0 46 30", "press 1 0 0 46 30"}), takeCalls());
    button(1010, kLeft, 0);
    EXPECT_EQ(std::vector<std::string>({"release 1 0 0 46 30", "click 1"}), takeCalls());
    motion(50.0, 25.0);
    EXPECT_EQ(std::vector<std::string>({"move 0 0 0 46 -5", "hover"}), takeCalls());
    button(2000, kRight, 1);
    EXPECT_EQ(std::vector<std::string>({"early 0 0 1 46 -5", "press 0 0 1 46 -5"}), takeCalls());
    button(2010, kRight, 0);
    axis(0, 10.0);
    EXPECT_EQ("wheel -1 46 -5", takeCalls().back());
}

// An enter shows the window's cursor surface with the enter's serial, and
// keeps a hidden cursor hidden, with or without a cursor surface; a shown
// cursor without a surface is the compositor's.
TEST_F(WaylandSeatPointerTest, EnterShowsTheWindowsCursorOrKeepsItHidden)
{
    struct Case {
        const char* m_name;
        bool m_shown;
        bool m_cursorSurface;
        const char* m_request;  // with serial 41, null for none
    };
    const Case cases[] = {
        {"shown, with a surface", true, true, "wl_pointer.set_cursor 41 wl_surface 3 4"},
        {"hidden, with a surface", false, true, "wl_pointer.set_cursor 41 nil 0 0"},
        {"hidden, without a surface", false, false, "wl_pointer.set_cursor 41 nil 0 0"},
        {"shown, without a surface", true, false, nullptr},
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(item.m_name);
        m_window->showPointerCursor(item.m_shown ? 1 : 0);
        if (item.m_cursorSurface && m_window->m_cursorSurface == nullptr) {
            m_window->m_cursorSurface = vek_waylandCreate<wl_surface>(
                m_setup.m_display->m_compositor, WL_COMPOSITOR_CREATE_SURFACE, &vek_wl_surface_interface, nullptr);
        } else if (!item.m_cursorSurface && m_window->m_cursorSurface != nullptr) {
            vek_waylandRequestDestroy(m_window->m_cursorSurface, WL_SURFACE_DESTROY);
            m_window->m_cursorSurface = nullptr;
        }
        m_window->m_cursorHotspot = Vector2<int32_t>(3, 4);
        ASSERT_TRUE(roundTrip());
        m_compositor.clearLog();
        enter(1.0, 1.0, 41);
        ASSERT_TRUE(roundTrip());
        std::vector<std::string> cursors;
        for (const std::string& line : m_compositor.log()) {
            if (line.compare(0, 21, "wl_pointer.set_cursor") == 0) {
                cursors.push_back(line);
            }
        }
        EXPECT_EQ(item.m_request != nullptr ? std::vector<std::string>{item.m_request} : std::vector<std::string>(),
                  cursors);
        leave();
    }
}

// The simulation's position, copied also while unknown.
TEST_F(WaylandSeatPointerTest, PointerPositionIsTheStoredOne)
{
    Vector2<double> position(9.0, 9.0);
    EXPECT_EQ(0, m_setup.m_display->getPointerPosition(position));
    EXPECT_EQ(Vector2<double>(0.0, 0.0), position);
    enter(33.0, 44.0);
    EXPECT_EQ(0, m_setup.m_display->getPointerPosition(position));
    m_setup.m_display->m_pointerPosition = Vector2<double>(12.5, -3.0);
    EXPECT_EQ(0, m_setup.m_display->getPointerPosition(position));
    EXPECT_EQ(Vector2<double>(12.5, -3.0), position);
    m_setup.m_display->m_pointerPositionKnown = 1;
    EXPECT_EQ(1, m_setup.m_display->getPointerPosition(position));
}

}  // namespace test_wayland_seat_pointer

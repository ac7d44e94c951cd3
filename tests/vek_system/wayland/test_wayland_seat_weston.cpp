// The seat's pointer and keyboard on weston, driven by xdotool on weston's
// X server: the focus, keys with their characters and the down table, and
// clicks, double clicks and the wheel.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "vek_system/wayland/vek_test_wayland_seat.h"
#include "vek_system/wayland/vek_test_wayland_setup.h"
#include "vek_system/wayland/vek_test_weston.h"
#include "vek_system/wayland/vek_wayland_window.h"

namespace test_wayland_seat_weston {

using namespace vek;
using namespace vek_test;

namespace {

// weston's keymap is its X server's, set before it starts.
const NestedWeston& intlNestedWeston()
{
    static NestedWeston s_weston(1, {}, "-layout us -variant intl");
    return s_weston;
}

class WaylandSeatOnWeston : public testing::Test {
protected:
    explicit WaylandSeatOnWeston(const NestedWeston& p_weston = programNestedWeston()) : m_weston(p_weston) {}

    void SetUp() override
    {
        ASSERT_TRUE(m_weston.started()) << m_weston.failure();
        m_environment.reset(new WestonClientEnvironment(m_weston));
        m_setup.reset(new WaylandSetup());
        ASSERT_EQ(1, m_setup->m_display->start(String(), 0));
        m_window = dynamic_cast<WaylandWindow*>(m_setup->m_display->createWindow());
        ASSERT_NE(nullptr, m_window);
        m_window->setFullScreen(1);
        ASSERT_EQ(1, m_window->start());
        ASSERT_TRUE(m_setup->pumpUntil([&] { return m_window->isFullScreen() && m_window->m_bufferWidth > 100; }));
        seatCalls().clear();
        recordSeatCallbacks(m_window);
        // Clicking each output in turn until one shows the window.
        for (int x : {160, 320, 480}) {
            xdotool("mousemove " + std::to_string(x) + " 240 click 1");
            if (m_setup->pumpUntil([&] { return m_setup->m_display->m_keyboardFocusWindow == m_window; })) {
                break;
            }
        }
        ASSERT_EQ(m_window, m_setup->m_display->m_keyboardFocusWindow);
        ASSERT_NE(nullptr, m_setup->m_display->m_xkbState);
        // The focusing click's calls, then more than a double click's time.
        for (int waited = 0; waited < 300; waited += 2) {
            m_setup->m_display->handleEvents();
            usleep(2000);
        }
        takeSeatCalls();
    }
    void TearDown() override
    {
        if (m_window != nullptr) {
            m_window->release();
        }
        m_setup.reset();
        m_environment.reset();
    }

    void xdotool(const std::string& p_arguments)
    {
        const std::string command = "DISPLAY=" + m_weston.xDisplayName() + " xdotool " + p_arguments;
        ASSERT_EQ(0, std::system(command.c_str())) << command;
    }
    // The calls once p_count of them arrived (at most 3 s).
    std::vector<std::string> callsAfter(size_t p_count)
    {
        m_setup->pumpUntil([&] { return seatCalls().size() >= p_count; });
        return takeSeatCalls();
    }

    const NestedWeston& m_weston;
    std::unique_ptr<WestonClientEnvironment> m_environment;
    std::unique_ptr<WaylandSetup> m_setup;
    WaylandWindow* m_window = nullptr;
};

// The compose table of the locale serves weston's dead keys.
class WaylandSeatOnIntlWeston : public WaylandSeatOnWeston {
protected:
    WaylandSeatOnIntlWeston() : WaylandSeatOnWeston(intlNestedWeston()), m_locale("LC_ALL", "en_US.UTF-8") {}

    ScopedEnvironmentVariable m_locale;
};

}  // namespace

TEST_F(WaylandSeatOnWeston, KeysWithTheirCharacters)
{
    struct Case {
        const char* m_keys;
        std::vector<std::string> m_calls;
    };
    const Case cases[] = {
        {"key a", {"down 97 65", "up 97 65"}},
        {"keydown shift key a keyup shift", {"down 0 16", "down 65 65", "up 65 65", "up 0 16"}},
        {"key Return", {"down 13 13", "up 13 13"}},
        {"key BackSpace", {"down 8 8", "up 8 8"}},
        {"key Delete", {"down 0 46", "up 0 46"}},
        {"key KP_Enter", {"down 13 0"}},
    };
    for (const Case& item : cases) {
        xdotool(item.m_keys);
        EXPECT_EQ(item.m_calls, callsAfter(item.m_calls.size())) << item.m_keys;
    }
    // xdotool may hold the left Shift with the right one: each is Shift.
    xdotool("keydown Shift_R");
    std::vector<std::string> calls = callsAfter(1);
    ASSERT_FALSE(calls.empty());
    for (const std::string& call : calls) {
        EXPECT_EQ("down 0 16", call);
    }
    xdotool("keyup Shift_R");
    calls = callsAfter(1);
    ASSERT_FALSE(calls.empty());
    for (const std::string& call : calls) {
        EXPECT_EQ("up 0 16", call);
    }

    xdotool("keydown shift keydown a");
    m_setup->pumpUntil([&] { return seatCalls().size() >= 2; });
    EXPECT_EQ(1, m_setup->m_display->isKeyDown(VEK_SYSTEM_KEY_SHIFT));
    EXPECT_EQ(1, m_setup->m_display->isKeyDown(VEK_SYSTEM_KEY_A));
    xdotool("keyup a keyup shift");
    m_setup->pumpUntil([&] { return seatCalls().size() >= 4; });
    EXPECT_EQ(0, m_setup->m_display->isKeyDown(VEK_SYSTEM_KEY_SHIFT));
    EXPECT_EQ(0, m_setup->m_display->isKeyDown(VEK_SYSTEM_KEY_A));
}

TEST_F(WaylandSeatOnWeston, ClicksDoubleClicksAndTheWheel)
{
    xdotool("click --repeat 2 --delay 60 1");
    std::vector<std::string> calls = callsAfter(9);
    std::vector<std::string> kinds;
    for (const std::string& call : calls) {
        kinds.push_back(call.substr(0, call.find(' ')));
    }
    EXPECT_EQ(std::vector<std::string>({"early", "press", "release", "click", "double", "early", "press", "release",
                                        "click"}),
              kinds);
    xdotool("click 4");
    calls = callsAfter(1);
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ("wheel 1", calls.front().substr(0, 7));
    xdotool("click 5");
    calls = callsAfter(1);
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ("wheel -1", calls.front().substr(0, 8));
}

// A new window takes the focus: the first one's focus-out, its keys up.
TEST_F(WaylandSeatOnWeston, FocusOutWhenAnotherWindowTakesTheFocus)
{
    xdotool("keydown a");
    EXPECT_EQ(std::vector<std::string>({"down 97 65"}), callsAfter(1));
    EXPECT_EQ(1, m_setup->m_display->isKeyDown(VEK_SYSTEM_KEY_A));
    WaylandWindow* other = dynamic_cast<WaylandWindow*>(m_setup->m_display->createWindow());
    ASSERT_NE(nullptr, other);
    ASSERT_EQ(1, other->start());
    EXPECT_TRUE(m_setup->pumpUntil([&] { return m_setup->m_display->m_keyboardFocusWindow == other; }));
    EXPECT_EQ(std::vector<std::string>({"focusOut"}), takeSeatCalls());
    EXPECT_EQ(0, m_window->m_focused);
    EXPECT_EQ(0, m_setup->m_display->isKeyDown(VEK_SYSTEM_KEY_A));
    xdotool("keyup a");
    other->release();
}

// The dead key gives no call; the key completing it gives the composed
// character with its own key.
TEST_F(WaylandSeatOnIntlWeston, DeadAcuteAndE)
{
    ASSERT_NE(nullptr, m_setup->m_display->m_xkbComposeState);
    xdotool("key dead_acute");
    EXPECT_TRUE(callsAfter(1).empty());
    xdotool("key e");
    EXPECT_EQ(std::vector<std::string>({"down 233 69", "up 101 69"}), callsAfter(2));
    // Plain keys still give their characters after the sequence.
    xdotool("key a");
    EXPECT_EQ(std::vector<std::string>({"down 97 65", "up 97 65"}), callsAfter(2));
}

}  // namespace test_wayland_seat_weston

// The input simulation's pointer side and its notification layer: without
// a channel every send fails and only the calls with nothing to send
// succeed; on the private display each notification reaches the portal
// with its method, signature and arguments and returns the portal's answer;
// the stored position, buttons in order stopping at the first failure, the
// wheel.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "vek_system/wayland/vek_test_wayland_portal.h"
#include "vek_system/wayland/vek_test_wayland_setup.h"

namespace test_wayland_input_simulation {

using namespace vek;
using namespace vek_test;

namespace {

using Calls = std::vector<std::string>;

// Drives a display's pointer calls and compares what its portal recorded, as text, with the
// expected calls. A test calls makePrivate() first when its sends should reach the portal;
// otherwise they fail before it. The portal accepts calls until a test sets m_answer to decide
// otherwise. takeCalls() hands over the record and empties it, so each comparison covers the calls
// since the previous one, their order included.
class WaylandInputSimulationTest : public testing::Test {
protected:
    WaylandInputSimulationTest() : m_display(new PortalWaylandDisplay()) {}
    ~WaylandInputSimulationTest() override { m_display->release(); }

    // The portal's display of a remote-desktop session.
    void makePrivate()
    {
        // Both fields are set directly, so no session has to be negotiated. The handle reappears
        // as the string argument of absolute motions.
        m_display->m_privateDisplay = 1;
        m_display->m_portalSessionHandle = String("/org/freedesktop/portal/desktop/session/1_1/s1");
    }

    // The stored position; the answer tells whether it is known.
    Vector2<double> position()
    {
        // Starting at -1 shows whether getPointerPosition writes its result: with an unknown
        // position the caller still gets 0, 0, although the call returns 0.
        Vector2<double> position(-1.0, -1.0);
        EXPECT_EQ(m_display->m_pointerPositionKnown, m_display->getPointerPosition(position));
        return position;
    }

    // Declared before m_display, so it is built first and still exists when the destructor
    // releases the display.
    WaylandSetup m_setup;
    PortalWaylandDisplay* m_display;
};

}  // namespace

// Nothing reaches the portal of a display that is not the private one.
TEST_F(WaylandInputSimulationTest, WithoutAChannelOnlyTheEmptyCallsSucceed)
{
    EXPECT_EQ(0, m_display->setPointerPosition(Vector2<double>(10.0, 20.0)));
    EXPECT_EQ(0, m_display->m_pointerPositionKnown);
    // These two calls succeed because they have nothing to send, so a result of 1 does not prove
    // that a channel exists.
    EXPECT_EQ(1, m_display->simulateMouseWheel(0));
    EXPECT_EQ(1, m_display->simulateMouseButtons(VEK_INPUT_PRESS_STATE_UNCHANGED, VEK_INPUT_PRESS_STATE_UNCHANGED,
                                                 VEK_INPUT_PRESS_STATE_UNCHANGED));
    EXPECT_EQ(0, m_display->simulateMouseWheel(1));
    EXPECT_EQ(0, m_display->simulateMouseButtons(VEK_INPUT_PRESS_STATE_UNCHANGED, VEK_INPUT_PRESS_STATE_PRESS,
                                                 VEK_INPUT_PRESS_STATE_UNCHANGED));
    EXPECT_EQ(0, m_display->simulateMouseMovement(Vector2<double>(1.0, 1.0), 0));
    EXPECT_EQ(0, m_display->simulateMouseMovement(Vector2<double>(1.0, 1.0), 1));
    EXPECT_EQ(0, m_display->simulateKeyState(String("a"), 1, VEK_KEYBOARD_SECTION_DEFAULT, 0));
    EXPECT_EQ(0, m_display->simulateKeyState(String("Return"), 1, VEK_KEYBOARD_SECTION_DEFAULT, 1));
    EXPECT_EQ(0, m_display->m_pointerPositionKnown);
    EXPECT_EQ(0, m_display->m_simulatedKeyStates[VEK_SYSTEM_KEY_RETURN]);
    // The return values alone could not tell a refused call from one never made; the empty record
    // shows that the portal was not asked.
    EXPECT_EQ(Calls(), m_display->takeCalls());
    // The display's own portal refuses every call.
    WaylandSystemDisplay::PortalArguments arguments = {};
    // This goes to the display of m_setup, not to the recording one used above.
    EXPECT_EQ(0, m_setup.m_display->callRemoteDesktopPortal("NotifyPointerMotionRelative", "dd", arguments));
}

TEST_F(WaylandInputSimulationTest, EachNotificationReachesThePortalWithItsAnswer)
{
    makePrivate();
    struct Case {
        std::function<bool_t(WaylandSystemDisplay&)> m_notify;
        std::string m_call;
    };
    // The record prints integers in decimal: 0x111 becomes 273 and 0x1000410 becomes 16778256.
    // Only the absolute motion carries the session handle.
    const Case cases[] = {
        {[](WaylandSystemDisplay& p_display) { return p_display.notifyPointerMotionAbsolute(10.5, -2.0); },
         "NotifyPointerMotionAbsolute sdd /org/freedesktop/portal/desktop/session/1_1/s1 10.5 -2"},
        {[](WaylandSystemDisplay& p_display) { return p_display.notifyPointerMotionRelative(-3.25, 4.0); },
         "NotifyPointerMotionRelative dd -3.25 4"},
        {[](WaylandSystemDisplay& p_display) { return p_display.notifyPointerButton(0x111, 1); },
         "NotifyPointerButton ib 273 1"},
        {[](WaylandSystemDisplay& p_display) { return p_display.notifyPointerAxisDiscrete(1, -7); },
         "NotifyPointerAxisDiscrete ui 1 -7"},
        {[](WaylandSystemDisplay& p_display) { return p_display.notifyKeyboardKeycode(30, 0); },
         "NotifyKeyboardKeycode ub 30 0"},
        {[](WaylandSystemDisplay& p_display) { return p_display.notifyKeyboardKeysym(0x1000410, 1); },
         "NotifyKeyboardKeysym ub 16778256 1"},
    };
    // With both answers tried, a notification that returned a fixed result would fail in one of
    // the two passes.
    for (const bool answer : {true, false}) {
        // The answer is captured by value because m_answer outlives this pass of the loop.
        m_display->m_answer = [answer](const std::string&) { return answer; };
        for (const Case& item : cases) {
            EXPECT_EQ(answer ? 1 : 0, item.m_notify(*m_display)) << item.m_call;
            // Taking the calls inside the loop leaves one per comparison. A refused call is
            // recorded too, so the text is the same in both passes.
            EXPECT_EQ(Calls{item.m_call}, m_display->takeCalls());
        }
    }
}

// Only a sent absolute motion makes the position known; relative motions
// move it from then on.
TEST_F(WaylandInputSimulationTest, RelativeMotionMovesOnlyAKnownPosition)
{
    makePrivate();
    // The motion is sent and succeeds, but there is no known position to add it to, so the stored
    // one stays 0, 0 and does not become 3, 4.
    EXPECT_EQ(1, m_display->simulateMouseMovement(Vector2<double>(3.0, 4.0), 0));
    EXPECT_EQ(0, m_display->m_pointerPositionKnown);
    EXPECT_EQ(0.0, position().x);
    EXPECT_EQ(0.0, position().y);

    m_display->m_answer = [](const std::string&) { return false; };
    EXPECT_EQ(0, m_display->setPointerPosition(Vector2<double>(100.0, 200.0)));
    EXPECT_EQ(0, m_display->m_pointerPositionKnown);

    m_display->m_answer = [](const std::string&) { return true; };
    // A last argument of 1 makes the movement absolute, and it sends the same notification as
    // setPointerPosition.
    EXPECT_EQ(1, m_display->simulateMouseMovement(Vector2<double>(100.0, 200.0), 1));
    EXPECT_EQ(1, m_display->m_pointerPositionKnown);
    // 100 + 1.5 gives 101.5 and 200 - 2 gives 198. Doubles hold these values exactly, so plain
    // equality works.
    EXPECT_EQ(1, m_display->simulateMouseMovement(Vector2<double>(1.5, -2.0), 0));
    EXPECT_EQ(101.5, position().x);
    EXPECT_EQ(198.0, position().y);

    // A refused motion must leave the stored position alone: neither 151.5, 248 from the relative
    // one nor 7, 8 from the absolute one may appear.
    m_display->m_answer = [](const std::string&) { return false; };
    EXPECT_EQ(0, m_display->simulateMouseMovement(Vector2<double>(50.0, 50.0), 0));
    EXPECT_EQ(0, m_display->simulateMouseMovement(Vector2<double>(7.0, 8.0), 1));
    EXPECT_EQ(101.5, position().x);
    EXPECT_EQ(198.0, position().y);
    // Nothing was taken since the start, so the list holds the refused motions as well as the
    // accepted ones.
    EXPECT_EQ((Calls{"NotifyPointerMotionRelative dd 3 4",
                     "NotifyPointerMotionAbsolute sdd /org/freedesktop/portal/desktop/session/1_1/s1 100 200",
                     "NotifyPointerMotionAbsolute sdd /org/freedesktop/portal/desktop/session/1_1/s1 100 200",
                     "NotifyPointerMotionRelative dd 1.5 -2", "NotifyPointerMotionRelative dd 50 50",
                     "NotifyPointerMotionAbsolute sdd /org/freedesktop/portal/desktop/session/1_1/s1 7 8"}),
              m_display->takeCalls());
}

// Left, middle, right; values other than press and release send nothing.
TEST_F(WaylandInputSimulationTest, ButtonsGoInOrderAndStopAtTheFirstFailure)
{
    makePrivate();
    EXPECT_EQ(1, m_display->simulateMouseButtons(VEK_INPUT_PRESS_STATE_PRESS, VEK_INPUT_PRESS_STATE_RELEASE,
                                                 VEK_INPUT_PRESS_STATE_PRESS));
    // The order follows the parameters, not the codes: middle (274) goes before right (273).
    EXPECT_EQ((Calls{"NotifyPointerButton ib 272 1", "NotifyPointerButton ib 274 0", "NotifyPointerButton ib 273 1"}),
              m_display->takeCalls());

    // The value 3 is skipped like an unchanged button: it neither fails the call nor keeps the
    // right button from being sent.
    EXPECT_EQ(1, m_display->simulateMouseButtons(static_cast<InputPressStateEnum>(3), VEK_INPUT_PRESS_STATE_UNCHANGED,
                                                 VEK_INPUT_PRESS_STATE_RELEASE));
    EXPECT_EQ(Calls{"NotifyPointerButton ib 273 0"}, m_display->takeCalls());

    // The spaces around 274 make the match cover the whole code field, so only the middle button
    // is refused.
    m_display->m_answer = [](const std::string& p_call) { return p_call.find(" 274 ") == std::string::npos; };
    EXPECT_EQ(0, m_display->simulateMouseButtons(VEK_INPUT_PRESS_STATE_RELEASE, VEK_INPUT_PRESS_STATE_PRESS,
                                                 VEK_INPUT_PRESS_STATE_PRESS));
    // The left release already sent is not undone, and the right press is never tried.
    EXPECT_EQ((Calls{"NotifyPointerButton ib 272 0", "NotifyPointerButton ib 274 1"}), m_display->takeCalls());
}

// Always the vertical axis, the steps unchanged; no steps send nothing.
TEST_F(WaylandInputSimulationTest, WheelTurnsTheVerticalAxis)
{
    makePrivate();
    EXPECT_EQ(1, m_display->simulateMouseWheel(0));
    EXPECT_EQ(1, m_display->simulateMouseWheel(-2));
    // The largest 32-bit step count goes through in one notification, neither clamped nor split.
    EXPECT_EQ(1, m_display->simulateMouseWheel(2147483647));
    EXPECT_EQ((Calls{"NotifyPointerAxisDiscrete ui 0 -2", "NotifyPointerAxisDiscrete ui 0 2147483647"}),
              m_display->takeCalls());
    m_display->m_answer = [](const std::string&) { return false; };
    // With steps to send, the portal's refusal becomes the result.
    EXPECT_EQ(0, m_display->simulateMouseWheel(5));
}

}  // namespace test_wayland_input_simulation

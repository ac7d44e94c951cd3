// Pointer injection through XTest on the X11 display's connection, read
// back by an observer window and the server's pointer: buttons, motion, the
// wheel, failed requests and an unstarted display.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include "vek_system/x11/vek_test_x11_observer.h"

namespace test_x11_input_simulation {

using namespace vek;
using namespace vek_test;

// Simulates the three buttons in one call and checks both the events an observer window gets and
// the button state the server reports. The cases build on each other: what one leaves held is the
// starting state of the next.
TEST(X11InputSimulation, ButtonsGoLeftMiddleRightAndAreFlushedOnce)
{
    X11InjectionServer server;
    if (!server.hasServer()) {
        GTEST_SKIP() << testXDisplaySkipReason();
    }
    ASSERT_TRUE(server.start());
    X11Observer& observer = server.m_observer;
    Display* peer = server.m_setup.m_peer;
    // A release reaches the server only for a held button: 3 is held first.
    server.m_setup.button(3, true);
    // Taking the press off the observer here keeps it out of the first case's events, and makes
    // sure that button 3 is down before the display is asked to release it.
    EXPECT_EQ(std::vector<ObservedEvent>{pressed(3)}, observer.takeEvents(1, peer));

    struct Case {
        InputPressStateEnum m_left;
        InputPressStateEnum m_middle;
        InputPressStateEnum m_right;
        std::vector<ObservedEvent> m_events;  // the state before each: the buttons held
        // The buttons down after the call. Starting from 3 held, the cases leave 1, then 2 and 3,
        // then 3, and 3 again.
        unsigned int m_held;
    };
    // A value that is neither press nor release has to act like the unchanged state: no event for
    // that button, and the call still answers true.
    const InputPressStateEnum other = static_cast<InputPressStateEnum>(7);
    const Case cases[] = {
        {VEK_INPUT_PRESS_STATE_PRESS, VEK_INPUT_PRESS_STATE_UNCHANGED, VEK_INPUT_PRESS_STATE_RELEASE,
         {pressed(1, Button3Mask), released(3, Button1Mask | Button3Mask)},
         Button1Mask},
        {VEK_INPUT_PRESS_STATE_RELEASE, VEK_INPUT_PRESS_STATE_PRESS, VEK_INPUT_PRESS_STATE_PRESS,
         {released(1, Button1Mask), pressed(2), pressed(3, Button2Mask)},
         Button2Mask | Button3Mask},
        {other, VEK_INPUT_PRESS_STATE_RELEASE, other, {released(2, Button2Mask | Button3Mask)}, Button3Mask},
        {other, VEK_INPUT_PRESS_STATE_UNCHANGED, other, {}, Button3Mask},
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(testing::Message() << item.m_left << " " << item.m_middle << " " << item.m_right);
        EXPECT_TRUE(server.display()->simulateMouseButtons(item.m_left, item.m_middle, item.m_right));
        // The events come without a round trip on the display's connection.
        EXPECT_EQ(item.m_events, observer.takeEvents(item.m_events.size(), server.sender()));
        int x = 0;
        int y = 0;
        unsigned int mask = 0;
        observer.readPointer(server.sender(), x, y, mask);
        // The pointer's mask also has bits for modifier keys, so only the three buttons under test
        // are compared.
        EXPECT_EQ(item.m_held, mask & (Button1Mask | Button2Mask | Button3Mask));
    }
}

// The cases run as one path, since a relative move starts where the case before it ended. From
// (100, 200) the move (-2.7, 3.9) is cut toward zero to (-2, 3) and ends at (98, 203); rounding
// down would have given 97 for x.
TEST(X11InputSimulation, MotionIsTruncatedAndRelativeToTheRootPosition)
{
    X11InjectionServer server;
    if (!server.hasServer()) {
        GTEST_SKIP() << testXDisplaySkipReason();
    }
    ASSERT_TRUE(server.start());
    struct Case {
        bool m_absolute;
        double m_x;
        double m_y;
        // The position in root window coordinates expected after the move, for relative cases as
        // well.
        int m_rootX;
        int m_rootY;
    };
    const Case cases[] = {
        {true, 100.9, 200.2, 100, 200}, {false, -2.7, 3.9, 98, 203},   {false, 0.99, -0.99, 98, 203},
        {false, 40.0, -3.0, 138, 200},  {true, -0.7, 719.99, 0, 719},  {true, 959.0, 0.0, 959, 0},
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(testing::Message() << item.m_absolute << " " << item.m_x << " " << item.m_y);
        EXPECT_TRUE(server.display()->simulateMouseMovement(Vector2<double>(item.m_x, item.m_y), item.m_absolute));
        // One motion each, also where the pointer stays.
        const std::vector<ObservedEvent> expected = {{MotionNotify, 0, 0}};
        // The expected event is the same for each case and says nothing of where the pointer went,
        // so the position is asked from the server afterwards.
        EXPECT_EQ(expected, server.m_observer.takeEvents(1, server.sender()));
        int x = 0;
        int y = 0;
        unsigned int mask = 0;
        server.m_observer.readPointer(server.sender(), x, y, mask);
        EXPECT_EQ(item.m_rootX, x);
        EXPECT_EQ(item.m_rootY, y);
    }
}

// The sign picks the button and the size the number of pairs: -3 gives three press and release
// pairs of button 5, and 2 gives two pairs of button 4. Zero steps send nothing and still answer
// true.
TEST(X11InputSimulation, WheelStepsArePressReleasePairsOfButtonFourOrFive)
{
    X11InjectionServer server;
    if (!server.hasServer()) {
        GTEST_SKIP() << testXDisplaySkipReason();
    }
    ASSERT_TRUE(server.start());
    struct Case {
        int32_t m_steps;
        unsigned int m_button;
        size_t m_pairs;
    };
    const Case cases[] = {{-3, 5, 3}, {2, 4, 2}, {1, 4, 1}, {0, 0, 0}};
    for (const Case& item : cases) {
        SCOPED_TRACE(item.m_steps);
        EXPECT_TRUE(server.display()->simulateMouseWheel(item.m_steps));
        std::vector<ObservedEvent> expected;
        for (size_t i = 0; i < item.m_pairs; ++i) {
            expected.push_back(pressed(item.m_button));
            // An event's state is the one before it. The press therefore comes with no button
            // held, and the release with the wheel button's own mask.
            expected.push_back(released(item.m_button, item.m_button == 4 ? Button4Mask : Button5Mask));
        }
        EXPECT_EQ(expected, server.m_observer.takeEvents(expected.size(), server.sender()));
    }
}

// Without XTest on the server every request fails: buttons and motion
// answer false and leave the connection's buffer unflushed; the wheel and
// keys do not look at the answers.
TEST(X11InputSimulation, FailedRequestsAnswerFalseWithoutFlushing)
{
    X11InjectionServer server("XTEST");
    if (!server.hasServer()) {
        GTEST_SKIP() << testXDisplaySkipReason();
    }
    ASSERT_TRUE(server.start());
    ISystemDisplay* display = server.display();
    Display* sender = server.sender();
    // Interning waits for a reply and so empties the send buffer. It's done ahead of the cases,
    // since a round trip between the mark and the second call would send the mark by itself.
    const Atom mark = XInternAtom(sender, "VEK_TEST_UNFLUSHED_MARK", False);
    // Asks over the observer's connection, so that looking for the mark doesn't flush the sender's
    // buffer. A property that doesn't exist is reported with type None.
    const auto isMarkSeen = [&] {
        Atom type = None;
        int format = 0;
        unsigned long count = 0;
        unsigned long left = 0;
        unsigned char* data = nullptr;
        XGetWindowProperty(server.m_observer.connection(), DefaultRootWindow(sender), mark, 0, 1, False,
                           AnyPropertyType, &type, &format, &count, &left, &data);
        if (data != nullptr) {
            XFree(data);
        }
        return type != None;
    };
    struct Case {
        const char* m_what;
        std::function<bool_t()> m_call;
    };
    const Case cases[] = {
        {"buttons",
         [&] {
             return display->simulateMouseButtons(VEK_INPUT_PRESS_STATE_UNCHANGED, VEK_INPUT_PRESS_STATE_PRESS,
                                                  VEK_INPUT_PRESS_STATE_UNCHANGED);
         }},
        {"absolute motion", [&] { return display->simulateMouseMovement(Vector2<double>(10, 10), 1); }},
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(item.m_what);
        // The first call looks the extension up (a round trip); the second
        // finds it missing at once.
        EXPECT_FALSE(item.m_call());
        const unsigned char one = 1;
        // Xlib only queues this request. If the failing call after it flushed, the mark would
        // reach the server and the observer could see it.
        XChangeProperty(sender, DefaultRootWindow(sender), mark, XA_CARDINAL, 8, PropModeReplace, &one, 1);
        EXPECT_FALSE(item.m_call());
        // Syncs the observer and not the sender: a sync of the sender would push the mark out and
        // hide whether the call had done so.
        XSync(server.m_observer.connection(), False);
        EXPECT_FALSE(isMarkSeen());
        // The counter-check: once the sender is flushed the mark does appear, so it had been
        // waiting in the buffer and the check above meant something.
        XSync(sender, False);
        EXPECT_TRUE(isMarkSeen());
        // The next case must start without the mark, and the sync makes sure the server has
        // removed it by then.
        XDeleteProperty(sender, DefaultRootWindow(sender), mark);
        XSync(sender, False);
    }
    // Relative motion is checked for its answer only; the table's flush check covers buttons and
    // absolute motion.
    EXPECT_FALSE(display->simulateMouseMovement(Vector2<double>(-2.7, 3.9), 0));
    EXPECT_TRUE(display->simulateMouseWheel(2));
    EXPECT_TRUE(display->simulateKeyState(String("LShift"), 1, VEK_KEYBOARD_SECTION_DEFAULT, 1));
    // Nothing may have reached the observer from any call in this test, including the wheel and
    // key calls that answered true.
    EXPECT_EQ(std::vector<ObservedEvent>{}, server.m_observer.takeEvents(0, sender));
}

TEST(X11InputSimulation, AnUnstartedDisplayInjectsNothing)
{
    X11Setup setup(std::string(""));
    // Creating the object by its class name skips the start that would connect it to a server. The
    // cast gives null if the object isn't a system display, and the assertion then ends the test
    // before the calls.
    ISystemDisplay* display = dynamic_cast<ISystemDisplay*>(vek_createObjectFromName(String("X11SystemDisplay")));
    ASSERT_NE(nullptr, display);
    EXPECT_FALSE(display->simulateMouseButtons(VEK_INPUT_PRESS_STATE_PRESS, VEK_INPUT_PRESS_STATE_PRESS,
                                               VEK_INPUT_PRESS_STATE_PRESS));
    EXPECT_FALSE(display->simulateMouseMovement(Vector2<double>(1, 1), 0));
    // Zero steps answer true on a started display but false here, so a missing start counts even
    // when there is nothing to send.
    EXPECT_FALSE(display->simulateMouseWheel(0));
    EXPECT_FALSE(display->simulateKeyState(String("a"), 1, VEK_KEYBOARD_SECTION_DEFAULT, 0));
    EXPECT_FALSE(display->simulateKeyState(String("LShift"), 1, VEK_KEYBOARD_SECTION_DEFAULT, 1));
    // One warning line: the log folds the identical ones.
    EXPECT_NE(std::string::npos, setup.logText().find("Display is not started yet")) << setup.logText();
    // The test created this display itself, so it also has to release it.
    display->release();
}

}  // namespace test_x11_input_simulation

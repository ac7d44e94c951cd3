// The Wayland window's text input on the test compositor: the session's
// text-input object and its requests, batches applied at done, the cursor
// rectangle held while out of sync, focus on other surfaces, the end of a
// session, the manager's removal, a callback that ends text input while
// it is called, and the keyboard's keys over a preedit.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <linux/input-event-codes.h>

#include "vek_system/wayland/vek_test_wayland_seat.h"
#include "vek_system/wayland/vek_test_wayland_text_input.h"
#include "vek_system/wayland/vek_test_wayland_window.h"
#include "vek_system/wayland/vek_wayland_window.h"

namespace test_wayland_window_text_input {

using namespace vek;
using namespace vek_test;

namespace {

// Delivered events as "<type> <text> <cursor>".
std::vector<std::string> g_events;
// When set, the callback ends text input on its first event.
bool g_disableOnEvent = false;

// Logs each event as one string. An empty text leaves two spaces in a row, so "0  0" is type 0, no
// text, cursor 0. With g_disableOnEvent set it calls resetTextInput from inside the window's own
// delivery of the event.
void onTextInput(IWindow* p_window, uint32_t p_type, const String& p_text, int32_t p_cursor)
{
    g_events.push_back(std::to_string(p_type) + " " + p_text.getData() + " " + std::to_string(p_cursor));
    if (g_disableOnEvent) {
        p_window->resetTextInput();
    }
}

// Fixture for tests that play the compositor's side by hand. Sent events take effect only after a
// roundTrip, and m_mark separates the requests of the setup from those a test checks.
class WaylandTextInputTest : public StartedWaylandWindow {
protected:
    void SetUp() override
    {
        // The log and the flag are globals, so they outlive a test and have to be reset before the
        // window can deliver anything.
        g_events.clear();
        g_disableOnEvent = false;
        StartedWaylandWindow::SetUp();
        m_window->setTextInputCallback(&onTextInput);
    }
    void TearDown() override
    {
        // Cleared before the base tears the window down, so that an event delivered on the way
        // does not call resetTextInput.
        g_disableOnEvent = false;
        StartedWaylandWindow::TearDown();
    }

    // An entered session; the requests logged from then on are the test's.
    void enterSession(bool_t p_multiline = 0, bool_t p_password = 0)
    {
        // A failed ASSERT returns from this helper only; the calling test goes on.
        ASSERT_NE(0u, m_window->beginTextInput(p_multiline, p_password));
        ASSERT_TRUE(roundTrip());
        sendTextInputFocus(m_compositor, kTextInputEnter);
        ASSERT_TRUE(roundTrip());
        ASSERT_TRUE(m_window->m_textInputEntered);
        // The enter handler's requests go out after the first round trip's.
        ASSERT_TRUE(roundTrip());
        // Taken after the extra round trip, so enable, content type, rectangle and first commit
        // lie before the mark.
        m_mark = m_compositor.log().size();
    }
    // The compositor closes a batch in sync with the window's commits.
    void done()
    {
        // A done is in sync when its serial equals the number of commits the window has sent.
        // Reading the count from the window keeps that true however many rectangles a test has
        // sent before.
        sendTextInputDone(m_compositor, m_window->m_textInputCommitCount);
        ASSERT_TRUE(roundTrip());
    }
    // The round trip makes sure the compositor has logged what the window sent. The mark does not
    // move, so a second call returns the earlier requests again along with new ones.
    std::vector<std::string> requestsSinceMark()
    {
        EXPECT_TRUE(roundTrip());
        return textInputRequests(logFrom(m_mark));
    }

    size_t m_mark = 0;
};

// A window with a keymap and the keyboard focus.
class WaylandTextInputKeysTest : public SeatWaylandWindow {
protected:
    // g_disableOnEvent is not reset here; the other fixture's TearDown leaves it false.
    void SetUp() override
    {
        g_events.clear();
        SeatWaylandWindow::SetUp();
        m_window->setTextInputCallback(&onTextInput);
        layout();
        focus();
    }
};

}  // namespace

// The hint number is a sum: 512 for multi-line plus 192 for password gives 704. The second number
// is 8 with the password flag and 0 without, whatever the multi-line flag says.
TEST_F(WaylandTextInputTest, EnterEnablesWithTheContentTypeOfTheFlags)
{
    struct Case {
        bool_t m_multiline;
        bool_t m_password;
        const char* m_contentType;
    };
    const Case cases[] = {
        {0, 0, "set_content_type 0 0"},
        {1, 0, "set_content_type 512 0"},
        {0, 1, "set_content_type 192 8"},
        {1, 1, "set_content_type 704 8"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m_contentType);
        // Ends the previous case's session before the mark is taken, so its disable, commit and
        // destroy stay out of this case's lines. On the first case there is no session to end.
        m_window->resetTextInput();
        ASSERT_TRUE(roundTrip());
        const size_t mark = m_compositor.log().size();
        enterSession(c.m_multiline, c.m_password);
        const std::vector<std::string> lines = logFrom(mark);
        // One object is made for each session, not one for the window's lifetime.
        EXPECT_EQ(1, std::count(lines.begin(), lines.end(), "zwp_text_input_manager_v3.get_text_input wl_seat"));
        const std::vector<std::string> expected = {"enable", c.m_contentType, "set_cursor_rectangle 0 0 1 20",
                                                   "commit"};
        EXPECT_EQ(expected, textInputRequests(lines));
        // The count is 1 in each case, so it starts again with a new session instead of adding up.
        EXPECT_EQ(1u, m_window->m_textInputCommitCount);
    }
}

TEST_F(WaylandTextInputTest, BatchesApplyAtDone)
{
    enterSession();
    sendTextInputPreedit(m_compositor, "ab", -1, -1);
    ASSERT_TRUE(roundTrip());
    // The preedit has arrived but is only pending: without a done the callback hears nothing.
    EXPECT_TRUE(g_events.empty());
    done();
    // The first preedit is preceded by a type 0 event. The cursor sent as -1 is reported as 2, the
    // end of "ab".
    EXPECT_EQ((std::vector<std::string>{"0  0", "1 ab 2"}), g_events);

    g_events.clear();
    sendTextInputCommit(m_compositor, "ab");
    done();
    // The commit replaces the open preedit in a single event; no separate event clears the preedit
    // first.
    EXPECT_EQ((std::vector<std::string>{"2 ab 2"}), g_events);

    g_events.clear();
    // A done with nothing pending, and no preedit left to clear, delivers no event.
    done();
    EXPECT_TRUE(g_events.empty());
}

// A preedit with text stops the key repeat at once, an empty one does not.
TEST_F(WaylandTextInputTest, PreeditWithTextStopsTheKeyRepeat)
{
    enterSession();
    // Written straight into the display to stand for a key being held; no keyboard takes part in
    // this test.
    m_setup.m_display->m_keyRepeatKeyCode = 30;
    sendTextInputPreedit(m_compositor, "", 0, 0);
    ASSERT_TRUE(roundTrip());
    EXPECT_EQ(30, m_setup.m_display->m_keyRepeatKeyCode);
    sendTextInputPreedit(m_compositor, "a", 0, 0);
    ASSERT_TRUE(roundTrip());
    // -2 is the value of a stopped repeat. No done has been sent, so the stop comes from the
    // preedit event itself while the text is still pending, as the empty event log confirms.
    EXPECT_EQ(-2, m_setup.m_display->m_keyRepeatKeyCode);
    EXPECT_TRUE(g_events.empty());
}

// The lengths only count when not both 0; the batch's commit and preedit go.
TEST_F(WaylandTextInputTest, DeleteSurroundingCancelsAndDropsTheBatch)
{
    enterSession();
    // Opens a composition, so that the deletion below has something to cancel.
    sendTextInputPreedit(m_compositor, "x", 0, 1);
    done();
    g_events.clear();

    sendTextInputCommit(m_compositor, "ab");
    sendTextInputPreedit(m_compositor, "y", 1, 1);
    sendTextInputDelete(m_compositor, 1, 0);
    done();
    // One cancel with cursor -2 is all that arrives: neither "ab" nor "y" is delivered, though
    // both were sent before the deletion.
    EXPECT_EQ((std::vector<std::string>{"3  -2"}), g_events);

    g_events.clear();
    sendTextInputCommit(m_compositor, "c");
    sendTextInputDelete(m_compositor, 0, 0);
    done();
    // With lengths 0 and 0 the commit goes through. No new type 0 event precedes it, even though
    // the composition was cancelled before.
    EXPECT_EQ((std::vector<std::string>{"2 c 1"}), g_events);
}

TEST_F(WaylandTextInputTest, SerialMismatchHoldsTheCursorRectangleUntilInSync)
{
    enterSession();
    // The window has committed once, so serial 0 is behind and 7 further down is ahead. Both count
    // as out of sync, which shows that the serials are compared for equality and not for order.
    sendTextInputDone(m_compositor, 0);
    ASSERT_TRUE(roundTrip());
    m_window->setTextInputArea(Rect<float>(5.0f, 6.0f, 2.0f, 10.0f));
    EXPECT_TRUE(requestsSinceMark().empty());
    sendTextInputDone(m_compositor, 7);
    ASSERT_TRUE(roundTrip());
    EXPECT_TRUE(requestsSinceMark().empty());

    // The matching done sends the change held back.
    sendTextInputDone(m_compositor, 1);
    ASSERT_TRUE(roundTrip());
    EXPECT_EQ((std::vector<std::string>{"set_cursor_rectangle 5 6 2 10", "commit"}), requestsSinceMark());
    m_window->setTextInputArea(Rect<float>(5.0f, 6.0f, 2.0f, 10.0f));
    // Still the same two requests, since the mark has not moved: setting an unchanged rectangle
    // sends nothing.
    EXPECT_EQ(2u, requestsSinceMark().size());
    EXPECT_EQ(2u, m_window->m_textInputCommitCount);
}

TEST_F(WaylandTextInputTest, CursorRectangleIsTruncatedToAtLeastOne)
{
    struct Case {
        Rect<float> m_rect;
        const char* m_request;
    };
    // Fractions are cut toward zero, so -2.5 becomes -2. Sizes below 1 are raised to 1, as with
    // 0.5, 0 and -4, while positions may stay negative. A NaN position is sent as 0.
    const Case cases[] = {
        {Rect<float>(10.7f, 20.2f, 0.5f, 0.0f), "set_cursor_rectangle 10 20 1 1"},
        {Rect<float>(3.0f, 4.0f, 7.9f, 30.5f), "set_cursor_rectangle 3 4 7 30"},
        {Rect<float>(-2.5f, 1.0f, -4.0f, 2.0f), "set_cursor_rectangle -2 1 1 2"},
        {Rect<float>(NAN, 1.0f, 2.0f, 2.0f), "set_cursor_rectangle 0 1 2 2"},
        // A NaN never equals the stored rectangle: sent again.
        {Rect<float>(NAN, 1.0f, 2.0f, 2.0f), "set_cursor_rectangle 0 1 2 2"},
    };
    enterSession();
    // No done is sent between the cases, yet each rectangle goes out at once: the window's own
    // commits do not make it hold the next one.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m_request);
        m_mark = m_compositor.log().size();
        m_window->setTextInputArea(c.m_rect);
        EXPECT_EQ((std::vector<std::string>{c.m_request, "commit"}), requestsSinceMark());
    }
}

TEST_F(WaylandTextInputTest, SelfDecoratedWindowAddsTheClientOffset)
{
    m_window->setDecorated(1);
    m_window->setCustomDecoration(1);
    const Rect<double> client = m_window->getClientRect();
    // With a client area starting at 0 the expected request would be the same with or without the
    // offset.
    ASSERT_GT(client.y, 0.0);
    enterSession();
    m_window->setTextInputArea(Rect<float>(10.0f, 20.0f, 2.0f, 16.0f));
    // The offset is added before the cut to an integer: a client top of 24 turns y 20 into 44.
    // Width and height stay as given.
    const std::string expected = "set_cursor_rectangle " + std::to_string(int32_t(10.0 + client.x)) + " " +
                                 std::to_string(int32_t(20.0 + client.y)) + " 2 16";
    EXPECT_EQ((std::vector<std::string>{expected, "commit"}), requestsSinceMark());
}

TEST_F(WaylandTextInputTest, PartsOutsideTheEnteredSessionAreIgnored)
{
    WaylandWindow* other = dynamic_cast<WaylandWindow*>(m_setup.m_display->createWindow());
    ASSERT_NE(nullptr, other);
    // The hook answers the new window's first commit with a configure, which start() needs; it is
    // taken away again once the window runs.
    configureOnFirstCommit(m_compositor);
    ASSERT_EQ(1, other->start());
    m_compositor.setRequestHook({});
    ASSERT_NE(0u, m_window->beginTextInput(0, 0));
    ASSERT_TRUE(roundTrip());
    const size_t mark = m_compositor.log().size();

    // Not entered: a batch, then enter on the other window's surface.
    sendTextInputPreedit(m_compositor, "ab", -1, -1);
    sendTextInputDone(m_compositor, 0);
    // The last argument picks the surface, here that of the second window. The session belongs to
    // the first, so it must not count as entered.
    sendTextInputFocus(m_compositor, kTextInputEnter, 1);
    ASSERT_TRUE(roundTrip());
    EXPECT_FALSE(m_window->m_textInputEntered);
    EXPECT_TRUE(g_events.empty());
    EXPECT_TRUE(textInputRequests(logFrom(mark)).empty());

    // An object of the window whose session has ended.
    m_window->m_textInputState.endSession();
    // Called directly with the window's own object and surface, so the ended session is the one
    // reason left to ignore the enter.
    WaylandWindow::textInputEnter(m_window, m_window->m_textInput, m_window->m_surface);
    EXPECT_FALSE(m_window->m_textInputEntered);
    other->release();
}

TEST_F(WaylandTextInputTest, LeaveEndsTheCompositionAndLaterBatchesAreIgnored)
{
    enterSession();
    sendTextInputPreedit(m_compositor, "ab", 1, 1);
    done();
    g_events.clear();
    sendTextInputFocus(m_compositor, kTextInputLeave);
    sendTextInputCommit(m_compositor, "late");
    // Serial 1 matches the window's single commit, so the late text is dropped because of the
    // leave and not for being out of sync.
    sendTextInputDone(m_compositor, 1);
    ASSERT_TRUE(roundTrip());
    // A leave reports cursor 0, unlike the -2 of a deletion, an Escape or the manager's removal.
    EXPECT_EQ((std::vector<std::string>{"3  0"}), g_events);
    EXPECT_FALSE(m_window->m_textInputEntered);
}

// The focus window's compose state and key repeat end with its session.
TEST_F(WaylandTextInputTest, DisableSendsDisableAndCommitOnlyWhileEntered)
{
    for (const bool entered : {true, false}) {
        SCOPED_TRACE(entered ? "entered" : "not entered");
        if (entered) {
            enterSession();
        } else {
            ASSERT_NE(0u, m_window->beginTextInput(0, 0));
            ASSERT_TRUE(roundTrip());
            m_mark = m_compositor.log().size();
        }
        // resetTextInput stops the repeat for the window that has the keyboard focus, so the test
        // names this one as such.
        m_setup.m_display->m_keyboardFocusWindow = m_window;
        m_setup.m_display->m_keyRepeatKeyCode = 30;
        m_window->resetTextInput();
        const std::vector<std::string> expected =
            entered ? std::vector<std::string>{"disable", "commit", "destroy"} : std::vector<std::string>{"destroy"};
        EXPECT_EQ(expected, requestsSinceMark());
        EXPECT_EQ(nullptr, m_window->m_textInput);
        EXPECT_EQ(0u, m_window->m_textInputState.m_serial);
        EXPECT_EQ(-2, m_setup.m_display->m_keyRepeatKeyCode);
    }
}

TEST_F(WaylandTextInputTest, StopAndUnstartedWindowsEndTheSession)
{
    enterSession();
    ASSERT_EQ(1, m_window->stop());
    EXPECT_EQ((std::vector<std::string>{"disable", "commit", "destroy"}), requestsSinceMark());
    EXPECT_EQ(0u, m_window->m_textInputState.m_serial);

    const size_t mark = m_compositor.log().size();
    // A stopped window returns serial 0, the value for no session, and asks the manager for no
    // object.
    EXPECT_EQ(0u, m_window->beginTextInput(1, 1));
    EXPECT_EQ(nullptr, m_window->m_textInput);
    ASSERT_TRUE(roundTrip());
    const std::vector<std::string> lines = logFrom(mark);
    EXPECT_EQ(0, std::count(lines.begin(), lines.end(), "zwp_text_input_manager_v3.get_text_input wl_seat"));
}

TEST_F(WaylandTextInputTest, ManagerRemovalCancelsTheFocusWindowsComposition)
{
    enterSession();
    sendTextInputPreedit(m_compositor, "ab", -1, -1);
    done();
    g_events.clear();
    // The removal reaches the composition through the display's focus window, which has to be set
    // for the cancel to arrive.
    m_setup.m_display->m_keyboardFocusWindow = m_window;
    m_compositor.removeGlobal("zwp_text_input_manager_v3");
    ASSERT_TRUE(m_setup.pumpUntil([this] { return m_setup.m_display->m_textInputManager == nullptr; }));
    EXPECT_EQ((std::vector<std::string>{"3  -2"}), g_events);

    // A new session without the manager makes no object.
    EXPECT_NE(0u, m_window->beginTextInput(0, 0));
    EXPECT_EQ(nullptr, m_window->m_textInput);
}

TEST_F(WaylandTextInputTest, NewSessionDropsTheOldSessionsEvents)
{
    const uint32_t first = m_window->beginTextInput(0, 0);
    // Left pending in the first session. If it survived the second beginTextInput, the done below
    // would not deliver "new" alone after the type 0 event.
    m_window->m_textInputState.setPreedit(String("old"), 3);
    const uint32_t second = m_window->beginTextInput(0, 0);
    EXPECT_NE(0u, first);
    EXPECT_NE(0u, second);
    EXPECT_NE(first, second);
    ASSERT_TRUE(roundTrip());
    sendTextInputFocus(m_compositor, kTextInputEnter);
    sendTextInputCommit(m_compositor, "new");
    sendTextInputDone(m_compositor, 1);
    ASSERT_TRUE(roundTrip());
    EXPECT_EQ((std::vector<std::string>{"0  0", "2 new 3"}), g_events);
}

TEST_F(WaylandTextInputTest, CallbackEndingTextInputGetsOnlyTheFirstEvent)
{
    enterSession();
    g_disableOnEvent = true;
    sendTextInputPreedit(m_compositor, "ab", -1, -1);
    done();
    // The batch would give "0  0" and then "1 ab 2". The callback ends the session during the
    // first, so delivery has to check the session again before the second.
    EXPECT_EQ((std::vector<std::string>{"0  0"}), g_events);
    EXPECT_EQ((std::vector<std::string>{"disable", "commit", "destroy"}), requestsSinceMark());
}

// Over the input method's preedit a letter commits nothing, Escape cancels
// the composition, and the keyboard's leave ends the session.
TEST_F(WaylandTextInputKeysTest, KeysOverThePreeditOfTheInputMethod)
{
    // enterSession belongs to the other fixture, so its steps are written out here.
    ASSERT_NE(0u, m_window->beginTextInput(0, 0));
    ASSERT_TRUE(roundTrip());
    sendTextInputFocus(m_compositor, kTextInputEnter);
    ASSERT_TRUE(roundTrip());
    sendTextInputPreedit(m_compositor, "ab", -1, -1);
    sendTextInputDone(m_compositor, 1);
    ASSERT_TRUE(roundTrip());
    EXPECT_EQ((std::vector<std::string>{"0  0", "1 ab 2"}), g_events);
    g_events.clear();
    tap(KEY_A);
    EXPECT_TRUE(g_events.empty());
    // Only the press is sent, and that is enough to cancel. The session itself stays open, since
    // the leave below still finds something to disable.
    key(KEY_ESC, 1);
    EXPECT_EQ((std::vector<std::string>{"3  -2"}), g_events);

    const size_t mark = m_compositor.log().size();
    unfocus(surface());
    ASSERT_TRUE(roundTrip());
    EXPECT_EQ((std::vector<std::string>{"disable", "commit", "destroy"}), textInputRequests(logFrom(mark)));
    EXPECT_EQ(0u, m_window->m_textInputState.m_serial);
}

}  // namespace test_wayland_window_text_input

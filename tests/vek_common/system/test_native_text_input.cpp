// The window text-input state: sessions, the events its operations queue,
// and their delivery.
#include "vek_common/system/vek_native_text_input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace test_native_text_input {

using namespace vek;

namespace {

// An event as "type:text:cursor".
std::string describe(uint32_t p_type, const String& p_text, int32_t p_cursor)
{
    return std::to_string(p_type) + ":" + p_text.getData() + ":" + std::to_string(p_cursor);
}

// Reads the queue in place and removes nothing, so a test can still dispatch the same events
// afterwards.
std::vector<std::string> queued(NativeTextInputState& p_state)
{
    std::vector<std::string> events;
    for (size_t index = 0; index < p_state.m_events.getSize(); ++index) {
        const NativeTextInputEvent& event = p_state.m_events.getData()[index];
        events.push_back(describe(event.m_type, event.m_text, event.m_cursor));
    }
    return events;
}

using Events = std::vector<std::string>;

}  // namespace

// Serial 0 stands for no session, so beginSession has to step over it when the counter wraps.
TEST(NativeTextInput, SessionSerials)
{
    NativeTextInputState state;
    EXPECT_EQ(1u, state.beginSession());
    EXPECT_EQ(2u, state.beginSession());
    // One more than 0xFFFFFFFF wraps to 0 in 32 bits; the next session has to get 1 instead.
    state.m_lastSerial = 0xFFFFFFFFu;
    EXPECT_EQ(1u, state.beginSession());
    state.setPreedit(String("ab"), 1);
    state.endSession();
    EXPECT_EQ(0u, state.m_serial);
    EXPECT_EQ(1u, state.m_lastSerial);
    EXPECT_FALSE(state.m_composing);
    EXPECT_FALSE(state.m_preeditShown);
    EXPECT_TRUE(state.m_events.isEmpty());
    // A String's size counts its terminating zero, so 1 means an empty preedit.
    EXPECT_EQ(1u, state.m_preedit.getSize());
}

// Each row: the operations on a fresh session, the events they queue.
TEST(NativeTextInput, OperationsQueueEvents)
{
    struct Case {
        const char* m_name;
        void (*m_run)(NativeTextInputState&);
        Events m_events;
    };
    // The first preedit opens a composition with 0::0, and a commit closes it without a 3 event. A
    // second argument of 1 makes commitText queue that start event even when no composition is
    // open, as the forced row shows. Cursors are byte offsets: 9 in the two-byte ab is cut to 2,
    // and one inside a multi-byte character moves back to its first byte, 5 to 3 and 2 to 0.
    const Case cases[] = {
        {"two preedits then a commit",
         [](NativeTextInputState& p_state) {
             p_state.setPreedit(String("a"), 1);
             p_state.setPreedit(String("ab"), 2);
             p_state.commitText(String("AB"), 0);
         },
         {"0::0", "1:a:1", "1:ab:2", "2:AB:2"}},
        {"plain commit", [](NativeTextInputState& p_state) { p_state.commitText(String("x"), 0); }, {"2:x:1"}},
        {"forced commit", [](NativeTextInputState& p_state) { p_state.commitText(String("x"), 1); },
         {"0::0", "2:x:1"}},
        {"commit after an ended composition",
         [](NativeTextInputState& p_state) {
             p_state.setPreedit(String("k"), 0);
             p_state.endComposition();
             // The composition is over and the flag is 0, yet this commit queues a start event,
             // unlike the plain commit row: a session that has had a composition does not behave
             // like a fresh one here.
             p_state.commitText(String("K"), 0);
         },
         {"0::0", "1:k:0", "3::0", "0::0", "2:K:1"}},
        {"cursor beyond the text", [](NativeTextInputState& p_state) { p_state.setPreedit(String("ab"), 9); },
         {"0::0", "1:ab:2"}},
        // "aé€": a 1, é 2 (bytes 1-2), € 3 (bytes 3-5).
        {"cursor inside a character",
         [](NativeTextInputState& p_state) { p_state.setPreedit(String("a\xC3\xA9\xE2\x82\xAC"), 5); },
         {"0::0", "1:a\xC3\xA9\xE2\x82\xAC:3"}},
        {"cursor inside the first character",
         [](NativeTextInputState& p_state) { p_state.setPreedit(String("\xE2\x82\xAC"), 2); },
         {"0::0", "1:\xE2\x82\xAC:0"}},
        {"empty preedit start", [](NativeTextInputState& p_state) { p_state.setPreedit(String(), 0); },
         {"0::0", "1::0"}},
        {"empty commit", [](NativeTextInputState& p_state) { p_state.commitText(String(), 1); }, {}},
        {"cancel then end",
         [](NativeTextInputState& p_state) {
             p_state.setPreedit(String("q"), 1);
             // Cancelling queues 3 with cursor -2 but leaves the composition open: the next
             // preedit brings no new 0::0, and endComposition still has something to end, giving 3
             // with cursor 0.
             p_state.cancelComposition();
             p_state.setPreedit(String("qu"), 2);
             p_state.endComposition();
         },
         {"0::0", "1:q:1", "3::-2", "1:qu:2", "3::0"}},
        {"end without a composition", [](NativeTextInputState& p_state) { p_state.endComposition(); }, {}},
    };
    for (const Case& item : cases) {
        NativeTextInputState state;
        state.beginSession();
        item.m_run(state);
        EXPECT_EQ(item.m_events, queued(state)) << item.m_name;
        // The cursor must stay within the text. Adding 1 on the left, not taking 1 from the size,
        // keeps the unsigned arithmetic from wrapping.
        EXPECT_LE(state.m_cursor + 1, state.m_preedit.getSize()) << item.m_name;
    }
}

TEST(NativeTextInput, CommitClosesTheComposition)
{
    NativeTextInputState state;
    state.beginSession();
    state.setPreedit(String("ab"), 1);
    EXPECT_TRUE(state.m_composing);
    EXPECT_EQ(1u, state.m_cursor);
    state.commitText(String("AB"), 0);
    EXPECT_FALSE(state.m_composing);
    EXPECT_FALSE(state.m_preeditShown);
    EXPECT_EQ(0u, state.m_cursor);
}

TEST(NativeTextInput, NothingWithoutASession)
{
    NativeTextInputState state;
    state.setPreedit(String("a"), 1);
    state.commitText(String("a"), 1);
    state.cancelComposition();
    EXPECT_TRUE(state.m_events.isEmpty());
    EXPECT_FALSE(state.m_composing);
    EXPECT_FALSE(state.m_preeditShown);
    // pushEvent queues anyway, with serial 0.
    state.pushEvent(VEK_NATIVE_TEXT_INPUT_COMMIT, String("z"), 1);
    ASSERT_EQ(1u, state.m_events.getSize());
    EXPECT_EQ(0u, state.m_events.getData()[0].m_serial);
}

namespace {

struct Delivery {
    NativeTextInputState* m_state = nullptr;
    Events m_seen;
    // What the callback does at its first call.
    int m_action = 0;
};

// deliver is a plain function and gets no context of its own, so it finds the state and its orders
// here. The address of this object also serves as the window handle, which is compared and not
// dereferenced.
Delivery g_delivery;

void deliver(IWindow* p_window, uint32_t p_type, const String* p_text, int32_t p_cursor, uint32_t p_serial)
{
    EXPECT_EQ(reinterpret_cast<IWindow*>(&g_delivery), p_window);
    // An event that slips through after endSession fails here, because m_serial is 0 by then.
    EXPECT_EQ(g_delivery.m_state->m_serial, p_serial);
    // At the first call the queue must be empty already: the dispatcher has to take the batch out
    // before it calls back, or an event queued by the callback would mix with it. Later calls may
    // find new events, and m_seen tells the two apart only before the push_back below.
    EXPECT_TRUE(g_delivery.m_state->m_events.isEmpty() || g_delivery.m_seen.size() > 0);
    g_delivery.m_seen.push_back(describe(p_type, *p_text, p_cursor));
    if (g_delivery.m_seen.size() == 1 && g_delivery.m_action == 1) {
        g_delivery.m_state->endSession();
    }
    if (g_delivery.m_seen.size() == 1 && g_delivery.m_action == 2) {
        g_delivery.m_state->commitText(String("later"), 0);
    }
}

Events dispatch(NativeTextInputState& p_state, int p_action)
{
    g_delivery = Delivery();
    g_delivery.m_state = &p_state;
    g_delivery.m_action = p_action;
    vek_dispatchNativeTextInputEvents(p_state, &deliver, reinterpret_cast<IWindow*>(&g_delivery));
    return g_delivery.m_seen;
}

}  // namespace

TEST(NativeTextInput, DispatchDeliversTheCurrentSessionOnly)
{
    NativeTextInputState state;
    state.beginSession();
    state.commitText(String("a"), 0);
    state.commitText(String("b"), 0);
    state.commitText(String("c"), 0);
    EXPECT_EQ((Events{"2:a:1", "2:b:1", "2:c:1"}), dispatch(state, 0));
    EXPECT_TRUE(state.m_events.isEmpty());

    // Stopping text input in the callback drops the rest of the batch.
    state.commitText(String("a"), 0);
    state.commitText(String("b"), 0);
    state.commitText(String("c"), 0);
    // endSession sets m_serial to 0 during a, so b and c, stamped with the ended session's serial,
    // no longer match.
    EXPECT_EQ((Events{"2:a:1"}), dispatch(state, 1));
    EXPECT_TRUE(state.m_events.isEmpty());

    // Events queued during delivery wait for the next dispatch.
    state.beginSession();
    state.commitText(String("a"), 0);
    state.commitText(String("b"), 0);
    // The batch is a and b; the commit made during a shows up only in the second dispatch, with
    // cursor 5 after the five bytes of later.
    EXPECT_EQ((Events{"2:a:1", "2:b:1"}), dispatch(state, 2));
    EXPECT_EQ((Events{"2:later:5"}), dispatch(state, 0));

    // Events of an older session: nothing delivered, the queue emptied.
    state.commitText(String("old"), 0);
    const uint32_t older = state.m_serial;
    // Changing the serial by hand makes the queued event outdated while leaving it in the queue,
    // so dispatch itself has to drop it.
    state.m_serial = older + 1;
    EXPECT_EQ(Events{}, dispatch(state, 0));
    EXPECT_TRUE(state.m_events.isEmpty());

    // Without a deliver function the queue is emptied too.
    state.commitText(String("x"), 0);
    vek_dispatchNativeTextInputEvents(state, nullptr, nullptr);
    EXPECT_TRUE(state.m_events.isEmpty());
}

}  // namespace test_native_text_input

// Text input of the X11 window: preedit updates from crafted input-method
// structs (out-of-range values included), and typed text committed through
// the local input method.
#include <gtest/gtest.h>

#include <climits>
#include <clocale>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include <X11/Xlib.h>
#include <X11/keysym.h>

#include "vek_system/x11/vek_test_x11_setup.h"
#include "vek_system/x11/vek_x11_preedit.h"

namespace test_x11_text_input {

using namespace vek;
using namespace vek_test;

namespace {

// A state with an open session and the preedit p_text, caret at its end.
NativeTextInputState stateWith(const char* p_text)
{
    // The caret is a byte offset, as strlen counts bytes: 4 for "a\xC3\xA9z", which has three
    // characters. Clearing m_events drops whatever the setup queued, so a test starts from an
    // empty list.
    NativeTextInputState state;
    state.beginSession();
    state.setPreedit(String(p_text), static_cast<uint32_t>(std::strlen(p_text)));
    state.m_events.clear();
    return state;
}

// The returned struct only points into p_chars, which therefore has to outlive it and keep its
// size. The length is passed separately, so a case can claim fewer characters than the buffer
// holds.
XIMText wideText(std::vector<wchar_t>& p_chars, unsigned short p_length)
{
    XIMText text = {};
    text.length = p_length;
    text.encoding_is_wchar = True;
    text.string.wide_char = p_chars.data();
    return text;
}

// The lines recorded by both callbacks, in the order of the calls. The tests here share the list,
// so each one that uses it clears it right before the input it checks.
std::vector<std::string> g_calls;

// Writes the kind, the text and the cursor, as in "text 2 a 1".
void onTextInput(IWindow*, uint32_t p_kind, const String& p_text, int32_t p_cursor)
{
    g_calls.push_back("text " + std::to_string(p_kind) + " " + p_text.getData() + " " + std::to_string(p_cursor));
}

// Writes the character and then the key, as in "down 0 65", where the key has no character.
void onKeyDown(IWindow*, uint32_t p_character, SystemKeyEnum p_key)
{
    g_calls.push_back("down " + std::to_string(p_character) + " " + std::to_string(p_key));
}

}  // namespace

TEST(X11TextInput, PreeditDrawClampsToThePreedit)
{
    struct Case {
        const char* m_preedit;
        // These count characters, while m_cursor below counts bytes.
        int m_first, m_length, m_caret;
        const wchar_t* m_text;  // null: no XIMText
        unsigned short m_textLength;
        const char* m_result;
        int32_t m_cursor;
    };
    // Replacing two characters from index 1 of "abcd" by "X" gives "aXd". A start of -5 counts as
    // 0, and one of 10 as 4, the end, so "XY" is appended and the caret 99 becomes 6. The INT_MAX
    // lengths remove everything from the start on; adding them to the start in an int could
    // overflow. In the row with U+4E2D, caret 2 lies behind one byte and three bytes, so the
    // cursor is 4.
    const Case cases[] = {
        {"abcd", 1, 2, 2, L"X", 1, "aXd", 2},
        {"abcd", -5, 1, 0, L"X", 1, "Xbcd", 0},
        {"abcd", 10, 3, 99, L"XY", 2, "abcdXY", 6},
        {"abcd", 2, INT_MAX, -4, nullptr, 0, "ab", 0},
        {"abcd", INT_MIN, INT_MAX, 1, L"", 0, "", 0},
        {"a\xC3\xA9z", 1, 1, 2, L"\x4E2D", 1, "a\xE4\xB8\xADz", 4},
        // The length bounds the text read: only "Q" of "QRS".
        {"", 0, 0, 5, L"QRS", 1, "Q", 1},
        // A surrogate or an out-of-range wide character ends the text.
        {"", 0, 0, 9, L"A\xD800Z", 3, "A", 1},
    };
    for (const Case& item : cases) {
        NativeTextInputState state = stateWith(item.m_preedit);
        std::vector<wchar_t> chars;
        if (item.m_text != nullptr) {
            // The terminating zero is copied too, so the buffer of an empty text still has an
            // element and its data pointer is not null. That keeps L"" apart from a text without a
            // string, which is checked after the loop.
            chars.assign(item.m_text, item.m_text + std::wcslen(item.m_text) + 1);
        }
        XIMText text = wideText(chars, item.m_textLength);
        XIMPreeditDrawCallbackStruct draw = {};
        draw.caret = item.m_caret;
        draw.chg_first = item.m_first;
        draw.chg_length = item.m_length;
        draw.text = item.m_text != nullptr ? &text : nullptr;
        vek_applyX11PreeditDraw(state, &draw);
        EXPECT_STREQ(item.m_result, state.m_preedit.getData()) << item.m_preedit << " " << item.m_first;
        EXPECT_EQ(static_cast<uint32_t>(item.m_cursor), state.m_cursor) << item.m_preedit << " " << item.m_first;
    }
    // A text without string moves only the caret; null data does nothing.
    NativeTextInputState state = stateWith("abc");
    // The string pointer is null although the length says 40, so the length alone must not lead to
    // a read or an insertion. The caret goes from 3, where stateWith put it, to 1.
    XIMText caretOnly = {};
    caretOnly.length = 40;
    XIMPreeditDrawCallbackStruct draw = {};
    draw.caret = 1;
    draw.text = &caretOnly;
    vek_applyX11PreeditDraw(state, &draw);
    EXPECT_STREQ("abc", state.m_preedit.getData());
    EXPECT_EQ(1u, state.m_cursor);
    vek_applyX11PreeditDraw(state, nullptr);
    EXPECT_EQ(1u, state.m_cursor);
}

TEST(X11TextInput, MultibyteTextStopsAtItsEnd)
{
    const char* saved = std::setlocale(LC_CTYPE, nullptr);
    // The string setlocale returns may be overwritten by the next call, so it is copied before the
    // locale changes.
    const std::string previous = saved != nullptr ? saved : "C";
    // Multibyte text is decoded by the LC_CTYPE of the process. A failed setlocale leaves the
    // locale as it was, so the skip has nothing to restore.
    if (std::setlocale(LC_CTYPE, "C.UTF-8") == nullptr) {
        GTEST_SKIP() << "no C.UTF-8 locale";
    }
    struct Case {
        const char* m_bytes;
        // In characters, not bytes: 3 of "h\xC3\xA9llo" are the four bytes of "h\xC3\xA9l".
        unsigned short m_length;
        const char* m_result;
    };
    // A length of 50 ends at the terminating zero after "ab". A sequence cut off after \xC3 and
    // the byte \xFF, which UTF-8 never uses, both end the text and keep the "a" before them. The
    // literal is split before "b" because b would otherwise be read as another hex digit of the
    // escape.
    const Case cases[] = {
        {"h\xC3\xA9llo", 3, "h\xC3\xA9l"},
        {"ab", 50, "ab"},
        {"a\xC3", 2, "a"},
        {"a\xFF" "b", 3, "a"},
    };
    for (const Case& item : cases) {
        XIMText text = {};
        text.length = item.m_length;
        // The encoding flag is left zero, which marks the string as multibyte. The cast is needed
        // only because the Xlib field is a plain char pointer.
        text.string.multi_byte = const_cast<char*>(item.m_bytes);
        EXPECT_STREQ(item.m_result, vek_decodeX11PreeditText(&text).getData()) << item.m_bytes;
    }
    // The locale belongs to the whole process, so it is put back for the tests that run later. The
    // checks in the loop are EXPECTs, which don't leave the test before this line.
    std::setlocale(LC_CTYPE, previous.c_str());
}

TEST(X11TextInput, CaretMovesStayInThePreedit)
{
    struct Case {
        const char* m_preedit;
        uint32_t m_cursor;  // bytes
        XIMCaretDirection m_direction;
        // Only XIMAbsolutePosition takes its target from m_position; the relative moves start from
        // the cursor.
        int m_position;
        int m_expected;  // characters
        uint32_t m_bytes;
    };
    // "a\xC3\xA9" "c" has three characters in four bytes, so its line end is position 3 and byte
    // 4. One step back from byte 3 crosses both bytes of the accented letter and lands on byte 1.
    // Steps beyond either end stay there, and the absolute positions 77 and -9 become 3 and 0.
    const Case cases[] = {
        {"abc", 0, XIMBackwardChar, 0, 0, 0},
        {"abc", 3, XIMForwardChar, 0, 3, 3},
        {"abc", 1, XIMForwardChar, 0, 2, 2},
        {"abc", 2, XIMLineStart, 0, 0, 0},
        {"a\xC3\xA9" "c", 0, XIMLineEnd, 0, 3, 4},
        {"abc", 0, XIMAbsolutePosition, 77, 3, 3},
        {"abc", 0, XIMAbsolutePosition, -9, 0, 0},
        {"a\xC3\xA9" "c", 3, XIMBackwardChar, 0, 1, 1},
        {"abc", 2, XIMDontChange, 0, 2, 2},
    };
    for (const Case& item : cases) {
        NativeTextInputState state = stateWith(item.m_preedit);
        // stateWith leaves the caret at the end, so the preedit is set again with the cursor of
        // the case.
        state.setPreedit(String(item.m_preedit), item.m_cursor);
        XIMPreeditCaretCallbackStruct caret = {};
        caret.direction = item.m_direction;
        caret.position = item.m_position;
        vek_applyX11PreeditCaret(state, &caret);
        // The position is also an output: the call writes the new caret back in characters, while
        // the state keeps it in bytes.
        EXPECT_EQ(item.m_expected, caret.position) << item.m_preedit << " " << item.m_direction;
        EXPECT_EQ(item.m_bytes, state.m_cursor) << item.m_preedit << " " << item.m_direction;
    }
    NativeTextInputState state = stateWith("abc");
    vek_applyX11PreeditCaret(state, nullptr);
    EXPECT_EQ(3u, state.m_cursor);
}

TEST(X11TextInput, TypedTextIsCommittedWithTheLocalInputMethod)
{
    PrivateXvfb server("96");
    X11Setup setup(server.name());
    VEK_REQUIRE_X11_WINDOW(setup);
    IWindow* window = setup.m_window;
    window->setTextInputCallback(&onTextInput);
    window->setKeyDownCallback(&onKeyDown);

    // Another thread may not begin text input.
    uint32_t otherSerial = 1;
    std::thread other([&] { otherSerial = window->beginTextInput(0, 1); });
    other.join();
    EXPECT_EQ(0u, otherSerial);

    const uint32_t serial = window->beginTextInput(0, 1);
    if (serial == 0) {
        GTEST_SKIP() << "no local input method in this locale";
    }
    // Beginning again while a session is open succeeds and gives the next serial.
    EXPECT_EQ(serial + 1, window->beginTextInput(0, 1));
    g_calls.clear();
    setup.key(XK_a, true);
    setup.key(XK_a, false);
    // Two lines come from the press alone, the text and the key down; no key-up callback is set,
    // so the release records nothing.
    EXPECT_TRUE(setup.pumpUntil([] { return g_calls.size() >= 2; }));
    ASSERT_EQ(2u, g_calls.size());
    // The text comes before the key down. The key down then carries character 0, as the "a" was
    // already delivered as text, but still names key 65.
    EXPECT_EQ("text 2 a 1", g_calls[0]);
    EXPECT_EQ("down 0 65", g_calls[1]);
    // These coordinates lie far outside the 16 bits of an XPoint. Nothing is asserted about them;
    // the calls only have to return.
    window->setTextInputArea(Rect<float>(1e9f, -1e9f, 2, 2));
    window->resetTextInput();
}

// The local input method hands a composed text back as a key press of
// keycode 0: one that another client sends, with nothing composed, carries
// no text; a composed one still commits.
TEST(X11TextInput, KeycodeZeroIsTextOnlyWhenComposed)
{
    PrivateXvfb server("96");
    X11Setup setup(server.name());
    VEK_REQUIRE_X11_WINDOW(setup);
    IWindow* window = setup.m_window;
    window->setTextInputCallback(&onTextInput);
    window->setKeyDownCallback(&onKeyDown);
    if (window->beginTextInput(0, 0) == 0) {
        GTEST_SKIP() << "no local input method in this locale";
    }
    const ::Window id = static_cast<::Window>(window->getOSWindow());
    g_calls.clear();
    // Zeroing the event is what makes its keycode 0.
    XEvent sent = {};
    sent.xkey.type = KeyPress;
    sent.xkey.window = id;
    sent.xkey.root = DefaultRootWindow(setup.m_peer);
    sent.xkey.same_screen = True;
    // With an empty event mask the server sends the event to the client that created the window,
    // whatever events that client selected.
    XSendEvent(setup.m_peer, id, False, NoEventMask, &sent);
    XSync(setup.m_peer, False);
    EXPECT_TRUE(setup.pumpUntil([] { return !g_calls.empty(); }));
    // The whole list is compared, so a text line next to the key down would fail the test.
    EXPECT_EQ(std::vector<std::string>({"down 0 0"}), g_calls);

    // A dead acute on a spare key, then e.
    int minKeycode = 0;
    int maxKeycode = 0;
    XDisplayKeycodes(setup.m_peer, &minKeycode, &maxKeycode);
    KeySym deadAcute = XK_dead_acute;
    // The mapping holds for the whole server, so the window's connection sees it as well. The pump
    // below gives the window time to handle the change before the keys arrive.
    XChangeKeyboardMapping(setup.m_peer, maxKeycode, 1, &deadAcute, 1);
    XSync(setup.m_peer, False);
    setup.pump(20);
    g_calls.clear();
    const unsigned int keycodes[] = {static_cast<unsigned int>(maxKeycode), XKeysymToKeycode(setup.m_peer, XK_e)};
    for (unsigned int keycode : keycodes) {
        XTestFakeKeyEvent(setup.m_peer, keycode, True, CurrentTime);
        XTestFakeKeyEvent(setup.m_peer, keycode, False, CurrentTime);
    }
    XSync(setup.m_peer, False);
    EXPECT_TRUE(setup.pumpUntil([] { return !g_calls.empty(); }));
    // The first line must already be the composed text, so the dead key may not record one of its
    // own. The cursor is 2 because the letter takes two bytes. The check for an empty list is
    // needed since a failed EXPECT_TRUE above carries on.
    EXPECT_EQ("text 2 \xC3\xA9 2", g_calls.empty() ? std::string() : g_calls[0]);
    window->resetTextInput();
}

}  // namespace test_x11_text_input

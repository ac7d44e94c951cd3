// The seat's keyboard on the test compositor: keymaps refused with the old
// one kept and the descriptor closed, the compose warning, the key table
// with the characters of key-down and key-up, the down table and its
// clearing on leave, the repeat's arming read from its timer, dead keys,
// the composition shortcuts and commits into an open text-input session.
#include <gtest/gtest.h>

#include <sys/timerfd.h>
#include <unistd.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "vek_system/wayland/vek_test_wayland_seat.h"

namespace test_wayland_seat_keyboard {

using namespace vek;
using namespace vek_test;

namespace {

// Linux input codes.
constexpr uint32_t kEscape = 1;
constexpr uint32_t kBackSpace = 14;
constexpr uint32_t kE = 18;
constexpr uint32_t kReturn = 28;
constexpr uint32_t kLeftControl = 29;
constexpr uint32_t kA = 30;
constexpr uint32_t kApostrophe = 40;
constexpr uint32_t kLeftShift = 42;
constexpr uint32_t kV = 47;
constexpr uint32_t kB = 48;
constexpr uint32_t kRightShift = 54;
constexpr uint32_t kLeftAlt = 56;
constexpr uint32_t kKeypad1 = 79;
constexpr uint32_t kKeypadEnter = 96;
constexpr uint32_t kRightControl = 97;
constexpr uint32_t kRightAlt = 100;
constexpr uint32_t kDelete = 111;

// The modifier masks of the keymaps xkbcommon writes.
constexpr uint32_t kShiftMask = 1;
constexpr uint32_t kControlMask = 4;
constexpr uint32_t kNumLockMask = 16;

class WaylandSeatKeyboardTest : public SeatWaylandWindow {
protected:
    WaylandSeatKeyboardTest()
        : m_lcAll("LC_ALL", std::nullopt), m_lcCtype("LC_CTYPE", std::nullopt), m_lang("LANG", "en_US.UTF-8")
    {
    }

    void SetUp() override
    {
        SeatWaylandWindow::SetUp();
        m_window->setTextInputCallback([](IWindow*, uint32_t p_kind, const String& p_text, int32_t p_cursor) {
            recordSeatCall("text " + std::to_string(p_kind) + " " + p_text.getData() + " " +
                           std::to_string(p_cursor));
        });
    }

    WaylandSystemDisplay& display() { return *m_setup.m_display; }

    // The armed timer's next expiry and period, in ns.
    std::pair<int64_t, int64_t> repeatTimer()
    {
        itimerspec armed = {};
        EXPECT_LE(0, display().m_keyRepeatTimer);
        EXPECT_EQ(0, timerfd_gettime(display().m_keyRepeatTimer, &armed));
        return {armed.it_value.tv_sec * 1000000000LL + armed.it_value.tv_nsec,
                armed.it_interval.tv_sec * 1000000000LL + armed.it_interval.tv_nsec};
    }

    // Pumps handleEvents for p_milliseconds.
    void pumpFor(int p_milliseconds)
    {
        for (int waited = 0; waited < p_milliseconds; waited += 2) {
            pump();
            usleep(2000);
        }
    }

    ScopedEnvironmentVariable m_lcAll;
    ScopedEnvironmentVariable m_lcCtype;
    ScopedEnvironmentVariable m_lang;
};

}  // namespace

// Each refusal keeps keymap and state and closes the descriptor it got.
TEST_F(WaylandSeatKeyboardTest, RefusedKeymapsKeepTheOldOne)
{
    layout();
    xkb_keymap* const first = display().m_xkbKeymap;
    xkb_state* const state = display().m_xkbState;
    ASSERT_NE(nullptr, first);
    ASSERT_NE(nullptr, state);
    const std::string text = xkbKeymapText("de");
    int pipeEnds[2] = {-1, -1};
    ASSERT_EQ(0, pipe(pipeEnds));
    struct Case {
        const char* m_name;
        uint32_t m_format;
        int m_fd;
        uint32_t m_size;
    };
    const int valid = keymapFile(text + '\0');
    const int broken = keymapFile("xkb_keymap { nonsense };");
    const Case cases[] = {
        {"format 0", 0, valid, uint32_t(text.size() + 1)},
        {"size 0", 1, valid, 0},
        {"above the limit", 1, valid, 16777217},
        {"unreadable", 1, pipeEnds[0], 64},
        {"not compiling", 1, broken, 25},
        {"beyond the file's end", 1, valid, uint32_t(text.size() + 1 + 65536)},
    };
    for (const Case& item : cases) {
        const size_t open = countOpenFiles();
        keymap(item.m_format, item.m_fd, item.m_size);
        EXPECT_EQ(open, countOpenFiles()) << item.m_name;
        EXPECT_EQ(first, display().m_xkbKeymap) << item.m_name;
        EXPECT_EQ(state, display().m_xkbState) << item.m_name;
    }
    close(valid);
    close(broken);
    close(pipeEnds[0]);
    close(pipeEnds[1]);
}

// A keymap without its NUL compiles from the copy and replaces the old one.
TEST_F(WaylandSeatKeyboardTest, KeymapWithoutNulReplacesTheOldOne)
{
    layout();
    xkb_keymap* const first = display().m_xkbKeymap;
    const std::string text = xkbKeymapText("de");
    const int fd = keymapFile(text);
    const size_t open = countOpenFiles();
    keymap(1, fd, static_cast<uint32_t>(text.size()));
    EXPECT_EQ(open, countOpenFiles());
    EXPECT_NE(first, display().m_xkbKeymap);
    EXPECT_NE(nullptr, display().m_xkbComposeState);
    close(fd);
    // The German layout's Y key types z.
    focus();
    takeCalls();
    tap(21);
    EXPECT_EQ(std::vector<std::string>({"down 122 90", "up 122 90"}), takeCalls());
}

TEST_F(WaylandSeatKeyboardTest, ComposeWarningNamesTheLocale)
{
    ScopedEnvironmentVariable lang("LANG", "xx_YY.UTF-8");
    layout();
    EXPECT_EQ(1u, m_setup.countInLog("Unable to create compose table from locale:xx_YY.UTF-8"));
    EXPECT_NE(nullptr, display().m_xkbState);
    EXPECT_EQ(nullptr, display().m_xkbComposeState);
    focus();
    takeCalls();
    tap(kA);
    EXPECT_EQ(std::vector<std::string>({"down 97 65", "up 97 65"}), takeCalls());
}

TEST_F(WaylandSeatKeyboardTest, KeyTableAndCharacters)
{
    layout();
    focus();
    EXPECT_EQ(std::vector<std::string>({"focusIn"}), takeCalls());
    struct Case {
        uint32_t m_code;
        std::vector<std::string> m_calls;
    };
    const Case cases[] = {
        {kA, {"down 97 65", "up 97 65"}},
        {kReturn, {"down 13 13", "up 13 13"}},
        {kBackSpace, {"down 8 8", "up 8 8"}},
        {kEscape, {"down 27 27", "up 27 27"}},
        {kDelete, {"down 0 46", "up 0 46"}},
        // No row: key-down with the character and key 0, no key-up.
        {kKeypadEnter, {"down 13 0"}},
        // KP_End without Num Lock: nothing at all.
        {kKeypad1, {}},
        {kLeftShift, {"down 0 16", "up 0 16"}},
        {kRightShift, {"down 0 16", "up 0 16"}},
        {kLeftControl, {"down 0 17", "up 0 17"}},
        {kRightControl, {"down 0 17", "up 0 17"}},
        {kLeftAlt, {"down 0 164", "up 0 164"}},
        {kRightAlt, {"down 0 164", "up 0 164"}},
    };
    for (const Case& item : cases) {
        tap(item.m_code);
        EXPECT_EQ(item.m_calls, takeCalls()) << item.m_code;
    }
    modifiers(0, kNumLockMask);
    tap(kKeypad1);
    EXPECT_EQ(std::vector<std::string>({"down 49 97", "up 49 97"}), takeCalls());
}

// Shift and A both down; leave clears the table whichever window leaves.
TEST_F(WaylandSeatKeyboardTest, ShiftedLetterAndTheDownTable)
{
    layout();
    focus();
    key(kLeftShift, 1);
    modifiers(kShiftMask);
    takeCalls();
    key(kA, 1);
    EXPECT_EQ(std::vector<std::string>({"down 65 65"}), takeCalls());
    EXPECT_EQ(1, display().isKeyDown(VEK_SYSTEM_KEY_SHIFT));
    EXPECT_EQ(1, display().isKeyDown(VEK_SYSTEM_KEY_A));
    EXPECT_EQ(0, display().isKeyDown(VEK_SYSTEM_KEY_L_SHIFT));
    EXPECT_EQ(1, m_window->m_focused);

    display().m_keyboardFocusWindow = nullptr;
    unfocus(surface());
    EXPECT_EQ(std::vector<std::string>({"focusOut"}), takeCalls());
    EXPECT_EQ(0, m_window->m_focused);
    for (uint32_t k = 0; k < 256; ++k) {
        EXPECT_EQ(0, display().m_keyStates[k]) << k;
    }
    // Without focus keys are dropped.
    tap(kA);
    EXPECT_TRUE(takeCalls().empty());
}

// Holding Control takes only the session's text; key-down keeps the character.
TEST_F(WaylandSeatKeyboardTest, ControlKeepsTheKeyDownCharacter)
{
    layout();
    focus();
    key(kLeftControl, 1);
    modifiers(kControlMask);
    takeCalls();
    tap(kA);
    EXPECT_EQ(std::vector<std::string>({"down 97 65", "up 97 65"}), takeCalls());
    m_window->m_textInputState.beginSession();
    tap(kA);
    EXPECT_EQ(std::vector<std::string>({"down 0 65", "up 0 65"}), takeCalls());
}

TEST_F(WaylandSeatKeyboardTest, DeadKeyComposesWithTheKeyOfTheLastKey)
{
    layout("us", "intl");
    ASSERT_NE(nullptr, display().m_xkbComposeState);
    focus();
    takeCalls();
    tap(kApostrophe);
    EXPECT_TRUE(takeCalls().empty());
    tap(kE);
    EXPECT_EQ(std::vector<std::string>({"down 233 69", "up 101 69"}), takeCalls());
}

// An open session gets the key's text; key-down carries 0 and the key.
TEST_F(WaylandSeatKeyboardTest, OpenSessionReceivesTheKeyText)
{
    layout();
    focus();
    m_window->m_textInputState.beginSession();
    takeCalls();
    tap(kA);
    EXPECT_EQ(std::vector<std::string>({"text 2 a 1", "down 0 65", "up 0 65"}), takeCalls());
    // Control bytes are never text.
    tap(kReturn);
    EXPECT_EQ(std::vector<std::string>({"down 0 13", "up 0 13"}), takeCalls());
}

TEST_F(WaylandSeatKeyboardTest, ShortcutsWhileComposing)
{
    layout();
    focus();
    NativeTextInputState& state = m_window->m_textInputState;
    state.beginSession();
    state.m_composing = 1;
    takeCalls();
    key(kEscape, 1);
    EXPECT_EQ(std::vector<std::string>({"text 3  -2"}), takeCalls());
    key(kEscape, 0);
    key(kLeftControl, 1);
    modifiers(kControlMask);
    EXPECT_EQ(std::vector<std::string>({"up 0 27", "down 0 17"}), takeCalls());
    key(kV, 1);
    EXPECT_EQ(std::vector<std::string>({"text 3  -2", "down 0 86"}), takeCalls());
    key(kV, 0);
    takeCalls();
    key(kB, 1);
    EXPECT_TRUE(takeCalls().empty());
    key(kB, 0);
    key(kLeftControl, 0);
    modifiers(0);
    takeCalls();
    key(kLeftShift, 1);
    EXPECT_EQ(std::vector<std::string>({"down 0 16"}), takeCalls());
}

// Rate 25, delay 600: first after 600 ms, then every 40 ms; the release
// of the key disarms it.
TEST_F(WaylandSeatKeyboardTest, RepeatArmsTheTimer)
{
    layout();
    focus();
    repeatInfo(25, 600);
    key(kA, 1);
    const std::pair<int64_t, int64_t> armed = repeatTimer();
    EXPECT_LT(400000000, armed.first);
    EXPECT_GE(600000000, armed.first);
    EXPECT_EQ(40000000, armed.second);
    EXPECT_EQ(kA, uint32_t(display().m_keyRepeatKeyCode));
    // A modifier leaves the repeat running; the key's release stops it.
    key(kLeftShift, 1);
    key(kLeftShift, 0);
    EXPECT_EQ(40000000, repeatTimer().second);
    key(kA, 0);
    EXPECT_EQ(std::make_pair(int64_t(0), int64_t(0)), repeatTimer());
    EXPECT_EQ(-2, display().m_keyRepeatKeyCode);

    // Delay 0: the first repeat after 1 ms.
    repeatInfo(1, 0);
    key(kA, 1);
    usleep(20000);
    uint64_t expirations = 0;
    EXPECT_EQ(ssize_t(sizeof(expirations)), read(display().m_keyRepeatTimer, &expirations, sizeof(expirations)));
    EXPECT_EQ(1u, expirations);
    EXPECT_EQ(1000000000, repeatTimer().second);
}

TEST_F(WaylandSeatKeyboardTest, RepeatsReachKeyDownUntilTheRelease)
{
    layout();
    focus();
    key(kA, 1);
    pumpFor(40);
    EXPECT_EQ(std::vector<std::string>({"focusIn", "down 97 65"}), takeCalls());
    EXPECT_EQ(-1, display().m_keyRepeatTimer);
    key(kA, 0);

    repeatInfo(200, 1);
    takeCalls();
    key(kA, 1);
    pumpFor(60);
    const std::vector<std::string> calls = takeCalls();
    EXPECT_LT(2u, calls.size());
    for (const std::string& call : calls) {
        EXPECT_EQ("down 97 65", call);
    }
    key(kA, 0);
    takeCalls();
    pumpFor(30);
    EXPECT_TRUE(takeCalls().empty());
}

// A rate far beyond any keyboard's (1 ns apart): one pass delivers the
// bounded number of repeats, not the millions of expirations counted.
TEST_F(WaylandSeatKeyboardTest, ExcessiveRepeatRateIsBoundedPerPass)
{
    layout();
    focus();
    repeatInfo(1000000000, 1);
    key(kA, 1);
    pump();
    takeCalls();
    usleep(20000);
    pump();
    const std::vector<std::string> calls = takeCalls();
    EXPECT_EQ(WaylandSystemDisplay::kMostKeyRepeatsPerPass, calls.size());
    key(kA, 0);
}

// The repeat commits the text again into an open session; a dead key and
// the keyboard's leave stop it.
TEST_F(WaylandSeatKeyboardTest, RepeatWithSessionDeadKeyAndLeave)
{
    layout("us", "intl");
    focus();
    repeatInfo(200, 1);
    m_window->m_textInputState.beginSession();
    takeCalls();
    key(kA, 1);
    pumpFor(40);
    const std::vector<std::string> calls = takeCalls();
    ASSERT_LT(2u, calls.size());
    for (size_t i = 0; i < calls.size(); ++i) {
        EXPECT_EQ(i % 2 == 0 ? "text 2 a 1" : "down 0 65", calls[i]) << i;
    }
    key(kApostrophe, 1);
    EXPECT_EQ(-2, display().m_keyRepeatKeyCode);
    EXPECT_EQ(std::make_pair(int64_t(0), int64_t(0)), repeatTimer());
    key(kApostrophe, 0);
    key(kA, 0);
    // The dead key's sequence ends with the next key.
    tap(kE);

    m_window->m_textInputState.endSession();
    key(kB, 1);
    EXPECT_EQ(kB, uint32_t(display().m_keyRepeatKeyCode));
    unfocus(surface());
    EXPECT_EQ(std::make_pair(int64_t(0), int64_t(0)), repeatTimer());
    EXPECT_EQ(0u, display().m_keyRepeatKey);
    EXPECT_EQ(0u, display().m_keyRepeatCharacter);
}

}  // namespace test_wayland_seat_keyboard

// The input simulation's keys: named keys and typed characters on a keymap
// the test compositor sent, with the portal of the private display
// recording what is sent (Linux key codes, keysyms), the warnings, the
// pressed and tapped characters, the modifiers put back; and the key search
// on keymaps of xkbcommon: ties, layouts, verification against locked
// modifiers.
#include <gtest/gtest.h>

#include <xkbcommon/xkbcommon.h>

#include <unistd.h>

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "vek_system/wayland/vek_test_wayland_portal.h"
#include "vek_system/wayland/vek_test_wayland_seat.h"
#include "vek_system/wayland/vek_test_wayland_setup.h"
#include "vek_system/wayland/vek_wayland_key_search.h"

namespace test_wayland_input_simulation_keys {

using namespace vek;
using namespace vek_test;

namespace {

using Calls = std::vector<std::string>;

std::string keycodeCall(uint32_t p_code, bool p_pressed)
{
    return "NotifyKeyboardKeycode ub " + std::to_string(p_code) + (p_pressed ? " 1" : " 0");
}

std::string keysymCall(uint32_t p_keysym, bool p_pressed)
{
    return "NotifyKeyboardKeysym ub " + std::to_string(p_keysym) + (p_pressed ? " 1" : " 0");
}

// Linux input codes on a pc105 keymap.
constexpr uint32_t kQ = 16;
constexpr uint32_t kA = 30;
constexpr uint32_t kLeftShift = 42;
constexpr uint32_t kRightShift = 54;
constexpr uint32_t kReturn = 28;
// ISO_Level3_Shift: the virtual key LVL3 comes before the right Alt.
constexpr uint32_t kLevel3 = 84;

// A test display started on the test compositor, its keyboard given a
// keymap, then made the private display whose portal answers.
class WaylandSimulatedKeysTest : public testing::Test {
protected:
    WaylandSimulatedKeysTest()
        : m_noX11("DISPLAY", std::nullopt),
          m_compositor({{"wl_compositor"}, {"xdg_wm_base"}, {"wl_seat"}, {"wl_shm"}}),
          m_display(new PortalWaylandDisplay())
    {
    }
    ~WaylandSimulatedKeysTest() override { m_display->release(); }

    void SetUp() override
    {
        ASSERT_EQ(1, m_display->start(String(), 0));
        ASSERT_TRUE(m_compositor.waitForLog("wl_seat.get_keyboard", [this] { m_display->handleEvents(); }));
    }

    void useLayout(const char* p_layout)
    {
        const std::string text = xkbKeymapText(p_layout);
        ASSERT_FALSE(text.empty());
        const int fd = keymapFile(std::string(text.c_str(), text.size() + 1));
        ASSERT_LE(0, fd);
        m_compositor.sendEvent("wl_keyboard", kKeyboardKeymap, 1u, fd, static_cast<uint32_t>(text.size() + 1));
        m_compositor.sync();
        close(fd);
        ASSERT_LE(0, VEK_WAYLAND_CLIENT(wl_display_roundtrip)(m_display->m_display));
        ASSERT_NE(nullptr, m_display->m_xkbKeymap);
        m_display->m_privateDisplay = 1;
    }

    bool_t type(const char* p_character, bool_t p_press)
    {
        return m_display->simulateKeyState(String(p_character), p_press, VEK_KEYBOARD_SECTION_DEFAULT, 0);
    }
    bool_t key(const char* p_name, bool_t p_press)
    {
        return m_display->simulateKeyState(String(p_name), p_press, VEK_KEYBOARD_SECTION_DEFAULT, 1);
    }

    bool pressed(const char* p_character) { return m_display->m_pressedCharacters.contains(String(p_character)); }
    bool tapped(const char* p_character) { return m_display->m_tappedCharacters.contains(String(p_character)); }

    ScopedEnvironmentVariable m_noX11;
    TestCompositor m_compositor;
    WaylandSetup m_setup;
    PortalWaylandDisplay* m_display;
};

}  // namespace

TEST_F(WaylandSimulatedKeysTest, KeysWithoutAKeysymWarn)
{
    useLayout("us");
    struct Case {
        const char* m_character;
        bool_t m_press;
        uint32_t m_section;
        bool_t m_special;
        const char* m_warning;  // null: none
    };
    const Case cases[] = {
        {"", 1, 0, 0, nullptr},
        {"\t", 1, 0, 0, "{character: \t, keyPress: TRUE, section: FALSE, special: FALSE}"},
        {"\x7f", 0, 2, 0, "{character: \x7f, keyPress: FALSE, section: TRUE, special: FALSE}"},
        {"Sleep", 0, 3, 1, "{character: Sleep, keyPress: FALSE, section: TRUE, special: TRUE}"},
        {"Sleeping", 1, 0, 1, "{character: Sleeping, keyPress: TRUE, section: FALSE, special: TRUE}"},
        {"LButton", 1, 0, 1, "{character: LButton, keyPress: TRUE, section: FALSE, special: TRUE}"},
        {"OemClear", 1, 0, 1, "{character: OemClear, keyPress: TRUE, section: FALSE, special: TRUE}"},
    };
    for (const Case& item : cases) {
        const size_t mark = m_setup.logText().size();
        EXPECT_EQ(0, m_display->simulateKeyState(String(item.m_character), item.m_press,
                                                 static_cast<KeyboardSectionEnum>(item.m_section), item.m_special))
            << item.m_character;
        const std::string log = m_setup.logText().substr(mark);
        if (item.m_warning == nullptr) {
            EXPECT_EQ(std::string::npos, log.find("Unable to send Wayland keyboard input")) << log;
        } else {
            EXPECT_NE(std::string::npos,
                      log.find(std::string("Unable to send Wayland keyboard input with ") + item.m_warning))
                << log;
        }
        EXPECT_EQ(Calls(), m_display->takeCalls()) << item.m_character;
    }
}

// The key's code when the keymap has it (else, or when the code is
// refused, the keysym); only the modifiers are remembered as held.
TEST_F(WaylandSimulatedKeysTest, NamedKeysSendTheirCodeOrKeysym)
{
    useLayout("us");
    EXPECT_EQ(1, key("Return", 1));
    EXPECT_EQ(1, key("Return", 0));
    EXPECT_EQ(1, key("Numpad1", 1));  // KP_1 needs Num Lock, which no key search uses
    EXPECT_EQ(1, key("Execute", 1));  // not on the keymap
    EXPECT_EQ((Calls{keycodeCall(kReturn, 1), keycodeCall(kReturn, 0), keysymCall(0xFFB1, 1),
                     keysymCall(0xFF62, 1)}),
              m_display->takeCalls());
    EXPECT_EQ(0, m_display->m_simulatedKeyStates[VEK_SYSTEM_KEY_RETURN]);

    m_display->m_answer = [](const std::string& p_call) { return p_call.find("Keycode") == std::string::npos; };
    EXPECT_EQ(1, key("LShift", 1));
    EXPECT_EQ((Calls{keycodeCall(kLeftShift, 1), keysymCall(0xFFE1, 1)}), m_display->takeCalls());
    EXPECT_EQ(1, m_display->m_simulatedKeyStates[VEK_SYSTEM_KEY_L_SHIFT]);

    m_display->m_answer = [](const std::string&) { return false; };
    EXPECT_EQ(0, key("LShift", 0));
    EXPECT_EQ(1, m_display->m_simulatedKeyStates[VEK_SYSTEM_KEY_L_SHIFT]);
    m_display->takeCalls();
}

// A second press while the first is held is typed as a whole keystroke.
TEST_F(WaylandSimulatedKeysTest, RepeatedPressTypesAKeysymKeystroke)
{
    useLayout("us");
    EXPECT_EQ(1, type("a", 1));
    EXPECT_EQ(1, type("a", 1));
    EXPECT_TRUE(pressed("a"));
    EXPECT_EQ(1, type("a", 0));
    EXPECT_FALSE(pressed("a"));
    EXPECT_EQ((Calls{keycodeCall(kA, 1), keysymCall('a', 1), keysymCall('a', 0), keycodeCall(kA, 0)}),
              m_display->takeCalls());
}

// Characters the keymap lacks: a press types the keysym, the release sends
// nothing; outside Latin-1 the keysym is the Unicode one.
TEST_F(WaylandSimulatedKeysTest, CharactersOffTheKeymapTypeTheirKeysym)
{
    useLayout("us");
    EXPECT_EQ(1, type("\xc3\xa9", 1));  // é
    EXPECT_EQ(1, type("\xc3\xa9", 0));
    EXPECT_EQ(1, type("\xe2\x82\xac!", 1));  // € and only it
    EXPECT_EQ((Calls{keysymCall(0xE9, 1), keysymCall(0xE9, 0), keysymCall(0x10020AC, 1), keysymCall(0x10020AC, 0)}),
              m_display->takeCalls());
}

// A press needing Shift: RShift, the keysym keystroke, RShift released,
// which empties both maps; the release then finds the key again.
TEST_F(WaylandSimulatedKeysTest, CapitalLetterOnUsPressesShiftAroundIt)
{
    useLayout("us");
    EXPECT_EQ(1, type("A", 1));
    EXPECT_EQ((Calls{keycodeCall(kRightShift, 1), keysymCall('A', 1), keysymCall('A', 0),
                     keycodeCall(kRightShift, 0)}),
              m_display->takeCalls());
    EXPECT_FALSE(pressed("A"));
    EXPECT_FALSE(tapped("A"));
    EXPECT_EQ(0, m_display->m_simulatedKeyStates[VEK_SYSTEM_KEY_R_SHIFT]);

    EXPECT_EQ(1, type("A", 0));
    EXPECT_EQ((Calls{keycodeCall(kRightShift, 1), keycodeCall(kA, 0), keycodeCall(kRightShift, 0)}),
              m_display->takeCalls());
}

// With Shift already held, the tapped character's release sends nothing;
// a character not needing the held Shift releases it and presses it back.
TEST_F(WaylandSimulatedKeysTest, HeldModifiersAreUsedAndPutBack)
{
    useLayout("us");
    EXPECT_EQ(1, key("LShift", 1));
    EXPECT_EQ(1, type("A", 1));
    EXPECT_TRUE(tapped("A"));
    EXPECT_EQ(1, type("A", 0));
    EXPECT_FALSE(tapped("A"));
    EXPECT_EQ((Calls{keycodeCall(kLeftShift, 1), keysymCall('A', 1), keysymCall('A', 0)}), m_display->takeCalls());

    EXPECT_EQ(1, type("a", 1));
    EXPECT_EQ((Calls{keycodeCall(kLeftShift, 0), keycodeCall(kA, 1), keycodeCall(kLeftShift, 1)}),
              m_display->takeCalls());
    EXPECT_EQ(1, m_display->m_simulatedKeyStates[VEK_SYSTEM_KEY_L_SHIFT]);
}

// A refused modifier press fails the character and nothing else is sent.
TEST_F(WaylandSimulatedKeysTest, RefusedModifierFailsTheCharacter)
{
    useLayout("us");
    m_display->m_answer = [](const std::string& p_call) {
        return p_call != keycodeCall(kRightShift, 1) && p_call != keysymCall(0xFFE2, 1);
    };
    EXPECT_EQ(0, type("A", 1));
    EXPECT_EQ((Calls{keycodeCall(kRightShift, 1), keysymCall(0xFFE2, 1)}), m_display->takeCalls());
    EXPECT_EQ(0, m_display->m_simulatedKeyStates[VEK_SYSTEM_KEY_R_SHIFT]);
}

// '@' on de is AltGr+Q: RMenu's keysym ISO_Level3_Shift is found first on
// the virtual LVL3 key.
TEST_F(WaylandSimulatedKeysTest, AtSignOnGermanNeedsAltGr)
{
    useLayout("de");
    EXPECT_EQ(1, type("@", 1));
    EXPECT_EQ(1, type("@", 0));
    EXPECT_EQ((Calls{keycodeCall(kLevel3, 1), keycodeCall(kQ, 1), keycodeCall(kLevel3, 0), keycodeCall(kLevel3, 1),
                     keycodeCall(kQ, 0), keycodeCall(kLevel3, 0)}),
              m_display->takeCalls());
}

// The table's choices where one key has several keysyms or none.
TEST(WaylandKeysymOfSystemKey, ChoosesOneKeysymPerKey)
{
    const std::pair<uint32_t, uint32_t> rows[] = {
        {VEK_SYSTEM_KEY_CANCEL, 0xFF69}, {VEK_SYSTEM_KEY_TAB, 0xFF09},      {VEK_SYSTEM_KEY_SHIFT, 0xFFE1},
        {VEK_SYSTEM_KEY_L_SHIFT, 0xFFE1}, {VEK_SYSTEM_KEY_R_SHIFT, 0xFFE2}, {VEK_SYSTEM_KEY_CONTROL, 0xFFE3},
        {VEK_SYSTEM_KEY_R_CONTROL, 0xFFE4}, {VEK_SYSTEM_KEY_MENU, 0xFFE9},  {VEK_SYSTEM_KEY_L_MENU, 0xFFE9},
        {VEK_SYSTEM_KEY_R_MENU, 0xFE03},  {VEK_SYSTEM_KEY_PRINT, 0xFF61},   {VEK_SYSTEM_KEY_SNAPSHOT, 0xFF61},
        {VEK_SYSTEM_KEY_A, 0x41},         {VEK_SYSTEM_KEY_Z, 0x5A},         {VEK_SYSTEM_KEY_SPACE, 0x20},
        {VEK_SYSTEM_KEY_NUMPAD9, 0xFFB9}, {VEK_SYSTEM_KEY_F24, 0xFFD5},     {VEK_SYSTEM_KEY_OEM1, 0x3B},
        {VEK_SYSTEM_KEY_OEM7, 0x27},      {VEK_SYSTEM_KEY_DELETE, 0xFFFF},  {VEK_SYSTEM_KEY_APPS, 0xFF67},
        {VEK_SYSTEM_KEY_SLEEP, 0},        {VEK_SYSTEM_KEY_SEPARATOR, 0},    {VEK_SYSTEM_KEY_BROWSER_BACK, 0},
        {VEK_SYSTEM_KEY_GAMEPAD_MENU, 0}, {VEK_SYSTEM_KEY_L_BUTTON, 0},     {VEK_SYSTEM_KEY_OEM8, 0},
    };
    for (const std::pair<uint32_t, uint32_t>& row : rows) {
        EXPECT_EQ(row.second, vek_getWaylandKeysymOfSystemKey(row.first)) << row.first;
    }
}

namespace {

// Keymaps of xkbcommon for the key search, which calls it through the
// module's loaded functions.
class WaylandKeySearchTest : public testing::Test {
protected:
    WaylandKeySearchTest() : m_context(xkb_context_new(XKB_CONTEXT_NO_FLAGS)) {}
    ~WaylandKeySearchTest() override
    {
        for (xkb_state* state : m_states) {
            xkb_state_unref(state);
        }
        for (xkb_keymap* keymap : m_keymaps) {
            xkb_keymap_unref(keymap);
        }
        xkb_context_unref(m_context);
    }

    xkb_keymap* layout(const char* p_layouts)
    {
        const xkb_rule_names names = {"evdev", "pc105", p_layouts, "", ""};
        return keep(xkb_keymap_new_from_names(m_context, &names, XKB_KEYMAP_COMPILE_NO_FLAGS));
    }
    xkb_keymap* compile(const char* p_text)
    {
        return keep(xkb_keymap_new_from_string(m_context, p_text, XKB_KEYMAP_FORMAT_TEXT_V1,
                                               XKB_KEYMAP_COMPILE_NO_FLAGS));
    }
    xkb_keymap* keep(xkb_keymap* p_keymap)
    {
        EXPECT_NE(nullptr, p_keymap);
        m_keymaps.push_back(p_keymap);
        return p_keymap;
    }
    // A state with the modifiers of p_locked (names) locked, in p_layout.
    xkb_state* state(xkb_keymap* p_keymap, const std::vector<const char*>& p_locked, uint32_t p_layout = 0)
    {
        xkb_state* state = xkb_state_new(p_keymap);
        m_states.push_back(state);
        xkb_mod_mask_t locked = 0;
        for (const char* name : p_locked) {
            locked |= 1u << xkb_keymap_mod_get_index(p_keymap, name);
        }
        xkb_state_update_mask(state, 0, 0, locked, 0, 0, p_layout);
        return state;
    }

    // "keycode keysym S C A G" with the needs as 0 or 1; "none" when
    // nothing was found.
    static std::string search(xkb_keymap* p_keymap, xkb_state* p_state, uint32_t p_keysym, bool_t p_verify)
    {
        WaylandKeyLookup found = {};
        if (!findKeycodeForKeysym(p_keymap, p_state, p_keysym, found, p_verify)) {
            return "none";
        }
        return std::to_string(found.m_keycode) + " " + std::to_string(found.m_keysym) + " " +
               std::to_string(found.m_needsShift) + std::to_string(found.m_needsControl) +
               std::to_string(found.m_needsMod1) + std::to_string(found.m_needsMod5);
    }

    WaylandSetup m_setup;
    xkb_context* m_context;
    std::vector<xkb_keymap*> m_keymaps;
    std::vector<xkb_state*> m_states;
};

// Keys 10 to 15: x on a shifted level, then twice on a first level; a
// level reached with Control or Shift (Control listed first); a level
// only Mod3 reaches; a key whose first level is empty.
const char kTieKeymap[] =
    "xkb_keymap {\n"
    " xkb_keycodes { minimum = 8; maximum = 20; <K1> = 10; <K2> = 11; <K3> = 12; <K4> = 13; <K5> = 14;"
    " <K6> = 15; <SH> = 16; };\n"
    " xkb_types {\n"
    "  type \"ONE_LEVEL\" { modifiers = none; map[none] = Level1; };\n"
    "  type \"TWO_LEVEL\" { modifiers = Shift; map[Shift] = Level2; };\n"
    "  type \"TIE\" { modifiers = Shift+Control; map[Control] = Level2; map[Shift] = Level2;"
    " map[Shift+Control] = Level2; };\n"
    "  type \"MOD3\" { modifiers = Mod3; map[Mod3] = Level2; };\n"
    " };\n"
    " xkb_compat { };\n"
    " xkb_symbols {\n"
    "  key <K1> { type = \"TWO_LEVEL\", [ a, x ] };\n"
    "  key <K2> { [ x ] };\n"
    "  key <K3> { [ x ] };\n"
    "  key <K4> { type = \"TIE\", [ b, y ] };\n"
    "  key <K5> { type = \"MOD3\", [ c, z ] };\n"
    "  key <K6> { type = \"TWO_LEVEL\", [ NoSymbol, w ] };\n"
    "  key <SH> { [ Shift_L ] };\n"
    " };\n"
    "};\n";

}  // namespace

// Keys, levels and masks in ascending order: a strictly cheaper candidate
// replaces the answer, an equal one does not.
TEST_F(WaylandKeySearchTest, FirstCheapestCandidateWins)
{
    xkb_keymap* keymap = compile(kTieKeymap);
    ASSERT_NE(nullptr, keymap);
    const std::pair<uint32_t, const char*> cases[] = {
        {'x', "11 120 0000"},  // beats the shifted level of key 10, ties key 12
        {'y', "13 98 0100"},   // Control before Shift in the level's masks
        {'z', "none"},         // Mod3 is none of the four
        {'w', "none"},         // the key's first level is empty
        {'a', "10 97 0000"},
    };
    for (const std::pair<uint32_t, const char*>& item : cases) {
        EXPECT_EQ(item.second, search(keymap, nullptr, item.first, 0)) << item.first;
    }
    EXPECT_EQ("none", search(nullptr, nullptr, 'a', 0));
}

// Without a state every layout is searched; a state keeps the search to
// the key's layout in it.
TEST_F(WaylandKeySearchTest, StateChoosesTheLayout)
{
    xkb_keymap* keymap = layout("us,de");
    EXPECT_EQ("11 50 1000", search(keymap, nullptr, '@', 0));
    EXPECT_EQ("24 113 0001", search(keymap, state(keymap, {}, 1), '@', 0));
    EXPECT_EQ("11 50 1000", search(keymap, state(keymap, {}, 0), '@', 0));
}

// Verification against the state's locked modifiers flips a wrong Shift
// need and refuses an answer that no Shift mends.
TEST_F(WaylandKeySearchTest, VerifyFollowsLockedModifiers)
{
    xkb_keymap* keymap = layout("us");
    xkb_state* capsLock = state(keymap, {XKB_MOD_NAME_CAPS});
    EXPECT_EQ("38 97 0000", search(keymap, capsLock, 'a', 0));
    EXPECT_EQ("38 97 1000", search(keymap, capsLock, 'a', 1));
    EXPECT_EQ("38 97 0000", search(keymap, capsLock, 'A', 1));
    EXPECT_EQ("11 50 1000", search(keymap, capsLock, '@', 1));
    EXPECT_EQ("38 97 1000", search(keymap, nullptr, 'A', 1));
    EXPECT_EQ("none", search(keymap, capsLock, 0x1000410, 1));

    xkb_keymap* german = layout("de");
    xkb_state* levelThree = state(german, {"Mod5"});
    EXPECT_EQ("24 113 0000", search(german, levelThree, 'q', 0));
    EXPECT_EQ("none", search(german, levelThree, 'q', 1));
}

}  // namespace test_wayland_input_simulation_keys

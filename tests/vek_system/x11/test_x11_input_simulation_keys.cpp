// Key injection through XTest on the X11 display's connection, read back by
// an observer window and the server's keymap: named keys, characters with
// the modifiers they need and the ones held, and characters that only a
// changed keymap has (xmodmap, another layout).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <X11/Xlib.h>
#include <X11/keysym.h>

#include "vek_system/x11/vek_test_x11_observer.h"

namespace test_x11_input_simulation_keys {

using namespace vek;
using namespace vek_test;

namespace {

std::string hexText(const char* p_format, unsigned int p_value)
{
    char text[32];
    std::snprintf(text, sizeof(text), p_format, p_value);
    return text;
}

// Presses keys through XTest on the setup's second connection; the events
// they bring are taken and dropped.
void holdKeys(X11InjectionServer& p_server, const std::vector<KeySym>& p_keysyms)
{
    for (const KeySym keysym : p_keysyms) {
        p_server.m_setup.key(keysym, true);
    }
    p_server.m_observer.takeEvents(p_keysyms.size(), p_server.m_setup.m_peer);
}

// A character sent with some keys held, the events it brings and the
// modifiers down afterwards.
struct CharacterCase {
    const char* m_text;
    bool m_press;
    std::vector<KeySym> m_held;
    std::vector<ObservedEvent> m_events;
    std::vector<KeySym> m_downAfter;
};

// Every key left down is released again for the next case.
void expectCharacter(X11InjectionServer& p_server, const CharacterCase& p_case)
{
    SCOPED_TRACE(testing::Message() << p_case.m_text << " " << p_case.m_press << " holding "
                                    << p_case.m_held.size());
    X11Observer& observer = p_server.m_observer;
    holdKeys(p_server, p_case.m_held);
    EXPECT_TRUE(p_server.display()->simulateKeyState(String(p_case.m_text), p_case.m_press,
                                                     VEK_KEYBOARD_SECTION_DEFAULT, 0));
    EXPECT_EQ(p_case.m_events, observer.takeEvents(p_case.m_events.size(), p_server.sender()));
    std::vector<KeySym> down;
    for (const KeySym modifier : {XK_Shift_L, XK_Shift_R, XK_Control_L, XK_Control_R, XK_Alt_L, XK_ISO_Level3_Shift}) {
        if (observer.isKeyDown(modifier, p_server.sender())) {
            down.push_back(modifier);
        }
    }
    EXPECT_EQ(p_case.m_downAfter, down);
    char keys[32] = {};
    XQueryKeymap(observer.connection(), keys);
    size_t released = 0;
    for (unsigned int keycode = 8; keycode < 256; ++keycode) {
        if (((keys[keycode / 8] >> (keycode % 8)) & 1) != 0) {
            XTestFakeKeyEvent(p_server.m_setup.m_peer, keycode, False, CurrentTime);
            ++released;
        }
    }
    XSync(p_server.m_setup.m_peer, False);
    observer.takeEvents(released, p_server.m_setup.m_peer);
}

// The first keycode without any keysym, at or after p_from.
KeyCode findSpareKeycode(Display* p_connection, int p_from)
{
    int lowest = 0;
    int highest = 0;
    XDisplayKeycodes(p_connection, &lowest, &highest);
    int perKeycode = 0;
    KeySym* map = XGetKeyboardMapping(p_connection, static_cast<KeyCode>(lowest), highest - lowest + 1, &perKeycode);
    KeyCode spare = 0;
    for (int keycode = std::max(lowest, p_from); map != nullptr && spare == 0 && keycode <= highest; ++keycode) {
        bool empty = true;
        for (int i = 0; i < perKeycode; ++i) {
            empty = empty && map[(keycode - lowest) * perKeycode + i] == NoSymbol;
        }
        if (empty) {
            spare = static_cast<KeyCode>(keycode);
        }
    }
    if (map != nullptr) {
        XFree(map);
    }
    return spare;
}

}  // namespace

TEST(X11InputSimulationKeys, NamedKeysByTheKeyTable)
{
    X11InjectionServer server;
    if (!server.hasServer()) {
        GTEST_SKIP() << testXDisplaySkipReason();
    }
    ASSERT_TRUE(server.start());
    server.m_setup->setLogLevel(LOG_LEVEL_TRACE);
    X11Observer& observer = server.m_observer;
    const KeyCode shiftL = observer.keycodeOf(XK_Shift_L);
    const KeyCode level3 = observer.keycodeOf(XK_ISO_Level3_Shift);
    const KeyCode f5 = observer.keycodeOf(XK_F5);
    struct Case {
        const char* m_name;
        bool m_press;
        KeyboardSectionEnum m_section;
        KeySym m_keysym;  // NoSymbol: refused
        std::vector<ObservedEvent> m_events;
    };
    const KeyboardSectionEnum otherSection = static_cast<KeyboardSectionEnum>(3);
    const Case cases[] = {
        {"LShift", true, VEK_KEYBOARD_SECTION_DEFAULT, XK_Shift_L, {keyPressed(shiftL)}},
        {"LShift", false, otherSection, XK_Shift_L, {keyReleased(shiftL, ShiftMask)}},
        // RMenu is the AltGr key, not Alt_R.
        {"RMenu", true, VEK_KEYBOARD_SECTION_DEFAULT, XK_ISO_Level3_Shift, {keyPressed(level3)}},
        {"RMenu", false, VEK_KEYBOARD_SECTION_DEFAULT, XK_ISO_Level3_Shift, {keyReleased(level3, Mod5Mask)}},
        {"F5", true, VEK_KEYBOARD_SECTION_DEFAULT, XK_F5, {keyPressed(f5)}},
        {"F5", false, VEK_KEYBOARD_SECTION_DEFAULT, XK_F5, {keyReleased(f5)}},
        // No keysym; names match exactly.
        {"Sleep", true, VEK_KEYBOARD_SECTION_DEFAULT, NoSymbol, {}},
        {"NoSuchKey", false, otherSection, NoSymbol, {}},
        {"lshift", true, VEK_KEYBOARD_SECTION_DEFAULT, NoSymbol, {}},
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(testing::Message() << item.m_name << " " << item.m_press);
        const bool sent = item.m_keysym != NoSymbol;
        EXPECT_EQ(sent, server.display()->simulateKeyState(String(item.m_name), item.m_press, item.m_section, 1) != 0);
        EXPECT_EQ(item.m_events, observer.takeEvents(item.m_events.size(), server.sender()));
        if (sent) {
            EXPECT_EQ(item.m_press, observer.isKeyDown(item.m_keysym, server.sender()));
            continue;
        }
        const std::string warning = std::string("Unable to send input with {character: ") + item.m_name +
                                    ", keyPress: " + (item.m_press ? "TRUE" : "FALSE") + ", section: " +
                                    (item.m_section != 0 ? "TRUE" : "FALSE") + ", special: TRUE}";
        EXPECT_EQ(1u, server.m_setup.countInLog(warning)) << server.m_setup.logText();
    }
    const std::string log = server.m_setup.logText();
    EXPECT_NE(std::string::npos,
              log.find("special: TRUE, keyString: LShift, keysym: 0xFFE1, keycode: " + hexText("0x%X", shiftL) +
                       ", keyPress: TRUE"))
        << log;
    EXPECT_NE(std::string::npos, log.find("special: TRUE, keyString: Sleep, keysym: 0x0, keycode: 0x0, keyPress: TRUE"))
        << log;
}

TEST(X11InputSimulationKeys, CharactersTakeTheModifiersTheyNeed)
{
    X11InjectionServer server;
    if (!server.hasServer()) {
        GTEST_SKIP() << testXDisplaySkipReason();
    }
    ASSERT_TRUE(server.start());
    server.m_setup->setLogLevel(LOG_LEVEL_TRACE);
    X11Observer& observer = server.m_observer;
    const KeyCode a = observer.keycodeOf(XK_a);
    const KeyCode one = observer.keycodeOf(XK_1);
    const KeyCode shiftL = observer.keycodeOf(XK_Shift_L);
    const KeyCode shiftR = observer.keycodeOf(XK_Shift_R);
    const KeyCode controlL = observer.keycodeOf(XK_Control_L);
    const KeyCode controlR = observer.keycodeOf(XK_Control_R);
    const KeyCode altL = observer.keycodeOf(XK_Alt_L);
    const CharacterCase cases[] = {
        {"a", true, {}, {keyPressed(a)}, {}},
        {"a", false, {XK_a}, {keyReleased(a)}, {}},
        {"1", true, {}, {keyPressed(one)}, {}},
        // Shift comes from the right key and goes again.
        {"A", true, {}, {keyPressed(shiftR), keyPressed(a, ShiftMask), keyReleased(shiftR, ShiftMask)}, {}},
        {"!", false, {XK_1}, {keyPressed(shiftR), keyReleased(one, ShiftMask), keyReleased(shiftR, ShiftMask)}, {}},
        {"A", true, {XK_Shift_R}, {keyPressed(a, ShiftMask)}, {XK_Shift_R}},
        {"A",
         true,
         {XK_Shift_L},
         {keyPressed(shiftR, ShiftMask), keyPressed(a, ShiftMask), keyReleased(shiftR, ShiftMask)},
         {XK_Shift_L}},
        // A held left modifier makes way for good; a right one comes back.
        {"a", true, {XK_Shift_L}, {keyReleased(shiftL, ShiftMask), keyPressed(a)}, {}},
        {"a", true, {XK_Shift_R}, {keyReleased(shiftR, ShiftMask), keyPressed(a), keyPressed(shiftR)}, {XK_Shift_R}},
        {"a",
         true,
         {XK_Control_L, XK_Control_R},
         {keyReleased(controlL, ControlMask), keyReleased(controlR, ControlMask), keyPressed(a),
          keyPressed(controlR)},
         {XK_Control_R}},
        {"a", true, {XK_Alt_L}, {keyReleased(altL, Mod1Mask), keyPressed(a)}, {}},
    };
    for (const CharacterCase& item : cases) {
        expectCharacter(server, item);
    }
    const std::string log = server.m_setup.logText();
    EXPECT_NE(std::string::npos, log.find("keysym: 0x41, shiftRequired: TRUE, ctrlRequired: FALSE, altRequired: "
                                          "FALSE, shiftCurrent: FALSE, ctrlCurrent: FALSE, altCurrent: FALSE"))
        << log;
    EXPECT_NE(std::string::npos, log.find("keysym: 0x61, shiftRequired: FALSE, ctrlRequired: FALSE, altRequired: "
                                          "FALSE, shiftCurrent: FALSE, ctrlCurrent: TRUE, altCurrent: FALSE"))
        << log;
    EXPECT_NE(std::string::npos, log.find("special: FALSE, keyString: A, keysym: 0x41, keycode: " + hexText("0x%X", a) +
                                          ", keyPress: TRUE"))
        << log;
}

TEST(X11InputSimulationKeys, CharactersWithoutAKeyAreRefused)
{
    X11InjectionServer server;
    if (!server.hasServer()) {
        GTEST_SKIP() << testXDisplaySkipReason();
    }
    ASSERT_TRUE(server.start());
    struct Case {
        const char* m_text;
        bool m_press;
    };
    // U+0104 (a table keysym), U+263A (a Unicode keysym), U+20AC, a
    // control character, and no character at all.
    const Case cases[] = {{"\xC4\x84", true}, {"\xE2\x98\xBA", false}, {"\xE2\x82\xAC", true}, {"\x07", true},
                          {"", false}};
    for (const Case& item : cases) {
        SCOPED_TRACE(item.m_text);
        EXPECT_FALSE(server.display()->simulateKeyState(String(item.m_text), item.m_press,
                                                        VEK_KEYBOARD_SECTION_DEFAULT, 0));
        const std::string warning = std::string("Unable to send input with {character: ") + item.m_text +
                                    ", keyPress: " + (item.m_press ? "TRUE" : "FALSE") +
                                    ", section: FALSE, special: FALSE}";
        EXPECT_EQ(1u, server.m_setup.countInLog(warning)) << server.m_setup.logText();
    }
    EXPECT_EQ(std::vector<ObservedEvent>{}, server.m_observer.takeEvents(0, server.sender()));
}

// Characters the first keymap lacks: xmodmap puts aogonek and Aogonek
// (keysyms of the table) and U+263A (a Unicode keysym) on spare keycodes;
// the Polish layout has eogonek on the AltGr level.
TEST(X11InputSimulationKeys, CharactersFromAChangedKeymap)
{
    X11InjectionServer server;
    if (!server.hasServer()) {
        GTEST_SKIP() << testXDisplaySkipReason();
    }
    ASSERT_TRUE(server.start());
    X11Observer& observer = server.m_observer;
    const std::string aogonek = "\xC4\x84";
    EXPECT_FALSE(server.display()->simulateKeyState(String(aogonek.c_str()), 1, VEK_KEYBOARD_SECTION_DEFAULT, 0));
    EXPECT_EQ(1u, server.m_setup.countInLog("Unable to send input with {character: " + aogonek +
                                            ", keyPress: TRUE, section: FALSE, special: FALSE}"));
    // The keymap's first lookup asks the server for its changes; a pump
    // sends that on, a later pump reads them.
    server.m_setup.pump(20);

    const KeyCode first = findSpareKeycode(observer.connection(), 0);
    const KeyCode second = findSpareKeycode(observer.connection(), first + 1);
    ASSERT_NE(0, second);
    const std::string modmap = "xmodmap -display " + server.m_setup.m_name + " -e 'keycode " + std::to_string(first) +
                               " = aogonek Aogonek' -e 'keycode " + std::to_string(second) + " = U263A'";
    ASSERT_EQ(0, std::system(modmap.c_str())) << modmap;
    server.m_setup.pump(20);
    const KeyCode shiftR = observer.keycodeOf(XK_Shift_R);
    const CharacterCase modmapCases[] = {
        {"\xC4\x84", true, {}, {keyPressed(shiftR), keyPressed(first, ShiftMask), keyReleased(shiftR, ShiftMask)}, {}},
        {"\xC4\x85", true, {}, {keyPressed(first)}, {}},
        // No candidate state translates to it on that key: nothing is added.
        {"\xE2\x98\xBA", true, {}, {keyPressed(second)}, {}},
    };
    for (const CharacterCase& item : modmapCases) {
        expectCharacter(server, item);
    }

    const std::string layout = "setxkbmap -display " + server.m_setup.m_name + " pl";
    ASSERT_EQ(0, std::system(layout.c_str())) << layout;
    server.m_setup.pump(20);
    observer.takeEvents(0, server.sender());
    const KeyCode e = observer.keycodeOf(XK_e);
    const KeyCode level3 = observer.keycodeOf(XK_ISO_Level3_Shift);
    const CharacterCase layoutCases[] = {
        {"\xC4\x99", true, {}, {keyPressed(level3), keyPressed(e, Mod5Mask), keyReleased(level3, Mod5Mask)}, {}},
        {"\xC4\x99", true, {XK_ISO_Level3_Shift}, {keyPressed(e, Mod5Mask)}, {XK_ISO_Level3_Shift}},
        {"e",
         true,
         {XK_ISO_Level3_Shift},
         {keyReleased(level3, Mod5Mask), keyPressed(e), keyPressed(level3)},
         {XK_ISO_Level3_Shift}},
    };
    for (const CharacterCase& item : layoutCases) {
        expectCharacter(server, item);
    }
}

}  // namespace test_x11_input_simulation_keys

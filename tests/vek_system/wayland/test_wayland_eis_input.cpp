// The emulated-input connection's dispatch on the fake: seats bound by the
// capabilities asked, device records through add, resume, pause and
// removal, the emulation sequence, keyboard modifiers, the 128-event cap,
// the disconnect, the keymaps of keyboard devices and their limits, and
// the regions of absolute pointers logged.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <string>
#include <vector>

#include "vek_system/wayland/vek_test_eis_fake.h"

namespace test_wayland_eis_input {

using namespace vek;
using namespace vek_test;

namespace {

// Linux input codes.
constexpr uint32_t kLeftShift = 42;
// Decimal 272, the number the fake's log shows in entries such as "mouse button 272 1".
constexpr uint32_t kLeftButton = 0x110;

// The modifier masks of the keymaps xkbcommon writes.
constexpr uint32_t kShiftMask = 1;
// A modifier's mask is the bit of its index, so Lock at index 1 gives 2. Caps Lock is this
// modifier in xkbcommon, which is why the test below checks XKB_MOD_NAME_CAPS after setting it.
constexpr uint32_t kLockMask = 2;

// libei's connect event, which dispatch ignores.
constexpr int kConnect = 1;

// xkbcommon answers -1 for a modifier name the keymap does not have. The comparison folds that
// into 0, so callers can compare with exactly 0 or 1.
bool_t isModifierActive(xkb_state* p_state, const char* p_name)
{
    return xkb_state_mod_name_is_active(p_state, p_name, XKB_STATE_MODS_EFFECTIVE) > 0 ? 1 : 0;
}

}  // namespace

// Without a context nothing is read and nothing is sent.
TEST_F(EisInputTest, NotConnectedFailsAndSendsNothing)
{
    // The screen and a region of the same rectangle are set up so that absolute motion has all it
    // needs except the context.
    screen(640, 480);
    ei_device& mouse = m_fake.device("mouse", kPointerCapabilities | kAbsoluteCapabilities);
    m_fake.region(mouse, 0, 0, 640, 480);
    m_fake.announce(mouse);
    // Only the connection's pointer is cleared. The fake keeps its own context object, so its
    // queue can still be inspected at the end.
    m_eis.m_context = nullptr;
    EXPECT_EQ(0, m_eis.dispatch());
    EXPECT_EQ(0, m_eis.notifyPointerMotionAbsolute(display(), 1, 1));
    EXPECT_EQ(0, m_eis.notifyPointerMotionRelative(display(), 1, 1));
    EXPECT_EQ(0, m_eis.notifyPointerButton(display(), int32_t(kLeftButton), 1));
    EXPECT_EQ(0, m_eis.notifyPointerAxisDiscrete(display(), 0, 1));
    EXPECT_EQ(0, m_eis.notifyKeyboardKeycode(display(), 30, 1));
    EXPECT_EQ(0, m_eis.notifyKeyboardKeysym(display(), 'a', 1));
    EXPECT_EQ(0, m_eis.sendKeyboardKey(30, 1));
    EXPECT_TRUE(m_fake.takeLog().empty());
    // An announcement queues two events, the add and the resume, and both are still waiting
    // because no call took them.
    EXPECT_EQ(2u, m_fake.m_context.m_queue.size());
}

// A seat event is answered with one bind call listing every capability at once. The pointer's four
// come before the keyboard's, and with nothing asked no bind is sent, though dispatch still
// succeeds.
TEST_F(EisInputTest, SeatBindsTheCapabilitiesAsked)
{
    struct Case {
        uint32_t m_capabilities;
        std::vector<std::string> m_sent;
    };
    const Case cases[] = {
        {0, {}},
        {VEK_EIS_BIND_KEYBOARD, {"bind 4"}},
        {VEK_EIS_BIND_POINTER, {"bind 1 2 32 16"}},
        {VEK_EIS_BIND_KEYBOARD | VEK_EIS_BIND_POINTER, {"bind 1 2 32 16 4"}},
    };
    for (const Case& item : cases) {
        // The wanted capabilities are looked up when the seat event is handled, so one connection
        // can serve all cases by changing the field between events.
        m_eis.m_capabilities = item.m_capabilities;
        m_fake.event(VEK_EIS_EVENT_SEAT_ADDED);
        EXPECT_EQ(1, m_eis.dispatch());
        EXPECT_EQ(item.m_sent, m_fake.takeSent()) << item.m_capabilities;
    }
}

// Every event is released; events of devices the map does not hold, and a
// second announcement of one it holds, change nothing.
TEST_F(EisInputTest, DeviceRecordsFollowTheServer)
{
    ei_device& mouse = m_fake.device("mouse", kPointerCapabilities);
    ei_device& stranger = m_fake.device("stranger", kPointerCapabilities);
    m_fake.added(mouse);
    m_fake.added(mouse);
    m_fake.resumed(stranger);
    m_fake.paused(stranger);
    m_fake.removed(stranger);
    m_fake.event(VEK_EIS_EVENT_KEYBOARD_MODIFIERS, &stranger, {kShiftMask, 0, 0, 0});
    m_fake.event(kConnect);
    m_fake.event(4);
    ASSERT_EQ(1, m_eis.dispatch());
    ASSERT_NE(nullptr, record(mouse));
    EXPECT_EQ(0, record(mouse)->emulating);
    EXPECT_EQ(nullptr, record(mouse)->keymap);
    EXPECT_EQ(nullptr, record(mouse)->state);
    // The device was added twice but is referenced once. A second reference would outlive the
    // single removal below, and the final count would not come back to 0.
    EXPECT_EQ(1, mouse.m_references);
    EXPECT_EQ(nullptr, record(stranger));
    EXPECT_EQ(0, stranger.m_references);
    // The stranger's resume must not use up a sequence number, or the mouse's first start below
    // would carry 2 instead of 1.
    EXPECT_EQ(0u, m_eis.m_emulationSequence);
    EXPECT_EQ(std::vector<std::string>({"dispatch"}), m_fake.takeLog());

    m_fake.resumed(mouse);
    m_fake.paused(mouse);
    m_fake.paused(mouse);
    ASSERT_EQ(1, m_eis.dispatch());
    // Stopped once: the second pause finds it not emulating.
    EXPECT_EQ(std::vector<std::string>({"mouse start 1", "mouse stop"}), m_fake.takeSent());
    EXPECT_EQ(0, record(mouse)->emulating);

    m_fake.resumed(mouse);
    // Removing a device that is still emulating sends no stop: the log below holds only the start,
    // numbered 2 because the counter goes on across pauses.
    m_fake.removed(mouse);
    ASSERT_EQ(1, m_eis.dispatch());
    EXPECT_EQ(std::vector<std::string>({"mouse start 2"}), m_fake.takeSent());
    EXPECT_EQ(nullptr, record(mouse));
    EXPECT_EQ(0, mouse.m_references);
    EXPECT_TRUE(m_eis.m_devices.isEmpty());
    EXPECT_EQ(m_fake.m_context.m_taken, m_fake.m_context.m_released);
    // Eight events in the first round, three in the second and two in the third. Ignored ones
    // count too, since each event taken must also be released.
    EXPECT_EQ(13u, m_fake.m_context.m_taken);
}

// The counter belongs to the connection and not to the device, so the mouse gets 1 and 3 while the
// keyboard gets 2 and 4. A resume without a pause before it also starts again under a new number,
// with no stop sent first.
TEST_F(EisInputTest, EachResumeTakesTheNextSequenceNumber)
{
    ei_device& mouse = m_fake.device("mouse", kPointerCapabilities);
    ei_device& keyboard = m_fake.keyboard();
    m_fake.added(mouse);
    m_fake.added(keyboard);
    m_fake.resumed(mouse);
    m_fake.resumed(keyboard);
    m_fake.paused(mouse);
    m_fake.resumed(mouse);
    m_fake.resumed(keyboard);
    ASSERT_EQ(1, m_eis.dispatch());
    EXPECT_EQ(std::vector<std::string>(
                  {"mouse start 1", "keyboard start 2", "mouse stop", "mouse start 3", "keyboard start 4"}),
              m_fake.takeSent());
    EXPECT_EQ(4u, m_eis.m_emulationSequence);
}

// A pause forgets what was sent down: after the resume the same press is
// sent again, and the keyboard state has no modifier left.
TEST_F(EisInputTest, PauseEmptiesThePressedSetsAndResetsTheState)
{
    ei_device& mouse = m_fake.device("mouse", kPointerCapabilities);
    ei_device& keyboard = m_fake.keyboard();
    m_fake.announce(mouse);
    m_fake.announce(keyboard);
    // No dispatch is needed before this: the call handles the waiting events first, so the mouse
    // is already emulating when its button is sent.
    ASSERT_EQ(1, m_eis.notifyPointerButton(display(), int32_t(kLeftButton), 1));
    ASSERT_EQ(1, m_eis.sendKeyboardKey(kLeftShift, 1));
    ASSERT_NE(nullptr, record(keyboard)->state);
    EXPECT_EQ(1, isModifierActive(record(keyboard)->state, XKB_MOD_NAME_SHIFT));
    // Drops the presses and the starts numbered 1 and 2, which is why the resumes below are
    // expected as 3 and 4.
    m_fake.takeSent();

    m_fake.paused(mouse);
    m_fake.paused(keyboard);
    ASSERT_EQ(1, m_eis.dispatch());
    EXPECT_TRUE(record(mouse)->pressedButtons.isEmpty());
    EXPECT_TRUE(record(keyboard)->pressedKeys.isEmpty());
    // The state is fetched from the record again instead of being kept from before the pause, so
    // the test holds whether the pause clears the state or replaces it.
    ASSERT_NE(nullptr, record(keyboard)->state);
    EXPECT_EQ(0, isModifierActive(record(keyboard)->state, XKB_MOD_NAME_SHIFT));
    // Both resumes are left in the queue. The button call below handles the two of them before it
    // sends, so "keyboard start 4" comes ahead of the mouse button in the log.
    m_fake.resumed(mouse);
    m_fake.resumed(keyboard);
    ASSERT_EQ(1, m_eis.notifyPointerButton(display(), int32_t(kLeftButton), 1));
    ASSERT_EQ(1, m_eis.sendKeyboardKey(kLeftShift, 1));
    EXPECT_EQ(std::vector<std::string>({"mouse stop", "keyboard stop", "mouse start 3", "keyboard start 4",
                                        "mouse button 272 1", "mouse frame 1000", "keyboard key 42 1",
                                        "keyboard frame 1000"}),
              m_fake.takeSent());
}

// The third value of the event is the locked mask: Lock passed there is what the locked component
// reads back, while Shift, passed first, is active without being locked.
TEST_F(EisInputTest, ModifierEventsSetTheKeyboardState)
{
    ei_device& keyboard = m_fake.keyboard();
    ei_device& mouse = m_fake.device("mouse", kPointerCapabilities);
    m_fake.announce(keyboard);
    m_fake.announce(mouse);
    m_fake.event(VEK_EIS_EVENT_KEYBOARD_MODIFIERS, &keyboard, {kShiftMask, 0, kLockMask, 0});
    // A device without a state ignores them.
    m_fake.event(VEK_EIS_EVENT_KEYBOARD_MODIFIERS, &mouse, {kShiftMask, 0, 0, 0});
    ASSERT_EQ(1, m_eis.dispatch());
    xkb_state* state = m_eis.getKeyboardState();
    ASSERT_NE(nullptr, state);
    EXPECT_EQ(1, isModifierActive(state, XKB_MOD_NAME_SHIFT));
    EXPECT_EQ(1, isModifierActive(state, XKB_MOD_NAME_CAPS));
    EXPECT_EQ(kLockMask, xkb_state_serialize_mods(state, XKB_STATE_MODS_LOCKED));
    // Each event replaces the masks instead of adding to them, so zeros clear the locked modifier
    // as well. The state pointer from before is still the one updated.
    m_fake.event(VEK_EIS_EVENT_KEYBOARD_MODIFIERS, &keyboard, {0, 0, 0, 0});
    ASSERT_EQ(1, m_eis.dispatch());
    EXPECT_EQ(0u, xkb_state_serialize_mods(state, XKB_STATE_MODS_EFFECTIVE));
}

// With 130 events waiting, the first call takes 128 and leaves 2 for the next. Reaching the cap is
// not a failure, and the log gets one "dispatch" per call however many events it handles.
TEST_F(EisInputTest, OneDispatchHandlesAtMost128Events)
{
    for (int event = 0; event < 130; ++event) {
        m_fake.event(kConnect);
    }
    ASSERT_EQ(1, m_eis.dispatch());
    EXPECT_EQ(128u, m_fake.m_context.m_taken);
    EXPECT_EQ(2u, m_fake.m_context.m_queue.size());
    ASSERT_EQ(1, m_eis.dispatch());
    EXPECT_EQ(130u, m_fake.m_context.m_released);
    EXPECT_EQ(std::vector<std::string>({"dispatch", "dispatch"}), m_fake.takeLog());
}

// The events after the disconnect in the same dispatch are still handled;
// afterwards nothing is read or sent.
TEST_F(EisInputTest, DisconnectLeavesTheObjectUnusable)
{
    // The disconnect is queued ahead of the announcement, so the start sent for the mouse shows
    // that the loop did not stop there. The call still answers 0.
    ei_device& mouse = m_fake.device("mouse", kPointerCapabilities);
    m_fake.event(VEK_EIS_EVENT_DISCONNECT);
    m_fake.announce(mouse);
    EXPECT_EQ(0, m_eis.dispatch());
    EXPECT_EQ(1, m_eis.m_disconnected);
    EXPECT_EQ(std::vector<std::string>({"mouse start 1"}), m_fake.takeSent());
    m_fake.event(kConnect);
    EXPECT_EQ(0, m_eis.dispatch());
    EXPECT_EQ(0, m_eis.notifyPointerMotionRelative(display(), 1, 1));
    EXPECT_EQ(0, m_eis.notifyPointerButton(display(), int32_t(kLeftButton), 1));
    // Not even a "dispatch" entry appears: the calls give up before they reach the library, and
    // the event queued after the disconnect stays where it is.
    EXPECT_TRUE(m_fake.takeLog().empty());
    EXPECT_EQ(1u, m_fake.m_context.m_queue.size());
}

// A keymap is compiled only from a keyboard device, with an xkb context,
// of type 1 and of 1 to 16,777,216 bytes that the file holds; the copy
// ends in a NUL, so a text without one compiles too.
TEST_F(EisInputTest, KeymapsOfKeyboardDevices)
{
    const std::string text = xkbKeymapText("us");
    ASSERT_FALSE(text.empty());
    // Counting one byte more than the text takes in the terminator that c_str() guarantees.
    const std::string withNul(text.c_str(), text.size() + 1);
    std::string largest = withNul;
    // Pads to exactly the upper limit. The text ends at its first NUL, so the padding does not
    // disturb the compilation.
    largest.resize(16777216, '\0');
    // A pipe can be neither mapped nor read at an offset, so its read end stands for a keymap
    // descriptor whose bytes cannot be had.
    int pipeEnds[2] = {-1, -1};
    ASSERT_EQ(0, pipe(pipeEnds));
    struct Case {
        const char* m_name;
        std::string m_bytes;
        // The size the device announces, kept apart from the bytes in the file so that a case can
        // claim more or less than is there.
        size_t m_size;
        int m_type;
        int m_capabilities;
        bool m_compiled;
    };
    const Case cases[] = {
        {"with its NUL", withNul, withNul.size(), 1, kKeyboardCapabilities, true},
        {"without a NUL", text, text.size(), 1, kKeyboardCapabilities, true},
        {"at the limit", largest, largest.size(), 1, kKeyboardCapabilities, true},
        {"size 0", withNul, 0, 1, kKeyboardCapabilities, false},
        {"above the limit", largest + '\0', largest.size() + 1, 1, kKeyboardCapabilities, false},
        {"type 2", withNul, withNul.size(), 2, kKeyboardCapabilities, false},
        {"beyond the file's end", withNul, withNul.size() + 65536, 1, kKeyboardCapabilities, false},
        {"not compiling", "xkb_keymap { nonsense };", 25, 1, kKeyboardCapabilities, false},
        {"no keyboard", withNul, withNul.size(), 1, kPointerCapabilities, false},
    };
    for (const Case& item : cases) {
        ei_device& device = m_fake.keymap(m_fake.device(item.m_name, item.m_capabilities), item.m_bytes,
                                          item.m_size, item.m_type);
        m_fake.added(device);
        ASSERT_EQ(1, m_eis.dispatch());
        // A refused keymap does not refuse the device: the record exists in every case and merely
        // lacks its keymap and state.
        ASSERT_NE(nullptr, record(device)) << item.m_name;
        EXPECT_EQ(item.m_compiled, record(device)->keymap != nullptr) << item.m_name;
        EXPECT_EQ(item.m_compiled, record(device)->state != nullptr) << item.m_name;
    }
    ei_device& unreadable = m_fake.device("unreadable", kKeyboardCapabilities);
    // Type 1 and size 64 are both within the limits, so the descriptor is the only reason for this
    // one to fail.
    unreadable.m_keymap = ei_keymap{1, 64, pipeEnds[0]};
    ei_device& bare = m_fake.device("bare", kKeyboardCapabilities);
    m_fake.added(unreadable);
    m_fake.added(bare);
    ASSERT_EQ(1, m_eis.dispatch());
    EXPECT_EQ(nullptr, record(unreadable)->keymap);
    EXPECT_EQ(nullptr, record(bare)->keymap);
    close(pipeEnds[0]);
    close(pipeEnds[1]);

    // Without an xkb context no keyboard gets a keymap.
    EisFake fake;
    // Declared after the fake so that it is destroyed first, while the devices whose references it
    // drops still exist.
    WaylandEisInput plain;
    fake.install(plain, false);
    ei_device& keyboard = fake.keyboard();
    fake.announce(keyboard);
    ASSERT_EQ(1, plain.dispatch());
    EXPECT_EQ(nullptr, plain.m_devices.find(&keyboard)->m_second->keymap);
    EXPECT_EQ(0, plain.sendKeyboardKey(30, 1));
}

// Keyboard operations skip devices without a state and those not emulating.
TEST_F(EisInputTest, KeyboardOperationsTakeTheFirstUsableKeyboard)
{
    // This one emulates but has no state, while the next has a keymap but is never resumed. Each
    // fails one of the two conditions, so nothing is usable until the third keyboard is announced.
    ei_device& bare = m_fake.device("bare", kKeyboardCapabilities);
    ei_device& paused = m_fake.keyboard();
    ei_device& keyboard = m_fake.keyboard();
    m_fake.announce(bare);
    m_fake.added(paused);
    EXPECT_EQ(0, m_eis.sendKeyboardKey(30, 1));
    EXPECT_EQ(nullptr, m_eis.getKeyboardKeymap());
    EXPECT_EQ(nullptr, m_eis.getKeyboardState());
    m_fake.announce(keyboard);
    ASSERT_EQ(1, m_eis.dispatch());
    // Keymap and state must come from the same record as the keys sent, or the state would not
    // follow what the server receives.
    EXPECT_EQ(record(keyboard)->keymap, m_eis.getKeyboardKeymap());
    EXPECT_EQ(record(keyboard)->state, m_eis.getKeyboardState());
    m_fake.takeLog();
    EXPECT_EQ(1, m_eis.sendKeyboardKey(30, 1));
    EXPECT_EQ(std::vector<std::string>({"dispatch", "keyboard key 30 1", "keyboard frame 1000", "dispatch"}),
              m_fake.takeLog());
}

// Regions are logged when the device is added, with no resume needed. A region without a mapping
// id leaves the text after "mapping:" empty, which the newline in the expected line pins down.
TEST_F(EisInputTest, RegionsOfAbsolutePointersAreLogged)
{
    ei_device& tablet = m_fake.device("tablet", kAbsoluteCapabilities);
    m_fake.region(tablet, 10, 20, 640, 480, std::string("screen-1"));
    m_fake.region(tablet, 650, 0, 800, 600);
    // A relative pointer logs none.
    ei_device& mouse = m_fake.device("mouse", kPointerCapabilities);
    m_fake.region(mouse, 1, 2, 3, 4, std::string("relative"));
    m_fake.added(tablet);
    m_fake.added(mouse);
    ASSERT_EQ(1, m_eis.dispatch());
    EXPECT_EQ(1u, m_setup.countInLog("EIS pointer region: 10,20 640x480 mapping:screen-1\n"));
    EXPECT_EQ(1u, m_setup.countInLog("EIS pointer region: 650,0 800x600 mapping:\n"));
    // Counting the bare prefix shows that the mouse's region was left out, whatever form its line
    // might have had.
    EXPECT_EQ(2u, m_setup.countInLog("EIS pointer region:"));

    // Without the mapping-id entry point every region logs an empty one.
    m_eis.ei_region_get_mapping_id = nullptr;
    ei_device& second = m_fake.device("second", kAbsoluteCapabilities);
    m_fake.region(second, 5, 6, 7, 8, std::string("hidden"));
    m_fake.added(second);
    ASSERT_EQ(1, m_eis.dispatch());
    EXPECT_EQ(1u, m_setup.countInLog("EIS pointer region: 5,6 7x8 mapping:\n"));
}

TEST_F(EisInputTest, DestructionDropsEveryDeviceReference)
{
    // The fake owns the devices and lives in the outer scope, so the counts can still be read
    // through the pointers once the connection is gone.
    EisFake fake;
    ei_device* keyboard = nullptr;
    ei_device* mouse = nullptr;
    {
        WaylandEisInput eis;
        fake.install(eis);
        keyboard = &fake.keyboard();
        mouse = &fake.device("mouse", kPointerCapabilities);
        fake.announce(*keyboard);
        // Only added, whereas the keyboard is also resumed, so the references are checked for both
        // an idle and an emulating device.
        fake.added(*mouse);
        ASSERT_EQ(1, eis.dispatch());
        EXPECT_EQ(1, keyboard->m_references);
        EXPECT_EQ(1, mouse->m_references);
    }
    EXPECT_EQ(0, keyboard->m_references);
    EXPECT_EQ(0, mouse->m_references);
}

}  // namespace test_wayland_eis_input

// What the emulated-input connection sends on the fake: every event closed
// by a frame and a dispatch, the first emulating device of the capability,
// buttons and keys deduplicated, absolute motion through the matched region
// with its clamping and the ambiguity rule, scroll limits, and keysyms with
// the modifiers they need pressed and released around them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "vek_system/wayland/vek_test_eis_fake.h"

namespace test_wayland_eis_input_emissions {

using namespace vek;
using namespace vek_test;

namespace {

// Linux input codes.
constexpr uint32_t kA = 30;
constexpr uint32_t kLeftShift = 42;
constexpr int32_t kLeftButton = 0x110;

class EisEmissionTest : public EisInputTest {
protected:
    // A mouse and a keyboard, announced and resumed.
    void SetUp() override
    {
        EisInputTest::SetUp();
        m_fake.announce(m_fake.device("mouse", kPointerCapabilities));
        m_fake.announce(m_fake.keyboard());
        ASSERT_EQ(1, m_eis.dispatch());
        m_fake.takeLog();
    }

    // The captured screen of W x H and the desktop rectangle showing it.
    void capture(uint32_t p_width, uint32_t p_height, int32_t p_x, int32_t p_y, int32_t p_regionWidth,
                 int32_t p_regionHeight, const char* p_mapping = "")
    {
        screen(p_width, p_height, p_x, p_y);
        display().m_eisPointerRegionSize = Vector2<int32_t>(p_regionWidth, p_regionHeight);
        display().m_eisPointerRegionMapping = String(p_mapping);
    }

    // An absolute pointer with the regions given, announced.
    ei_device& tablet(const std::string& p_name,
                      const std::vector<std::pair<std::vector<uint32_t>, std::optional<std::string>>>& p_regions)
    {
        ei_device& device = m_fake.device(p_name, kAbsoluteCapabilities);
        for (const auto& region : p_regions) {
            m_fake.region(device, region.first[0], region.first[1], region.first[2], region.first[3], region.second);
        }
        m_fake.announce(device);
        EXPECT_EQ(1, m_eis.dispatch());
        m_fake.takeLog();
        return device;
    }
};

}  // namespace

TEST_F(EisEmissionTest, EachEventIsClosedByAFrameAndADispatch)
{
    m_fake.m_context.m_now = 77;
    ASSERT_EQ(1, m_eis.notifyPointerMotionRelative(display(), 1.5, -2));
    EXPECT_EQ(std::vector<std::string>({"dispatch", "mouse motion 1.5 -2", "mouse frame 77", "dispatch"}),
              m_fake.takeLog());
    struct Case {
        const char* m_name;
        std::function<bool_t()> m_send;
        std::vector<std::string> m_sent;
    };
    const Case cases[] = {
        {"button", [this] { return m_eis.notifyPointerButton(display(), kLeftButton, 1); },
         {"mouse button 272 1", "mouse frame 77"}},
        {"scroll down", [this] { return m_eis.notifyPointerAxisDiscrete(display(), 0, 2); },
         {"mouse scroll 0 240", "mouse frame 77"}},
        {"scroll left", [this] { return m_eis.notifyPointerAxisDiscrete(display(), 1, -1); },
         {"mouse scroll -120 0", "mouse frame 77"}},
        {"keycode", [this] { return m_eis.notifyKeyboardKeycode(display(), kA, 1); },
         {"keyboard key 30 1", "keyboard frame 77"}},
        {"keycode release", [this] { return m_eis.notifyKeyboardKeycode(display(), kA, 0); },
         {"keyboard key 30 0", "keyboard frame 77"}},
    };
    for (const Case& item : cases) {
        EXPECT_EQ(1, item.m_send()) << item.m_name;
        EXPECT_EQ(item.m_sent, m_fake.takeSent()) << item.m_name;
    }
}

// The first device in map order that is emulating and has the capability.
TEST_F(EisInputTest, EventsGoToTheFirstEmulatingDeviceOfTheCapability)
{
    ei_device& paused = m_fake.device("paused", kPointerCapabilities);
    ei_device& wheel = m_fake.device("wheel", vek::VEK_EIS_CAPABILITY_SCROLL);
    ei_device& first = m_fake.device("first", kPointerCapabilities);
    ei_device& second = m_fake.device("second", kPointerCapabilities);
    m_fake.added(paused);
    m_fake.announce(wheel);
    m_fake.announce(first);
    m_fake.announce(second);
    ASSERT_EQ(1, m_eis.dispatch());
    m_fake.takeLog();
    ASSERT_EQ(1, m_eis.notifyPointerMotionRelative(display(), 1, 1));
    ASSERT_EQ(1, m_eis.notifyPointerButton(display(), kLeftButton, 1));
    ASSERT_EQ(1, m_eis.notifyPointerAxisDiscrete(display(), 0, 1));
    EXPECT_EQ(std::vector<std::string>({"first motion 1 1", "first frame 1000", "first button 272 1",
                                        "first frame 1000", "wheel scroll 0 120", "wheel frame 1000"}),
              m_fake.takeSent());
    // No device of the capability: nothing sent.
    EXPECT_EQ(0, m_eis.notifyKeyboardKeycode(display(), kA, 1));
    screen(640, 480);
    EXPECT_EQ(0, m_eis.notifyPointerMotionAbsolute(display(), 1, 1));
    EXPECT_TRUE(m_fake.takeSent().empty());
}

// A press of what is held, or a release of what is not, sends nothing and
// answers true.
TEST_F(EisEmissionTest, ButtonsAndKeysAreSentOncePerChange)
{
    struct Case {
        const char* m_name;
        std::function<bool_t(bool_t)> m_send;
        const char* m_down;
        const char* m_up;
    };
    const Case cases[] = {
        {"button", [this](bool_t p_pressed) { return m_eis.notifyPointerButton(display(), kLeftButton, p_pressed); },
         "mouse button 272 1", "mouse button 272 0"},
        {"key", [this](bool_t p_pressed) { return m_eis.sendKeyboardKey(kA, p_pressed); }, "keyboard key 30 1",
         "keyboard key 30 0"},
    };
    for (const Case& item : cases) {
        EXPECT_EQ(1, item.m_send(0)) << item.m_name;
        EXPECT_TRUE(m_fake.takeSent().empty()) << item.m_name;
        EXPECT_EQ(1, item.m_send(1)) << item.m_name;
        EXPECT_EQ(1, item.m_send(1)) << item.m_name;
        EXPECT_EQ(1, item.m_send(0)) << item.m_name;
        EXPECT_EQ(1, item.m_send(0)) << item.m_name;
        const std::vector<std::string> sent = m_fake.takeSent();
        ASSERT_EQ(4u, sent.size()) << item.m_name;
        EXPECT_EQ(item.m_down, sent[0]) << item.m_name;
        EXPECT_EQ(item.m_up, sent[2]) << item.m_name;
    }
}

// Each key sent moves the keyboard state with it.
TEST_F(EisEmissionTest, KeysUpdateTheKeyboardState)
{
    xkb_state* state = m_eis.getKeyboardState();
    ASSERT_NE(nullptr, state);
    ASSERT_EQ(1, m_eis.sendKeyboardKey(kLeftShift, 1));
    EXPECT_LT(0, xkb_state_mod_name_is_active(state, XKB_MOD_NAME_SHIFT, XKB_STATE_MODS_EFFECTIVE));
    ASSERT_EQ(1, m_eis.sendKeyboardKey(kLeftShift, 0));
    EXPECT_EQ(0, xkb_state_mod_name_is_active(state, XKB_MOD_NAME_SHIFT, XKB_STATE_MODS_EFFECTIVE));
}

// Screen 640 x 480 shown by the desktop rectangle (100, 50) 1280 x 960: a
// point maps to rx + dx * rw / W, clamped into the screen.
TEST_F(EisEmissionTest, AbsoluteMotionIsClampedIntoTheScreen)
{
    capture(640, 480, 100, 50, 1280, 960);
    tablet("tablet", {{{0, 0, 10, 10}, std::nullopt}, {{100, 50, 1280, 960}, std::nullopt}});
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        double m_x;
        double m_y;
        const char* m_sent;
    };
    const Case cases[] = {
        {100, 50, "tablet absolute 100 50"},
        {420, 290, "tablet absolute 740 530"},
        {100.25, 50.5, "tablet absolute 100.5 51"},
        {0, -1000, "tablet absolute 100 50"},
        {nan, nan, "tablet absolute 100 50"},
        {739, 529, "tablet absolute 1378 1008"},
        {739.5, 529.5, "tablet absolute 1378 1008"},
        {740, 530, "tablet absolute 1378 1008"},
        {1e12, 1e12, "tablet absolute 1378 1008"},
    };
    for (const Case& item : cases) {
        EXPECT_EQ(1, m_eis.notifyPointerMotionAbsolute(display(), item.m_x, item.m_y)) << item.m_x;
        EXPECT_EQ(std::vector<std::string>({item.m_sent, "tablet frame 1000"}), m_fake.takeSent()) << item.m_x;
    }
}

TEST_F(EisEmissionTest, AbsoluteMotionFailsWithoutAScreenOrARegion)
{
    tablet("tablet", {{{0, 0, 640, 480}, std::string("screen-1")}});
    // No captured screen: nothing read, nothing sent.
    capture(0, 480, 0, 0, 640, 480);
    EXPECT_EQ(0, m_eis.notifyPointerMotionAbsolute(display(), 1, 1));
    capture(640, 0, 0, 0, 640, 480);
    EXPECT_EQ(0, m_eis.notifyPointerMotionAbsolute(display(), 1, 1));
    EXPECT_TRUE(m_fake.takeLog().empty());
    // A region of another rectangle, or of another mapping id.
    capture(640, 480, 0, 0, 640, 479);
    EXPECT_EQ(0, m_eis.notifyPointerMotionAbsolute(display(), 1, 1));
    capture(640, 480, 0, 0, 640, 480, "screen-2");
    EXPECT_EQ(0, m_eis.notifyPointerMotionAbsolute(display(), 1, 1));
    EXPECT_TRUE(m_fake.takeSent().empty());
}

// A region matches by mapping id when both name one, else by rectangle;
// a later match naming another mapping than a named first one is ambiguous.
TEST_F(EisEmissionTest, AbsoluteMotionFindsItsRegion)
{
    using Regions = std::vector<std::pair<std::vector<uint32_t>, std::optional<std::string>>>;
    struct Case {
        const char* m_name;
        const char* m_mapping;
        Regions m_first;
        Regions m_second;
        std::vector<std::string> m_sent;
    };
    const std::vector<uint32_t> screenRect = {0, 0, 640, 480};
    const std::vector<uint32_t> elsewhere = {2000, 0, 320, 240};
    const Case cases[] = {
        {"different ids by rectangle", "", {{screenRect, "a"}}, {{screenRect, "b"}}, {}},
        {"same id twice", "", {{screenRect, "a"}}, {{screenRect, "a"}}, {"first absolute 10 10", "first frame 1000"}},
        {"unnamed first", "", {{screenRect, std::nullopt}}, {{screenRect, "b"}},
         {"first absolute 10 10", "first frame 1000"}},
        {"unnamed later", "", {{screenRect, "a"}}, {{screenRect, std::nullopt}},
         {"first absolute 10 10", "first frame 1000"}},
        {"id before rectangle", "b", {{screenRect, "a"}}, {{elsewhere, "b"}},
         {"second absolute 2005 5", "second frame 1000"}},
        {"unnamed region by rectangle", "b", {{elsewhere, "a"}, {screenRect, std::nullopt}}, {},
         {"first absolute 10 10", "first frame 1000"}},
    };
    for (const Case& item : cases) {
        capture(640, 480, 0, 0, 640, 480, item.m_mapping);
        ei_device& first = tablet("first", item.m_first);
        ei_device& second = tablet("second", item.m_second);
        EXPECT_EQ(item.m_sent.empty() ? 0 : 1, m_eis.notifyPointerMotionAbsolute(display(), 10, 10)) << item.m_name;
        EXPECT_EQ(item.m_sent, m_fake.takeSent()) << item.m_name;
        m_fake.removed(first);
        m_fake.removed(second);
        ASSERT_EQ(1, m_eis.dispatch());
    }
    // Without the mapping-id entry point every region matches by rectangle.
    m_eis.ei_region_get_mapping_id = nullptr;
    capture(640, 480, 0, 0, 640, 480, "b");
    tablet("third", {{elsewhere, "b"}, {screenRect, "a"}});
    EXPECT_EQ(1, m_eis.notifyPointerMotionAbsolute(display(), 10, 10));
    EXPECT_EQ(std::vector<std::string>({"third absolute 10 10", "third frame 1000"}), m_fake.takeSent());
}

// steps x 120 must fit in int32, and the axis be 0 or 1.
TEST_F(EisEmissionTest, ScrollStepsAndAxesOutsideTheLimitsFail)
{
    struct Case {
        uint32_t m_axis;
        int32_t m_steps;
        const char* m_sent;
    };
    const Case cases[] = {
        {0, 17895697, "mouse scroll 0 2147483640"},
        {0, -17895697, "mouse scroll 0 -2147483640"},
        {1, 17895697, "mouse scroll 2147483640 0"},
        {0, 17895698, nullptr},
        {1, -17895698, nullptr},
        {2, 1, nullptr},
        {0xFFFFFFFFu, 1, nullptr},
    };
    for (const Case& item : cases) {
        EXPECT_EQ(item.m_sent != nullptr ? 1 : 0, m_eis.notifyPointerAxisDiscrete(display(), item.m_axis, item.m_steps))
            << item.m_steps;
        const std::vector<std::string> sent = m_fake.takeSent();
        EXPECT_EQ(item.m_sent != nullptr ? std::vector<std::string>({item.m_sent, "mouse frame 1000"})
                                         : std::vector<std::string>(),
                  sent)
            << item.m_steps;
    }
}

// A German keyboard: AE needs Shift and AltGr. The held key is released
// and pressed again between the modifiers, which go in the order asked;
// the release sends only the key's release.
TEST_F(EisInputTest, KeysymPressesTheModifiersItNeedsAroundTheKey)
{
    ei_device& keyboard = m_fake.keyboard("de");
    m_fake.announce(keyboard);
    ASSERT_EQ(1, m_eis.dispatch());
    m_fake.takeLog();
    ASSERT_EQ(1, m_eis.notifyKeyboardKeysym(display(), XKB_KEY_a, 1));
    EXPECT_EQ(std::vector<std::string>({"keyboard key 30 1", "keyboard frame 1000"}), m_fake.takeSent());
    ASSERT_EQ(1, m_eis.notifyKeyboardKeysym(display(), XKB_KEY_AE, 1));
    EXPECT_EQ(std::vector<std::string>({"keyboard key 54 1", "keyboard frame 1000", "keyboard key 84 1",
                                        "keyboard frame 1000", "keyboard key 30 0", "keyboard frame 1000",
                                        "keyboard key 30 1", "keyboard frame 1000", "keyboard key 84 0",
                                        "keyboard frame 1000", "keyboard key 54 0", "keyboard frame 1000"}),
              m_fake.takeSent());
    EXPECT_EQ(0, display().m_simulatedKeyStates[VEK_SYSTEM_KEY_R_SHIFT]);
    EXPECT_EQ(0, display().m_simulatedKeyStates[VEK_SYSTEM_KEY_R_MENU]);
    ASSERT_EQ(1, m_eis.notifyKeyboardKeysym(display(), XKB_KEY_AE, 0));
    EXPECT_EQ(std::vector<std::string>({"keyboard key 30 0", "keyboard frame 1000"}), m_fake.takeSent());

    // A group held by the simulation is not pressed again.
    display().m_simulatedKeyStates[VEK_SYSTEM_KEY_L_SHIFT] = 1;
    ASSERT_EQ(1, m_eis.notifyKeyboardKeysym(display(), XKB_KEY_A, 1));
    EXPECT_EQ(std::vector<std::string>({"keyboard key 30 1", "keyboard frame 1000"}), m_fake.takeSent());
    EXPECT_EQ(1, display().m_simulatedKeyStates[VEK_SYSTEM_KEY_L_SHIFT]);

    // A keysym no key gives, and no keyboard at all.
    EXPECT_EQ(0, m_eis.notifyKeyboardKeysym(display(), XKB_KEY_Greek_alpha, 1));
    m_fake.paused(keyboard);
    EXPECT_EQ(0, m_eis.notifyKeyboardKeysym(display(), XKB_KEY_a, 1));
    EXPECT_EQ(std::vector<std::string>({"keyboard stop"}), m_fake.takeSent());
}

// Without a Shift_R key the Shift press fails: the AltGr press is still
// tried and released, the key itself is not sent, and the call fails.
TEST_F(EisInputTest, KeysymReleasesEveryModifierTriedWhenAPressFails)
{
    const std::string text = "xkb_keymap {\n"
                             "  xkb_keycodes { minimum = 8; maximum = 255; <AC01> = 38; <LFSH> = 50; <RALT> = 108; };\n"
                             "  xkb_types { include \"complete\" };\n"
                             "  xkb_compat { include \"complete\" };\n"
                             "  xkb_symbols {\n"
                             "    key <AC01> { type = \"FOUR_LEVEL\", [ a, A, ae, AE ] };\n"
                             "    key <LFSH> { [ Shift_L ] };\n"
                             "    key <RALT> { [ ISO_Level3_Shift ] };\n"
                             "    modifier_map Shift { <LFSH> };\n"
                             "    modifier_map Mod5 { <RALT> };\n"
                             "  };\n"
                             "};\n";
    ei_device& keyboard = m_fake.keymap(m_fake.device("keyboard", kKeyboardCapabilities), text, text.size());
    m_fake.announce(keyboard);
    ASSERT_EQ(1, m_eis.dispatch());
    ASSERT_NE(nullptr, m_eis.getKeyboardKeymap());
    m_fake.takeLog();
    EXPECT_EQ(0, m_eis.notifyKeyboardKeysym(display(), XKB_KEY_AE, 1));
    EXPECT_EQ(std::vector<std::string>(
                  {"keyboard key 100 1", "keyboard frame 1000", "keyboard key 100 0", "keyboard frame 1000"}),
              m_fake.takeSent());
    EXPECT_EQ(0, display().m_simulatedKeyStates[VEK_SYSTEM_KEY_R_SHIFT]);
    EXPECT_EQ(0, display().m_simulatedKeyStates[VEK_SYSTEM_KEY_R_MENU]);
}

}  // namespace test_wayland_eis_input_emissions

// Keys and clicks on a real X11 window whose press and release both arrive in
// one event pump (a tap shorter than a frame): the frame's edges still see
// one press, the menus act on it, and a tap never becomes a hold.
#include <gtest/gtest.h>

#include <functional>

#include "game/interface/quorvantis_game_interface.h"
#include "game/shell/quorvantis_frame_input.h"
#include "game/shell/quorvantis_input_callbacks.h"
#include "game/shell/quorvantis_level_frame.h"
#include "game/shell/quorvantis_menu_operations.h"
#include "game/vek_test_game_x_server.h"
#include "vek_system/x11/vek_test_x11_setup.h"

#include <X11/Xlib.h>
#include <X11/keysym.h>

namespace test_input_taps {

using quorvantis::GameState;

// The game's input over a started window of 640 x 360 (half the canvas): the
// callbacks registered, the intro over.
class InputTapsTest : public testing::Test {
protected:
    void SetUp() override
    {
        if (!m_setup.hasServer()) {
            GTEST_SKIP() << "Xvfb could not be started";
        }
        ASSERT_TRUE(m_setup.startDisplay());
        ASSERT_TRUE(m_setup.startWindow(0, 0, 640, 360));
        // The focus, which the start asks for, however late its event comes.
        ASSERT_TRUE(m_setup.pumpUntil([this] { return m_setup.m_window->isInactive() == 0; }, 60000))
            << "the window did not get the focus within 60 s";
        m_interface.m_viewWidth = 640.0f;
        m_interface.m_viewHeight = 360.0f;
        m_state.m_display = m_setup.m_display;
        m_state.m_window = m_setup.m_window;
        m_state.m_gameInterface = &m_interface;
        m_state.m_introScreenIndex = quorvantis::kIntroOver;
        quorvantis::registerWindowCallbacks(m_setup.m_window, m_state);
        m_registered = true;
    }
    void TearDown() override
    {
        if (m_registered) {
            quorvantis::unregisterWindowCallbacks(m_setup.m_window);
        }
    }

    // What the input does on the server, then one frame's input: the events
    // of the display's connection handled in one pump, then the edges.
    void frame(const std::function<void()>& p_input = [] {})
    {
        p_input();
        // Everything the server sent comes before the reply to this.
        XSync(reinterpret_cast<Display*>(m_setup.m_display->getOSDisplay()), False);
        m_setup.m_display->handleEvents();
        quorvantis::updateInputEdges(m_state, m_setup.m_window->isInactive() == 0, quorvantis::readHeldKeys(m_state));
    }
    void tap(KeySym p_key)
    {
        m_setup.key(p_key, true);
        m_setup.key(p_key, false);
    }
    int pressedCount() const
    {
        int count = 0;
        for (uint8_t pressed : m_state.m_keyPressed) {
            count += pressed;
        }
        return count;
    }

    vek_test::X11Setup m_setup{vek_test::gameXDisplayName()};
    quorvantis::GameInterface m_interface;
    GameState m_state;
    bool m_registered = false;
};

TEST_F(InputTapsTest, EachTrackedKeyTappedInOnePumpIsOnePress)
{
    const struct {
        KeySym m_key;
        quorvantis::TrackedKeyEnum m_tracked;
    } cases[] = {
        {XK_Up, quorvantis::TRACKED_KEY_UP},         {XK_Down, quorvantis::TRACKED_KEY_DOWN},
        {XK_Return, quorvantis::TRACKED_KEY_ENTER},  {XK_space, quorvantis::TRACKED_KEY_SPACE},
        {XK_Escape, quorvantis::TRACKED_KEY_ESCAPE}, {XK_m, quorvantis::TRACKED_KEY_M},
        {XK_e, quorvantis::TRACKED_KEY_E},           {XK_Left, quorvantis::TRACKED_KEY_LEFT},
        {XK_Right, quorvantis::TRACKED_KEY_RIGHT},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.m_tracked);
        frame([&] { tap(c.m_key); });
        EXPECT_EQ(1, m_state.m_keyPressed[c.m_tracked]);
        EXPECT_EQ(1, pressedCount());
        // Released: not held, and the next frame has no press.
        EXPECT_EQ(0, m_state.m_keyDown[c.m_tracked]);
        frame();
        EXPECT_EQ(0, pressedCount());
    }
    // Two taps of one key in one pump count once.
    frame([&] {
        tap(XK_Down);
        tap(XK_Down);
    });
    EXPECT_EQ(1, m_state.m_keyPressed[quorvantis::TRACKED_KEY_DOWN]);
}

TEST_F(InputTapsTest, MenusFollowTapsOfUpDownSelectAndBack)
{
    // The title without a campaign: "New game", "Level select", "Controls",
    // "Settings", "Credits", "Quit".
    quorvantis::openMenu(m_state, 1);
    const auto step = [&](KeySym p_key) {
        frame([&] { tap(p_key); });
        return quorvantis::runMenuInput(m_state);
    };
    ASSERT_TRUE(step(XK_Up));
    EXPECT_EQ(5u, m_state.m_menuSelection);
    step(XK_Down);
    step(XK_Down);
    EXPECT_EQ(1u, m_state.m_menuSelection);
    for (int i = 0; i < 3; ++i) {
        step(XK_Down);
    }
    step(XK_Return);
    EXPECT_EQ(6, m_state.m_activeMenu);
    step(XK_Escape);
    EXPECT_EQ(1, m_state.m_activeMenu);
    // Escape in play pauses.
    quorvantis::openMenu(m_state, 0);
    m_state.m_gameState = quorvantis::GAME_STATE_PLAY;
    step(XK_Escape);
    EXPECT_EQ(4, m_state.m_activeMenu);
}

TEST_F(InputTapsTest, AClickDownAndUpInOnePumpActivatesTheEntry)
{
    quorvantis::openMenu(m_state, 1);
    // "Credits" (entry 4) spans y 575 to 602 on the canvas: 287 to 301 here.
    frame([&] { m_setup.pointerAt(320, 294); });
    quorvantis::runMenuInput(m_state);
    EXPECT_EQ(4u, m_state.m_menuSelection);
    frame([&] {
        m_setup.button(1, true);
        m_setup.button(1, false);
    });
    EXPECT_EQ(1, m_state.m_clickedThisFrame);
    EXPECT_FALSE(m_state.m_input.m_leftButtonDown);
    quorvantis::runMenuInput(m_state);
    EXPECT_EQ(6, m_state.m_activeMenu);
}

TEST_F(InputTapsTest, HeldKeysPressOnceAndTapsDoNotMoveOrHold)
{
    // Held over two frames: one press.
    frame([&] { m_setup.key(XK_Down, true); });
    EXPECT_EQ(1, m_state.m_keyPressed[quorvantis::TRACKED_KEY_DOWN]);
    frame();
    EXPECT_EQ(0, m_state.m_keyPressed[quorvantis::TRACKED_KEY_DOWN]);
    EXPECT_EQ(1, m_state.m_keyDown[quorvantis::TRACKED_KEY_DOWN]);
    EXPECT_TRUE(quorvantis::readPlayInput(m_state, true).m_back);
    frame([&] { m_setup.key(XK_Down, false); });
    EXPECT_EQ(0, m_state.m_keyDown[quorvantis::TRACKED_KEY_DOWN]);

    // A tapped Up or W walks no frame.
    for (KeySym key : {XK_Up, XK_w}) {
        frame([&] { tap(key); });
        EXPECT_FALSE(quorvantis::readPlayInput(m_state, true).m_forward) << key;
    }
    // A tapped weapon key selects in its frame only.
    frame([&] { tap(XK_3); });
    const quorvantis::PlayInput input = quorvantis::readPlayInput(m_state, true);
    EXPECT_TRUE(input.m_digits[2]);
    EXPECT_FALSE(input.m_digits[0] || input.m_digits[1] || input.m_digits[3] || input.m_digits[4] || input.m_digits[5]);
    frame();
    EXPECT_FALSE(quorvantis::readPlayInput(m_state, true).m_digits[2]);
}

}  // namespace test_input_taps

// Whole frames on the Vulkan device (lavapipe) in a window on a private X
// server, read back with the device's frame capture, under a test clock:
// the intro screen from its first presentation with its fades, the title
// menu when it ends, the caption's frame rate, and the loading screen's
// frame that moves on to the level.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "game/interface/quorvantis_game_interface.h"
#include "game/shell/quorvantis_frame.h"
#include "game/shell/quorvantis_game_main.h"
#include "game/shell/quorvantis_game_state.h"
#include "game/shell/quorvantis_game_states.h"
#include "game/shell/quorvantis_input_callbacks.h"
#include "game/vek_test_game_interface.h"
#include "game/vek_test_game_setup.h"
#include "game/vek_test_game_window_pixels.h"
#include "vek_common/picture/vek_i_image.h"
#include "vek_common/rendering/vek_i_device_drawables.h"
#include "vek_common/rendering/vek_i_graphics_context.h"
#include "vek_common/system/vek_i_window.h"

#include <X11/keysym.h>

namespace test_frame_pixels {

using quorvantis::GameState;
using vek_test::TemporaryDirectory;

int64_t g_now = 0;
// Each reading moves the clock on by g_tick (0: a frame takes no time).
int64_t g_tick = 0;

int64_t testClock()
{
    const int64_t now = g_now;
    g_now += g_tick;
    return now;
}

constexpr int64_t kSecond = 1000000000LL;
constexpr int64_t kStart = 50 * kSecond;

class FramePixelsTest : public vek_test::GameWindowPixelsTest {
protected:
    vek_test::GameWindowSize windowSize() const override { return {1280, 720}; }
    // One window, device, context and game interface for all the tests: a
    // device's first frame builds its surface and every material's pipelines.
    bool keepsWindow() const override { return true; }

    // The interface of every test, made by the first over the kept context.
    static quorvantis::GameInterface& keptInterface()
    {
        static quorvantis::GameInterface s_interface;
        return s_interface;
    }

    void SetUp() override
    {
        GameWindowPixelsTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        vek_test::makeInterfaceFolders(m_directory);
        vek_test::KeptGameWindow& kept = vek_test::KeptGameWindow::instance();
        if (!kept.m_beforeRelease) {
            // Over empty folders: only the colour materials, which no frame
            // changes; the layout is set again below.
            m_interface.initialize(m_context, vek::String(m_directory.directory().c_str()));
            kept.m_beforeRelease = [] { keptInterface().release(); };
        }
        m_interface.m_scale = 1.0f;
        m_interface.m_offsetX = 0.0f;
        m_interface.m_offsetY = 0.0f;
        m_interface.m_viewWidth = quorvantis::kCanvasWidth;
        m_interface.m_viewHeight = quorvantis::kCanvasHeight;

        g_now = kStart;
        g_tick = 0;
        m_state.m_clock = &testClock;
        m_state.m_display = m_x11->m_display;
        m_state.m_window = m_x11->m_window;
        m_state.m_graphicsContext = m_context;
        m_state.m_windowDrawable = m_drawable;
        m_state.m_gameInterface = &m_interface;
        m_state.m_resourcesDirectory = vek::String(m_directory.directory().c_str());
        m_state.m_lastCaptionTime = kStart;
        m_state.m_lastFrameTime = kStart;
        m_state.m_playClock = kStart;
        m_state.m_clockOrigin = kStart;
    }

    void TearDown() override
    {
        for (quorvantis::IntroScreen& screen : m_state.m_introScreens) {
            quorvantis::releaseScreenImage(screen.m_image);
        }
        quorvantis::releaseScreenImage(m_state.m_loaderScreen);
        if (m_x11 != nullptr && m_x11->m_window != nullptr) {
            quorvantis::unregisterWindowCallbacks(m_x11->m_window);
        }
        GameWindowPixelsTest::TearDown();
    }

    // A picture of one colour as the intro screen p_index.
    void loadIntro(uint32_t p_index, uint32_t p_rgba)
    {
        quorvantis::IntroScreen& screen = m_state.m_introScreens[p_index];
        const std::string path = m_directory / (std::string(screen.m_name) + ".png");
        ASSERT_TRUE(vek_test::writePng(path, 64, 36, [&](uint32_t, uint32_t) { return p_rgba; }));
        quorvantis::loadScreenImage(m_context, vek::String(screen.m_name), vek::String(path.c_str()), screen.m_image,
                                    false, false);
        ASSERT_TRUE(screen.m_image.isLoaded());
    }

    // One frame at p_time after the start; the centre pixel's red, green and blue.
    uint32_t frameAt(int64_t p_time)
    {
        g_now = kStart + p_time;
        EXPECT_TRUE(quorvantis::runFrame(m_state)) << logText();
        vek::IImage* image = m_context->captureFramebufferToImage(nullptr);
        if (image == nullptr || image->getData() == nullptr) {
            ADD_FAILURE() << "no capture";
            return 0;
        }
        const uint8_t* pixel = static_cast<const uint8_t*>(image->getData()) + size_t(360) * image->getPitch() + 640 * 4;
        const uint32_t rgb = uint32_t(pixel[0]) << 16 | uint32_t(pixel[1]) << 8 | pixel[2];
        image->release();
        return rgb;
    }

    quorvantis::GameInterface& m_interface = keptInterface();
    TemporaryDirectory m_directory;
    GameState m_state;
};

bool near(uint32_t p_rgb, uint32_t p_expected, int p_tolerance = 4)
{
    for (int shift = 0; shift <= 16; shift += 8) {
        if (std::abs(int(p_rgb >> shift & 0xFF) - int(p_expected >> shift & 0xFF)) > p_tolerance) {
            return false;
        }
    }
    return true;
}

TEST_F(FramePixelsTest, AnIntroScreenTimesFromItsFirstFrameFadesAndEndsAtTheTitle)
{
    loadIntro(0, 0xFF00FFFF);
    m_state.m_introScreenIndex = 0;
    m_state.m_activeMenu = 1;
    m_state.m_menuSelection = 3;

    // Chosen at the start, first presented two seconds later.
    EXPECT_TRUE(near(frameAt(2 * kSecond), 0x000000)) << std::hex << frameAt(2 * kSecond);
    EXPECT_EQ(kStart + 2 * kSecond, m_state.m_introScreenStart);
    EXPECT_TRUE(near(frameAt(2 * kSecond + 100000000), 0x800080, 6));
    EXPECT_TRUE(near(frameAt(4 * kSecond), 0xFF00FF));
    // 100 ms before its end, half faded out.
    EXPECT_TRUE(near(frameAt(7 * kSecond - 100000000), 0x800080, 6));
    EXPECT_EQ(0, m_state.m_introScreenIndex);

    // The second picture is missing: the intro ends and the title opens.
    EXPECT_TRUE(near(frameAt(7 * kSecond), 0x000000));
    EXPECT_EQ(quorvantis::kIntroOver, m_state.m_introScreenIndex);
    EXPECT_FALSE(m_state.m_introScreens[0].m_image.isLoaded());
    EXPECT_EQ(1, m_state.m_activeMenu);
    EXPECT_EQ(0u, m_state.m_menuSelection);
    EXPECT_EQ(1, m_x11->m_window->isPointerCursorShown());

    // The caption counts the frames of the last second and more.
    std::string title = m_x11->m_window->getTitle().getData();
    EXPECT_EQ(0u, title.find("Quorvantis (FPS: ")) << title;
    frameAt(7 * kSecond + 1);
    EXPECT_EQ(quorvantis::GAME_STATE_TITLE, m_state.m_gameState);
    EXPECT_EQ(kStart + 7 * kSecond + 1, m_state.m_lastFrameTime);
    EXPECT_EQ(kStart, m_state.m_playClock);  // the title does not run the play clock
}

// A first frame that takes seconds between its start and its presentation
// leaves the screen its whole time, counted from the presentation.
TEST_F(FramePixelsTest, AnIntroScreensTimeStartsWhenItsFirstFrameIsPresented)
{
    loadIntro(0, 0xFF00FFFF);
    m_state.m_introScreenIndex = 0;
    g_tick = 3 * kSecond;
    EXPECT_TRUE(quorvantis::runFrame(m_state));
    g_tick = 0;
    // Not the frame's time (its reading before it drew): the reading after
    // it presented.
    EXPECT_EQ(m_state.m_lastFrameTime + 3 * kSecond, m_state.m_introScreenStart);
    EXPECT_TRUE(near(frameAt(m_state.m_introScreenStart - kStart + 4 * kSecond), 0xFF00FF));
    EXPECT_EQ(0, m_state.m_introScreenIndex);
}

TEST_F(FramePixelsTest, TheIntroStartsAtTheFirstPictureFound)
{
    m_x11->m_window->showPointerCursor(1);
    quorvantis::loadIntroScreens(m_state);
    EXPECT_EQ(quorvantis::kIntroOver, m_state.m_introScreenIndex);
    EXPECT_EQ(1, m_x11->m_window->isPointerCursorShown());
    const std::string path = m_directory / "gfx/screens/intro_amiga.png";
    ASSERT_TRUE(vek_test::writePng(path, 8, 8, [](uint32_t, uint32_t) { return 0x112233FFu; }));
    quorvantis::loadIntroScreens(m_state);
    EXPECT_EQ(1, m_state.m_introScreenIndex);
    EXPECT_EQ(-1, m_state.m_introScreenStart);
    EXPECT_FALSE(m_state.m_introScreens[0].m_image.isLoaded());
    EXPECT_TRUE(m_state.m_introScreens[1].m_image.isLoaded());
    EXPECT_EQ(0, m_x11->m_window->isPointerCursorShown());
}

TEST_F(FramePixelsTest, OnlyTheSecondIntroLastsEightSeconds)
{
    loadIntro(1, 0x00FF00FF);
    m_state.m_introScreenIndex = 1;
    EXPECT_TRUE(near(frameAt(0), 0x000000));
    EXPECT_TRUE(near(frameAt(5 * kSecond), 0x00FF00));
    EXPECT_TRUE(near(frameAt(8 * kSecond - 1), 0x000000, 6));
    EXPECT_EQ(1, m_state.m_introScreenIndex);
    frameAt(8 * kSecond);
    EXPECT_EQ(quorvantis::kIntroOver, m_state.m_introScreenIndex);
    EXPECT_EQ(1, m_state.m_activeMenu);
}

TEST_F(FramePixelsTest, TheLoadingScreenIsShownOnceThenTheLevelLoads)
{
    m_state.m_introScreenIndex = quorvantis::kIntroOver;
    m_state.m_campaign.m_path = vek::String((m_directory / "campaign.sav").c_str());
    m_state.m_pendingLevel = 1;
    // The first world's loading picture.
    ASSERT_TRUE(vek_test::writePng(m_directory / "gfx/screens/load_screen1.png", 16, 9,
                                   [](uint32_t, uint32_t) { return 0x0000FFFFu; }));
    frameAt(kSecond / 2);
    EXPECT_TRUE(m_state.m_loaderScreen.isLoaded());
    EXPECT_EQ(1, m_state.m_loadScreenWorld);
    EXPECT_EQ(quorvantis::GAME_STATE_LOADING_LEVEL, m_state.m_gameState);
    EXPECT_EQ(0, m_state.m_activeMenu);
    EXPECT_EQ(1u, m_state.m_campaign.m_checkpoint.m_currentLevel);
    // Without its music the level's start ends the process (the error line
    // is echoed to the standard output).
    EXPECT_EXIT(
        {
            dup2(STDERR_FILENO, STDOUT_FILENO);
            quorvantis::runFrame(m_state);
        },
        ::testing::ExitedWithCode(1), "ERROR: Unable to load music for level 1");
}

TEST_F(FramePixelsTest, WindowEventsReachTheFrameAndCtrlCQuits)
{
    m_state.m_introScreenIndex = quorvantis::kIntroOver;
    quorvantis::registerWindowCallbacks(m_x11->m_window, m_state);
    m_x11->pointerAt(100, 50);
    m_x11->button(1, true);
    bool clicked = false;
    for (int frame = 0; frame < 100 && !clicked; ++frame) {
        g_now = kStart + frame;
        ASSERT_TRUE(quorvantis::runFrame(m_state)) << logText();
        clicked = m_state.m_clickedThisFrame != 0;
    }
    ASSERT_TRUE(clicked);
    EXPECT_EQ(vek::Vector2<float>(100, 50), m_state.m_input.m_clickPosition);
    EXPECT_TRUE(m_state.m_input.m_leftButtonDown);
    EXPECT_TRUE(m_state.m_firePressed);
    m_x11->button(1, false);
    m_x11->pump(0);

    // Holding Ctrl and C ends the frame loop.
    m_x11->key(XK_Control_L, true);
    m_x11->key(XK_c, true);
    bool running = true;
    for (int frame = 0; frame < 100 && running; ++frame) {
        g_now = kStart + kSecond + frame;
        running = quorvantis::runFrame(m_state);
    }
    m_x11->key(XK_c, false);
    m_x11->key(XK_Control_L, false);
    EXPECT_FALSE(running);
    EXPECT_TRUE(m_state.m_quitRequested);
    EXPECT_FALSE(m_state.m_input.m_leftButtonDown);
    quorvantis::unregisterWindowCallbacks(m_x11->m_window);
}

}  // namespace test_frame_pixels

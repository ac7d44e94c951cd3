// The window modes end to end, on a private X server of 1280 x 720 at
// 100 dpi, without a window manager and under openbox: the first start
// (full screen at the desktop's resolution, as the display settings say)
// covers the screen and draws at its size; Windowed chosen in the display
// settings, applied and kept, gives the centred window of four fifths of the
// screen and is saved; Fullscreen chosen again covers the screen again. A
// start in the saved windowed mode takes a key and a click at once, with
// nobody giving its window the focus (without a manager the server's focus
// stays PointerRoot). The shorter set (vek_test_whole_sets.h) runs the
// modes under openbox and the windowed start without a manager only.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>

#include "vek_system/x11/vek_test_openbox.h"
#include "vek_test_time_limit.h"
#include "vek_test_whole_sets.h"
// Last: Xlib's macros.
#include "game/shell/vek_test_game_end_to_end.h"

namespace test_game_window_modes {

using namespace vek_test;

namespace {

constexpr uint32_t kScreenWidth = 1280;
constexpr uint32_t kScreenHeight = 720;
// Four fifths of the screen each way.
constexpr uint32_t kWindowWidth = 1024;
constexpr uint32_t kWindowHeight = 576;
constexpr double kWindowSeconds = 90.0;
constexpr double kChangeSeconds = 30.0;

struct ModesCase {
    const char* m_name;
    bool m_windowManager;
};

const ModesCase kModesCases[] = {
    {"NoWindowManager", false},
    {"Openbox", true},
};

// A window manager's frames come and go while the harness walks the tree.
int ignoreXErrors(Display*, XErrorEvent*)
{
    return 0;
}

bool coversScreen(const GameWindowClient::Placement& p_placement)
{
    return p_placement.m_x == 0 && p_placement.m_y == 0 && p_placement.m_width == kScreenWidth &&
           p_placement.m_height == kScreenHeight;
}

std::string describe(const GameWindowClient::Placement& p_placement)
{
    std::ostringstream text;
    text << p_placement.m_width << "x" << p_placement.m_height << "+" << p_placement.m_x << "+" << p_placement.m_y;
    return text.str();
}

// Whether the window shows a drawn frame over its whole size: at most a
// quarter of it black or white.
bool drawnAtItsSize(const GameWindowClient& p_client, Window p_window, uint32_t p_width, uint32_t p_height)
{
    const WindowShot shot = p_client.shot(p_window);
    return shot.m_width == p_width && shot.m_height == p_height &&
           shot.share(0, 0, shot.m_width, shot.m_height,
                      [](uint32_t p_rgb) { return p_rgb == 0 || p_rgb == 0xFFFFFF; }) < 0.25;
}

std::string savedMode(const std::string& p_path)
{
    std::ifstream file(p_path);
    std::stringstream text;
    text << file.rdbuf();
    const std::string content = text.str();
    const size_t at = content.find("mode=\"");
    return at == std::string::npos ? std::string() : content.substr(at + 6, content.find('"', at + 6) - at - 6);
}

// The pixels of a length of the menus' canvas in the windowed window, where
// the canvas is drawn at four fifths.
uint32_t windowedPixels(uint32_t p_units)
{
    return p_units * kWindowWidth / 1280;
}

// Whether a menu entry's highlight fills a part of it (canvas units) in the
// windowed window.
bool highlightedAt(const WindowShot& p_shot, uint32_t p_x, uint32_t p_y, uint32_t p_width, uint32_t p_height)
{
    return p_shot.m_width == kWindowWidth && p_shot.m_height == kWindowHeight &&
           p_shot.share(windowedPixels(p_x), windowedPixels(p_y), windowedPixels(p_width), windowedPixels(p_height),
                        [](uint32_t p_rgb) { return colorNear(p_rgb, 0x112E3A, 14); }) > 0.8;
}

// Title entry p_index selected: left of its centred label.
bool titleEntrySelected(const WindowShot& p_shot, uint32_t p_index)
{
    return highlightedAt(p_shot, 462, 459 + 30 * p_index, 60, 19);
}

// The controls screen with its one entry, Back, selected: right of its label.
bool controlsShown(const WindowShot& p_shot)
{
    return highlightedAt(p_shot, 341, 410, 100, 23);
}

}  // namespace

class GameWindowModesTest : public testing::TestWithParam<ModesCase> {
protected:
    // A private server of 1280 x 720, the harness's client on it, openbox
    // when the case asks for it and the game without its intro screens;
    // false when the test cannot go on (skipped or failed).
    bool start()
    {
        vek_test::extendTestTimeLimit(360);
        const auto skip = [](const char* p_reason) { GTEST_SKIP() << p_reason; };
        if (GetParam().m_windowManager && !hasOpenbox()) {
            skip("openbox is not installed");
            return false;
        }
        m_server = std::make_unique<PrivateXvfb>("100", "1280x720x24");
        if (m_server->name().empty()) {
            skip("Xvfb could not be started");
            return false;
        }
        XSetErrorHandler(&ignoreXErrors);
        m_client = std::make_unique<GameWindowClient>(m_server->name());
        if (!m_client->connected()) {
            ADD_FAILURE() << "no connection to " << m_server->name();
            return false;
        }
        if (GetParam().m_windowManager) {
            m_manager = std::make_unique<WindowManager>(m_server->name());
            Display* peer = XOpenDisplay(m_server->name().c_str());
            const bool running = peer != nullptr && waitForManager(peer);
            if (peer != nullptr) {
                XCloseDisplay(peer);
            }
            if (!running) {
                ADD_FAILURE() << "openbox did not come up";
                return false;
            }
        }
        m_installation = std::make_unique<GameInstallation>();
        for (const char* name : {"intro_veldmorrick", "intro_amiga"}) {
            std::filesystem::remove(m_installation->directory() + "gfx/screens/" + name + ".png");
        }
        return true;
    }

    // The game's end by Ctrl+C, with no leak and no unexpected error.
    void endTheGame(GameProcess& p_game)
    {
        EXPECT_EQ(endWithControlC(*m_client, p_game), 0) << p_game.output();
        EXPECT_EQ(p_game.output().find("LeakSanitizer"), std::string::npos) << p_game.output();
        const std::vector<std::string> errors = unexpectedErrors(m_installation->logText(), {});
        EXPECT_TRUE(errors.empty()) << errors.front();
    }

    // In this order: the client and the manager leave before the server.
    std::unique_ptr<PrivateXvfb> m_server;
    std::unique_ptr<GameWindowClient> m_client;
    std::unique_ptr<WindowManager> m_manager;
    std::unique_ptr<GameInstallation> m_installation;
};

TEST_P(GameWindowModesTest, FullScreenCoversTheScreenAndWindowedIsAWindow)
{
    const bool managed = GetParam().m_windowManager;
    if (!managed && !vek_test::runsWholeSets()) {
        GTEST_SKIP() << "run in the whole set only (VEK_TEST_WHOLE_SETS)";
    }
    if (!start()) {
        return;
    }
    GameWindowClient& client = *m_client;
    GameInstallation& installation = *m_installation;
    // A first start: no settings (full screen at the desktop's resolution),
    // straight to the title.
    GameProcess game(installation, m_server->name());
    ASSERT_TRUE(game.started());
    const Window window = client.findWindow("Quorvantis", kWindowSeconds);
    ASSERT_NE(window, 0u) << game.output();

    EXPECT_TRUE(waitUntil(kChangeSeconds, [&] { return coversScreen(client.placement(window)); }))
        << describe(client.placement(window));
    EXPECT_TRUE(waitUntil(60.0, [&] { return drawnAtItsSize(client, window, kScreenWidth, kScreenHeight); }));

    // Settings, Display; Windowed, Apply; the window at once, then Keep.
    client.focus(window);
    for (KeySym key : {XK_Down, XK_Down, XK_Down, XK_Return, XK_Return, XK_Left, XK_Down, XK_Down, XK_Return}) {
        client.pressKey(key);
    }
    const auto windowed = [&] {
        const GameWindowClient::Placement placement = client.placement(window);
        return placement.m_width == kWindowWidth && placement.m_height == kWindowHeight;
    };
    EXPECT_TRUE(waitUntil(kChangeSeconds, windowed)) << describe(client.placement(window));
    const GameWindowClient::Placement placed = client.placement(window);
    if (!managed) {
        // Centred, nothing placing it but the game.
        EXPECT_NEAR(placed.m_x + int(kWindowWidth / 2), int(kScreenWidth / 2), 2) << describe(placed);
        EXPECT_NEAR(placed.m_y + int(kWindowHeight / 2), int(kScreenHeight / 2), 2) << describe(placed);
    }
    EXPECT_TRUE(waitUntil(60.0, [&] { return drawnAtItsSize(client, window, kWindowWidth, kWindowHeight); }));
    client.focus(window);
    client.pressKey(XK_Down);
    client.pressKey(XK_Return);
    const std::string settings = installation.userData() + "settings.xml";
    EXPECT_TRUE(waitUntil(10.0, [&] { return savedMode(settings) == "windowed"; })) << savedMode(settings);
    pauseFor(2000);
    EXPECT_TRUE(windowed()) << describe(client.placement(window));

    // Back in the display settings on Window mode: Fullscreen, Apply, Keep.
    for (KeySym key : {XK_Right, XK_Down, XK_Down, XK_Return}) {
        client.pressKey(key);
    }
    EXPECT_TRUE(waitUntil(kChangeSeconds, [&] { return coversScreen(client.placement(window)); }))
        << describe(client.placement(window));
    EXPECT_TRUE(waitUntil(60.0, [&] { return drawnAtItsSize(client, window, kScreenWidth, kScreenHeight); }));
    client.focus(window);
    client.pressKey(XK_Down);
    client.pressKey(XK_Return);
    EXPECT_TRUE(waitUntil(10.0, [&] { return savedMode(settings) == "fullscreen"; })) << savedMode(settings);

    endTheGame(game);
}

// Started in the saved windowed mode, the pointer over the window and
// nobody giving it the focus: Down held moves the title's selection, and a
// click on Controls (the pointer coming in from beyond the window's right
// edge) opens the controls screen.
TEST_P(GameWindowModesTest, StartedWindowedTakesAKeyAndAClickAtOnce)
{
    if (GetParam().m_windowManager && !vek_test::runsWholeSets()) {
        GTEST_SKIP() << "run in the whole set only (VEK_TEST_WHOLE_SETS)";
    }
    if (!start()) {
        return;
    }
    m_installation->writeWindowedSettings();
    GameProcess game(*m_installation, m_server->name());
    ASSERT_TRUE(game.started());
    const Window window = m_client->findWindow("Quorvantis", kWindowSeconds);
    ASSERT_NE(window, 0u) << game.output();
    WindowShot shot;
    const auto selected = [&](uint32_t p_index) {
        m_client->shotInto(window, shot);
        return titleEntrySelected(shot, p_index);
    };
    ASSERT_TRUE(waitUntil(60.0, [&] { return selected(0); })) << describe(m_client->placement(window))
                                                               << game.output();

    m_client->pointTo(window, int(kWindowWidth / 2), int(kWindowHeight / 2));
    EXPECT_TRUE(m_client->holdKeyUntil(XK_Down, false, 10000, [&] { return selected(1); }));
    // Entry 2, Controls, at its middle.
    m_client->click(window, int(windowedPixels(452 + 376 / 2)), int(windowedPixels(455 + 2 * 30 + 27 / 2)));
    EXPECT_TRUE(waitUntil(10.0, [&] {
        m_client->shotInto(window, shot);
        return controlsShown(shot);
    }));

    endTheGame(game);
}

INSTANTIATE_TEST_SUITE_P(Managers, GameWindowModesTest, testing::ValuesIn(kModesCases),
                         [](const testing::TestParamInfo<ModesCase>& p_info) { return p_info.param.m_name; });

}  // namespace test_game_window_modes

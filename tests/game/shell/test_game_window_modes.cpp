// The window modes end to end, on a private X server of 1280 x 720 at
// 100 dpi, without a window manager and under openbox: the first start
// (full screen at the desktop's resolution, as the display settings say)
// covers the screen and draws at its size; Windowed chosen in the display
// settings, applied and kept, gives the centred window of four fifths of the
// screen and is saved; Fullscreen chosen again covers the screen again. The
// shorter set (vek_test_whole_sets.h) runs under openbox only.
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
    // Run in the shorter set too.
    bool m_shortSet;
};

const ModesCase kModesCases[] = {
    {"NoWindowManager", false, false},
    {"Openbox", true, true},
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

}  // namespace

class GameWindowModesTest : public testing::TestWithParam<ModesCase> {};

TEST_P(GameWindowModesTest, FullScreenCoversTheScreenAndWindowedIsAWindow)
{
    if (!GetParam().m_shortSet && !vek_test::runsWholeSets()) {
        GTEST_SKIP() << "run in the whole set only (VEK_TEST_WHOLE_SETS)";
    }
    vek_test::extendTestTimeLimit(360);
    const bool managed = GetParam().m_windowManager;
    if (managed && !hasOpenbox()) {
        GTEST_SKIP() << "openbox is not installed";
    }
    PrivateXvfb server("100", "1280x720x24");
    if (server.name().empty()) {
        GTEST_SKIP() << "Xvfb could not be started";
    }
    XSetErrorHandler(&ignoreXErrors);
    GameWindowClient client(server.name());
    ASSERT_TRUE(client.connected());
    std::unique_ptr<WindowManager> manager;
    if (managed) {
        manager = std::make_unique<WindowManager>(server.name());
        Display* peer = XOpenDisplay(server.name().c_str());
        ASSERT_NE(peer, nullptr);
        const bool running = waitForManager(peer);
        XCloseDisplay(peer);
        ASSERT_TRUE(running);
    }
    // A first start: no settings (full screen at the desktop's resolution),
    // straight to the title.
    GameInstallation installation;
    for (const char* name : {"intro_veldmorrick", "intro_amiga"}) {
        std::filesystem::remove(installation.directory() + "gfx/screens/" + name + ".png");
    }
    GameProcess game(installation, server.name());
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

    EXPECT_EQ(endWithControlC(client, game), 0) << game.output();
    EXPECT_EQ(game.output().find("LeakSanitizer"), std::string::npos) << game.output();
    const std::vector<std::string> errors = unexpectedErrors(installation.logText(), {});
    EXPECT_TRUE(errors.empty()) << errors.front();
}

INSTANTIATE_TEST_SUITE_P(Managers, GameWindowModesTest, testing::ValuesIn(kModesCases),
                         [](const testing::TestParamInfo<ModesCase>& p_info) { return p_info.param.m_name; });

}  // namespace test_game_window_modes

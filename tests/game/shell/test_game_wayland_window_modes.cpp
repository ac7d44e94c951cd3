// The window modes end to end on a Wayland desktop: weston nested in a
// private X server, with an output smaller than the game's largest window
// (1024 x 600) and one of 1280 x 800 pixels at scale 2 (640 x 400 units),
// on both devices, one of 2560 x 1440 pixels at scale 2 on Vulkan, and on
// Vulkan one that weston turns a quarter (rotate-270), 2048 x 1200 pixels
// at scale 2 standing as 600 x 1024 units. Started in the saved windowed
// mode, the window is four fifths of the output's units, at most 1280 x 720
// (480 x 720 on the turned one); Fullscreen applied covers the output,
// Revert (Escape) brings the window back, Fullscreen applied and kept
// covers it again, and Windowed applied and kept brings the window back:
// weston keeps the connection through every switch, each state is drawn at
// the size weston configured, and Ctrl+C ends the game with status 0. Where
// the window lies is weston's choice. The shorter set
// (vek_test_whole_sets.h) runs the small output on OpenGL and the scaled one
// on Vulkan.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "tools/demo_data/quorvantis_demo_layout.h"
#include "vek_test_time_limit.h"
#include "vek_test_whole_sets.h"
// Last: Xlib's macros.
#include "game/shell/vek_test_game_weston.h"

namespace test_game_wayland_window_modes {

using namespace vek_test;

namespace {

constexpr double kWindowSeconds = 90.0;
constexpr double kChangeSeconds = 30.0;

struct WestonModesCase {
    const char* m_name;
    uint32_t m_width;  // the output, in units
    uint32_t m_height;
    uint32_t m_scale;  // pixels per unit
    uint32_t m_windowedWidth;  // four fifths of the output, in units
    uint32_t m_windowedHeight;
    bool m_openGL;
    bool m_shorterSet;  // also run in the shorter set
    // weston's transform of the output, null for none; "rotate-270" turns
    // the output's window on the X server a quarter clockwise.
    const char* m_transform = nullptr;
};

const WestonModesCase kCases[] = {
    {"SmallOutputVulkan", 1024, 600, 1, 819, 480, false, false},
    {"SmallOutputOpenGL", 1024, 600, 1, 819, 480, true, true},
    {"ScaledOutputVulkan", 640, 400, 2, 512, 320, false, true},
    {"ScaledOutputOpenGL", 640, 400, 2, 512, 320, true, false},
    {"LargeScaledOutputVulkan", 1280, 720, 2, 1024, 576, false, false},
    {"TurnedOutputVulkan", 600, 1024, 2, 480, 720, false, false, "rotate-270"},
};

std::string describe(const DesktopWindow& p_window)
{
    std::ostringstream text;
    text << p_window.m_width << "x" << p_window.m_height << "+" << p_window.m_x << "+" << p_window.m_y;
    return text.str();
}

bool savedMode(const GameInstallation& p_installation, const char* p_mode)
{
    const std::vector<uint8_t> bytes = readFile(p_installation.userData() + "settings.xml");
    return std::string(bytes.begin(), bytes.end()).find(std::string("mode=\"") + p_mode + "\"") != std::string::npos;
}

}  // namespace

class GameWindowModesOnWestonTest : public testing::TestWithParam<WestonModesCase> {
protected:
    // Whether the output shows the game's window of p_width x p_height units
    // with the title drawn over its whole width (the sky along its top).
    // On a turned output the shot shows the window turned, its top along
    // its right side.
    bool drawnAt(const WindowShot& p_shot, uint32_t p_width, uint32_t p_height)
    {
        const uint32_t scale = GetParam().m_scale;
        const bool turned = GetParam().m_transform != nullptr;
        m_shown = windowOnDesktop(p_shot);
        const uint32_t top = 8 * scale;
        return m_shown.m_width == (turned ? p_height : p_width) * scale &&
               m_shown.m_height == (turned ? p_width : p_height) * scale &&
               p_shot.share(turned ? m_shown.m_x + m_shown.m_width - top : m_shown.m_x, m_shown.m_y,
                            turned ? top : m_shown.m_width, turned ? m_shown.m_height : top, [](uint32_t p_rgb) {
                                return colorNear(p_rgb, quorvantis::demo::kMainScreenSkyTop, 12);
                            }) > 0.8;
    }
    // Waits until the output shows the window at that size, the game still
    // running (the connection kept).
    void expectDrawnAt(GameOnWeston& p_run, uint32_t p_width, uint32_t p_height, const char* p_state,
                       double p_seconds = kChangeSeconds)
    {
        WindowShot shot;
        GameProcess& game = p_run.m_game;
        EXPECT_TRUE(waitUntil(p_seconds, [&] {
            p_run.m_client.shotInto(p_run.m_output, shot);
            return drawnAt(shot, p_width, p_height) || !game.running();
        }) && game.running())
            << p_state << ": " << describe(m_shown) << (game.running() ? "" : ", the game ended: ")
            << (game.running() ? "" : game.output());
    }

    DesktopWindow m_shown;
};

TEST_P(GameWindowModesOnWestonTest, SwitchesKeepTheConnectionAndDrawAtTheConfiguredSize)
{
    const WestonModesCase& item = GetParam();
    if (!item.m_shorterSet && !runsWholeSets()) {
        GTEST_SKIP() << "run in the whole set only (VEK_TEST_WHOLE_SETS)";
    }
    extendTestTimeLimit(360);
    // A turned output's window on the X server keeps the mode unturned.
    const bool turned = item.m_transform != nullptr;
    const uint32_t across = turned ? item.m_height : item.m_width;
    const uint32_t down = turned ? item.m_width : item.m_height;
    const std::string screen =
        std::to_string(across * item.m_scale + 80) + "x" + std::to_string(down * item.m_scale + 80) + "x24";
    const std::vector<std::string> output =
        turned ? std::vector<std::string>()
               : std::vector<std::string>{"--width=" + std::to_string(across), "--height=" + std::to_string(down),
                                          "--scale=" + std::to_string(item.m_scale)};
    const GameWeston desktop(output, screen.c_str(),
                             turned ? westonOutputSection(std::to_string(across) + "x" + std::to_string(down),
                                                          item.m_transform, int(item.m_scale))
                                    : std::string());
    ASSERT_TRUE(desktop.weston().started()) << desktop.weston().failure();
    GameInstallation installation;
    for (const char* name : {"intro_veldmorrick", "intro_amiga"}) {
        std::filesystem::remove(installation.directory() + "gfx/screens/" + name + ".png");
    }
    installation.writeWindowedSettings();
    GameRunOptions options;
    if (item.m_openGL) {
        options.m_arguments = {"--opengl"};
    }
    GameOnWeston run(desktop, installation, options);
    ASSERT_NE(run.m_output, 0u) << run.m_game.output();
    expectDrawnAt(run, item.m_windowedWidth, item.m_windowedHeight, "started", kWindowSeconds);
    ASSERT_TRUE(run.m_game.running());

    // From the title: Settings, Display; Fullscreen, Apply; Revert by Escape.
    // Then back on Window mode: Fullscreen, Apply, Keep; Windowed, Apply,
    // Keep.
    struct Step {
        const char* m_name;
        std::vector<KeySym> m_keys;
        bool m_fullScreen;
        const char* m_saved;  // the mode then saved, null for none
    };
    const Step steps[] = {
        {"full screen applied",
         {XK_Down, XK_Down, XK_Down, XK_Return, XK_Return, XK_Left, XK_Down, XK_Down, XK_Return},
         true,
         nullptr},
        {"reverted", {XK_Escape}, false, nullptr},
        {"full screen applied again", {XK_Left, XK_Down, XK_Down, XK_Return}, true, nullptr},
        {"full screen kept", {XK_Down, XK_Return}, true, "fullscreen"},
        {"windowed applied", {XK_Left, XK_Down, XK_Down, XK_Return}, false, nullptr},
        {"windowed kept", {XK_Down, XK_Return}, false, "windowed"},
    };
    for (const Step& step : steps) {
        for (KeySym key : step.m_keys) {
            run.m_client.pressKey(key);
        }
        if (step.m_saved != nullptr) {
            EXPECT_TRUE(waitUntil(10.0, [&] { return savedMode(installation, step.m_saved); })) << step.m_name;
        }
        expectDrawnAt(run, step.m_fullScreen ? item.m_width : item.m_windowedWidth,
                      step.m_fullScreen ? item.m_height : item.m_windowedHeight, step.m_name);
    }

    EXPECT_EQ(endWithControlC(run.m_client, run.m_game), 0) << run.m_game.output();
    EXPECT_EQ(run.m_game.output().find("LeakSanitizer"), std::string::npos) << run.m_game.output();
    const std::vector<std::string> errors = unexpectedErrors(installation.logText(), {});
    EXPECT_TRUE(errors.empty()) << errors.front();
}

INSTANTIATE_TEST_SUITE_P(Outputs, GameWindowModesOnWestonTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<WestonModesCase>& p_info) { return p_info.param.m_name; });

}  // namespace test_game_wayland_window_modes

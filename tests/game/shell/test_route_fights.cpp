// The first three demo levels cleared by a player who only walks each
// route, aims and fires (tools/demo_data/vek_test_route_fight.h): the whole
// game runs in this process over a copy of the demo data without the intro
// pictures, its user files in a temporary folder, windowed on the smallest
// private X server (the software driver's time per frame goes with the
// window's pixels; the fight runs the same as in a larger window), the play
// clock stepped 1/60 s a frame. Up, Down and F
// reach the game as key events of the X server (XTest); the view is turned
// by setting its yaw and pitch. From a new game
// he walks level 1 through its health and shields, downs its one cyborg,
// reaches the exit, and so on through levels 2 and 3 to the deploy screen
// of level 4; every enemy of the three levels comes into his view on the
// way and falls, and he ends each level with health to spare. The shorter
// set (vek_test_whole_sets.h) clears level 1 to the deploy screen of level 2.
#include <gtest/gtest.h>

#include <cstdio>
#include <iterator>
#include <filesystem>
#include <string>

#include "game/persistence/quorvantis_settings.h"
#include "game/shell/quorvantis_game_main.h"
#include "game/shell/quorvantis_game_state.h"
#include "game/shell/vek_test_game_demo_data.h"
#include "game/shell/vek_test_game_focus.h"
#include "game/shell/vek_test_game_run.h"
#include "game/vek_test_game_x_server.h"
#include "tools/demo_data/vek_test_route_fight.h"
#include "vek_common/system/vek_i_window.h"
#include "vek_test_time_limit.h"
#include "vek_test_whole_sets.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace test_route_fights {

using vek_test::TemporaryDirectory;

// The levels the whole set and the shorter set clear.
constexpr uint32_t kWholeSetLevels = 3;
constexpr uint32_t kShortSetLevels = 1;

// Presses and releases the walker's keys through the X server.
class FightKeys {
public:
    void press(quorvantis::GameState& p_game, const quorvantis::PlayInput& p_input)
    {
        m_display = reinterpret_cast<Display*>(p_game.m_window->getOSDisplay());
        set(0, XK_Up, p_input.m_forward);
        set(1, XK_Down, p_input.m_back);
        set(2, XK_f, p_input.m_fireHeld);
        XFlush(m_display);
    }
    void releaseAll()
    {
        if (m_display != nullptr) {
            for (size_t i = 0; i < std::size(kKeys); ++i) {
                set(i, kKeys[i], false);
            }
            XFlush(m_display);
        }
    }

private:
    static constexpr KeySym kKeys[] = {XK_Up, XK_Down, XK_f};
    void set(size_t p_index, KeySym p_key, bool p_down)
    {
        if (m_down[p_index] != p_down) {
            XTestFakeKeyEvent(m_display, XKeysymToKeycode(m_display, p_key), p_down ? True : False, 0);
            m_down[p_index] = p_down;
        }
    }
    Display* m_display = nullptr;
    bool m_down[3] = {};
};

TEST(RouteFightsTest, AWalkerWhoAimsAndFiresClearsTheFirstThreeLevels)
{
    vek_test::extendTestTimeLimit(600);
    const char* exported = std::getenv("VEK_TEST_X_DISPLAY");
    if (exported == nullptr || exported[0] == '\0') {
        GTEST_SKIP() << "no X server: VEK_TEST_X_DISPLAY is unset";
    }
    const std::string display = vek_test::tinyGameXDisplayName();
    ASSERT_FALSE(display.empty()) << "Xvfb could not be started";

    TemporaryDirectory data("vek_route_fights_data");
    std::error_code copied;
    std::filesystem::copy(vek_test::gameDemoData(), data.path(), std::filesystem::copy_options::recursive, copied);
    ASSERT_FALSE(copied) << copied.message();
    for (const char* name : {"intro_veldmorrick", "intro_amiga"}) {
        ASSERT_TRUE(std::filesystem::remove(data.path() + "/gfx/screens/" + name + ".png", copied)) << name;
    }
    TemporaryDirectory home("vek_route_fights_home");
    quorvantis::GameSettings settings;
    settings.m_fullscreen = 0;
    ASSERT_TRUE(vek_test::writeGameSettings(home.path(), settings));

    const uint32_t levels = vek_test::runsWholeSets() ? kWholeSetLevels : kShortSetLevels;
    vek_test::RouteFight fight(levels, false);
    FightKeys keys;
    std::string error;
    vek_test::GameFocusWait focus;
    const quorvantis::FrameHook hook = [&](quorvantis::GameState& p_game) {
        switch (focus.step(p_game)) {
        case vek_test::GameFocusWait::kFailed:
            error = "the game's window did not get the focus";
            return false;
        case vek_test::GameFocusWait::kWaiting:
            return true;
        case vek_test::GameFocusWait::kFirstFocused:
            vek_test::keepSuppressedLibrariesMapped();
            break;
        case vek_test::GameFocusWait::kFocused:
            break;
        }
        const vek_test::RouteStep step = fight.afterFrame(p_game);
        if (!step.m_error.empty()) {
            error = step.m_error;
            keys.releaseAll();
            return false;
        }
        keys.press(p_game, fight.input());
        if (fight.done()) {
            keys.releaseAll();
        }
        return !fight.done();
    };
    // On OpenGL, whose software driver draws these frames several times
    // faster than the Vulkan one (the route frames test both devices).
    const int status =
        vek_test::runGameInProcess(display, home.path(), data.path(), {"quorvantis", "--opengl"}, hook);
    std::printf("%s", fight.report().c_str());
    EXPECT_EQ(0, status) << vek_test::gameRunLog(home.path());
    ASSERT_TRUE(error.empty()) << error << "\n" << fight.report() << vek_test::gameRunLog(home.path());
    ASSERT_TRUE(fight.done()) << fight.report();
    ASSERT_EQ(levels, fight.results().size()) << fight.report();
    for (const vek_test::RouteFightLevel& level : fight.results()) {
        SCOPED_TRACE("level " + std::to_string(level.m_level));
        EXPECT_GT(level.m_enemies, 0u);
        EXPECT_EQ(level.m_kills, level.m_enemies) << "every enemy is met on the way and falls";
        EXPECT_GT(level.m_shots, 0u);
        EXPECT_GT(level.m_health, 0u);
    }
    EXPECT_EQ(1u, fight.results()[0].m_enemies) << "level 1 meets one enemy";
}

}  // namespace test_route_fights

// weston for the game's end-to-end runs on a Wayland desktop: one output
// nested in a private X server larger than it (weston's X11 back-end takes
// the pointer's position anew only when the pointer enters the output's
// window, so the harness brings it in from beyond), a plain green desktop
// without a panel, so that a shot of the output shows where the game's
// window lies, and its socket the game's user's when the tests run as the
// superuser; and where a shot of the output shows the game's window. It
// includes vek_test_game_end_to_end.h: include it last (Xlib's macros).
//
//     const GameWeston desktop({"--width=1024", "--height=600"}, "1104x680x24");
//     ASSERT_TRUE(desktop.weston().started()) << desktop.weston().failure();
//     GameOnWeston run(desktop, installation, GameRunOptions());
//     ASSERT_NE(run.m_output, 0u) << run.m_game.output();
#ifndef VEK_TEST_GAME_WESTON_H
#define VEK_TEST_GAME_WESTON_H

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "vek_system/wayland/vek_test_weston.h"
#include "vek_test_temporary_trees.h"
// Last: Xlib's macros.
#include "game/shell/vek_test_game_end_to_end.h"

namespace vek_test {

// The desktop's colour, which the game's frames never fill a row with.
inline constexpr uint32_t kWestonDesktopGreen = 0x00FF00;

class GameWeston {
public:
    // p_output: weston's options for its output ("--width=1024",
    // "--scale=2"); p_screen: the X server's screen; p_sections: further
    // sections of weston's configuration (westonOutputSection).
    GameWeston(const std::vector<std::string>& p_output, const char* p_screen,
               const std::string& p_sections = std::string())
        : m_folder("vek_game_weston"), m_weston(1, options(m_folder, p_output, p_sections), std::string(), p_screen)
    {
        if (!m_weston.started() || geteuid() != 0) {
            return;
        }
        // The game's user connects to the superuser's weston.
        for (const std::string& path : {m_weston.runtimeFolder(), m_weston.runtimeFolder() + "/" + m_weston.socket()}) {
            EXPECT_EQ(chown(path.c_str(), kGameUser, kGameGroup), 0) << path;
        }
    }

    const NestedWeston& weston() const { return m_weston; }
    // The environment entries that make a game take this weston.
    std::vector<std::string> environment() const
    {
        return {"WAYLAND_DISPLAY=" + m_weston.socket(), "XDG_RUNTIME_DIR=" + m_weston.runtimeFolder()};
    }

private:
    // Writes the configuration first: weston reads it at its start.
    static std::vector<std::string> options(const TemporaryDirectory& p_folder, const std::vector<std::string>& p_output,
                                            const std::string& p_sections)
    {
        const std::string path = p_folder.file("weston.ini");
        std::ofstream(path) << "[shell]\nbackground-image=" << p_folder.file("none.png")
                            << "\nbackground-color=0xff00ff00\npanel-position=none\n"
                            << p_sections;
        std::vector<std::string> all = {"--config=" + path};
        all.insert(all.end(), p_output.begin(), p_output.end());
        return all;
    }

    TemporaryDirectory m_folder;
    NestedWeston m_weston;
};

// A game started on the desktop with p_options (and the desktop's
// environment), the harness's client on weston's X server and the output's
// window, focused (0 when the client has no connection or none shows).
struct GameOnWeston {
    GameOnWeston(const GameWeston& p_desktop, const GameInstallation& p_installation, GameRunOptions p_options)
        : m_game(p_installation, p_desktop.weston().xDisplayName(), withDesktop(p_desktop, p_options)),
          m_client(p_desktop.weston().xDisplayName()),
          m_output(m_client.connected() ? m_client.findWindow("Weston Compositor", 10.0) : 0)
    {
        if (m_output != 0) {
            m_client.focus(m_output);
        }
        // The output's window outlives the game.
        m_client.watchGame([this] { return !m_game.running(); });
    }

    static GameRunOptions& withDesktop(const GameWeston& p_desktop, GameRunOptions& p_options)
    {
        const std::vector<std::string> environment = p_desktop.environment();
        p_options.m_environment.insert(p_options.m_environment.end(), environment.begin(), environment.end());
        return p_options;
    }

    GameProcess m_game;
    const GameWindowClient m_client;
    const Window m_output;
};

// The part of a shot of the output that the desktop's green does not fill:
// the rows and columns at least half as full as the fullest (weston's
// pointer sprite over the desktop is no window); all 0 when there is none.
struct DesktopWindow {
    uint32_t m_x = 0;
    uint32_t m_y = 0;
    uint32_t m_width = 0;
    uint32_t m_height = 0;
};

inline DesktopWindow windowOnDesktop(const WindowShot& p_shot)
{
    std::vector<uint32_t> rows(p_shot.m_height, 0);
    std::vector<uint32_t> columns(p_shot.m_width, 0);
    for (uint32_t y = 0; y < p_shot.m_height; ++y) {
        for (uint32_t x = 0; x < p_shot.m_width; ++x) {
            if (!colorNear(p_shot.at(x, y), kWestonDesktopGreen, 8)) {
                ++rows[y];
                ++columns[x];
            }
        }
    }
    const auto span = [](const std::vector<uint32_t>& p_counts, uint32_t& p_first, uint32_t& p_size) {
        const uint32_t fullest = p_counts.empty() ? 0 : *std::max_element(p_counts.begin(), p_counts.end());
        p_first = 0;
        p_size = 0;
        for (uint32_t i = 0; i < p_counts.size() && fullest > 0; ++i) {
            if (p_counts[i] * 2 >= fullest) {
                p_first = p_size == 0 ? i : p_first;
                p_size = i + 1 - p_first;
            }
        }
    };
    DesktopWindow window;
    span(rows, window.m_y, window.m_height);
    span(columns, window.m_x, window.m_width);
    return window;
}

}  // namespace vek_test

#endif

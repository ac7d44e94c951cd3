// The Wayland window on weston: a full-screen window's drawImage reaches
// the screen pixel for pixel, read back from weston's X server; leaving
// maximize and full screen, in any order, keeps the connection and brings
// the window rectangle back.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "vek_common/object/vek_create_registered_object.h"
#include "vek_common/picture/vek_i_image.h"
#include "vek_system/wayland/vek_test_wayland_setup.h"
#include "vek_system/wayland/vek_test_wayland_window.h"
#include "vek_system/wayland/vek_test_weston.h"
#include "vek_system/wayland/vek_test_weston_screen.h"
#include "vek_system/wayland/vek_wayland_window.h"
#include "vek_test_environment.h"

namespace test_wayland_window_weston {

using namespace vek;
using namespace vek_test;

namespace {

// The pattern's blue, green and red at (x, y).
uint32_t patternRgb(uint32_t p_x, uint32_t p_y)
{
    const uint32_t blue = p_x & 0xFF;
    const uint32_t green = p_y & 0xFF;
    const uint32_t red = ((p_x >> 8) * 64 + (p_y >> 8) * 16 + (p_x ^ p_y) * 3) & 0xFF;
    return (red << 16) | (green << 8) | blue;
}

IImage* newPattern(uint32_t p_width, uint32_t p_height)
{
    return newBgraImage(p_width, p_height, [](uint32_t p_x, uint32_t p_y) {
        const uint32_t rgb = patternRgb(p_x, p_y);
        return ((rgb & 0xFF) << 24) | (((rgb >> 8) & 0xFF) << 16) | (((rgb >> 16) & 0xFF) << 8) | 0xFFu;
    });
}

// The pixels of the output that shows the most of the pattern that differ
// from it (all when no output can be read), and the first of them.
size_t screenMismatches(const NestedWeston& p_weston, uint32_t p_width, uint32_t p_height, std::string& p_first)
{
    size_t fewest = size_t(p_width) * p_height;
    p_first = "no screen";
    for (const std::vector<uint32_t>& screen : westonOutputScreens(p_weston, p_width, p_height)) {
        size_t mismatches = 0;
        std::string first;
        for (uint32_t y = 0; y < p_height && !screen.empty(); ++y) {
            for (uint32_t x = 0; x < p_width; ++x) {
                const uint32_t pixel = screen[size_t(y) * p_width + x];
                if (pixel != patternRgb(x, y) && mismatches++ == 0) {
                    first = "(" + std::to_string(x) + ", " + std::to_string(y) + "): " + std::to_string(pixel) +
                            " instead of " + std::to_string(patternRgb(x, y));
                }
            }
        }
        if (!screen.empty() && mismatches <= fewest) {
            fewest = mismatches;
            p_first = first;
        }
    }
    return fewest;
}

// The states of each xdg_surface configure the window handled.
struct ConfiguredState {
    bool m_maximized;
    bool m_fullScreen;
};
std::vector<ConfiguredState> g_configured;

void recordConfigured(IWindow* p_window)
{
    g_configured.push_back({p_window->isMaximized() != 0, p_window->isFullScreen() != 0});
}

}  // namespace

// Each step asks for one state change and waits for weston's configure of
// it; after the last one the window is back to its rectangle and size, on a
// connection that still serves a new window. Full screen is left first:
// weston 10 answers unset_maximized on a full-screen surface with a
// full-screen configure of 0 x 0 and then refuses every size (the test
// compositor covers those orders).
TEST(WaylandWindowOnWeston, LeavingMaximizeAndFullScreenKeepsTheConnection)
{
    struct Step {
        bool m_fullScreen;  // the state the step changes: full screen, else maximize
        bool m_on;
    };
    struct Case {
        const char* m_name;
        std::vector<Step> m_steps;
    };
    const Case cases[] = {
        {"maximize, windowed", {{false, true}, {false, false}}},
        {"full screen, windowed", {{true, true}, {true, false}}},
        {"maximize, full screen, leave full screen, leave maximize",
         {{false, true}, {true, true}, {true, false}, {false, false}}},
        {"full screen, maximize, leave full screen, leave maximize",
         {{true, true}, {false, true}, {true, false}, {false, false}}},
    };
    const NestedWeston& weston = programNestedWeston();
    ASSERT_TRUE(weston.started()) << weston.failure();
    WestonClientEnvironment environment(weston);
    for (const Case& item : cases) {
        SCOPED_TRACE(item.m_name);
        WaylandSetup setup;
        ASSERT_EQ(1, setup.m_display->start(String(), 0));
        WaylandWindow* window = dynamic_cast<WaylandWindow*>(setup.m_display->createWindow());
        ASSERT_NE(nullptr, window);
        window->setRect(Rect<double>(0, 0, 180, 120), 0);
        window->setResizedCallback(&recordConfigured);
        ASSERT_EQ(1, window->start());
        bool maximized = false;
        bool fullScreen = false;
        bool alive = true;
        for (const Step& step : item.m_steps) {
            g_configured.clear();
            (step.m_fullScreen ? fullScreen : maximized) = step.m_on;
            if (step.m_fullScreen) {
                window->setFullScreen(step.m_on ? 1 : 0);
            } else {
                window->setMaximized(step.m_on ? 1 : 0);
            }
            // weston may keep reporting maximize while full screen.
            const bool answered = setup.pumpUntil([&] {
                return !g_configured.empty() && g_configured.back().m_fullScreen == fullScreen &&
                       (fullScreen || g_configured.back().m_maximized == maximized);
            });
            alive = alive && VEK_WAYLAND_CLIENT(wl_display_roundtrip)(setup.m_display->m_display) >= 0;
            EXPECT_TRUE(answered && alive) << "step to " << (step.m_fullScreen ? "full screen " : "maximize ")
                                           << step.m_on;
            if (!alive) {
                break;
            }
            EXPECT_EQ(window->m_rect.width, window->m_bufferWidth);
            EXPECT_EQ(window->m_rect.height, window->m_bufferHeight);
        }
        EXPECT_EQ(1, setup.m_display->handleEvents());
        EXPECT_EQ(0, window->isMaximized());
        EXPECT_EQ(0, window->isFullScreen());
        EXPECT_EQ(Rect<double>(0, 0, 180, 120), window->m_rect);
        EXPECT_EQ(180, window->m_bufferWidth);
        EXPECT_EQ(120, window->m_bufferHeight);
        WaylandWindow* another = dynamic_cast<WaylandWindow*>(setup.m_display->createWindow());
        ASSERT_NE(nullptr, another);
        EXPECT_EQ(1, another->start());
        another->release();
        window->release();
    }
}

TEST(WaylandWindowOnWeston, FullScreenDrawImageReachesTheScreen)
{
    const NestedWeston& weston = programNestedWeston();
    ASSERT_TRUE(weston.started()) << weston.failure();
    WestonClientEnvironment environment(weston);
    WaylandSetup setup;
    ASSERT_EQ(1, setup.m_display->start(String(), 0));
    WaylandWindow* window = dynamic_cast<WaylandWindow*>(setup.m_display->createWindow());
    ASSERT_NE(nullptr, window);
    window->setFullScreen(1);
    ASSERT_EQ(1, window->start());
    // weston's configure gives the output's size.
    ASSERT_TRUE(setup.pumpUntil([&] { return window->isFullScreen() && window->m_bufferWidth > 100; }));
    const uint32_t width = static_cast<uint32_t>(window->m_bufferWidth);
    const uint32_t height = static_cast<uint32_t>(window->m_bufferHeight);
    EXPECT_EQ(window->m_rect.width, width);
    IImage* pattern = newPattern(width, height);
    const std::pair<uint32_t, uint32_t> screen = westonScreenSize(weston);
    const uint32_t shownWidth = std::min(width, screen.first);
    const uint32_t shownHeight = std::min(height, screen.second);
    ASSERT_LT(0u, shownWidth * shownHeight);
    size_t mismatches = 0;
    std::string first;
    for (int attempt = 0; attempt < 100; ++attempt) {
        ASSERT_EQ(1, window->drawImage(pattern));
        setup.pumpUntil([] { return true; });
        usleep(20000);
        setup.m_display->handleEvents();
        mismatches = screenMismatches(weston, shownWidth, shownHeight, first);
        if (mismatches == 0) {
            break;
        }
    }
    EXPECT_EQ(0u, mismatches) << first << " over " << shownWidth << "x" << shownHeight;
    pattern->release();
    window->release();
}

}  // namespace test_wayland_window_weston

// The Wayland window on weston: a full-screen window's drawImage reaches
// the screen pixel for pixel, read back from weston's X server.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <string>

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

}  // namespace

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

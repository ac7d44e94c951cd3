// The Vulkan device on a Wayland window of the system module, on weston:
// the window gives up its own buffer while the device renders, and a frame
// cleared and holding a rectangle reaches the screen.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "vek_common/graphics/vek_color.h"
#include "vek_common/object/vek_object_creation.h"
#include "vek_common/rendering/vek_draw_environments.h"
#include "vek_common/rendering/vek_i_device_drawables.h"
#include "vek_common/rendering/vek_i_draw_2d_rendering_layer.h"
#include "vek_common/rendering/vek_i_graphics_context.h"
#include "vek_lib_vulkan/device/vek_test_vulkan_device.h"
#include "vek_system/wayland/vek_test_wayland_setup.h"
#include "vek_system/wayland/vek_test_weston.h"
#include "vek_system/wayland/vek_test_weston_screen.h"
#include "vek_system/wayland/vek_wayland_window.h"
#include "vek_test_environment.h"

namespace test_vulkan_device_wayland {

using namespace vek;
using namespace vek_test;

namespace {

// A full-screen Wayland window on weston, and a graphics context of the
// Vulkan device drawing into it through a window drawable.
class VulkanDeviceOnWaylandTest : public ::testing::Test {
protected:
    // Each ASSERT and the skip return from SetUp at once, but TearDown still runs, which is why
    // the raw pointers start null and are tested there. The order matters: the client environment
    // comes before the setup that uses it, and the window is started and sized before the context
    // is initialized on it.
    void SetUp() override
    {
        if (access(lavapipeIcdFile().c_str(), R_OK) != 0) {
            GTEST_SKIP() << "no lavapipe: " << lavapipeIcdFile() << " is missing (package mesa-vulkan-drivers)";
        }
        const NestedWeston& weston = programNestedWeston();
        ASSERT_TRUE(weston.started()) << weston.failure();
        m_environment.reset(new WestonClientEnvironment(weston));
        m_setup.reset(new WaylandSetup());
        ASSERT_EQ(1, startValidatedVulkanModules(m_setup->get())) << m_setup->logText();
        ASSERT_EQ(1, m_setup->m_display->start(String(), 0));
        // The cast gives null when the display hands out another window type, so the next line
        // checks both the creation and the type.
        m_window = dynamic_cast<WaylandWindow*>(m_setup->m_display->createWindow());
        ASSERT_NE(nullptr, m_window);
        m_window->setFullScreen(1);
        ASSERT_EQ(1, m_window->start());
        // The size is only read once the window reports full screen and a buffer wider than 100,
        // so m_width and m_height do not keep a size from before the switch.
        ASSERT_TRUE(m_setup->pumpUntil([this] { return m_window->isFullScreen() && m_window->m_bufferWidth > 100; }));
        m_width = static_cast<uint32_t>(m_window->m_bufferWidth);
        m_height = static_cast<uint32_t>(m_window->m_bufferHeight);

        m_device = dynamic_cast<IGraphicsDevice*>(vek_createObjectFromName(String("VulkanGraphicsDevice")));
        ASSERT_NE(nullptr, m_device);
        m_context = vek_createObject<IGraphicsContext>();
        ASSERT_NE(nullptr, m_context);
        m_context->setDevice(m_device);
        // The frames are presented with double buffering and vertical sync, and the depth value
        // 1.0 passed to beginFrameRendering goes with these settings.
        GraphicsDeviceSettings settings;
        settings.m_stencilBits = 8;
        settings.m_doubleBuffering = 1;
        settings.m_verticalSync = 1;
        ASSERT_EQ(1, m_context->initialize(m_window, settings)) << m_setup->logText();
        ASSERT_EQ(1, dynamic_cast<VulkanGraphicsDevice*>(m_device)->flushPendingUploads());
        m_drawable = m_context->createWindowDrawable(m_window);
        ASSERT_NE(nullptr, m_drawable) << m_setup->logText();
        ASSERT_EQ(1, m_context->setDrawableForRendering(m_drawable));
        m_context->setViewport(Rect<int>(0, 0, int(m_width), int(m_height)));
        m_context->setScissor(Rect<int>(0, 0, int(m_width), int(m_height)));
    }

    void TearDown() override
    {
        // Objects go in the reverse order of creation: the drawable and context use the device and
        // window, so they are released first.
        if (m_drawable != nullptr) {
            m_drawable->release();
        }
        if (m_context != nullptr) {
            m_context->release();
        }
        if (m_device != nullptr) {
            m_device->release();
        }
        if (m_window != nullptr) {
            m_window->release();
        }
        // The errors are collected after the device is released, so messages raised by its
        // destruction count too. After a skip there is no setup, and the log is not consulted.
        if (m_setup != nullptr) {
            for (const std::string& line : VulkanValidationLog::instance().errors()) {
                ADD_FAILURE() << "validation: " << line;
            }
        }
        // The setup goes before m_environment, which is declared ahead of it and is destroyed
        // later with the fixture.
        m_setup.reset();
    }

    // One presented frame cleared with p_clear holding a rectangle of p_color.
    void renderFrame(const ColorRGBA<float>& p_clear, const Rect<float>& p_rect, const ColorRGBA<float>& p_color)
    {
        // The 2D layer is recorded completely before the frame begins, and only drawn between
        // beginFrameRendering and endFrameRendering. A failed ASSERT leaves this helper, not the
        // test that called it.
        ASSERT_EQ(1, m_context->prepareForRendering());
        IDraw2DRenderingLayer* layer = m_context->beginDraw2DRenderingLayer(nullptr, Draw2DEnvironment());
        ASSERT_NE(nullptr, layer);
        ColorRGBA<float> color = p_color;
        m_context->cmdDraw2DRectColor(p_rect, nullptr, nullptr, &color, nullptr, 1.0f, 0);
        m_context->endDraw2DRenderingLayer();
        ASSERT_EQ(1, m_context->beginFrameRendering(p_clear, 1.0f));
        m_context->draw2DRenderingLayer(layer);
        m_context->endFrameRendering(1);
        layer->release();
    }

    std::unique_ptr<WestonClientEnvironment> m_environment;
    std::unique_ptr<WaylandSetup> m_setup;
    WaylandWindow* m_window = nullptr;
    IGraphicsDevice* m_device = nullptr;
    IGraphicsContext* m_context = nullptr;
    IDeviceDrawable* m_drawable = nullptr;
    uint32_t m_width = 0;
    uint32_t m_height = 0;
};

// 0xRRGGBB of a colour.
uint32_t rgbOf(const ColorRGBA<float>& p_color)
{
    // Adding 0.5 rounds to the nearest step: 0.5 gives 127.5 + 0.5 = 128. Components must lie in 0
    // to 1, as 1.1 would give 281 and spill into the next channel.
    const auto byte = [](float p_value) { return static_cast<uint32_t>(p_value * 255.0f + 0.5f); };
    // Alpha is dropped. The test's blue becomes 0x0000FF and its yellow 0xFFFF00.
    return (byte(p_color.r) << 16) | (byte(p_color.g) << 8) | byte(p_color.b);
}

// Channels are compared one by one, because a difference of the whole numbers would mislead:
// 0x010000 and 0x00FFFF are one apart but differ by 255 in two channels. A channel may be off by
// 2, so 0xFD passes for 0xFF and 0xFC does not. The top byte is ignored.
bool near(uint32_t p_shown, uint32_t p_expected)
{
    for (int shift = 0; shift < 24; shift += 8) {
        const int shown = static_cast<int>((p_shown >> shift) & 0xFF);
        const int expected = static_cast<int>((p_expected >> shift) & 0xFF);
        if (std::abs(shown - expected) > 2) {
            return false;
        }
    }
    return true;
}

}  // namespace

TEST_F(VulkanDeviceOnWaylandTest, ClearsAndDrawsARectangleOnTheScreen)
{
    // The device renders into the surface: the window keeps no buffer.
    EXPECT_EQ(1, m_window->isGraphicsDeviceAttached());
    EXPECT_EQ(nullptr, m_window->m_buffer);
    const ColorRGBA<float> clear(0.0f, 0.0f, 1.0f, 1.0f);
    const ColorRGBA<float> color(1.0f, 1.0f, 0.0f, 1.0f);
    // Position and size: the pixels from x 40 to 159 and y 30 to 109, the same limits as the
    // inside test below.
    const Rect<float> rect(40, 30, 120, 80);
    const std::pair<uint32_t, uint32_t> screen = westonScreenSize(programNestedWeston());
    // Only the part common to window and screen is compared, should their sizes differ.
    const uint32_t width = std::min(m_width, screen.first);
    const uint32_t height = std::min(m_height, screen.second);
    // The rectangle ends at x 160, so more than 40 columns of the clear colour remain to its
    // right.
    ASSERT_LT(200u, width);
    std::string first = "no screen";
    // Starts at the count for a wholly wrong image. If no screen can be read it stays there, and
    // the test fails with "no screen".
    size_t fewest = size_t(width) * height;
    // A presented frame need not be on the output yet when the screen is read, so up to 20 frames
    // are rendered, until one image matches without a mismatch.
    for (int attempt = 0; attempt < 20 && fewest != 0; ++attempt) {
        renderFrame(clear, rect, color);
        m_setup->m_display->handleEvents();
        for (const std::vector<uint32_t>& shown : westonOutputScreens(programNestedWeston(), width, height)) {
            size_t mismatches = 0;
            std::string at;
            // An empty image has no pixels to index; it is passed over here and again when the
            // best image is chosen.
            for (uint32_t y = 0; y < height && !shown.empty(); ++y) {
                for (uint32_t x = 0; x < width; ++x) {
                    const bool inside = x >= 40 && x < 160 && y >= 30 && y < 110;
                    const uint32_t expected = rgbOf(inside ? color : clear);
                    const uint32_t pixel = shown[size_t(y) * width + x];
                    // The count rises only for a pixel that is off, and the text is built for the
                    // first of them alone.
                    if (!near(pixel, expected) && mismatches++ == 0) {
                        at = "(" + std::to_string(x) + ", " + std::to_string(y) + "): " + std::to_string(pixel) +
                             " instead of " + std::to_string(expected);
                    }
                }
            }
            // With <= even an image wrong in all pixels replaces the "no screen" text by its first
            // wrong pixel.
            if (!shown.empty() && mismatches <= fewest) {
                fewest = mismatches;
                first = at;
            }
        }
    }
    EXPECT_EQ(0u, fewest) << first << " over " << width << "x" << height;
}

}  // namespace test_vulkan_device_wayland

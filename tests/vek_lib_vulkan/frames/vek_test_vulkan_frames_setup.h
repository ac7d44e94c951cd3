// A device of the shared Vulkan fixture rendering into the test window:
// a window drawable set for rendering, whole-frame helpers and the window's
// pixels read back with XGetImage (lavapipe draws the presented image into
// the window).
#ifndef VEK_TEST_VULKAN_FRAMES_SETUP_H
#define VEK_TEST_VULKAN_FRAMES_SETUP_H

#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>


#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "vek_common/graphics/vek_color.h"
#include "vek_common/picture/vek_i_image.h"
#include "vek_lib_vulkan/device/vek_test_vulkan_device.h"
#include "vek_lib_vulkan/drawables/vek_vulkan_window_drawable.h"

namespace vek_test {

class VulkanFramesTest : public VulkanDeviceTest {
protected:
    void SetUp() override
    {
        m_privateXServer = true;
        VulkanDeviceTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        vek::IDeviceDrawable* drawable = m_device->createWindowDrawable(m_x11->m_window);
        ASSERT_NE(nullptr, drawable) << logText();
        m_drawable = dynamic_cast<vek::VulkanWindowDrawable*>(drawable);
        ASSERT_NE(nullptr, m_drawable);
        ASSERT_EQ(1, m_device->setDrawableForRendering(m_drawable));
    }

    void TearDown() override
    {
        if (m_drawable != nullptr) {
            m_drawable->release();
            m_drawable = nullptr;
        }
        VulkanDeviceTest::TearDown();
    }

    // prepare, begin with the colour, end; false when prepare or begin refused.
    bool renderFrame(const vek::ColorRGBA<float>& p_color)
    {
        if (!m_device->prepareForRendering()) {
            return false;
        }
        if (!m_device->beginFrameRendering(p_color, 1.0f)) {
            return false;
        }
        m_device->endFrameRendering(1);
        return true;
    }

    // The window pixel at (p_x, p_y) as 0xRRGGBB.
    unsigned long windowPixel(int p_x, int p_y)
    {
        XSync(m_x11->m_peer, False);
        XImage* shot = XGetImage(m_x11->m_peer, static_cast<::Window>(m_x11->m_window->getOSWindow()), p_x, p_y, 1, 1,
                                 AllPlanes, ZPixmap);
        if (shot == nullptr) {
            return 0xFFFFFFFFul;
        }
        const unsigned long pixel = XGetPixel(shot, 0, 0) & 0xFFFFFF;
        XDestroyImage(shot);
        return pixel;
    }

public:
    // Whether every channel of p_pixel is within 2 of the colour's byte.
    static bool near(unsigned long p_pixel, const vek::ColorRGBA<float>& p_color)
    {
        const int expected[3] = {int(std::lround(p_color.r * 255.0f)), int(std::lround(p_color.g * 255.0f)),
                                 int(std::lround(p_color.b * 255.0f))};
        const int actual[3] = {int((p_pixel >> 16) & 0xFF), int((p_pixel >> 8) & 0xFF), int(p_pixel & 0xFF)};
        for (int i = 0; i < 3; ++i) {
            if (std::abs(expected[i] - actual[i]) > 2) {
                return false;
            }
        }
        return true;
    }

protected:
    // Waits (pumping the window's events) until the pixel shows the colour.
    ::testing::AssertionResult windowShows(int p_x, int p_y, const vek::ColorRGBA<float>& p_color)
    {
        unsigned long pixel = 0;
        const bool shown = m_x11->pumpUntil(
            [&] {
                pixel = windowPixel(p_x, p_y);
                return near(pixel, p_color);
            },
            3000);
        if (shown) {
            return ::testing::AssertionSuccess();
        }
        char text[64];
        std::snprintf(text, sizeof(text), "pixel (%d, %d) is 0x%06lX", p_x, p_y, pixel);
        return ::testing::AssertionFailure() << text;
    }

    vek::VulkanWindowDrawable* m_drawable = nullptr;
};

// Whether every pixel of an RGBA_32 capture is the colour (alpha opaque).
inline ::testing::AssertionResult captureIs(vek::IImage* p_image, uint32_t p_width, uint32_t p_height,
                                            const vek::ColorRGBA<float>& p_color)
{
    if (p_image == nullptr) {
        return ::testing::AssertionFailure() << "no image";
    }
    if (p_image->getWidth() != p_width || p_image->getHeight() != p_height) {
        return ::testing::AssertionFailure() << p_image->getWidth() << "x" << p_image->getHeight();
    }
    const uint8_t* data = static_cast<const uint8_t*>(p_image->getData());
    for (uint32_t y = 0; y < p_height; ++y) {
        for (uint32_t x = 0; x < p_width; ++x) {
            const uint8_t* pixel = data + size_t(y) * p_image->getPitch() + size_t(x) * 4;
            const unsigned long rgb = (unsigned long)pixel[0] << 16 | (unsigned long)pixel[1] << 8 | pixel[2];
            if (!VulkanFramesTest::near(rgb, p_color) || pixel[3] != 255) {
                return ::testing::AssertionFailure() << "pixel " << x << "," << y << " is " << rgb << "/" << int(pixel[3]);
            }
        }
    }
    return ::testing::AssertionSuccess();
}

}  // namespace vek_test

#endif

// What the interface's pixel tests share: the game interface with the
// lettering atlas drawing into a window of the view size on the shared
// private X server, through the Vulkan device (lavapipe, validation layer
// on), one frame of a 2D layer rendered and captured, and checks of the
// captured pixels.
#ifndef VEK_TEST_INTERFACE_PIXELS_H
#define VEK_TEST_INTERFACE_PIXELS_H

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>

#include "game/interface/quorvantis_game_interface.h"
#include "game/vek_test_game_interface.h"
#include "game/vek_test_game_setup.h"
#include "game/vek_test_game_window_pixels.h"
#include "game/vek_test_game_x_server.h"
#include "vek_common/picture/vek_i_image.h"
#include "vek_common/rendering/vek_i_device_drawables.h"
#include "vek_common/rendering/vek_i_draw_2d_rendering_layer.h"
#include "vek_common/rendering/vek_i_graphics_context.h"
#include "vek_common/serialization/vek_data_callbacks.h"

namespace vek_test {

using InterfaceViewSize = GameWindowSize;

// An RGBA_32 capture of the frame.
class InterfaceCapture {
public:
    explicit InterfaceCapture(vek::IImage* p_image) : m_image(p_image) {}
    ~InterfaceCapture()
    {
        if (m_image != nullptr) {
            m_image->release();
        }
    }
    InterfaceCapture(const InterfaceCapture&) = delete;
    InterfaceCapture& operator=(const InterfaceCapture&) = delete;

    bool valid() const { return m_image != nullptr && m_image->getData() != nullptr; }
    uint32_t width() const { return m_image->getWidth(); }
    uint32_t height() const { return m_image->getHeight(); }
    const uint8_t* at(uint32_t p_x, uint32_t p_y) const
    {
        return static_cast<const uint8_t*>(m_image->getData()) + size_t(p_y) * m_image->getPitch() + size_t(p_x) * 4;
    }
    // Writes the frame as a PNG file beside the test's other files; its path.
    std::string save(const std::string& p_name) const
    {
        const std::string path = ::testing::TempDir() + p_name + ".png";
        vek_exportToFile(vek::IImage::getClassGUIDStatic(), m_image, vek::String(path.c_str()), vek::String(),
                         nullptr);
        return path;
    }

private:
    vek::IImage* m_image;
};


inline uint8_t interfaceByteOf(float p_value)
{
    return uint8_t(std::lround(std::fmin(std::fmax(p_value, 0.0f), 1.0f) * 255.0f));
}


inline bool interfacePixelIs(const InterfaceCapture& p_capture, uint32_t p_x, uint32_t p_y, const vek::ColorRGBA<float>& p_color,
             int p_tolerance = 3)
{
    const uint8_t* pixel = p_capture.at(p_x, p_y);
    const uint8_t expected[3] = {interfaceByteOf(p_color.r), interfaceByteOf(p_color.g), interfaceByteOf(p_color.b)};
    for (int channel = 0; channel < 3; ++channel) {
        if (std::abs(int(pixel[channel]) - int(expected[channel])) > p_tolerance) {
            return false;
        }
    }
    return true;
}

inline ::testing::AssertionResult interfaceShowsColor(const InterfaceCapture& p_capture, float p_x, float p_y,
                                      const vek::ColorRGBA<float>& p_color)
{
    const uint32_t x = uint32_t(std::floor(p_x));
    const uint32_t y = uint32_t(std::floor(p_y));
    if (x >= p_capture.width() || y >= p_capture.height()) {
        return ::testing::AssertionFailure() << "(" << x << ", " << y << ") is outside the frame";
    }
    if (interfacePixelIs(p_capture, x, y, p_color)) {
        return ::testing::AssertionSuccess();
    }
    const uint8_t* pixel = p_capture.at(x, y);
    return ::testing::AssertionFailure() << "(" << x << ", " << y << ") is " << int(pixel[0]) << " " << int(pixel[1])
                                         << " " << int(pixel[2]) << " instead of " << int(interfaceByteOf(p_color.r)) << " "
                                         << int(interfaceByteOf(p_color.g)) << " " << int(interfaceByteOf(p_color.b));
}

// The game interface with the lettering atlas, drawing into a window of
// the view size on the shared 1600 x 900 private X server. The tests of a
// suite share one window, device, context and interface while the view size
// stays (a device's first frame builds its surface and every material's
// pipelines); each test starts with the interface's layout reset.
class InterfacePixelsTest : public GameWindowPixelsTest {
protected:
    virtual InterfaceViewSize viewSize() const { return {1280, 720}; }
    GameWindowSize windowSize() const override { return viewSize(); }
    void adjustSettings(vek::GraphicsDeviceSettings& p_settings) const override { p_settings.m_stencilBits = 8; }
    bool keepsWindow() const override { return true; }

    // The interface of the kept window, made by its first test.
    static quorvantis::GameInterface& keptInterface()
    {
        static quorvantis::GameInterface s_interface;
        return s_interface;
    }

    // The interface's folders with the lettering atlas, written once.
    static const TemporaryDirectory& interfaceDirectory()
    {
        static TemporaryDirectory s_directory;
        static const bool s_written = [] {
            makeInterfaceFolders(s_directory);
            return writeLetteringAtlas(interfaceFile(s_directory, "hud-lettering"));
        }();
        EXPECT_TRUE(s_written);
        return s_directory;
    }

    void SetUp() override
    {
        GameWindowPixelsTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        KeptGameWindow& kept = KeptGameWindow::instance();
        if (!kept.m_beforeRelease) {
            m_interface.initialize(m_context, vek::String(interfaceDirectory().directory().c_str()));
            kept.m_beforeRelease = [] { keptInterface().release(); };
            ASSERT_TRUE(m_interface.m_glyphAtlas.isLoaded());
            ASSERT_EQ(1, m_device->flushPendingUploads()) << logText();
        }
        const InterfaceViewSize size = viewSize();
        m_interface.m_scale = 1.0f;
        m_interface.m_offsetX = 0.0f;
        m_interface.m_offsetY = 0.0f;
        m_interface.m_viewWidth = float(size.m_width);
        m_interface.m_viewHeight = float(size.m_height);
    }

    // One frame cleared with p_clear showing the 2D layer p_draw records,
    // presented and captured.
    vek::IImage* render(const vek::ColorRGBA<float>& p_clear, const std::function<void(quorvantis::GameInterface&)>& p_draw)
    {
        if (!m_context->prepareForRendering()) {
            ADD_FAILURE() << "prepareForRendering refused\n" << logText();
            return nullptr;
        }
        vek::IDraw2DRenderingLayer* layer = m_context->beginDraw2DRenderingLayer(nullptr, vek::Draw2DEnvironment());
        if (layer == nullptr) {
            ADD_FAILURE() << "no 2D layer\n" << logText();
            return nullptr;
        }
        p_draw(m_interface);
        m_context->endDraw2DRenderingLayer();
        if (m_context->beginFrameRendering(p_clear, 1.0f)) {
            m_context->draw2DRenderingLayer(layer);
            m_context->endFrameRendering(1);
        } else {
            ADD_FAILURE() << "beginFrameRendering refused\n" << logText();
        }
        layer->release();
        return m_context->captureFramebufferToImage(nullptr);
    }

    quorvantis::GameInterface& m_interface = keptInterface();
};

}  // namespace vek_test

#endif

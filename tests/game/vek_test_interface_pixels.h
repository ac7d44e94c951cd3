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
#include "game/vek_test_game_x_server.h"
#include "vek_common/picture/vek_i_image.h"
#include "vek_common/rendering/vek_i_device_drawables.h"
#include "vek_common/rendering/vek_i_draw_2d_rendering_layer.h"
#include "vek_common/rendering/vek_i_graphics_context.h"
#include "vek_common/serialization/vek_data_callbacks.h"
#include "vek_lib_vulkan/device/vek_test_vulkan_device.h"

namespace vek_test {

struct InterfaceViewSize {
    uint32_t m_width;
    uint32_t m_height;
};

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

// A pixel that p_color covers, at least by p_least, over p_below: the edges

// The game interface with the lettering atlas, drawing into a window of
// the view size on the shared 1600 x 900 private X server.
class InterfacePixelsTest : public VulkanDeviceTest {
protected:
    virtual InterfaceViewSize viewSize() const { return {1280, 720}; }

    void SetUp() override
    {
        const char* exported = std::getenv("VEK_TEST_X_DISPLAY");
        if (exported == nullptr || exported[0] == '\0') {
            GTEST_SKIP() << vulkanDeviceSkipReason();
        }
        const std::string server = gameXDisplayName();
        if (server.empty()) {
            GTEST_SKIP() << "Xvfb could not be started";
        }
        const InterfaceViewSize size = viewSize();
        {
            // The shared server is too small for these windows.
            ScopedEnvironmentVariable display("VEK_TEST_X_DISPLAY", server);
            m_windowWidth = size.m_width;
            m_windowHeight = size.m_height;
            m_initializeInSetUp = false;
            VulkanDeviceTest::SetUp();
        }
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        m_context = vek_createObject<vek::IGraphicsContext>();
        ASSERT_NE(nullptr, m_context);
        m_context->setDevice(m_device);
        vek::GraphicsDeviceSettings settings = programSettings();
        settings.m_stencilBits = 8;
        ASSERT_EQ(1, m_context->initialize(m_x11->m_window, settings)) << logText();
        m_drawable = m_context->createWindowDrawable(m_x11->m_window);
        ASSERT_NE(nullptr, m_drawable) << logText();
        ASSERT_EQ(1, m_context->setDrawableForRendering(m_drawable)) << logText();
        const vek::Rect<int> whole(0, 0, int(size.m_width), int(size.m_height));
        m_context->setViewport(whole);
        m_context->setScissor(whole);

        makeInterfaceFolders(m_directory);
        ASSERT_TRUE(writeLetteringAtlas(interfaceFile(m_directory, "hud-lettering")));
        m_interface.initialize(m_context, vek::String(m_directory.directory().c_str()));
        ASSERT_TRUE(m_interface.m_glyphAtlas.isLoaded());
        ASSERT_EQ(1, m_device->flushPendingUploads()) << logText();
        m_interface.m_viewWidth = float(size.m_width);
        m_interface.m_viewHeight = float(size.m_height);
    }

    void TearDown() override
    {
        m_interface.release();
        if (m_drawable != nullptr) {
            m_drawable->release();
            m_drawable = nullptr;
        }
        if (m_context != nullptr) {
            m_context->release();
            m_context = nullptr;
        }
        VulkanDeviceTest::TearDown();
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

    std::string frameName() const
    {
        const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(test->test_suite_name()) + "_" + test->name();
        for (char& character : name) {
            character = character == '/' ? '_' : character;
        }
        return name;
    }

    vek::IGraphicsContext* m_context = nullptr;
    vek::IDeviceDrawable* m_drawable = nullptr;
    quorvantis::GameInterface m_interface;
    TemporaryDirectory m_directory;
};

}  // namespace vek_test

#endif

// Pixels of 2D drawing on the Vulkan device, end to end: a graphics context
// on the device (8 stencil bits, so that clips clip) drawing into a small
// window on a private X server; one frame renders one 2D layer; the result
// is read back twice, with captureFramebufferToImage and, independently,
// with XGetImage of the window after present, and compared with a picture
// the test computes (each channel within 2). On a mismatch the actual,
// expected and difference pictures are written as PNG files into the folder
// named by VEK_TEST_PIXELS_OUTPUT (else the test's temporary folder) and
// their paths are printed.
#ifndef VEK_TEST_VULKAN_DRAW_2D_PIXELS_H
#define VEK_TEST_VULKAN_DRAW_2D_PIXELS_H

#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <stb/stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "vek_common/collections/vek_i_hash_map_of_objects.h"
#include "vek_common/collections/vek_i_list_of_objects.h"
#include "vek_common/graphics/vek_color.h"
#include "vek_common/materials/vek_i_device_material.h"
#include "vek_common/materials/vek_i_drawing_attribute.h"
#include "vek_common/materials/vek_i_image_texture_2d_material_node.h"
#include "vek_common/materials/vek_i_material.h"
#include "vek_common/materials/vek_i_material_stage_kinds.h"
#include "vek_common/materials/vek_i_value_material_nodes.h"
#include "vek_common/picture/vek_i_image.h"
#include "vek_common/rendering/vek_draw_environments.h"
#include "vek_common/rendering/vek_i_device_drawables.h"
#include "vek_common/rendering/vek_i_device_image_textures.h"
#include "vek_common/rendering/vek_i_device_uniform_buffer.h"
#include "vek_common/rendering/vek_i_draw_2d_rendering_layer.h"
#include "vek_common/rendering/vek_i_graphics_context.h"
#include "vek_common/rendering/vek_i_image_texture_2d.h"
#include "vek_common/rendering/vek_i_uniform_buffer_descriptor.h"
#include "vek_common/values/vek_variable_descriptor.h"
#include "vek_common/values/vek_variable_value.h"
#include "vek_lib_vulkan/device/vek_test_vulkan_device.h"
#include "vek_lib_vulkan/frames/vek_test_vulkan_frames_setup.h"

namespace vek_test {

inline uint8_t pixelByte(float p_value)
{
    return uint8_t(std::lround(std::clamp(p_value, 0.0f, 1.0f) * 255.0f));
}

// An RGBA picture of bytes, row after row, with a mask of the pixels a
// comparison looks at (all of them unless the test leaves some out).
class PixelPicture {
public:
    PixelPicture() = default;
    PixelPicture(uint32_t p_width, uint32_t p_height, const vek::ColorRGBA<float>& p_color)
        : m_width(p_width),
          m_height(p_height),
          m_rgba(size_t(p_width) * p_height * 4),
          m_care(size_t(p_width) * p_height, 1)
    {
        fillRect(0, 0, float(p_width), float(p_height), p_color);
    }

    uint32_t width() const { return m_width; }
    uint32_t height() const { return m_height; }
    bool empty() const { return m_rgba.empty(); }

    uint8_t* at(uint32_t p_x, uint32_t p_y) { return &m_rgba[(size_t(p_y) * m_width + p_x) * 4]; }
    const uint8_t* at(uint32_t p_x, uint32_t p_y) const { return &m_rgba[(size_t(p_y) * m_width + p_x) * 4]; }

    void set(uint32_t p_x, uint32_t p_y, const vek::ColorRGBA<float>& p_color)
    {
        uint8_t* pixel = at(p_x, p_y);
        pixel[0] = pixelByte(p_color.r);
        pixel[1] = pixelByte(p_color.g);
        pixel[2] = pixelByte(p_color.b);
        pixel[3] = 255;
    }
    void setBytes(uint32_t p_x, uint32_t p_y, const uint8_t* p_rgba)
    {
        std::copy(p_rgba, p_rgba + 4, at(p_x, p_y));
    }

    // Paints the pixels whose centres lie inside the rectangle.
    void fillRect(float p_x, float p_y, float p_width, float p_height, const vek::ColorRGBA<float>& p_color)
    {
        for (uint32_t y = 0; y < m_height; ++y) {
            for (uint32_t x = 0; x < m_width; ++x) {
                const float cx = float(x) + 0.5f;
                const float cy = float(y) + 0.5f;
                if (cx > p_x && cx < p_x + p_width && cy > p_y && cy < p_y + p_height) {
                    set(x, y, p_color);
                }
            }
        }
    }

    bool cares(uint32_t p_x, uint32_t p_y) const { return m_care[size_t(p_y) * m_width + p_x] != 0; }
    void ignore(uint32_t p_x, uint32_t p_y) { m_care[size_t(p_y) * m_width + p_x] = 0; }

    const std::vector<uint8_t>& bytes() const { return m_rgba; }

private:
    uint32_t m_width = 0;
    uint32_t m_height = 0;
    std::vector<uint8_t> m_rgba;
    std::vector<uint8_t> m_care;
};

// The pixels of an RGBA_32 image.
inline PixelPicture pictureOfImage(vek::IImage* p_image)
{
    if (p_image == nullptr) {
        return PixelPicture();
    }
    PixelPicture picture(p_image->getWidth(), p_image->getHeight(), vek::ColorRGBA<float>(0, 0, 0, 0));
    const uint8_t* data = static_cast<const uint8_t*>(p_image->getData());
    for (uint32_t y = 0; y < picture.height(); ++y) {
        for (uint32_t x = 0; x < picture.width(); ++x) {
            picture.setBytes(x, y, data + size_t(y) * p_image->getPitch() + size_t(x) * 4);
        }
    }
    return picture;
}

// Where two pictures differ by more than p_tolerance in a channel, over the
// pixels p_expected cares about; the alpha channel only when p_alpha.
inline std::vector<std::pair<uint32_t, uint32_t>> differingPixels(const PixelPicture& p_actual,
                                                                  const PixelPicture& p_expected, int p_tolerance,
                                                                  bool p_alpha)
{
    std::vector<std::pair<uint32_t, uint32_t>> found;
    for (uint32_t y = 0; y < p_expected.height(); ++y) {
        for (uint32_t x = 0; x < p_expected.width(); ++x) {
            if (!p_expected.cares(x, y)) {
                continue;
            }
            const uint8_t* a = p_actual.at(x, y);
            const uint8_t* e = p_expected.at(x, y);
            for (int channel = 0; channel < (p_alpha ? 4 : 3); ++channel) {
                if (std::abs(int(a[channel]) - int(e[channel])) > p_tolerance) {
                    found.emplace_back(x, y);
                    break;
                }
            }
        }
    }
    return found;
}

// The folder for the pictures of a failed comparison.
inline std::string pixelsOutputFolder()
{
    const char* folder = std::getenv("VEK_TEST_PIXELS_OUTPUT");
    std::string path = folder != nullptr && folder[0] != '\0' ? folder : ::testing::TempDir();
    if (!path.empty() && path.back() != '/') {
        path += '/';
    }
    return path;
}

inline std::string writePicturePNG(const PixelPicture& p_picture, const std::string& p_name)
{
    const std::string path = pixelsOutputFolder() + p_name + ".png";
    if (stbi_write_png(path.c_str(), int(p_picture.width()), int(p_picture.height()), 4, p_picture.bytes().data(),
                       int(p_picture.width() * 4)) == 0) {
        return "(not written: " + path + ")";
    }
    return path;
}

// Writes the actual picture and the difference (each channel's difference
// times 8, opaque; pixels left out of the comparison in blue) as PNG files;
// their paths.
inline std::string writeFailurePictures(const PixelPicture& p_actual, const PixelPicture& p_expected,
                                        const std::string& p_name)
{
    PixelPicture difference(p_expected.width(), p_expected.height(), vek::ColorRGBA<float>(0, 0, 0, 1));
    for (uint32_t y = 0; y < p_expected.height(); ++y) {
        for (uint32_t x = 0; x < p_expected.width(); ++x) {
            uint8_t* d = difference.at(x, y);
            if (!p_expected.cares(x, y)) {
                d[2] = 128;
                continue;
            }
            for (int channel = 0; channel < 3; ++channel) {
                d[channel] = uint8_t(std::min(255, 8 * std::abs(int(p_actual.at(x, y)[channel]) -
                                                                int(p_expected.at(x, y)[channel]))));
            }
        }
    }
    std::ostringstream paths;
    paths << "\n  actual: " << writePicturePNG(p_actual, p_name + "_actual")
          << "\n  expected: " << writePicturePNG(p_expected, p_name + "_expected")
          << "\n  difference: " << writePicturePNG(difference, p_name + "_difference");
    return paths.str();
}

// Compares p_actual with p_expected (p_source names the read-back); on a
// mismatch the pictures are written and the failure lists a few pixels.
inline ::testing::AssertionResult picturesMatch(const PixelPicture& p_actual, const PixelPicture& p_expected,
                                                const std::string& p_source, bool p_alpha)
{
    if (p_actual.empty()) {
        return ::testing::AssertionFailure() << p_source << ": nothing read back";
    }
    if (p_actual.width() != p_expected.width() || p_actual.height() != p_expected.height()) {
        return ::testing::AssertionFailure() << p_source << ": " << p_actual.width() << "x" << p_actual.height()
                                             << " instead of " << p_expected.width() << "x" << p_expected.height();
    }
    const std::vector<std::pair<uint32_t, uint32_t>> differing = differingPixels(p_actual, p_expected, 2, p_alpha);
    if (differing.empty()) {
        return ::testing::AssertionSuccess();
    }
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = test != nullptr ? std::string(test->test_suite_name()) + "_" + test->name() : "pixels";
    for (char& character : name) {
        if (character == '/') {
            character = '_';
        }
    }
    ::testing::AssertionResult failure = ::testing::AssertionFailure();
    failure << p_source << ": " << differing.size() << " pixels differ";
    for (size_t i = 0; i < differing.size() && i < 6; ++i) {
        const uint8_t* a = p_actual.at(differing[i].first, differing[i].second);
        const uint8_t* e = p_expected.at(differing[i].first, differing[i].second);
        char text[120];
        std::snprintf(text, sizeof(text), "\n  (%u, %u): %02X%02X%02X/%02X instead of %02X%02X%02X/%02X",
                      differing[i].first, differing[i].second, a[0], a[1], a[2], a[3], e[0], e[1], e[2], e[3]);
        failure << text;
    }
    failure << writeFailurePictures(p_actual, p_expected, name + "_" + p_source);
    return failure;
}

class VulkanPixelsTest : public VulkanDeviceTest {
protected:
    // The smallest window the system module makes.
    static constexpr uint32_t kWidth = 100;
    static constexpr uint32_t kHeight = 100;

    void SetUp() override
    {
        m_privateXServer = true;
        m_initializeInSetUp = false;
        m_windowWidth = kWidth;
        m_windowHeight = kHeight;
        VulkanDeviceTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        m_context = vek_createObject<vek::IGraphicsContext>();
        ASSERT_NE(nullptr, m_context);
        m_context->setDevice(m_device);
        vek::GraphicsDeviceSettings settings = programSettings();
        settings.m_stencilBits = 8;
        ASSERT_EQ(1, m_context->initialize(m_x11->m_window, settings)) << logText();
        ASSERT_EQ(1, m_device->flushPendingUploads()) << logText();
        m_drawable = m_context->createWindowDrawable(m_x11->m_window);
        ASSERT_NE(nullptr, m_drawable) << logText();
        ASSERT_EQ(1, m_context->setDrawableForRendering(m_drawable)) << logText();
        // The program sets them for its window.
        m_context->setViewport(vek::Rect<int>(0, 0, int(kWidth), int(kHeight)));
        m_context->setScissor(vek::Rect<int>(0, 0, int(kWidth), int(kHeight)));
    }

    void TearDown() override
    {
        for (auto it = m_objects.rbegin(); it != m_objects.rend(); ++it) {
            (*it)->release();
        }
        m_objects.clear();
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

    // Keeps p_object until teardown (the test's reference) and returns it.
    template <typename T>
    T* keep(T* p_object)
    {
        if (p_object != nullptr) {
            m_objects.push_back(p_object);
        }
        return p_object;
    }

    // Records one 2D layer with p_draw (after preparing the frame), the
    // caller's; null on a refusal.
    vek::IDraw2DRenderingLayer* recordLayer(const std::function<void(vek::IGraphicsContext&)>& p_draw)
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
        p_draw(*m_context);
        m_context->endDraw2DRenderingLayer();
        return layer;
    }

    // One frame cleared with p_clear that draws p_layer p_times times,
    // presented.
    ::testing::AssertionResult renderFrame(const vek::ColorRGBA<float>& p_clear, vek::IDraw2DRenderingLayer* p_layer,
                                           int p_times = 1)
    {
        if (!m_context->beginFrameRendering(p_clear, 1.0f)) {
            return ::testing::AssertionFailure() << "beginFrameRendering refused\n" << logText();
        }
        for (int i = 0; i < p_times; ++i) {
            m_context->draw2DRenderingLayer(p_layer);
        }
        m_context->endFrameRendering(1);
        return ::testing::AssertionSuccess();
    }

    // Records one 2D layer with p_draw, then renders it in one frame cleared
    // with p_clear and presents the frame.
    ::testing::AssertionResult renderLayer(const vek::ColorRGBA<float>& p_clear,
                                           const std::function<void(vek::IGraphicsContext&)>& p_draw)
    {
        vek::IDraw2DRenderingLayer* layer = recordLayer(p_draw);
        if (layer == nullptr) {
            return ::testing::AssertionFailure() << "no layer recorded";
        }
        ::testing::AssertionResult rendered = renderFrame(p_clear, layer);
        layer->release();
        return rendered;
    }

    // The last presented frame through the device's capture.
    PixelPicture capturedPicture()
    {
        vek::IImage* image = m_context->captureFramebufferToImage(nullptr);
        PixelPicture picture = pictureOfImage(image);
        if (image != nullptr) {
            image->release();
        }
        return picture;
    }

    // The window's pixels through XGetImage (alpha opaque).
    PixelPicture windowPicture()
    {
        XSync(m_x11->m_peer, False);
        XImage* shot = XGetImage(m_x11->m_peer, static_cast<::Window>(m_x11->m_window->getOSWindow()), 0, 0, kWidth,
                                 kHeight, AllPlanes, ZPixmap);
        if (shot == nullptr) {
            return PixelPicture();
        }
        PixelPicture picture(kWidth, kHeight, vek::ColorRGBA<float>(0, 0, 0, 1));
        for (uint32_t y = 0; y < kHeight; ++y) {
            for (uint32_t x = 0; x < kWidth; ++x) {
                const unsigned long pixel = XGetPixel(shot, int(x), int(y));
                const uint8_t rgba[4] = {uint8_t(pixel >> 16), uint8_t(pixel >> 8), uint8_t(pixel), 255};
                picture.setBytes(x, y, rgba);
            }
        }
        XDestroyImage(shot);
        return picture;
    }

    // The window once it shows what the capture shows (the driver puts the
    // presented image into the window on its own time), or after 3 seconds.
    PixelPicture settledWindowPicture(const PixelPicture& p_captured)
    {
        PixelPicture window;
        PixelPicture opaque = p_captured;
        for (uint32_t y = 0; y < opaque.height(); ++y) {
            for (uint32_t x = 0; x < opaque.width(); ++x) {
                opaque.at(x, y)[3] = 255;
            }
        }
        m_x11->pumpUntil(
            [&] {
                window = windowPicture();
                return !opaque.empty() && !window.empty() && window.width() == opaque.width() &&
                       differingPixels(window, opaque, 2, false).empty();
            },
            3000);
        return window;
    }

    // Both read-backs of the last frame against p_expected; with p_alpha the
    // capture's alpha too.
    ::testing::AssertionResult framesShow(const PixelPicture& p_expected, bool p_alpha = true)
    {
        const PixelPicture captured = capturedPicture();
        const PixelPicture window = settledWindowPicture(captured);
        ::testing::AssertionResult capture = picturesMatch(captured, p_expected, "capture", p_alpha);
        ::testing::AssertionResult shown = picturesMatch(window, p_expected, "window", false);
        if (capture && shown) {
            return ::testing::AssertionSuccess();
        }
        ::testing::AssertionResult failure = ::testing::AssertionFailure();
        if (!capture) {
            failure << capture.message() << "\n";
        }
        if (!shown) {
            failure << shown.message() << "\n";
        }
        return failure;
    }

    // A material of one colour, kept until teardown: a colour node fed by
    // the attribute's uniform "color".
    vek::IMaterial* newColorMaterial()
    {
        vek::IMaterial* material = keep(vek_createObject<vek::IMaterial>());
        vek::IColorRGBAMaterialNode* node = vek_createObject<vek::IColorRGBAMaterialNode>();
        vek::MaterialInput<vek::ColorRGBA<float>>& input = node->getMutableValue();
        input.inputType = vek::VEK_MATERIAL_INPUT_TYPE_UNIFORM_BUFFER;
        input.inputIndex = 0;
        material->getMutableNodes(0)->pushBack(node->getGUID(), node, nullptr);
        vek::IBaseColorMaterialStage* baseColor = material->getMutableBaseColorStage(0);
        baseColor->getMutableInput().setObjectAndOutput(node, node->getGUID(), 0);
        baseColor->setEnabled(1);
        node->release();
        vek::IUniformBufferDescriptor* descriptor = material->getMutableUniformBufferDescriptor(0);
        descriptor->setName(vek::String("material"));
        descriptor->setTypeName(vek::String("materialUBO"));
        vek::VariableDescriptor* member =
            new vek::VariableDescriptor(vek::VEK_VARIABLE_COLOR_RGBA_FLOAT, vek::VEK_VARIABLE_CATEGORY_COLOR, 0);
        member->setName(vek::String("color"));
        descriptor->appendDescriptor(member);
        return material;
    }

    // A drawing attribute (kept) of a material made by newColorMaterial and
    // its device material, with p_color in its uniform buffer.
    vek::IDrawingAttribute* colorAttributeOf(vek::IMaterial* p_material, vek::IDeviceMaterial* p_deviceMaterial,
                                             const vek::ColorRGBA<float>& p_color)
    {
        vek::IDrawingAttribute* attribute = keep(vek_createObject<vek::IDrawingAttribute>());
        attribute->setEnabled(1);
        attribute->getMutableMaterial().setObject(nullptr, p_material->getGUID());
        attribute->setDeviceMaterial(p_deviceMaterial);
        vek::VariableValue* color = new vek::VariableValue(vek::VEK_VARIABLE_COLOR_RGBA_FLOAT);
        color->setName("color");
        color->setValueColorRGBAFloat(p_color);
        attribute->insertMaterialUniform(0, color);
        vek::IDeviceUniformBuffer* buffer = m_context->createDeviceUniformBuffer(
            attribute->getMutableMaterialUniforms(0), p_material->getMutableUniformBufferDescriptor(0));
        EXPECT_NE(nullptr, buffer) << logText();
        if (buffer != nullptr) {
            attribute->setDeviceUniformBuffer(buffer);
            buffer->release();
        }
        return attribute;
    }

    // A drawing attribute of one colour; every such attribute shares one
    // material.
    vek::IDrawingAttribute* colorAttribute(const vek::ColorRGBA<float>& p_color, float p_thickness = 1.0f)
    {
        if (m_colorDeviceMaterial == nullptr) {
            m_colorMaterial = newColorMaterial();
            m_colorDeviceMaterial = keep(m_context->createDeviceMaterial(m_colorMaterial, nullptr));
            EXPECT_NE(nullptr, m_colorDeviceMaterial) << logText();
        }
        vek::IDrawingAttribute* attribute = colorAttributeOf(m_colorMaterial, m_colorDeviceMaterial, p_color);
        attribute->setThickness(p_thickness);
        return attribute;
    }

    // A texture of the given RGBA bytes (row after row), kept until teardown.
    vek::IImageTexture2D* texture(uint32_t p_width, uint32_t p_height, const std::vector<uint8_t>& p_rgba)
    {
        vek::IImageTexture2D* made = keep(vek_createObject<vek::IImageTexture2D>());
        made->initImageData(p_width, p_height, vek::VEK_PIXEL_FORMAT_RGBA_32, vek::PixelFormatEnum(0), 0);
        vek::IImage* image = made->getImage();
        EXPECT_NE(nullptr, image);
        if (image != nullptr) {
            uint8_t* data = static_cast<uint8_t*>(const_cast<void*>(image->getData()));
            for (uint32_t y = 0; y < p_height; ++y) {
                std::copy(p_rgba.begin() + size_t(y) * p_width * 4, p_rgba.begin() + size_t(y + 1) * p_width * 4,
                          data + size_t(y) * image->getPitch());
            }
        }
        return made;
    }

    // A drawing attribute whose material shows p_texture (sampled nearest,
    // with the given extends) as its base colour, laid out by p_mapping.
    vek::IDrawingAttribute* textureAttribute(vek::IImageTexture2D* p_texture, const vek::UVMapping2D& p_mapping,
                                             int16_t p_hExtend = 0, int16_t p_vExtend = 0, int16_t p_filtering = 0)
    {
        const uint32_t noSlot = vek::SamplerControl<vek::ObjectGUIDReference>::kNoSlot;
        vek::IDeviceImageTexture2D* deviceTexture = keep(m_context->createDeviceImageTexture2D(p_texture));
        EXPECT_NE(nullptr, deviceTexture) << logText();
        vek::IMaterial* material = keep(vek_createObject<vek::IMaterial>());
        vek::IImageTexture2DMaterialNode* node = vek_createObject<vek::IImageTexture2DMaterialNode>();
        node->setTexture(vek::SamplerControl<vek::ObjectGUIDReference>(
            vek::ObjectGUIDReference(p_texture, p_texture->getGUID()), noSlot));
        node->setHExtend(vek::SamplerControl<int16_t>(p_hExtend, noSlot));
        node->setVExtend(vek::SamplerControl<int16_t>(p_vExtend, noSlot));
        node->setFiltering(vek::SamplerControl<int16_t>(p_filtering, noSlot));
        material->getMutableNodes(0)->pushBack(node->getGUID(), node, nullptr);
        vek::IBaseColorMaterialStage* baseColor = material->getMutableBaseColorStage(0);
        baseColor->getMutableInput().setObjectAndOutput(node, node->getGUID(), 0);
        baseColor->setEnabled(1);
        material->relocateMaterialNodes();
        // Set after the relocation, which binds references to nodes only.
        node->getMutableTexture().staticValue.setObject(p_texture, p_texture->getGUID());
        node->release();
        vek::IHashMapOfObjects<vek::IObject*>* resources = vek_createObject<vek::IHashMapOfObjects<vek::IObject*>>();
        resources->pushBack(p_texture, deviceTexture, nullptr);
        vek::IDeviceMaterial* deviceMaterial = keep(m_context->createDeviceMaterial(material, resources));
        resources->release();
        EXPECT_NE(nullptr, deviceMaterial) << logText();
        vek::IDrawingAttribute* attribute = keep(vek_createObject<vek::IDrawingAttribute>());
        attribute->setEnabled(1);
        attribute->getMutableMaterial().setObject(nullptr, material->getGUID());
        attribute->setDeviceMaterial(deviceMaterial);
        attribute->setUVMapping(p_mapping);
        return attribute;
    }

    vek::IGraphicsContext* m_context = nullptr;
    vek::IDeviceDrawable* m_drawable = nullptr;
    std::vector<vek::IObject*> m_objects;
    vek::IMaterial* m_colorMaterial = nullptr;
    vek::IDeviceMaterial* m_colorDeviceMaterial = nullptr;
};

}  // namespace vek_test

#endif

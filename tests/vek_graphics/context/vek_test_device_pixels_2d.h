// Pixels of 2D drawing on a graphics device, end to end and the same for
// every device: a graphics context on the device (8 stencil bits, so that
// clips clip) drawing into a window on a private X server (100 x 100 unless
// the fixture sets another size before its set-up); one
// frame renders one 2D layer; the window is read back with XGetImage after
// the present, and, on a device that captures its frames, the capture too;
// each is compared with a picture the test computes (pixel_pictures.h).
//
// What differs between devices comes in a kit (the module to start, the
// device class, what runs after initialize, how errors are collected, and
// the few pictures in which the devices draw differently); the test bodies
// take the kit as their parameter:
//
//     class MyPixels : public vek_test::DevicePixelsTest {};
//     TEST_P(MyPixels, Draws) { renderLayer(...); EXPECT_TRUE(framesShow(expected)); }
//     INSTANTIATE_TEST_SUITE_P(Vulkan, MyPixels, ::testing::Values(&vulkanPixelsKit()));
//
// A test that compares devices draws on each in turn through a
// DevicePixels2D of its own (startDevice, then stopDevice).
#ifndef VEK_TEST_DEVICE_PIXELS_2D_H
#define VEK_TEST_DEVICE_PIXELS_2D_H

#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "vek_common/collections/vek_i_hash_map_of_objects.h"
#include "vek_common/geometry/vek_rect.h"
#include "vek_common/graphics/vek_color.h"
#include "vek_common/materials/vek_i_device_material.h"
#include "vek_common/materials/vek_i_drawing_attribute.h"
#include "vek_common/materials/vek_i_image_texture_2d_material_node.h"
#include "vek_common/materials/vek_i_material.h"
#include "vek_common/materials/vek_i_material_stage_kinds.h"
#include "vek_common/materials/vek_i_value_material_nodes.h"
#include "vek_common/object/vek_object_creation.h"
#include "vek_common/picture/vek_i_image.h"
#include "vek_common/rendering/vek_draw_environments.h"
#include "vek_common/rendering/vek_i_device_drawables.h"
#include "vek_common/rendering/vek_i_device_image_textures.h"
#include "vek_common/rendering/vek_i_device_uniform_buffer.h"
#include "vek_common/rendering/vek_i_draw_2d_rendering_layer.h"
#include "vek_common/rendering/vek_i_graphics_context.h"
#include "vek_common/rendering/vek_i_graphics_device.h"
#include "vek_common/rendering/vek_i_image_texture_2d.h"
#include "vek_common/rendering/vek_i_uniform_buffer_descriptor.h"
#include "vek_common/values/vek_variable_descriptor.h"
#include "vek_common/values/vek_variable_value.h"
#include "vek_graphics/context/vek_test_pixel_pictures.h"
#include "vek_graphics/materials/vek_test_uniform_color_material.h"
#include "vek_system/x11/vek_test_x11_setup.h"
#include "vek_system/x11/vek_test_x_display.h"
#include "vek_test_owned.h"

namespace vek {
class DeviceDraw2DTextCommand;
class IDeviceFontFace;
class IDraw3DRenderingLayer;
}  // namespace vek

namespace vek_test {

// The pixels of one glyph as the device keeps them: RGBA bytes, row after
// row, the glyph's bitmap only (its border included).
struct PixelsGlyphImage {
    uint32_t m_width = 0;
    uint32_t m_height = 0;
    std::vector<uint8_t> m_rgba;
    bool m_color = false;
};

// What a device brings to the shared pixel tests.
struct PixelsDeviceKit {
    // "Vulkan", "OpenGL": the instantiation's name.
    const char* m_name;
    const char* m_deviceClass;
    // Why the device cannot run here, or empty.
    std::function<std::string()> m_skipReason;
    // Before the module starts (the driver's environment).
    std::function<void()> m_prepare;
    // Starts the device's module on the application data.
    std::function<bool_t(vek::ApplicationData*)> m_startModule;
    // After the context initialised the device; false fails the set-up.
    std::function<bool(vek::IGraphicsDevice*)> m_afterInitialize;
    // The driver's errors since the last call (validation layer, GL debug
    // output); each fails the test.
    std::function<std::vector<std::string>()> m_errors;
    // captureFramebufferToImage gives the last frame (else it answers null).
    bool m_captures;
    // Lines without the straight flag are drawn as the three-segment
    // connector their skew describes (else as one straight segment).
    bool m_skewedLineConnector;
    // Lines are as wide as their thickness (else one pixel).
    bool m_wideLines;
    // A stretched framed rectangle also outlines its rectangle with the
    // frame's attribute (else it draws the centre only).
    bool m_stretchedFrameOutline;
    // The blur filters each axis in turn over [-r, r] (a square of weights;
    // else over the disc of radius r).
    bool m_separableBlur;
    // The frames store the bytes the presentation of a linear target wrote
    // (no sRGB encoding on top).
    std::function<bool(vek::IGraphicsDevice*)> m_framesStoreBytesAsWritten;
    // Runs p_render (a frame drawing p_layer) and answers 1 when it drew a
    // new shadow atlas for the layer, 0 when it reused the last one, -1 (a
    // failure added) when it cannot tell.
    std::function<int(vek::IGraphicsDevice*, vek::IDraw3DRenderingLayer*, const std::function<void()>&)>
        m_drawsShadowAtlas;
    // The glyph quads of a text record and their code values, in order.
    std::function<std::vector<vek::Rect<float>>(vek::DeviceDraw2DTextCommand*)> m_textGlyphRects;
    std::function<std::vector<uint32_t>(vek::DeviceDraw2DTextCommand*)> m_textGlyphCodes;
    // The glyph of p_code in the face (empty without one or without pixels).
    std::function<PixelsGlyphImage(vek::IGraphicsDevice*, vek::IDeviceFontFace*, uint32_t)> m_glyphImage;
};

// The drawing helpers, over a context the fixture starts.
class DevicePixels2D {
public:
    // The smallest window the system module makes, and the window's size
    // unless a fixture sets another one.
    static constexpr uint32_t kWidth = 100;
    static constexpr uint32_t kHeight = 100;

protected:
    // The window's size; a fixture sets it in its constructor (at least
    // kWidth by kHeight).
    void setWindowSize(uint32_t p_width, uint32_t p_height)
    {
        m_windowWidth = std::max(p_width, kWidth);
        m_windowHeight = std::max(p_height, kHeight);
    }
    uint32_t windowWidth() const { return m_windowWidth; }
    uint32_t windowHeight() const { return m_windowHeight; }

    virtual ~DevicePixels2D() = default;
    virtual std::string pixelsLogText() const = 0;

    // The context on p_device for the window of p_x11, with a window
    // drawable current and the viewport and scissor over the window.
    ::testing::AssertionResult startContext(const PixelsDeviceKit& p_kit, vek::IGraphicsDevice* p_device,
                                            X11Setup* p_x11, const vek::GraphicsDeviceSettings& p_settings)
    {
        m_kit = &p_kit;
        m_pixelsX11 = p_x11;
        m_context = vek_createObject<vek::IGraphicsContext>();
        if (m_context == nullptr) {
            return ::testing::AssertionFailure() << "no graphics context";
        }
        m_context->setDevice(p_device);
        vek::GraphicsDeviceSettings settings = p_settings;
        settings.m_stencilBits = 8;
        if (!m_context->initialize(p_x11->m_window, settings)) {
            return ::testing::AssertionFailure() << "the context did not initialise\n" << pixelsLogText();
        }
        if (!p_kit.m_afterInitialize(p_device)) {
            return ::testing::AssertionFailure() << "the device's start did not complete\n" << pixelsLogText();
        }
        m_drawable = m_context->createWindowDrawable(p_x11->m_window);
        if (m_drawable == nullptr || !m_context->setDrawableForRendering(m_drawable)) {
            return ::testing::AssertionFailure() << "no window drawable\n" << pixelsLogText();
        }
        // The program sets them for its window.
        m_context->setViewport(vek::Rect<int>(0, 0, int(m_windowWidth), int(m_windowHeight)));
        m_context->setScissor(vek::Rect<int>(0, 0, int(m_windowWidth), int(m_windowHeight)));
        return ::testing::AssertionSuccess();
    }

    // A window of the fixture's size on the private X server, the kit's
    // module started and its device made (p_x11 and p_device, the caller's),
    // and the context on them with the program's settings.
    ::testing::AssertionResult startDevice(const PixelsDeviceKit& p_kit, std::unique_ptr<X11Setup>& p_x11,
                                           vek::IGraphicsDevice*& p_device)
    {
        const std::string& display = programPrivateXDisplayName();
        if (display.empty()) {
            return ::testing::AssertionFailure() << "cannot start a private Xvfb";
        }
        p_x11.reset(new X11Setup(display));
        if (!p_x11->startDisplay()) {
            return ::testing::AssertionFailure() << "cannot open the X display " << p_x11->m_name;
        }
        if (!p_x11->startWindow(20, 30, windowWidth(), windowHeight())) {
            return ::testing::AssertionFailure() << "no window of " << windowWidth() << "x" << windowHeight();
        }
        if (p_kit.m_startModule(p_x11->get()) != 1) {
            return ::testing::AssertionFailure() << "the module did not start\n" << p_x11->logText();
        }
        vek::IObject* object = vek_createObjectFromName(vek::String(p_kit.m_deviceClass));
        p_device = dynamic_cast<vek::IGraphicsDevice*>(object);
        if (p_device == nullptr) {
            return ::testing::AssertionFailure() << "no " << p_kit.m_deviceClass;
        }
        // The program's settings (the context adds the stencil bits).
        vek::GraphicsDeviceSettings settings;
        settings.m_stencilBits = 0;
        settings.m_doubleBuffering = 1;
        settings.m_verticalSync = 1;
        return startContext(p_kit, p_device, p_x11.get(), settings);
    }

    // Releases what startDevice made, the context first; the kit's driver
    // errors fail it.
    ::testing::AssertionResult stopDevice(const PixelsDeviceKit& p_kit, std::unique_ptr<X11Setup>& p_x11,
                                          vek::IGraphicsDevice*& p_device)
    {
        stopContext();
        vek_test::releaseHeld(p_device);
        ::testing::AssertionResult result = ::testing::AssertionSuccess();
        if (p_x11 != nullptr) {
            const std::vector<std::string> errors = p_kit.m_errors();
            if (!errors.empty()) {
                result = ::testing::AssertionFailure();
                for (const std::string& error : errors) {
                    result << error << "\n";
                }
            }
        }
        p_x11.reset();
        return result;
    }

    // Releases what the test kept (keep), the materials' too.
    void releaseKept()
    {
        for (auto it = m_objects.rbegin(); it != m_objects.rend(); ++it) {
            (*it)->release();
        }
        m_objects.clear();
        m_colorMaterial = nullptr;
        m_colorDeviceMaterial = nullptr;
        m_textureMaterials.clear();
    }

    void stopContext()
    {
        releaseKept();
        vek_test::releaseHeld(m_drawable);
        vek_test::releaseHeld(m_context);
    }

    const PixelsDeviceKit& kit() const { return *m_kit; }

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
            ADD_FAILURE() << "prepareForRendering refused\n" << pixelsLogText();
            return nullptr;
        }
        vek::IDraw2DRenderingLayer* layer = m_context->beginDraw2DRenderingLayer(nullptr, vek::Draw2DEnvironment());
        if (layer == nullptr) {
            ADD_FAILURE() << "no 2D layer\n" << pixelsLogText();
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
            return ::testing::AssertionFailure() << "beginFrameRendering refused\n" << pixelsLogText();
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

    // A frame of the 2D layer an engine renders in one iteration:
    // prepareForRendering, then p_render between p_engine's beginIteration
    // and endIteration (p_name names the engine in a failure), the layer
    // drawn in one frame cleared with p_clear and presented.
    template <typename Engine, typename Render>
    ::testing::AssertionResult renderIterationLayer(const vek::ColorRGBA<float>& p_clear, Engine* p_engine,
                                                    const char* p_name, Render p_render)
    {
        if (!m_context->prepareForRendering()) {
            return ::testing::AssertionFailure() << "prepareForRendering refused\n" << pixelsLogText();
        }
        if (!p_engine->beginIteration()) {
            return ::testing::AssertionFailure() << "the " << p_name << "'s beginIteration refused";
        }
        vek::IDraw2DRenderingLayer* layer = p_render();
        p_engine->endIteration();
        if (layer == nullptr) {
            return ::testing::AssertionFailure() << "no layer\n" << pixelsLogText();
        }
        ::testing::AssertionResult rendered = renderFrame(p_clear, layer);
        layer->release();
        return rendered;
    }

    // The last presented frame through the device's capture (empty on a
    // device that captures nothing).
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
        XSync(m_pixelsX11->m_peer, False);
        XImage* shot = XGetImage(m_pixelsX11->m_peer, static_cast<::Window>(m_pixelsX11->m_window->getOSWindow()), 0,
                                 0, m_windowWidth, m_windowHeight, AllPlanes, ZPixmap);
        if (shot == nullptr) {
            return PixelPicture();
        }
        PixelPicture picture(m_windowWidth, m_windowHeight, vek::ColorRGBA<float>(0, 0, 0, 1));
        for (uint32_t y = 0; y < m_windowHeight; ++y) {
            for (uint32_t x = 0; x < m_windowWidth; ++x) {
                const unsigned long pixel = XGetPixel(shot, int(x), int(y));
                const uint8_t rgba[4] = {uint8_t(pixel >> 16), uint8_t(pixel >> 8), uint8_t(pixel), 255};
                picture.setBytes(x, y, rgba);
            }
        }
        XDestroyImage(shot);
        return picture;
    }

    // The window once it shows p_target (the driver puts the presented image
    // into the window on its own time), or after 3 seconds.
    PixelPicture settledWindowPicture(const PixelPicture& p_target)
    {
        PixelPicture window;
        PixelPicture opaque = p_target;
        for (uint32_t y = 0; y < opaque.height(); ++y) {
            for (uint32_t x = 0; x < opaque.width(); ++x) {
                opaque.at(x, y)[3] = 255;
            }
        }
        m_pixelsX11->pumpUntil(
            [&] {
                window = windowPicture();
                return !opaque.empty() && !window.empty() && window.width() == opaque.width() &&
                       differingPixels(window, opaque, 2, false).empty();
            },
            3000);
        return window;
    }

    // The last frame as the device shows it: its capture, or the window.
    PixelPicture shownPicture()
    {
        if (kit().m_captures) {
            return capturedPicture();
        }
        return windowPicture();
    }

    // The read-backs of the last frame against p_expected; with p_alpha the
    // capture's alpha too. A device without capture answers null to it.
    ::testing::AssertionResult framesShow(const PixelPicture& p_expected, bool p_alpha = true)
    {
        const PixelPicture captured = capturedPicture();
        if (!kit().m_captures) {
            if (!captured.empty()) {
                return ::testing::AssertionFailure() << "the capture of a device that captures nothing gave an image";
            }
            return picturesMatch(settledWindowPicture(p_expected), p_expected, "window", false);
        }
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
        vek::IUniformBufferDescriptor* descriptor = vek_test::feedBaseColorFromUniform(material, 0);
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
        EXPECT_NE(nullptr, buffer) << pixelsLogText();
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
            EXPECT_NE(nullptr, m_colorDeviceMaterial) << pixelsLogText();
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
    // with the given extends) as its base colour, laid out by p_mapping. The
    // attributes of one texture, extends and filtering share one material.
    vek::IDrawingAttribute* textureAttribute(vek::IImageTexture2D* p_texture, const vek::UVMapping2D& p_mapping,
                                             int16_t p_hExtend = 0, int16_t p_vExtend = 0, int16_t p_filtering = 0)
    {
        const TextureMaterial* made = nullptr;
        for (const TextureMaterial& kept : m_textureMaterials) {
            if (kept.m_texture == p_texture && kept.m_hExtend == p_hExtend && kept.m_vExtend == p_vExtend &&
                kept.m_filtering == p_filtering) {
                made = &kept;
            }
        }
        if (made == nullptr) {
            m_textureMaterials.push_back(textureMaterial(p_texture, p_hExtend, p_vExtend, p_filtering));
            made = &m_textureMaterials.back();
        }
        vek::IDrawingAttribute* attribute = keep(vek_createObject<vek::IDrawingAttribute>());
        attribute->setEnabled(1);
        attribute->getMutableMaterial().setObject(nullptr, made->m_material->getGUID());
        attribute->setDeviceMaterial(made->m_deviceMaterial);
        attribute->setUVMapping(p_mapping);
        return attribute;
    }

    // A texture's material and device material (kept), as textureAttribute
    // makes them.
    struct TextureMaterial {
        vek::IImageTexture2D* m_texture;
        int16_t m_hExtend;
        int16_t m_vExtend;
        int16_t m_filtering;
        vek::IMaterial* m_material;
        vek::IDeviceMaterial* m_deviceMaterial;
    };

    TextureMaterial textureMaterial(vek::IImageTexture2D* p_texture, int16_t p_hExtend, int16_t p_vExtend,
                                    int16_t p_filtering)
    {
        const uint32_t noSlot = vek::SamplerControl<vek::ObjectGUIDReference>::kNoSlot;
        vek::IDeviceImageTexture2D* deviceTexture = keep(m_context->createDeviceImageTexture2D(p_texture));
        EXPECT_NE(nullptr, deviceTexture) << pixelsLogText();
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
        EXPECT_NE(nullptr, deviceMaterial) << pixelsLogText();
        return {p_texture, p_hExtend, p_vExtend, p_filtering, material, deviceMaterial};
    }

    const PixelsDeviceKit* m_kit = nullptr;
    X11Setup* m_pixelsX11 = nullptr;
    vek::IGraphicsContext* m_context = nullptr;
    vek::IDeviceDrawable* m_drawable = nullptr;
    std::vector<vek::IObject*> m_objects;
    vek::IMaterial* m_colorMaterial = nullptr;
    vek::IDeviceMaterial* m_colorDeviceMaterial = nullptr;
    std::vector<TextureMaterial> m_textureMaterials;
    uint32_t m_windowWidth = kWidth;
    uint32_t m_windowHeight = kHeight;
};

// What a suite that keeps its device holds between its tests: the window,
// the device, the context and its window drawable of one kit and size.
struct KeptPixelsDevice {
    const PixelsDeviceKit* m_kit = nullptr;
    uint32_t m_width = 0;
    uint32_t m_height = 0;
    std::unique_ptr<X11Setup> m_x11;
    vek::IGraphicsDevice* m_device = nullptr;
    vek::IGraphicsContext* m_context = nullptr;
    vek::IDeviceDrawable* m_drawable = nullptr;

    static KeptPixelsDevice& instance()
    {
        static KeptPixelsDevice s_kept;
        return s_kept;
    }

    // Releases the drawable, the context, the device and the window; the
    // driver's errors of their release fail the suite.
    void release()
    {
        vek_test::releaseHeld(m_drawable);
        vek_test::releaseHeld(m_context);
        vek_test::releaseHeld(m_device);
        if (m_x11 != nullptr) {
            for (const std::string& error : m_kit->m_errors()) {
                ADD_FAILURE() << error;
            }
            m_x11.reset();
        }
        m_kit = nullptr;
    }
};

// The shared pixel tests' fixture: the kit's device on a private X server.
// A suite whose keepsDevice() answers true makes the window, device and
// context once for its tests of one kit and window size: each test after the
// first gets them back with the window drawable, viewport and scissor set
// again, and what the test kept is released at its end; a test that failed
// leaves them to be made anew. The suite's end releases them.
class DevicePixelsTest : public ::testing::TestWithParam<const PixelsDeviceKit*>, public DevicePixels2D {
protected:
    virtual bool keepsDevice() const { return false; }

    static void TearDownTestSuite() { KeptPixelsDevice::instance().release(); }

    void SetUp() override
    {
        const PixelsDeviceKit& pixelsKit = *GetParam();
        const std::string reason = pixelsKit.m_skipReason();
        if (!reason.empty()) {
            GTEST_SKIP() << reason;
        }
        pixelsKit.m_prepare();
        if (keepsDevice() && takeKeptDevice(pixelsKit)) {
            return;
        }
        ASSERT_TRUE(startDevice(pixelsKit, m_x11, m_device));
    }

    void TearDown() override
    {
        if (keepsDevice() && m_drawable != nullptr && !HasFailure()) {
            releaseKept();
            for (const std::string& error : GetParam()->m_errors()) {
                ADD_FAILURE() << error;
            }
            if (!HasFailure()) {
                keepDevice();
                return;
            }
        }
        EXPECT_TRUE(stopDevice(*GetParam(), m_x11, m_device));
    }

    std::string pixelsLogText() const override { return m_x11 != nullptr ? m_x11->logText() : std::string(); }

    std::unique_ptr<X11Setup> m_x11;
    vek::IGraphicsDevice* m_device = nullptr;

private:
    // The kept device back for this test; false when there is none of its
    // kit and window size.
    bool takeKeptDevice(const PixelsDeviceKit& p_kit)
    {
        KeptPixelsDevice& kept = KeptPixelsDevice::instance();
        if (kept.m_x11 == nullptr || kept.m_kit != &p_kit || kept.m_width != windowWidth() ||
            kept.m_height != windowHeight()) {
            kept.release();
            return false;
        }
        m_kit = &p_kit;
        m_x11 = std::move(kept.m_x11);
        m_pixelsX11 = m_x11.get();
        m_device = kept.m_device;
        m_context = kept.m_context;
        m_drawable = kept.m_drawable;
        kept.m_device = nullptr;
        kept.m_context = nullptr;
        kept.m_drawable = nullptr;
        kept.m_kit = nullptr;
        // What the last test left queued goes before this one starts.
        m_x11->m_display->handleEvents();
        EXPECT_TRUE(m_context->setDrawableForRendering(m_drawable)) << pixelsLogText();
        m_context->setViewport(vek::Rect<int>(0, 0, int(windowWidth()), int(windowHeight())));
        m_context->setScissor(vek::Rect<int>(0, 0, int(windowWidth()), int(windowHeight())));
        return true;
    }

    // The window, device and context kept for the next test.
    void keepDevice()
    {
        KeptPixelsDevice& kept = KeptPixelsDevice::instance();
        kept.m_kit = GetParam();
        kept.m_width = windowWidth();
        kept.m_height = windowHeight();
        kept.m_x11 = std::move(m_x11);
        kept.m_device = m_device;
        kept.m_context = m_context;
        kept.m_drawable = m_drawable;
        m_device = nullptr;
        m_context = nullptr;
        m_drawable = nullptr;
        m_pixelsX11 = nullptr;
    }
};

// The name of an instantiation's parameter: the kit's.
inline std::string pixelsKitName(const ::testing::TestParamInfo<const PixelsDeviceKit*>& p_info)
{
    return p_info.param->m_name;
}

}  // namespace vek_test

#endif

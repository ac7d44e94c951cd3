// The textured-quad frames of a graphics device through the graphics
// context, the same for every device (bench_vulkan_device_quads,
// bench_opengl_device_quads): a 640 x 480 window of the system module, the
// device with the program's settings (no stencil, double buffering,
// vertical sync). One material samples the texture of attribute slot 0; 8
// fill attributes give it one of the 8 textures each, and quad i is filled
// with attribute i % 8 through cmdDraw2DRect. A frame is
// prepareForRendering to endFrameRendering:
// - recorded: a new 2D layer is recorded every frame, between the prepare
//   and the begin of the frame (a layer is recorded outside a frame), then
//   executed; "record_share" is the part of the frame spent recording;
// - replayed: the layer is recorded once, each frame executes it (a layer
//   of 0 quads only clears, resolves and presents);
// - text (on a device that draws text): recorded (or recorded once and
//   replayed), with 2,000 glyphs of text drawn over the quads (40
//   cmdDraw2DText lines in one colour; "glyphs" counts the glyph quads).
// The window, the module and device start and the context are the bench
// window's (vek_bench_device_window.h); what differs between devices comes
// in a kit: the module, the device class, the driver's environment, how the
// first frame is read back, the surface size and the counters.
// The screen must be 96 dpi (Xvfb -dpi 96) for the window to have exactly
// 640 x 480 pixels.
#ifndef VEK_BENCH_DEVICE_QUADS_H
#define VEK_BENCH_DEVICE_QUADS_H

#include "vek_bench_device_window.h"
#include "vek_bench_vulkan_quads.h"

#include "vek_common/collections/vek_i_hash_map_of_objects.h"
#include "vek_common/materials/vek_i_device_material.h"
#include "vek_common/materials/vek_i_drawing_attribute.h"
#include "vek_common/materials/vek_i_image_texture_2d_material_node.h"
#include "vek_common/materials/vek_i_material.h"
#include "vek_common/materials/vek_i_material_stage_kinds.h"
#include "vek_common/materials/vek_i_value_material_nodes.h"
#include "vek_common/object/vek_object_creation.h"
#include "vek_common/picture/vek_i_image.h"
#include "vek_common/rendering/vek_i_device_command_buffer_2d.h"
#include "vek_common/rendering/vek_i_device_drawables.h"
#include "vek_common/rendering/vek_i_device_image_textures.h"
#include "vek_common/rendering/vek_i_device_uniform_buffer.h"
#include "vek_common/rendering/vek_i_draw_2d_rendering_layer.h"
#include "vek_common/rendering/vek_i_graphics_context.h"
#include "vek_common/rendering/vek_i_graphics_device.h"
#include "vek_common/rendering/vek_i_uniform_buffer_descriptor.h"
#include "vek_common/values/vek_variable_descriptor.h"
#include "vek_common/values/vek_variable_value.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>

namespace vek_bench {

// Interpolation LINEAR, as the peers' samplers.
const int16_t kDeviceQuadsLinearFiltering = 1;
// The clear colour (0.1, 0.2, 0.3) in bytes.
const int kDeviceQuadsClear[3] = {26, 51, 77};

// What a device brings to the quad frames.
struct DeviceQuadsKit {
    // "Vulkan", "OpenGL".
    const char* m_name;
    const char* m_deviceClass;
    // Before the module starts (the driver's environment); may be empty.
    std::function<void()> m_environment;
    std::function<bool_t(vek::ApplicationData*)> m_startModule;
    // The size of the surface the device renders to.
    std::function<void(vek::IGraphicsDevice*, uint32_t&, uint32_t&)> m_surfaceSize;
    // The RGBA bytes of pixel (x, y from the top left) of the frame just
    // presented; false when it cannot be read.
    std::function<bool(vek::IGraphicsContext*, vek::IGraphicsDevice*, uint32_t, uint32_t, uint8_t*)> m_shownPixel;
    // The device's own counters of a run.
    std::function<void(benchmark::State&, vek::IGraphicsDevice*)> m_counters;
    // The glyph quads of a recorded layer's command buffer; empty on a
    // device that draws no text.
    std::function<uint32_t(vek::IDeviceCommandBuffer2D*)> m_glyphQuads;
};

class DeviceQuadRenderer {
public:
    explicit DeviceQuadRenderer(const DeviceQuadsKit& p_kit) : m_kit(p_kit) {}
    ~DeviceQuadRenderer() { destroy(); }

    // Empty when ready, else why not.
    const std::string& error() const { return m_error; }

    vek::IGraphicsDevice* device() const { return m_device; }
    vek::IGraphicsContext* context() const { return m_context; }

    bool start()
    {
        if (m_kit.m_environment) {
            m_kit.m_environment();
        }
        if (!m_bench.open(kQuadWindowWidth, kQuadWindowHeight, m_kit.m_name, m_kit.m_startModule) ||
            !m_bench.startContext(vek_createObject<vek::IGraphicsContext>(), m_kit.m_deviceClass)) {
            return fail(m_bench.m_error);
        }
        m_context = m_bench.m_context;
        m_device = m_bench.m_graphicsDevice;
        return createTextures() && createMaterial() && createAttributes() && createInk() && firstFrame();
    }

    // Records the first p_quads quads into a new layer, in place of the last
    // one (a layer given again to beginDraw2DRenderingLayer keeps its records
    // and appends to them).
    bool record(uint32_t p_quads, bool p_text = false)
    {
        if (m_layer != nullptr) {
            m_layer->release();
            m_layer = nullptr;
        }
        m_layer = m_context->beginDraw2DRenderingLayer(nullptr, vek::Draw2DEnvironment());
        if (m_layer == nullptr) {
            return fail("beginDraw2DRenderingLayer refused");
        }
        const float size = static_cast<float>(kQuadSize);
        for (uint32_t i = 0; i < p_quads; ++i) {
            const QuadPlacement quad = quadPlacement(i);
            const vek::Rect<float> rect(quad.m_x, quad.m_y, size, size);
            m_context->cmdDraw2DRect(rect, rect, nullptr, nullptr, m_fills[quad.m_texture], nullptr);
        }
        if (p_text) {
            const vek::FontDescription font(vek::String("Liberation Sans"), 0, 0, 0, 0, kGlyphPoints);
            for (uint32_t line = 0; line < kGlyphLines; ++line) {
                const std::string text = glyphLineText(line);
                const vek::Rect<float> box(kGlyphLineLeft, glyphLineTop(line),
                                           float(kQuadWindowWidth) - 2.0f * kGlyphLineLeft,
                                           2.0f * kGlyphLineHeight);
                m_context->cmdDraw2DText(vek::String(text.c_str()), vek::VEK_TEXT_INDENTATION_LEFT, font,
                                         vek::TextPage(), box, 1.0f, nullptr, nullptr, m_ink, nullptr, nullptr,
                                         nullptr, nullptr, nullptr, vek::String(), nullptr);
            }
        }
        m_context->endDraw2DRenderingLayer();
        return true;
    }

    // The glyph quads the device placed in the last layer.
    uint32_t glyphQuads() const
    {
        vek::IDeviceCommandBuffer2D* commandBuffer = m_layer != nullptr ? m_layer->getCommandBuffer(0) : nullptr;
        return commandBuffer != nullptr && m_kit.m_glyphQuads ? m_kit.m_glyphQuads(commandBuffer) : 0;
    }

    // One frame; with p_record the layer (p_quads quads, and the text with
    // p_text) is recorded in it first.
    bool frame(bool p_record, uint32_t p_quads, QuadSectionTimer& p_recording, bool p_text = false)
    {
        if (!m_context->prepareForRendering()) {
            return fail("prepareForRendering refused");
        }
        if (p_record) {
            p_recording.start();
            const bool recorded = record(p_quads, p_text);
            p_recording.stop();
            if (!recorded) {
                return false;
            }
        }
        if (!m_context->beginFrameRendering(vek::ColorRGBA<float>(0.1f, 0.2f, 0.3f, 1.0f), 1.0f)) {
            return fail("beginFrameRendering refused");
        }
        m_context->draw2DRenderingLayer(m_layer);
        m_context->endFrameRendering(1);
        return true;
    }

private:
    bool fail(const std::string& p_text)
    {
        m_error = p_text;
        return false;
    }

    bool createTextures()
    {
        for (uint32_t t = 0; t < kQuadTextureCount; ++t) {
            vek::IImage* image = vek_createObject<vek::IImage>();
            if (image == nullptr) {
                return fail("no image class");
            }
            image->init(kQuadTextureSize, kQuadTextureSize, 0, vek::VEK_PIXEL_FORMAT_RGBA_32,
                        vek::VEK_COLOR_SPACE_RGB, vek::PixelFormatEnum(0), 0);
            const std::vector<uint8_t> texels = quadTextureTexels(t);
            uint8_t* data = static_cast<uint8_t*>(const_cast<void*>(image->getData()));
            const size_t row = size_t(kQuadTextureSize) * 4;
            for (uint32_t y = 0; y < kQuadTextureSize; ++y) {
                std::memcpy(data + size_t(y) * image->getPitch(), texels.data() + y * row, row);
            }
            m_textures[t] = m_context->createDeviceImageTexture2DFromImage(
                kQuadTextureSize, kQuadTextureSize, vek::VEK_PIXEL_FORMAT_RGBA_32, image);
            image->release();
            if (m_textures[t] == nullptr) {
                return fail("createDeviceImageTexture2DFromImage refused");
            }
        }
        return true;
    }

    // Base colour = the image texture of the drawn element's slot 0.
    bool createMaterial()
    {
        m_material = vek_createObject<vek::IMaterial>();
        vek::IImageTexture2DMaterialNode* node = vek_createObject<vek::IImageTexture2DMaterialNode>();
        if (m_material == nullptr || node == nullptr) {
            return fail("no material classes");
        }
        node->getMutableTexture().attributeSlot = 0;
        node->getMutableFiltering().staticValue = kDeviceQuadsLinearFiltering;
        m_material->getMutableNodes(0)->pushBack(node->getGUID(), node, nullptr);
        vek::IBaseColorMaterialStage* baseColor = m_material->getMutableBaseColorStage(0);
        baseColor->getMutableInput().setObjectAndOutput(node, node->getGUID(), 0);
        baseColor->setEnabled(1);
        node->release();
        m_material->relocateMaterialNodes();
        // Textures by slot need a resource map, even an empty one.
        vek::IHashMapOfObjects<vek::IObject*>* resources = vek_createObject<vek::IHashMapOfObjects<vek::IObject*>>();
        m_deviceMaterial = m_context->createDeviceMaterial(m_material, resources);
        resources->release();
        return m_deviceMaterial != nullptr || fail("createDeviceMaterial refused");
    }

    bool createAttributes()
    {
        for (uint32_t t = 0; t < kQuadTextureCount; ++t) {
            vek::IDrawingAttribute* fill = vek_createObject<vek::IDrawingAttribute>();
            if (fill == nullptr) {
                return fail("no drawing attribute class");
            }
            m_fills[t] = fill;
            fill->setEnabled(1);
            fill->getMutableMaterial().setObject(nullptr, m_material->getGUID());
            fill->setDeviceMaterial(m_deviceMaterial);
            vek::Array<vek::IDeviceTexture*> textures;
            m_textures[t]->addRef();  // taken over by the attribute
            textures.pushBack(m_textures[t]);
            fill->setDeviceTextures(textures);
        }
        return true;
    }

    // The text's attribute: one colour from a colour node fed by the
    // attribute's uniform "color".
    bool createInk()
    {
        m_inkMaterial = vek_createObject<vek::IMaterial>();
        vek::IColorRGBAMaterialNode* node = vek_createObject<vek::IColorRGBAMaterialNode>();
        if (m_inkMaterial == nullptr || node == nullptr) {
            return fail("no material classes");
        }
        vek::MaterialInput<vek::ColorRGBA<float>>& input = node->getMutableValue();
        input.inputType = vek::VEK_MATERIAL_INPUT_TYPE_UNIFORM_BUFFER;
        input.inputIndex = 0;
        m_inkMaterial->getMutableNodes(0)->pushBack(node->getGUID(), node, nullptr);
        vek::IBaseColorMaterialStage* baseColor = m_inkMaterial->getMutableBaseColorStage(0);
        baseColor->getMutableInput().setObjectAndOutput(node, node->getGUID(), 0);
        baseColor->setEnabled(1);
        node->release();
        vek::IUniformBufferDescriptor* descriptor = m_inkMaterial->getMutableUniformBufferDescriptor(0);
        descriptor->setName(vek::String("material"));
        descriptor->setTypeName(vek::String("materialUBO"));
        vek::VariableDescriptor* member =
            new vek::VariableDescriptor(vek::VEK_VARIABLE_COLOR_RGBA_FLOAT, vek::VEK_VARIABLE_CATEGORY_COLOR, 0);
        member->setName(vek::String("color"));
        descriptor->appendDescriptor(member);
        m_inkDeviceMaterial = m_context->createDeviceMaterial(m_inkMaterial, nullptr);
        m_ink = vek_createObject<vek::IDrawingAttribute>();
        if (m_inkDeviceMaterial == nullptr || m_ink == nullptr) {
            return fail("no material for the text");
        }
        m_ink->setEnabled(1);
        m_ink->getMutableMaterial().setObject(nullptr, m_inkMaterial->getGUID());
        m_ink->setDeviceMaterial(m_inkDeviceMaterial);
        vek::VariableValue* color = new vek::VariableValue(vek::VEK_VARIABLE_COLOR_RGBA_FLOAT);
        color->setName("color");
        color->setValueColorRGBAFloat(vek::ColorRGBA<float>(kGlyphInk[0], kGlyphInk[1],
                                                            kGlyphInk[2], kGlyphInk[3]));
        m_ink->insertMaterialUniform(0, color);
        vek::IDeviceUniformBuffer* buffer = m_context->createDeviceUniformBuffer(
            m_ink->getMutableMaterialUniforms(0), m_inkMaterial->getMutableUniformBufferDescriptor(0));
        if (buffer == nullptr) {
            return fail("no uniform buffer for the text colour");
        }
        m_ink->setDeviceUniformBuffer(buffer);
        buffer->release();
        return true;
    }

    // One frame of one quad: the surface is made and the uploads are done;
    // the surface has the window's 640 x 480 pixels and the quad is drawn
    // (a device that skipped the draws would be measured drawing nothing).
    bool firstFrame()
    {
        QuadSectionTimer unused;
        if (!frame(true, 1, unused)) {
            return false;
        }
        uint32_t width = 0;
        uint32_t height = 0;
        m_kit.m_surfaceSize(m_device, width, height);
        if (width != kQuadWindowWidth || height != kQuadWindowHeight) {
            return fail("the surface is " + std::to_string(width) + " x " + std::to_string(height) +
                        ", not 640 x 480: start Xvfb with -dpi 96");
        }
        const QuadPlacement quad = quadPlacement(0);
        const uint32_t x = static_cast<uint32_t>(quad.m_x) + kQuadSize / 2;
        const uint32_t y = static_cast<uint32_t>(quad.m_y) + kQuadSize / 2;
        uint8_t pixel[4] = {};
        if (!m_kit.m_shownPixel(m_context, m_device, x, y, pixel)) {
            return fail("the first frame could not be read back");
        }
        const bool cleared = std::abs(pixel[0] - kDeviceQuadsClear[0]) <= 8 &&
                             std::abs(pixel[1] - kDeviceQuadsClear[1]) <= 8 &&
                             std::abs(pixel[2] - kDeviceQuadsClear[2]) <= 8;
        return !cleared || fail("the first frame shows no quad: the device drew nothing");
    }

    void destroy()
    {
        vek::IObject* objects[] = {m_layer,       m_ink,         m_inkDeviceMaterial, m_inkMaterial,  m_fills[0],
                                   m_fills[1],    m_fills[2],    m_fills[3],          m_fills[4],     m_fills[5],
                                   m_fills[6],    m_fills[7],    m_deviceMaterial,    m_material,     m_textures[0],
                                   m_textures[1], m_textures[2], m_textures[3],       m_textures[4],  m_textures[5],
                                   m_textures[6], m_textures[7]};
        for (vek::IObject* object : objects) {
            if (object != nullptr) {
                object->release();
            }
        }
        m_bench.destroy();
    }

    const DeviceQuadsKit& m_kit;
    std::string m_error;
    DeviceBenchWindow m_bench;
    // The bench window's.
    vek::IGraphicsDevice* m_device = nullptr;
    vek::IGraphicsContext* m_context = nullptr;
    vek::IDeviceImageTexture2D* m_textures[kQuadTextureCount] = {};
    vek::IMaterial* m_material = nullptr;
    vek::IDeviceMaterial* m_deviceMaterial = nullptr;
    vek::IDrawingAttribute* m_fills[kQuadTextureCount] = {};
    vek::IDraw2DRenderingLayer* m_layer = nullptr;
    vek::IMaterial* m_inkMaterial = nullptr;
    vek::IDeviceMaterial* m_inkDeviceMaterial = nullptr;
    vek::IDrawingAttribute* m_ink = nullptr;
};

// Frames recorded each frame, with the 2,000 glyphs of text when p_text.
inline void deviceQuadRecordedFrames(benchmark::State& p_state, DeviceQuadRenderer& p_renderer, bool p_text,
                                     const DeviceQuadsKit& p_kit)
{
    if (!p_renderer.error().empty()) {
        p_state.SkipWithError(p_renderer.error().c_str());
        return;
    }
    const uint32_t quads = static_cast<uint32_t>(p_state.range(0));
    QuadSectionTimer frames;
    QuadSectionTimer recording;
    for (auto _ : p_state) {
        frames.start();
        const bool done = p_renderer.frame(true, quads, recording, p_text);
        frames.stop();
        if (!done) {
            p_state.SkipWithError(p_renderer.error().c_str());
            break;
        }
    }
    p_state.counters["record_share"] = frames.seconds() > 0.0 ? recording.seconds() / frames.seconds() : 0.0;
    if (p_text) {
        p_state.counters["glyphs"] = p_renderer.glyphQuads();
    }
    p_kit.m_counters(p_state, p_renderer.device());
}

// Frames replaying one recording: what they cost without it.
inline void deviceQuadReplayedFrames(benchmark::State& p_state, DeviceQuadRenderer& p_renderer, bool p_text,
                                     const DeviceQuadsKit& p_kit)
{
    if (!p_renderer.error().empty()) {
        p_state.SkipWithError(p_renderer.error().c_str());
        return;
    }
    const uint32_t quads = static_cast<uint32_t>(p_state.range(0));
    QuadSectionTimer unused;
    // The text is laid out by the graphics context while a frame records it.
    if (!(p_text ? p_renderer.frame(true, quads, unused, true) : p_renderer.record(quads))) {
        p_state.SkipWithError(p_renderer.error().c_str());
        return;
    }
    for (auto _ : p_state) {
        if (!p_renderer.frame(false, quads, unused)) {
            p_state.SkipWithError(p_renderer.error().c_str());
            break;
        }
    }
    if (p_text) {
        p_state.counters["glyphs"] = p_renderer.glyphQuads();
    }
    p_kit.m_counters(p_state, p_renderer.device());
}

}  // namespace vek_bench

#endif

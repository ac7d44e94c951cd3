// What the interface and screen tests share: a game interface on the
// graphics context over the tests' recording device, with a 2D layer open,
// what reached the device as one list of draws (filled rectangles, image
// parts, lines and texts with their rectangles, transforms and colours),
// and picture files made for the interface (the lettering atlas with one
// flat colour per code and band).
#ifndef VEK_TEST_GAME_INTERFACE_H
#define VEK_TEST_GAME_INTERFACE_H

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "game/interface/quorvantis_game_interface.h"
#include "game/interface/quorvantis_lettering.h"
#include "game/loaders/vek_test_loaders_setup.h"
#include "vek_common/materials/vek_i_device_material.h"
#include "vek_common/rendering/vek_i_draw_2d_rendering_layer.h"
#include "vek_common/rendering/vek_i_uniform_buffer.h"
#include "vek_common/os/vek_test_outside_tools.h"
#include "vek_graphics/context/vek_test_draw_2d_context.h"

namespace vek_test {

// One draw as the device got it.
struct InterfaceDraw {
    enum Kind { FILL, IMAGE, LINE, TEXT };
    Kind m_kind = FILL;
    // FILL: the rectangle; IMAGE: the part of the picture; TEXT: the box.
    vek::Rect<float> m_rect;
    // IMAGE: the whole picture.
    vek::Rect<float> m_bounds;
    bool m_hasTransform = false;
    vek::Matrix3x3<float> m_transform;
    // FILL and LINE.
    vek::ColorRGBA<float> m_color;
    vek::Vector2<float> m_from;
    vek::Vector2<float> m_to;
    float m_thickness = 0.0f;
    // IMAGE: the picture's attribute.
    const vek::IDrawingAttribute* m_fill = nullptr;
    // TEXT.
    std::string m_text;
    const vek::IDeviceMaterial* m_material = nullptr;
    vek::FontDescription m_font;
    vek::TextPage m_page;
    int m_indentation = 0;

    // Where an image part lands, in pixels.
    vek::Rect<float> destination() const
    {
        const float* m = m_transform.v;
        return vek::Rect<float>(m[0] * m_rect.x + m[6], m[4] * m_rect.y + m[7], m[0] * m_rect.width,
                                m[4] * m_rect.height);
    }
};

// The recording device that also keeps what its text calls and material
// creations were given: the font, the page and the fill's device material of
// each text, and the texture pairs of each material's resources.
class InterfaceRecordingDevice : public AttributeKeepingDevice {
public:
    struct TextCopy {
        vek::FontDescription m_font;
        vek::TextPage m_page;
        const vek::IDeviceMaterial* m_material = nullptr;
    };

    vek::DeviceDraw2DTextCommand* cmdDraw2DText(vek::IDeviceCommandBuffer2D* p_commandBuffer, const char* p_text,
                                                size_t p_length, vek::TextIndentationEnum p_indentation,
                                                const vek::FontDescription* p_font, const vek::TextPage* p_page,
                                                const vek::Rect<float>* p_rect,
                                                const vek::Matrix3x3<float>* p_transform,
                                                vek::IDeviceUniformBuffer* p_uniformBuffer,
                                                vek::IDrawingAttribute* p_fill, vek::IDrawingAttribute* p_stroke,
                                                vek::IDrawingAttribute* p_cursor,
                                                vek::IDrawingAttribute* p_selection) override
    {
        TextCopy copy;
        copy.m_font = *p_font;
        copy.m_page = *p_page;
        copy.m_material = p_fill != nullptr ? p_fill->getMutableDeviceMaterial(0) : nullptr;
        m_texts.push_back(copy);
        return RecordingGraphicsDevice::cmdDraw2DText(p_commandBuffer, p_text, p_length, p_indentation, p_font, p_page,
                                                      p_rect, p_transform, p_uniformBuffer, p_fill, p_stroke, p_cursor,
                                                      p_selection);
    }

    vek::IDeviceMaterial* createDeviceMaterial(vek::IMaterial* p_material,
                                               const vek::IHashMapOfObjects<vek::IObject*>* p_resources) override
    {
        std::vector<std::pair<const void*, const void*>> pairs;
        if (p_resources != nullptr) {
            for (auto it = p_resources->begin(); it != p_resources->end(); ++it) {
                pairs.emplace_back(it->m_first, it->m_second);
            }
        }
        m_materialResources.push_back(pairs);
        return RecordingGraphicsDevice::createDeviceMaterial(p_material, p_resources);
    }

    std::vector<TextCopy> m_texts;
    // Per createDeviceMaterial call, in order: (texture, device texture).
    std::vector<std::vector<std::pair<const void*, const void*>>> m_materialResources;
};

// The colour in an attribute's first uniform (the context's colour draws).
inline vek::ColorRGBA<float> attributeColor(vek::IDrawingAttribute* p_attribute)
{
    vek::IUniformBuffer* uniforms = p_attribute != nullptr ? p_attribute->getMutableMaterialUniforms(0) : nullptr;
    vek::VariableValue* value = uniforms != nullptr ? uniforms->getUniform(0) : nullptr;
    if (value == nullptr || value->getType() != vek::VEK_VARIABLE_COLOR_RGBA_FLOAT) {
        return vek::ColorRGBA<float>(0.0f, 0.0f, 0.0f, 0.0f);
    }
    return value->getValueColorRGBAFloat();
}

// A game interface (not initialised) on an initialised context for a view
// of p_width x p_height, a 2D layer open for the test to draw into.
class GameInterfaceFixture {
public:
    explicit GameInterfaceFixture(float p_width = 1280.0f, float p_height = 720.0f)
        : m_device(new InterfaceRecordingDevice()), m_context(vek_createObject<vek::IGraphicsContext>())
    {
        m_context->setDevice(m_device);
        EXPECT_EQ(1, m_context->initialize(nullptr, vek::GraphicsDeviceSettings())) << m_setup.logText();
        const RecordedCall* material = m_device->find("createDeviceMaterial");
        m_contextColorMaterial =
            material != nullptr ? static_cast<const vek::IDeviceMaterial*>(material->m_result) : nullptr;
        m_interface.m_context = m_context;
        m_interface.m_viewWidth = p_width;
        m_interface.m_viewHeight = p_height;
        m_interface.setCenteredLayout();
        m_layer = m_context->beginDraw2DRenderingLayer(nullptr, vek::Draw2DEnvironment());
        EXPECT_NE(nullptr, m_layer) << m_setup.logText();
        clear();
    }
    ~GameInterfaceFixture()
    {
        m_context->endDraw2DRenderingLayer();
        if (m_layer != nullptr) {
            m_layer->release();
        }
        m_interface.release();
        m_device->releaseKept();
        m_context->release();
        m_device->release();
    }
    GameInterfaceFixture(const GameInterfaceFixture&) = delete;
    GameInterfaceFixture& operator=(const GameInterfaceFixture&) = delete;

    quorvantis::GameInterface& gi() { return m_interface; }
    vek::IGraphicsContext* context() { return m_context; }
    InterfaceRecordingDevice& device() { return *m_device; }
    GraphicsContextSetup& setup() { return m_setup; }

    // initialize with the data folder (ending with a separator), then the log
    // cleared.
    void initialize(const std::string& p_directory)
    {
        m_interface.initialize(m_context, vek::String(p_directory.c_str()));
        clear();
    }

    // Forgets what was drawn so far.
    void clear()
    {
        m_device->clearCalls();
        m_device->m_texts.clear();
        m_device->m_materialResources.clear();
    }

    std::vector<InterfaceDraw> draws() const
    {
        std::vector<InterfaceDraw> list;
        size_t text = 0;
        for (const RecordedCall& call : m_device->m_calls) {
            const std::string name = call.m_name;
            InterfaceDraw draw;
            draw.m_hasTransform = call.m_transformPointer != nullptr;
            draw.m_transform = call.m_transform2D;
            if (name == "cmdDraw2DRect") {
                const bool color = call.m_fill != nullptr &&
                                   call.m_fill->getMutableDeviceMaterial(0) == m_contextColorMaterial;
                draw.m_kind = color ? InterfaceDraw::FILL : InterfaceDraw::IMAGE;
                draw.m_rect = call.m_rect2;
                draw.m_bounds = call.m_rect;
                draw.m_color = attributeColor(call.m_fill);
                draw.m_fill = call.m_fill;
            } else if (name == "cmdDraw2DLine") {
                draw.m_kind = InterfaceDraw::LINE;
                draw.m_from = call.m_position;
                draw.m_to = call.m_position2;
                draw.m_color = attributeColor(call.m_stroke);
                draw.m_thickness = call.m_stroke != nullptr ? call.m_stroke->getThickness() : 0.0f;
            } else if (name == "cmdDraw2DText") {
                draw.m_kind = InterfaceDraw::TEXT;
                draw.m_text = call.m_text;
                draw.m_rect = call.m_rect;
                draw.m_indentation = call.m_indentation;
                if (text < m_device->m_texts.size()) {
                    draw.m_font = m_device->m_texts[text].m_font;
                    draw.m_page = m_device->m_texts[text].m_page;
                    draw.m_material = m_device->m_texts[text].m_material;
                }
                ++text;
            } else {
                continue;
            }
            list.push_back(draw);
        }
        return list;
    }

    std::vector<InterfaceDraw> drawsOf(InterfaceDraw::Kind p_kind) const
    {
        std::vector<InterfaceDraw> list;
        for (const InterfaceDraw& draw : draws()) {
            if (draw.m_kind == p_kind) {
                list.push_back(draw);
            }
        }
        return list;
    }

    // The parts drawn of one picture, in order.
    std::vector<InterfaceDraw> imageDraws(const quorvantis::ScreenImage& p_image) const
    {
        std::vector<InterfaceDraw> list;
        for (const InterfaceDraw& draw : drawsOf(InterfaceDraw::IMAGE)) {
            if (draw.m_fill == p_image.m_fill) {
                list.push_back(draw);
            }
        }
        return list;
    }

    // The system-font texts, in order.
    std::vector<std::string> texts() const
    {
        std::vector<std::string> list;
        for (const InterfaceDraw& draw : drawsOf(InterfaceDraw::TEXT)) {
            list.push_back(draw.m_text);
        }
        return list;
    }

    // The first text draw showing p_text, or null.
    const InterfaceDraw* findText(const std::vector<InterfaceDraw>& p_draws, const std::string& p_text) const
    {
        for (const InterfaceDraw& draw : p_draws) {
            if (draw.m_kind == InterfaceDraw::TEXT && draw.m_text == p_text) {
                return &draw;
            }
        }
        return nullptr;
    }

    // The text colour whose material a text was drawn with, or -1.
    int textColorOf(const InterfaceDraw& p_draw) const
    {
        for (uint32_t color = 0; color < quorvantis::kTextColorCount; ++color) {
            if (p_draw.m_material != nullptr && p_draw.m_material == m_interface.m_colorMaterials[color]) {
                return int(color);
            }
        }
        return -1;
    }

private:
    GraphicsContextSetup m_setup;
    InterfaceRecordingDevice* m_device;
    vek::IGraphicsContext* m_context;
    const vek::IDeviceMaterial* m_contextColorMaterial = nullptr;
    quorvantis::GameInterface m_interface;
    vek::IDraw2DRenderingLayer* m_layer = nullptr;
};

// --- picture files ---

// The flat colour of the atlas cell of a code (0x20 to 0x5F) in a band, as
// R, G, B, A: unique per code and band, opaque.
inline uint32_t atlasCellColor(int p_code, uint32_t p_band)
{
    const uint32_t index = uint32_t(p_code - 0x20);
    return (4u * index + 2u) << 24 | (40u * p_band + 20u) << 16 | (250u - 3u * index) << 8 | 0xFFu;
}

// The lettering atlas, by default of its proper size.
inline bool writeLetteringAtlas(const std::string& p_path, uint32_t p_width = quorvantis::kGlyphAtlasWidth,
                                uint32_t p_height = quorvantis::kGlyphAtlasHeight)
{
    return writePng(p_path, p_width, p_height, [](uint32_t p_x, uint32_t p_y) {
        const uint32_t band = std::min(p_y / 224u, 5u);
        const uint32_t row = (p_y % 224u) / 56u;
        return atlasCellColor(int(0x20 + row * 16 + std::min(p_x / 40u, 15u)), band);
    });
}

// An opaque picture of one colour (R, G, B, A).
inline bool writeFlatPng(const std::string& p_path, uint32_t p_width, uint32_t p_height, uint32_t p_rgba = 0x336699FFu)
{
    return writePng(p_path, p_width, p_height, [p_rgba](uint32_t, uint32_t) { return p_rgba; });
}

// The folders "gfx/interface" and "gfx/screens" below p_directory.
inline void makeInterfaceFolders(const TemporaryDirectory& p_directory)
{
    for (const char* folder : {"gfx", "gfx/interface", "gfx/screens"}) {
        EXPECT_EQ(0, mkdir(p_directory.file(folder).c_str(), 0700));
    }
}

inline std::string interfaceFile(const TemporaryDirectory& p_directory, const std::string& p_name)
{
    return p_directory.directory() + "gfx/interface/" + p_name + ".png";
}

// --- the interface's colours, as the screens' tests expect them ---

inline const vek::ColorRGBA<float> kExpectedCyan(0.38f, 0.83f, 1.0f, 1.0f);
inline const vek::ColorRGBA<float> kExpectedAmber(1.0f, 0.69f, 0.25f, 1.0f);
// The panels' background, without its alpha.
inline const vek::ColorRGBA<float> kExpectedPanel(0.027f, 0.045f, 0.059f, 1.0f);

// --- comparisons ---

inline bool near(float p_a, float p_b, float p_tolerance = 1e-3f)
{
    return std::fabs(p_a - p_b) <= p_tolerance;
}

inline bool sameRect(const vek::Rect<float>& p_a, const vek::Rect<float>& p_b, float p_tolerance = 1e-3f)
{
    return near(p_a.x, p_b.x, p_tolerance) && near(p_a.y, p_b.y, p_tolerance) &&
           near(p_a.width, p_b.width, p_tolerance) && near(p_a.height, p_b.height, p_tolerance);
}

inline bool sameColor(const vek::ColorRGBA<float>& p_a, const vek::ColorRGBA<float>& p_b)
{
    return near(p_a.r, p_b.r) && near(p_a.g, p_b.g) && near(p_a.b, p_b.b) && near(p_a.a, p_b.a);
}

inline std::string describe(const vek::Rect<float>& p_rect)
{
    return "(" + std::to_string(p_rect.x) + ", " + std::to_string(p_rect.y) + ", " + std::to_string(p_rect.width) +
           ", " + std::to_string(p_rect.height) + ")";
}

}  // namespace vek_test

#endif

// A context for the resource, 2D drawing and decoration tests: a wrapper
// around the module's context that notes the calls made through the
// outermost object, on a recording device that keeps the drawing attributes
// of the lines and rectangles it records so that a test can read them.
#ifndef VEK_TEST_DRAW_2D_CONTEXT_H
#define VEK_TEST_DRAW_2D_CONTEXT_H

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vek_common/materials/vek_i_material.h"
#include "vek_common/rendering/vek_i_draw_2d_rendering_layer.h"
#include "vek_common/rendering/vek_w_graphics_context.h"
#include "vek_common/values/vek_variable_value.h"
#include "vek_graphics/context/vek_test_graphics_context_setup.h"

namespace vek_test {

// Keeps a reference to every attribute given to cmdDraw2DLine and
// cmdDraw2DRect until releaseKept (the attributes' device uniform buffers
// hold the device).
class AttributeKeepingDevice : public RecordingGraphicsDevice {
public:
    // Gives back one reference for each entry taken by keep. It has to run before the last release
    // of the device: a kept attribute holds uniform buffers that hold the device, so the device's
    // count could not reach zero while entries remain.
    void releaseKept()
    {
        for (vek::IDrawingAttribute* attribute : m_kept) {
            attribute->release();
        }
        // Emptying the list makes a second call harmless; without it the same references would be
        // released again.
        m_kept.clear();
    }

    void cmdDraw2DLine(vek::IDeviceCommandBuffer2D* p_commandBuffer, const vek::Rect<float>& p_rect,
                       const vek::Vector2<float>& p_from, const vek::Vector2<float>& p_to, double p_width,
                       bool_t p_flag, const vek::Matrix3x3<float>* p_transform,
                       vek::IDeviceUniformBuffer* p_uniformBuffer, vek::IDrawingAttribute* p_drawing) override
    {
        // The reference is taken before the base class records the call, so the attribute stays
        // readable even if the caller releases it right after drawing.
        keep(p_drawing);
        RecordingGraphicsDevice::cmdDraw2DLine(p_commandBuffer, p_rect, p_from, p_to, p_width, p_flag, p_transform,
                                               p_uniformBuffer, p_drawing);
    }

    void cmdDraw2DRect(vek::IDeviceCommandBuffer2D* p_commandBuffer, const vek::Rect<float>& p_rect,
                       const vek::Rect<float>& p_drawRect, const vek::Matrix3x3<float>* p_transform,
                       vek::IDeviceUniformBuffer* p_uniformBuffer, vek::IDrawingAttribute* p_fill,
                       vek::IDrawingAttribute* p_stroke) override
    {
        // Fill first, then stroke, so a rectangle with both adds two entries in that order. One
        // with only a stroke adds a single entry, because keep skips null; a test cannot assume
        // two entries per rectangle.
        keep(p_fill);
        keep(p_stroke);
        RecordingGraphicsDevice::cmdDraw2DRect(p_commandBuffer, p_rect, p_drawRect, p_transform, p_uniformBuffer,
                                               p_fill, p_stroke);
    }

    // One entry per reference held, in call order. An attribute drawn three times appears three
    // times and is released three times.
    std::vector<vek::IDrawingAttribute*> m_kept;

private:
    void keep(vek::IDrawingAttribute* p_attribute)
    {
        // A null attribute is left out of the list, so releaseKept and the tests can use each
        // entry without checking it.
        if (p_attribute != nullptr) {
            p_attribute->addRef();
            m_kept.push_back(p_attribute);
        }
    }
};

// One colour rectangle or line asked for through the outermost object.
struct NotedColorDraw {
    // Tells which fields carry data. A line fills m_from, m_to, m_width and m_flag and leaves
    // m_rect at its default; a rectangle does the reverse.
    bool m_line = false;
    vek::Rect<float> m_rect;
    vek::Vector2<float> m_from;
    vek::Vector2<float> m_to;
    double m_width = 0.0;
    bool m_flag = false;
    bool m_hasTransform = false;
    bool m_hasUniformBuffer = false;
    bool m_hasFill = false;
    // Meaningful only when m_hasFill is true; otherwise it is just the default colour.
    vek::ColorRGBA<float> m_fill;
    bool m_hasStroke = false;
    vek::ColorRGBA<float> m_stroke;
    float m_thickness = 0.0f;
    bool m_thicknessDS = false;
};

// One text asked for through the outermost object.
struct NotedText {
    // An own copy of the characters, so the note can be read after the drawing call's string is
    // gone.
    std::string m_text;
    vek::TextIndentationEnum m_indentation = vek::VEK_TEXT_INDENTATION_LEFT;
    vek::FontDescription m_font;
    vek::TextPage m_page;
    vek::Rect<float> m_rect;
    float m_scale = 0.0f;
    bool m_hasTransform = false;
    bool m_hasUniformBuffer = false;
    // The fill's "color" uniform, when there is a fill.
    bool m_hasFill = false;
    // Stays at its default when there is no fill, and also when the fill has no uniform at index
    // 0, so m_hasFill alone does not prove that a colour was read.
    vek::ColorRGBA<float> m_fill;
    bool m_otherAttributes = false;
    bool m_feedback = false;
};

namespace draw_2d_context {

using namespace vek;

// The module's context behind a wrapper that notes what reaches it from the
// outermost object, then passes it on.
class NotingGraphicsContext : public WGraphicsContext {
public:
    NotingGraphicsContext() { initObjectInterface(); }

    // Names of the operations in the order they were called.
    std::vector<std::string> m_calls;
    // Rectangles and lines share this list in call order; m_line tells them apart.
    std::vector<NotedColorDraw> m_colorDraws;
    std::vector<NotedText> m_texts;
    std::vector<Rect<int>> m_viewports;
    std::vector<Rect<int>> m_scissors;

    // Counts exact matches since the last clearNotes. After setViewport, setScissor, setViewport,
    // count("setViewport") gives 2, and a name that was not called gives 0.
    size_t count(const std::string& p_name) const
    {
        size_t found = 0;
        for (const std::string& call : m_calls) {
            found += call == p_name ? 1 : 0;
        }
        return found;
    }
    // Empties the lists together so that they keep matching: the nth "setViewport" in m_calls
    // belongs to m_viewports[n]. m_environment is not a list and keeps the value of the last layer
    // begun.
    void clearNotes()
    {
        m_calls.clear();
        m_colorDraws.clear();
        m_texts.clear();
        m_viewports.clear();
        m_scissors.clear();
    }

    IDeviceUniformBuffer* createDeviceUniformBuffer(IUniformBuffer* p_buffer,
                                                    const IUniformBufferDescriptor* p_descriptor) override
    {
        // The name is noted before the call is passed on, as in the other overrides, so a call
        // that fails is counted too.
        m_calls.push_back("createDeviceUniformBuffer");
        return WGraphicsContext::createDeviceUniformBuffer(p_buffer, p_descriptor);
    }
    void setViewport(const Rect<int>& p_viewport) override
    {
        m_calls.push_back("setViewport");
        m_viewports.push_back(p_viewport);
        WGraphicsContext::setViewport(p_viewport);
    }
    void setScissor(const Rect<int>& p_scissor) override
    {
        m_calls.push_back("setScissor");
        m_scissors.push_back(p_scissor);
        WGraphicsContext::setScissor(p_scissor);
    }
    IDraw2DRenderingLayer* beginDraw2DRenderingLayer(IDraw2DRenderingLayer* p_layer,
                                                     const Draw2DEnvironment& p_environment) override
    {
        m_calls.push_back("beginDraw2DRenderingLayer");
        // Copied before forwarding, so the environment asked for can be checked even when no layer
        // comes back.
        m_environment = p_environment;
        return WGraphicsContext::beginDraw2DRenderingLayer(p_layer, p_environment);
    }
    void endDraw2DRenderingLayer() override
    {
        m_calls.push_back("endDraw2DRenderingLayer");
        WGraphicsContext::endDraw2DRenderingLayer();
    }
    void cmdDraw2DLine(const Rect<float>& p_rect, const Vector2<float>& p_from, const Vector2<float>& p_to,
                       double p_width, bool_t p_flag, const Matrix3x3<float>* p_transform,
                       IDeviceUniformBuffer* p_uniformBuffer, IDrawingAttribute* p_stroke) override
    {
        // Only the name is noted here. The attribute itself can be read from the device's m_kept
        // once the call reaches it.
        m_calls.push_back("cmdDraw2DLine");
        WGraphicsContext::cmdDraw2DLine(p_rect, p_from, p_to, p_width, p_flag, p_transform, p_uniformBuffer,
                                        p_stroke);
    }
    void cmdDraw2DRect(const Rect<float>& p_rect, const Rect<float>& p_drawRect, const Matrix3x3<float>* p_transform,
                       IDeviceUniformBuffer* p_uniformBuffer, IDrawingAttribute* p_fill,
                       IDrawingAttribute* p_stroke) override
    {
        m_calls.push_back("cmdDraw2DRect");
        WGraphicsContext::cmdDraw2DRect(p_rect, p_drawRect, p_transform, p_uniformBuffer, p_fill, p_stroke);
    }
    void cmdDraw2DRectColor(const Rect<float>& p_rect, const Matrix3x3<float>* p_transform,
                            IDeviceUniformBuffer* p_uniformBuffer, ColorRGBA<float>* p_fillColor,
                            ColorRGBA<float>* p_strokeColor, float p_thickness, bool_t p_thicknessDS) override
    {
        m_calls.push_back("cmdDraw2DRectColor");
        NotedColorDraw draw;
        draw.m_rect = p_rect;
        draw.m_hasTransform = p_transform != nullptr;
        draw.m_hasUniformBuffer = p_uniformBuffer != nullptr;
        draw.m_hasFill = p_fillColor != nullptr;
        // Colours arrive as pointers and null means that part is not drawn. The value is copied
        // because the caller's colour may live only for the duration of the call.
        if (p_fillColor != nullptr) {
            draw.m_fill = *p_fillColor;
        }
        draw.m_hasStroke = p_strokeColor != nullptr;
        if (p_strokeColor != nullptr) {
            draw.m_stroke = *p_strokeColor;
        }
        // Noted as given, even without a stroke colour, so check m_hasStroke before reading a
        // meaning into it.
        draw.m_thickness = p_thickness;
        draw.m_thicknessDS = p_thicknessDS != 0;
        m_colorDraws.push_back(draw);
        WGraphicsContext::cmdDraw2DRectColor(p_rect, p_transform, p_uniformBuffer, p_fillColor, p_strokeColor,
                                             p_thickness, p_thicknessDS);
    }
    void cmdDraw2DLineColor(const Vector2<float>& p_from, const Vector2<float>& p_to, double p_width, bool_t p_flag,
                            const Matrix3x3<float>* p_transform, IDeviceUniformBuffer* p_uniformBuffer,
                            const ColorRGBA<float>& p_color, float p_thickness, bool_t p_thicknessDS) override
    {
        m_calls.push_back("cmdDraw2DLineColor");
        NotedColorDraw draw;
        draw.m_line = true;
        draw.m_from = p_from;
        draw.m_to = p_to;
        draw.m_width = p_width;
        draw.m_flag = p_flag != 0;
        draw.m_hasTransform = p_transform != nullptr;
        draw.m_hasUniformBuffer = p_uniformBuffer != nullptr;
        // A line takes its colour by reference, so it always has a stroke; m_hasFill stays false.
        draw.m_hasStroke = true;
        draw.m_stroke = p_color;
        draw.m_thickness = p_thickness;
        draw.m_thicknessDS = p_thicknessDS != 0;
        m_colorDraws.push_back(draw);
        WGraphicsContext::cmdDraw2DLineColor(p_from, p_to, p_width, p_flag, p_transform, p_uniformBuffer, p_color,
                                             p_thickness, p_thicknessDS);
    }
    // The macro declares the parameters besides p_text, and its ARGS counterpart passes them on by
    // the same names. The body relies on those names, so renaming one in the macro breaks this
    // override.
    void cmdDraw2DText VEK_GRAPHICS_CONTEXT_TEXT_PARAMS(const String& p_text) override
    {
        m_calls.push_back("cmdDraw2DText");
        NotedText text;
        text.m_text = p_text.getData();
        text.m_indentation = p_indentation;
        text.m_font = p_fontDescription;
        text.m_page = p_textPage;
        text.m_rect = p_rect;
        text.m_scale = p_scale;
        text.m_hasTransform = p_transform != nullptr;
        text.m_hasUniformBuffer = p_uniformBuffer != nullptr;
        text.m_hasFill = p_fillAttribute != nullptr;
        // Both the attribute and its first uniform may be null, so each is tested before the
        // colour is read.
        if (p_fillAttribute != nullptr && p_fillAttribute->getMaterialUniform(0) != nullptr) {
            text.m_fill = p_fillAttribute->getMaterialUniform(0)->getValueColorRGBAFloat();
        }
        // One flag for the stroke, cursor and selection attributes: it is true if at least one was
        // given, without saying which.
        text.m_otherAttributes =
            p_strokeAttribute != nullptr || p_cursorAttribute != nullptr || p_selectionAttribute != nullptr;
        // True as soon as one of the four feedback arguments is set; an empty name counts as not
        // set.
        text.m_feedback = p_feedbackCallback != nullptr || p_feedbackObject != nullptr ||
                          !p_feedbackName.isEmpty() || p_pointerFeedbackQuery != nullptr;
        m_texts.push_back(text);
        WGraphicsContext::cmdDraw2DText VEK_GRAPHICS_CONTEXT_TEXT_ARGS;
    }

    // The environment of the latest beginDraw2DRenderingLayer only; each new layer overwrites it.
    Draw2DEnvironment m_environment;
};

}  // namespace draw_2d_context

using draw_2d_context::NotingGraphicsContext;

// The module, a device and an initialised context behind a noting wrapper.
// The colour material and its device material are those the device made at
// initialisation.
class Draw2DContextFixture {
public:
    // With p_initialize false the context has its device but is not initialised, for tests that
    // make that call themselves or check behaviour without it.
    explicit Draw2DContextFixture(bool p_initialize = true)
        : m_device(new AttributeKeepingDevice()), m_context(new NotingGraphicsContext())
    {
        // The device must be set before initialize, which creates the colour material on it.
        m_context->setDevice(m_device);
        if (p_initialize) {
            EXPECT_EQ(1, m_context->initialize(nullptr, vek::GraphicsDeviceSettings())) << m_setup.logText();
        }
        // This lookup has to come before clearCalls, which discards the record it points to. In
        // that record m_object is the source material and m_result the device material made from
        // it.
        const RecordedCall* material = m_device->find("createDeviceMaterial");
        m_colorMaterial = material != nullptr
                              ? static_cast<vek::IMaterial*>(const_cast<void*>(material->m_object))
                              : nullptr;
        m_colorDeviceMaterial = material != nullptr
                                    ? static_cast<vek::IDeviceMaterial*>(const_cast<void*>(material->m_result))
                                    : nullptr;
        // Drops what initialisation recorded on both sides, so a test counts only its own calls.
        m_device->clearCalls();
        m_context->clearNotes();
    }
    ~Draw2DContextFixture()
    {
        // Kept attributes go first, then the context that uses the device, then the fixture's own
        // device reference. m_setup is a member, so it is destroyed only after this body has run.
        m_device->releaseKept();
        m_context->release();
        m_device->release();
    }
    // A copy would hold the same raw pointers and release them a second time.
    Draw2DContextFixture(const Draw2DContextFixture&) = delete;
    Draw2DContextFixture& operator=(const Draw2DContextFixture&) = delete;

    AttributeKeepingDevice& device() { return *m_device; }
    NotingGraphicsContext& context() { return *m_context; }
    GraphicsContextSetup& setup() { return m_setup; }

    // A new layer made current (the caller's creation reference kept by the fixture's caller).
    vek::IDraw2DRenderingLayer* beginLayer()
    {
        // Null asks for a new layer instead of reusing one.
        vek::IDraw2DRenderingLayer* layer = m_context->beginDraw2DRenderingLayer(nullptr, vek::Draw2DEnvironment());
        EXPECT_NE(nullptr, layer) << m_setup.logText();
        return layer;
    }

    // Returns the context's answer without failing the test, so a test can also expect a refusal.
    bool beginFrame()
    {
        return m_context->beginFrameRendering(vek::ColorRGBA<float>(0.0f, 0.0f, 0.0f, 1.0f), 1.0f) != 0;
    }

    // Both pointers are borrowed: no reference is added and the destructor releases neither. They
    // are null when no createDeviceMaterial call was recorded.
    vek::IMaterial* m_colorMaterial;
    vek::IDeviceMaterial* m_colorDeviceMaterial;

private:
    // Declared before the device and the context, so it is constructed before them and its log can
    // be read while they are set up.
    GraphicsContextSetup m_setup;
    AttributeKeepingDevice* m_device;
    NotingGraphicsContext* m_context;
};

// Counts p_text in the log between construction and each call of added().
class LogDelta {
public:
    LogDelta(const CoreSetup& p_setup, std::string p_text)
        : m_setup(p_setup), m_text(std::move(p_text)), m_start(p_setup.countInLog(m_text))
    {
    }
    // Measures from construction, not from the previous call: with 2 matches at the start and 5
    // now it returns 3, and again 3 if nothing is logged in between. The count is unsigned, so the
    // log must not be emptied during the object's life.
    size_t added() const { return m_setup.countInLog(m_text) - m_start; }

private:
    // A reference, so the setup must outlive this object.
    const CoreSetup& m_setup;
    std::string m_text;
    size_t m_start;
};

}  // namespace vek_test

#endif

// A context on the recording device that lays one text command out per call:
// a 2D layer is begun, the text recorded with a fill attribute (and, when
// asked, stroke, cursor and selection attributes), the device's log cleared
// and the layer ended, so that the log holds only the layout's calls.
#ifndef VEK_TEST_TEXT_LAYOUT_SETUP_H
#define VEK_TEST_TEXT_LAYOUT_SETUP_H

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "vek_common/materials/vek_i_device_material.h"
#include "vek_common/materials/vek_i_drawing_attribute.h"
#include "vek_common/rendering/vek_i_draw_2d_rendering_layer.h"
#include "vek_common/rendering/vek_text_feedback.h"
#include "vek_graphics/context/vek_test_graphics_context_setup.h"
#include "vek_test_owned.h"

namespace vek_test {

// A text run as the device drew it.
struct TextLayoutRun {
    std::string m_text;
    float m_x;
    float m_y;

    bool operator==(const TextLayoutRun& p_other) const
    {
        return m_text == p_other.m_text && m_x == p_other.m_x && m_y == p_other.m_y;
    }
};

inline std::ostream& operator<<(std::ostream& p_stream, const TextLayoutRun& p_run)
{
    return p_stream << "{\"" << p_run.m_text << "\", " << p_run.m_x << ", " << p_run.m_y << "}";
}

// What one layout is asked for; the rectangle is (10, 20, 200, 100) unless set.
struct TextLayoutRequest {
    std::string m_text;
    vek::TextPage m_page;
    vek::TextIndentationEnum m_indentation = vek::VEK_TEXT_INDENTATION_LEFT;
    vek::Rect<float> m_rect = vek::Rect<float>(10.0f, 20.0f, 200.0f, 100.0f);
    const vek::Matrix3x3<float>* m_transform = nullptr;
    const vek::PointerFeedbackQuery* m_query = nullptr;
    bool m_fill = true;
    bool m_stroke = false;
    bool m_cursor = false;
    bool m_selection = false;
};

// A request for p_text on a default page, or on a page of type p_type.
inline TextLayoutRequest textLayoutRequest(const std::string& p_text)
{
    TextLayoutRequest request;
    request.m_text = p_text;
    return request;
}

inline TextLayoutRequest textLayoutRequest(const std::string& p_text, vek::TextPageTypeEnum p_type)
{
    TextLayoutRequest request = textLayoutRequest(p_text);
    request.m_page.pageType = p_type;
    return request;
}

// A command transform that moves by (p_x, p_y).
inline vek::Matrix3x3<float> textLayoutTranslation(float p_x, float p_y)
{
    vek::Matrix3x3<float> transform;
    transform.setTranslation(vek::Vector2<float>(p_x, p_y));
    return transform;
}

class TextLayoutSetup {
public:
    // With p_pathText the device also reports text by path rendering.
    explicit TextLayoutSetup(bool p_pathText = false) : m_context(nullptr)
    {
        if (p_pathText) {
            device().m_capabilities[8] = 1;
        }
        m_context = m_setup.createContext(true);
        s_feedbackCalls() = 0;
    }

    RecordingGraphicsDevice& device() const { return m_setup.device(); }
    vek::IGraphicsContext* context() const { return m_context; }
    GraphicsContextSetup& setup() { return m_setup; }

    // The feedback of the last layout, and how often the callback ran.
    static vek::Draw2DTextFeedback& feedback()
    {
        static vek::Draw2DTextFeedback s_feedback;
        return s_feedback;
    }
    static int& s_feedbackCalls()
    {
        static int s_calls = 0;
        return s_calls;
    }
    static void recordFeedback(const vek::IObject*, const vek::String&, const vek::Draw2DTextFeedback& p_feedback)
    {
        feedback() = p_feedback;
        ++s_feedbackCalls();
    }

    // An enabled attribute with a device material of the recording device.
    vek::IDrawingAttribute* newAttribute()
    {
        vek::IDrawingAttribute* attribute = vek_createObject<vek::IDrawingAttribute>();
        EXPECT_NE(nullptr, attribute);
        attribute->setEnabled(1);
        vek::IDeviceMaterial* material = vek_createObject<vek::IDeviceMaterial>();
        material->setGraphicsDevice(&device());
        attribute->setDeviceMaterial(material);
        material->release();
        m_attributes.emplace_back(new Owned<vek::IDrawingAttribute>(attribute));
        return attribute;
    }

    // Records the request into the current layer.
    void record(const TextLayoutRequest& p_request)
    {
        const vek::FontDescription font;
        m_context->cmdDraw2DText(vek::String(p_request.m_text.c_str()), p_request.m_indentation, font,
                                 p_request.m_page, p_request.m_rect, 1.0f, p_request.m_transform, nullptr,
                                 p_request.m_fill ? newAttribute() : nullptr,
                                 p_request.m_stroke ? newAttribute() : nullptr,
                                 p_request.m_cursor ? newAttribute() : nullptr,
                                 p_request.m_selection ? newAttribute() : nullptr, &recordFeedback, nullptr,
                                 vek::String("layout"), p_request.m_query);
    }

    // Begins a layer, records the request, clears the log and ends the layer.
    void layOut(const TextLayoutRequest& p_request)
    {
        Owned<vek::IDraw2DRenderingLayer> layer(m_context->beginDraw2DRenderingLayer(nullptr, vek::Draw2DEnvironment()));
        ASSERT_NE(nullptr, layer.get()) << m_setup.logText();
        record(p_request);
        m_textRecords.clear();
        for (const RecordedCall* call : device().callsNamed("cmdDraw2DText")) {
            m_textRecords.push_back(call->m_textCommand);
        }
        device().clearCalls();
        feedback() = vek::Draw2DTextFeedback();
        s_feedbackCalls() = 0;
        m_context->endDraw2DRenderingLayer();
    }

    // The runs drawn (both renderings), in order; with p_record only those
    // drawn with that device text record.
    std::vector<TextLayoutRun> runs(const vek::DeviceDraw2DTextCommand* p_record = nullptr) const
    {
        std::vector<TextLayoutRun> list;
        for (const RecordedCall& call : device().m_calls) {
            if (RecordingGraphicsDevice::isRunDraw(call) && (p_record == nullptr || call.m_textCommand == p_record)) {
                list.push_back({call.m_text, call.m_position.x, call.m_position.y});
            }
        }
        return list;
    }

    // The device text records made by the last recording: the command's own
    // first, then its syntax colours in category order.
    const std::vector<vek::DeviceDraw2DTextCommand*>& textRecords() const { return m_textRecords; }

private:
    GraphicsContextSetup m_setup;
    vek::IGraphicsContext* m_context;
    std::vector<std::unique_ptr<Owned<vek::IDrawingAttribute>>> m_attributes;
    std::vector<vek::DeviceDraw2DTextCommand*> m_textRecords;
};

// Lays p_request out on a setup of its own and answers the runs drawn; the
// feedback stays readable through TextLayoutSetup::feedback().
inline std::vector<TextLayoutRun> textLayoutRuns(const TextLayoutRequest& p_request)
{
    TextLayoutSetup layout;
    layout.layOut(p_request);
    return layout.runs();
}

}  // namespace vek_test

#endif

// Text commands recorded into a begun 2D layer of a context on the recording
// device: one call with every argument, the layer's composed commands, and
// drawing attributes with device objects of their own.
#ifndef VEK_TEST_TEXT_RECORDING_H
#define VEK_TEST_TEXT_RECORDING_H

#include <gtest/gtest.h>

#include "vek_common/collections/vek_i_list_of_objects.h"
#include "vek_common/materials/vek_i_device_material.h"
#include "vek_common/materials/vek_i_drawing_attribute.h"
#include "vek_common/rendering/vek_draw_environments.h"
#include "vek_common/rendering/vek_i_device_uniform_buffer.h"
#include "vek_common/rendering/vek_i_draw_2d_rendering_layer.h"
#include "vek_graphics/context/vek_composed_draw_2d_commands.h"
#include "vek_graphics/context/vek_graphics_context.h"
#include "vek_graphics/context/vek_test_graphics_context_setup.h"

namespace vek_test {

// The arguments of one cmdDraw2DText call.
struct TextCallArguments {
    // The defaults describe a plain call: left indentation, a 200 by 40 rectangle at the origin,
    // scale 1 and null for each optional object. A test therefore sets just the arguments it is
    // about.
    vek::TextIndentationEnum indentation = vek::VEK_TEXT_INDENTATION_LEFT;
    vek::FontDescription font;
    vek::TextPage page;
    vek::Rect<float> rect = vek::Rect<float>(0.0f, 0.0f, 200.0f, 40.0f);
    float scale = 1.0f;
    // The raw pointers in this struct are borrowed. Nothing here releases them, so what they point
    // to must live at least through the call.
    const vek::Matrix3x3<float>* transform = nullptr;
    vek::IDeviceUniformBuffer* uniformBuffer = nullptr;
    vek::IDrawingAttribute* fill = nullptr;
    vek::IDrawingAttribute* stroke = nullptr;
    vek::IDrawingAttribute* cursor = nullptr;
    vek::IDrawingAttribute* selection = nullptr;
    vek::Draw2DTextFeedbackCallback callback = nullptr;
    vek::IObject* feedbackObject = nullptr;
    vek::String feedbackName;
    const vek::PointerFeedbackQuery* query = nullptr;
};

// Opens one 2D layer on a new context, lets a test record text through record() or recordByRef(),
// and reads the result back from the layer's composed list with commandCount() and command(). What
// a test creates can be handed to own(), which leaves the release to the destructor.
class TextRecordingTest : public ::testing::Test {
protected:
    TextRecordingTest() : m_context(m_setup.createContext()), m_layer(nullptr)
    {
        m_layer = m_context->beginDraw2DRenderingLayer(nullptr, vek::Draw2DEnvironment());
        // An ASSERT macro does not compile in a constructor because it returns a void expression.
        // EXPECT notes the failure and carries on.
        EXPECT_NE(nullptr, m_layer) << m_setup.logText();
        // Setup may already have reached the recording device, so its record is cleared here to
        // start with the test's own commands.
        m_setup.device().clearCalls();
    }
    ~TextRecordingTest() override
    {
        for (vek::IObject* object : m_owned) {
            vek_releaseObject(object);
        }
        for (vek::String* text : m_ownedTexts) {
            text->release();
        }
        // Released in the body, while m_setup still exists; members are destroyed only after the
        // body ends.
        vek_releaseObject(m_layer);
    }

    RecordingGraphicsDevice& device() { return m_setup.device(); }
    // Requires that the setup made a vek::GraphicsContext, because the pointer cast gives null for
    // any other type.
    vek::GraphicsContext& context() { return *dynamic_cast<vek::GraphicsContext*>(m_context); }

    // No layer is passed: the command goes into the one that the constructor began on this
    // context.
    void record(const vek::String& p_text, const TextCallArguments& p_arguments)
    {
        m_context->cmdDraw2DText(p_text, p_arguments.indentation, p_arguments.font, p_arguments.page,
                                 p_arguments.rect, p_arguments.scale, p_arguments.transform,
                                 p_arguments.uniformBuffer, p_arguments.fill, p_arguments.stroke, p_arguments.cursor,
                                 p_arguments.selection, p_arguments.callback, p_arguments.feedbackObject,
                                 p_arguments.feedbackName, p_arguments.query);
    }
    // Same arguments as record(), but the text goes in as a string object by pointer. Handing that
    // string to own() has the destructor release it.
    void recordByRef(vek::String* p_text, const TextCallArguments& p_arguments)
    {
        m_context->cmdDraw2DTextByRef(p_text, p_arguments.indentation, p_arguments.font, p_arguments.page,
                                      p_arguments.rect, p_arguments.scale, p_arguments.transform,
                                      p_arguments.uniformBuffer, p_arguments.fill, p_arguments.stroke,
                                      p_arguments.cursor, p_arguments.selection, p_arguments.callback,
                                      p_arguments.feedbackObject, p_arguments.feedbackName, p_arguments.query);
    }

    uint64_t commandCount() const
    {
        // A missing list counts as zero commands.
        const vek::IListOfObjects* list = m_layer->getComposedDrawCommands();
        return list != nullptr ? list->getCount() : 0;
    }
    // The p_index-th composed command of the layer, null when there is none.
    vek::ComposedDraw2DTextCommand* command(uint64_t p_index = 0)
    {
        vek::IListOfObjects* list = m_layer->getMutableComposedDrawCommands(0);
        uint64_t index = 0;
        // The iterator and the counter advance together. For p_index 1 the first pass compares 0,
        // the step makes it 1, and the second element is returned; an index at or past the count
        // runs the loop out.
        for (vek::IListOfObjects::iterator it = list->begin(); it != list->end(); ++it, ++index) {
            if (index == p_index) {
                // The cast also gives null when the element is some other kind of command, so null
                // does not prove that the list is short.
                return dynamic_cast<vek::ComposedDraw2DTextCommand*>(*it);
            }
        }
        return nullptr;
    }

    // An enabled attribute with a device material and a device uniform
    // buffer of its own; the test owns it.
    vek::IDrawingAttribute* makeAttribute()
    {
        vek::IDrawingAttribute* attribute = vek_createObject<vek::IDrawingAttribute>();
        vek::IDeviceMaterial* material = vek_createObject<vek::IDeviceMaterial>();
        vek::IDeviceUniformBuffer* buffer = vek_createObject<vek::IDeviceUniformBuffer>();
        EXPECT_TRUE(attribute != nullptr && material != nullptr && buffer != nullptr);
        attribute->setEnabled(1);
        attribute->setDeviceMaterial(material);
        attribute->setDeviceUniformBuffer(buffer);
        // Gives up the two creation references, leaving the attribute to keep the material and the
        // buffer alive.
        material->release();
        buffer->release();
        return own(attribute);
    }
    // Returns its argument so that creating and registering fit in one expression. T must convert
    // to vek::IObject*, and an object goes in once for each reference to give up.
    template <typename T>
    T* own(T* p_object)
    {
        m_owned.push_back(p_object);
        return p_object;
    }
    // Strings are released through their own release(), hence the second list. For a vek::String*
    // argument this overload wins over the template, because a non-template is preferred when both
    // match equally well.
    vek::String* own(vek::String* p_text)
    {
        m_ownedTexts.push_back(p_text);
        return p_text;
    }

    // Must stay declared before m_context, which is initialised from it; members are built in
    // declaration order.
    GraphicsContextSetup m_setup;
    vek::IGraphicsContext* m_context;
    vek::IDraw2DRenderingLayer* m_layer;
    std::vector<vek::IObject*> m_owned;
    std::vector<vek::String*> m_ownedTexts;
};

}  // namespace vek_test

#endif

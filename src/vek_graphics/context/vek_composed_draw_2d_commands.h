// The commands a 2D layer keeps until it ends because they need layout
// first (text): what the recording call gave, held for the graphics
// context, which fills and reads the members directly. Every object and
// device record is held with one reference and released at destruction; a
// command keeps the device material and uniform buffer of a drawing
// attribute, never the attribute.
#ifndef VEK_GRAPHICS_CONTEXT_VEK_COMPOSED_DRAW_2D_COMMANDS_H
#define VEK_GRAPHICS_CONTEXT_VEK_COMPOSED_DRAW_2D_COMMANDS_H

#include "vek_common/base/vek_types.h"
#include "vek_common/geometry/vek_rect.h"
#include "vek_common/graphics/vek_font_description.h"
#include "vek_common/graphics/vek_text_page.h"
#include "vek_common/math/vek_matrix3x3.h"
#include "vek_common/object/vek_object_identity.h"
#include "vek_common/object/vek_w_object.h"
#include "vek_common/rendering/vek_device_draw_commands.h"
#include "vek_common/rendering/vek_text_feedback.h"
#include "vek_common/text/vek_string.h"

namespace vek {

class IDeviceMaterial;
class IDeviceUniformBuffer;

class ComposedDraw2DCommand : public WObject {
public:
    ComposedDraw2DCommand();
    ~ComposedDraw2DCommand() override;
    ComposedDraw2DCommand(const ComposedDraw2DCommand&) = delete;
    ComposedDraw2DCommand& operator=(const ComposedDraw2DCommand&) = delete;

    VEK_OBJECT_IDENTITY(ComposedDraw2DCommand)

    // Identity unless the recording call gave a transform and no uniform
    // buffer; a uniform buffer takes the transform's place.
    Matrix3x3<float> m_transform;
    IDeviceUniformBuffer* m_uniformBuffer;
    // From the first and the second drawing attribute of the recording call.
    IDeviceMaterial* m_fillDeviceMaterial;
    IDeviceUniformBuffer* m_fillUniformBuffer;
    IDeviceMaterial* m_strokeDeviceMaterial;
    IDeviceUniformBuffer* m_strokeUniformBuffer;
};

class ComposedDraw2DTextCommand : public ComposedDraw2DCommand {
public:
    static constexpr uint32_t kSyntaxCategoryCount = 7;

    ComposedDraw2DTextCommand();
    ~ComposedDraw2DTextCommand() override;

    VEK_OBJECT_IDENTITY(ComposedDraw2DTextCommand)

    // Replaces the owned copy of the query (null: none).
    void setPointerFeedbackQuery(const PointerFeedbackQuery* p_query);

    // A copy of the caller's text, or the caller's own String (edits show at
    // the next layout); one reference either way.
    String* m_text;
    TextIndentationEnum m_indentation;
    // Its size already multiplied by the recording call's scale.
    FontDescription m_fontDescription;
    TextPage m_textPage;
    Rect<float> m_rect;
    // From the third (insert cursor) and the fourth (selection) drawing attribute.
    IDeviceMaterial* m_cursorDeviceMaterial;
    IDeviceUniformBuffer* m_cursorUniformBuffer;
    IDeviceMaterial* m_selectionDeviceMaterial;
    IDeviceUniformBuffer* m_selectionUniformBuffer;
    // Owned copy, or null.
    PointerFeedbackQuery* m_pointerFeedbackQuery;
    // Called once per layout with m_feedbackObject and m_feedbackName.
    Draw2DTextFeedbackCallback m_feedbackCallback;
    // The reference the caller handed over.
    IObject* m_feedbackObject;
    String m_feedbackName;
    // The device's record of the recording call.
    DeviceDraw2DTextCommand* m_deviceTextCommand;
    // One record per syntax category of CODE pages; entry 0 stays null
    // (category 0 uses m_deviceTextCommand), entry 6 is the line counter's.
    DeviceDraw2DTextCommand* m_syntaxTextCommands[kSyntaxCategoryCount];
};

}  // namespace vek

#endif

// Text commands recorded into the current 2D layer, laid out when the layer
// ends, and the measurement of a text with its device font face.
#include "vek_graphics/context/vek_graphics_context.h"

#include "vek_common/base/vek_log.h"
#include "vek_common/collections/vek_i_list_of_objects.h"
#include "vek_common/materials/vek_i_drawing_attribute.h"
#include "vek_common/rendering/vek_draw_environments.h"
#include "vek_common/rendering/vek_i_device_font_face.h"
#include "vek_common/rendering/vek_i_device_uniform_buffer.h"
#include "vek_common/rendering/vek_i_draw_2d_rendering_layer.h"
#include "vek_common/rendering/vek_i_graphics_device.h"
#include "vek_graphics/context/vek_composed_draw_2d_commands.h"

#include <cmath>

namespace vek {

namespace {

// Line height of a face: (ascender + 2 |descender|) x 1.15, whole pixels.
float textLineHeightOfFace(const FontSizeMetrics& p_metrics)
{
    // The absolute value makes the sign of the descender irrelevant. With an ascender of 12 and a
    // descender of -3 this is (12 + 6) x 1.15 = 20.7, and the cast below cuts it to 20.
    float height = (p_metrics.m_ascender + 2.0f * std::fabs(p_metrics.m_descender)) * 1.15f;
    return static_cast<float>(static_cast<int64_t>(height));
}

// Both outputs are written in either case, so a missing attribute leaves null in the command and
// not an old pointer.
void textTakeAttribute(IDrawingAttribute* p_attribute, IDeviceMaterial*& p_material,
                       IDeviceUniformBuffer*& p_uniformBuffer)
{
    if (p_attribute != nullptr) {
        p_material = p_attribute->getMutableDeviceMaterial(1);
        p_uniformBuffer = p_attribute->getMutableDeviceUniformBuffer(1);
    } else {
        p_material = nullptr;
        p_uniformBuffer = nullptr;
    }
}

}  // namespace

// The call takes over the caller's reference on the feedback object whatever happens, which is why
// a refused call releases it. The text is copied, so the caller may change or drop its String
// afterwards.
void GraphicsContext::cmdDraw2DText VEK_GRAPHICS_CONTEXT_TEXT_PARAMS(const String& p_text)
{
    if (!checkRecording2D(__PRETTY_FUNCTION__)) {
        if (p_feedbackObject != nullptr) {
            p_feedbackObject->release();
        }
        return;
    }
    ComposedDraw2DTextCommand* command = new ComposedDraw2DTextCommand();
    // Up to the first NUL, as a C text.
    command->m_text = new String(p_text.getData());
    recordTextCommand(command, p_indentation, p_fontDescription, p_textPage, p_rect, p_scale, p_transform,
                      p_uniformBuffer, p_fillAttribute, p_strokeAttribute, p_cursorAttribute, p_selectionAttribute,
                      p_feedbackCallback, p_feedbackObject, p_feedbackName, p_pointerFeedbackQuery, 0,
                      __PRETTY_FUNCTION__);
}

// The command shares the caller's String and holds a reference on it instead of a copy. A null
// text is allowed and is recorded with a length of 0. The feedback object is taken over as in
// cmdDraw2DText.
void GraphicsContext::cmdDraw2DTextByRef VEK_GRAPHICS_CONTEXT_TEXT_PARAMS(String* p_text)
{
    if (!checkRecording2D(__PRETTY_FUNCTION__)) {
        if (p_feedbackObject != nullptr) {
            p_feedbackObject->release();
        }
        return;
    }
    ComposedDraw2DTextCommand* command = new ComposedDraw2DTextCommand();
    if (p_text != nullptr) {
        p_text->addRef();
    }
    command->m_text = p_text;
    recordTextCommand(command, p_indentation, p_fontDescription, p_textPage, p_rect, p_scale, p_transform,
                      p_uniformBuffer, p_fillAttribute, p_strokeAttribute, p_cursorAttribute, p_selectionAttribute,
                      p_feedbackCallback, p_feedbackObject, p_feedbackName, p_pointerFeedbackQuery, 1,
                      __PRETTY_FUNCTION__);
}

// Both public text calls end here with a new command that already has its text. The command's
// fields are filled first, then the device makes its record from them, and only a command with a
// record enters the layer's list. p_byReference affects nothing but the feedback fields, and
// p_function is the name used in the log.
void GraphicsContext::recordTextCommand(
    ComposedDraw2DTextCommand* p_command, TextIndentationEnum p_indentation, const FontDescription& p_fontDescription,
    const TextPage& p_textPage, const Rect<float>& p_rect, float p_scale, const Matrix3x3<float>* p_transform,
    IDeviceUniformBuffer* p_uniformBuffer, IDrawingAttribute* p_fillAttribute, IDrawingAttribute* p_strokeAttribute,
    IDrawingAttribute* p_cursorAttribute, IDrawingAttribute* p_selectionAttribute,
    Draw2DTextFeedbackCallback p_feedbackCallback, IObject* p_feedbackObject, const String& p_feedbackName,
    const PointerFeedbackQuery* p_pointerFeedbackQuery, bool_t p_byReference, const char* p_function)
{
    p_command->m_indentation = p_indentation;
    p_command->m_fontDescription = p_fontDescription;
    p_command->m_textPage = p_textPage;
    p_command->m_rect = p_rect;
    // The scale changes the command's copy only: a size of 12 with a scale of 1.5 is recorded as
    // 18. It has to come before the device call, which is given this description.
    p_command->m_fontDescription.size *= p_scale;

    // A uniform buffer wins over a transform: with both given, p_transform is ignored. With
    // neither, m_transform keeps the value the command was constructed with.
    if (p_uniformBuffer != nullptr) {
        p_uniformBuffer->addRef();
        p_command->m_uniformBuffer = p_uniformBuffer;
    } else if (p_transform != nullptr) {
        p_command->m_transform = *p_transform;
    }

    textTakeAttribute(p_fillAttribute, p_command->m_fillDeviceMaterial, p_command->m_fillUniformBuffer);
    textTakeAttribute(p_strokeAttribute, p_command->m_strokeDeviceMaterial, p_command->m_strokeUniformBuffer);
    textTakeAttribute(p_cursorAttribute, p_command->m_cursorDeviceMaterial, p_command->m_cursorUniformBuffer);
    textTakeAttribute(p_selectionAttribute, p_command->m_selectionDeviceMaterial,
                      p_command->m_selectionUniformBuffer);

    // The command takes over the caller's reference on the feedback object.
    p_command->m_feedbackCallback = p_feedbackCallback;
    // A call by reference stores the feedback name even without an object. A copied text without
    // an object leaves the name as constructed.
    if (p_feedbackObject != nullptr || p_byReference) {
        p_command->m_feedbackObject = p_feedbackObject;
        p_command->m_feedbackName = p_feedbackName;
    }
    p_command->setPointerFeedbackQuery(p_pointerFeedbackQuery);

    const String* text = p_command->m_text;
    IDeviceCommandBuffer2D* commandBuffer = m_currentDraw2DRenderingLayer->getCommandBuffer(0);
    // The device is given the addresses of the command's own fields, not of the parameters, so the
    // scaled size and the chosen transform are what it sees. The attributes are passed as they
    // came in.
    DeviceDraw2DTextCommand* deviceCommand = m_device->cmdDraw2DText(
        commandBuffer, text != nullptr ? text->getData() : nullptr, text != nullptr ? text->getLength() : 0,
        p_command->m_indentation, &p_command->m_fontDescription, &p_command->m_textPage, &p_command->m_rect,
        &p_command->m_transform, p_command->m_uniformBuffer, p_fillAttribute, p_strokeAttribute, p_cursorAttribute,
        p_selectionAttribute);
    if (deviceCommand != nullptr) {
        // The buffer's list keeps the record too; the command holds its own reference.
        deviceCommand->addRef();
        p_command->m_deviceTextCommand = deviceCommand;
        // The colour records come after the main record is known to exist, so a failed main record
        // leaves none of them behind.
        recordSyntaxColourCommands(p_command, p_cursorAttribute, p_selectionAttribute);
        m_currentDraw2DRenderingLayer->getMutableComposedDrawCommands(0)->pushBack(p_command);
    } else {
        vek_log(VEK_MODULE_NAME, 0, 2, p_function, "Unable to create draw2D text command from device");
    }
    // Drops the reference that came with new, on success and on failure alike. p_command must not
    // be used after this.
    p_command->release();
}

// The outputs are written only when 1 is returned; each early return leaves them alone. The call
// is refused during a frame, as fetching the face below is meant for use outside it.
bool_t GraphicsContext::calculateTextExtents(const String& p_text, const FontDescription& p_fontDescription,
                                             Rect<float>& p_extents, Vector2<float>& p_advance)
{
    if (!checkInitialized(__PRETTY_FUNCTION__) ||
        !checkOutsideFrame(__PRETTY_FUNCTION__, "Unable to calculate text extents during frame rendering")) {
        return 0;
    }
    HashMap<unsigned int, unsigned int> glyphs;
    // The glyph map is needed only for the call and is discarded with this scope; the face is what
    // the measurement uses.
    IDeviceFontFace* face = updateFontFaceForRendering(p_text, p_fontDescription, glyphs, kNoExtraCodePoint);
    if (face == nullptr) {
        VEK_LOG_WARN("Font face is not available for rendering, unable to calculate text extents");
        return 0;
    }
    TextExtents extents;
    // Bitmap rendering is preferred when the device has both capabilities. The path measurement is
    // used only without it.
    if (hasDeviceCapability(kGraphicsCapabilityTextBitmapRendering)) {
        m_device->calculateTextExtentsBitmapRendering(face, p_text.getData(), p_text.getLength(), nullptr, 0.0f,
                                                      extents);
    } else if (hasDeviceCapability(kGraphicsCapabilityTextPathRendering)) {
        m_device->calculateTextExtentsPathRendering(face, p_text.getData(), p_text.getLength(), nullptr, 0.0f,
                                                    extents);
    } else {
        VEK_LOG_WARN("Text not supported. Unable to calculate text extents");
        return 0;
    }
    p_extents.x = extents.m_x;
    p_extents.y = extents.m_y;
    p_extents.width = extents.m_width;
    // The height comes from the face and not from the measured text, so "a" and "Ag" in the same
    // face get the same height.
    p_extents.height = textLineHeightOfFace(*face->getFontSizeMetrics());
    p_advance.x = extents.m_advanceX;
    p_advance.y = extents.m_advanceY;
    return 1;
}

}  // namespace vek

// The recording of text: the text record appended to a 2D command buffer,
// its face, the glyph quads of one line with the caret and the selection
// extremes, a caret at a pen position and the selection rectangles. No GL
// call is made here.
#include "vek_common/base/vek_log.h"
#include "vek_common/guids/vek_class_guids_lib_opengl.h"
#include "vek_common/rendering/vek_i_device_command_buffer_2d.h"
#include "vek_common/rendering/vek_i_device_font_face.h"
#include "vek_graphics/device/vek_device_text_walk.h"
#include "vek_lib_openGL/commands/vek_opengl_draw_2d_text_command.h"
#include "vek_lib_openGL/device/vek_opengl_device.h"
#include "vek_lib_openGL/fonts/vek_opengl_font_face.h"

namespace vek {

namespace {

// The text record of the operations that check silently: the device
// records, both pointers are set and both classes are the OpenGL ones.
OpenGLDraw2DTextCommand* textCommandsRecord(const OpenGLDevice& p_device, IDeviceCommandBuffer2D* p_commandBuffer,
                                            DeviceDraw2DTextCommand* p_command)
{
    // The class identifiers are compared after the null checks and before the cast below, which
    // does no check of its own.
    if (!p_device.m_initialized || p_device.m_renderingStarted || p_commandBuffer == nullptr ||
        p_command == nullptr || p_commandBuffer->getClassGUID() != VEK_OPENGL_COMMAND_BUFFER_2D_CLASS_GUID ||
        p_command->getClassGUID() != VEK_OPENGL_DRAW_2D_TEXT_COMMAND_CLASS_GUID) {
        return nullptr;
    }
    return static_cast<OpenGLDraw2DTextCommand*>(p_command);
}

// A caret rectangle left of the clip by less than 3 units snaps onto its edge.
float textCommandsCaretX(float p_x, const Rect<float>& p_clipRect)
{
    // With the clip at x 10, a caret at 7 or 8.5 moves to 10, while one at 6.9 stays outside and
    // one at 10 or more is unchanged.
    return p_x >= p_clipRect.x - 3.0f && p_x < p_clipRect.x ? p_clipRect.x : p_x;
}

}  // namespace

// Appends a text record without glyphs. The face follows through cmdDraw2DTextPrepareResources,
// then the quads, caret and selection through the calls below, which find the record by the
// pointer returned here.
DeviceDraw2DTextCommand* OpenGLDevice::cmdDraw2DText(
    IDeviceCommandBuffer2D* p_commandBuffer, const char* p_text, size_t p_length, TextIndentationEnum p_indentation,
    const FontDescription* p_font, const TextPage* p_page, const Rect<float>* p_rect,
    const Matrix3x3<float>* p_transform, IDeviceUniformBuffer* p_uniformBuffer, IDrawingAttribute* p_bitmapAttribute,
    IDrawingAttribute* p_pathAttribute, IDrawingAttribute* p_cursorAttribute, IDrawingAttribute* p_selectionAttribute)
{
    if (!m_initialized) {
        VEK_LOG_WARN("This graphics device has not been initialized yet");
        return nullptr;
    }
    if (m_renderingStarted) {
        VEK_LOG_WARN("This operation cannot be performed during the rendering");
        return nullptr;
    }
    if (p_commandBuffer == nullptr || p_commandBuffer->getClassGUID() != VEK_OPENGL_COMMAND_BUFFER_2D_CLASS_GUID) {
        VEK_LOG_WARN("The argument commandBuffer is NULL or is not an OpenGL command buffer 2D");
        return nullptr;
    }
    OpenGLDraw2DTextCommand* command = new OpenGLDraw2DTextCommand();
    command->setText(p_text);
    command->setTextLength(p_length);
    command->setIndentation(p_indentation);
    command->setFontDescription(p_font);
    command->setTextPage(p_page);
    command->setRect(p_rect);
    // Without a transform or a uniform buffer the record keeps what its constructor set.
    if (p_transform != nullptr) {
        command->setTransform(*p_transform);
    }
    if (p_uniformBuffer != nullptr) {
        command->setUniformBuffer(p_uniformBuffer);
    }
    command->setBitmapAttribute(p_bitmapAttribute);
    command->setPathAttribute(p_pathAttribute);
    command->setCursorAttribute(p_cursorAttribute);
    command->setSelectionAttribute(p_selectionAttribute);
    // The list holds the creation reference.
    p_commandBuffer->getMutableDrawCommands().pushBack(command);
    // The pointer is handed out without a reference of its own, so a caller that keeps it beyond
    // the life of the list entry has to add one.
    return command;
}

// Binds the face whose glyphs cmdDraw2DTextBitmapRendering looks up. The map of used glyphs is
// ignored, as glyphs are made by updateDeviceFontFaceUsedGlyphs and not here.
void OpenGLDevice::cmdDraw2DTextPrepareResources(IDeviceCommandBuffer2D* p_commandBuffer,
                                                 DeviceDraw2DTextCommand* p_command, IDeviceFontFace* p_fontFace,
                                                 const HashMap<unsigned int, unsigned int>&)
{
    OpenGLDraw2DTextCommand* command = textCommandsRecord(*this, p_commandBuffer, p_command);
    if (command == nullptr || p_fontFace == nullptr) {
        return;
    }
    if (p_fontFace->getGraphicsDevice(0) != outermostDevice()) {
        VEK_LOG_WARN("Device font face has been created by a different graphics device. Unable to prepare resources");
        return;
    }
    VEK_ASSERT(p_fontFace->findClassGUID(VEK_OPENGL_FONT_FACE_CLASS_GUID));
    command->m_verticesDirty = 1;
    // The new face is referenced before the old one is released: when both are the same object and
    // the record holds its last reference, the other order would destroy it.
    p_fontFace->addRef();
    if (command->m_fontFace != nullptr) {
        command->m_fontFace->release();
    }
    command->m_fontFace = p_fontFace;
    command->m_glyphCodes.clear();
}

// Walks one line from p_position, adding to the record's quads, so several lines can be recorded
// by several calls. The output values are written only on a match; the caller has to set the found
// flags and the selection extremes beforehand.
void OpenGLDevice::cmdDraw2DTextBitmapRendering(
    IDeviceCommandBuffer2D* p_commandBuffer, DeviceDraw2DTextCommand* p_command, const Vector2<float>& p_position,
    const Rect<float>& p_clipRect, const char* p_text, size_t p_length, const char* p_replacement,
    const char* p_cursorPosition, bool_t p_storeCursorRect, bool_t p_findCursor, bool_t* p_cursorFound,
    float* p_cursorX, bool_t p_findSelection, const char* p_selectionStart, const char* p_selectionEnd,
    float* p_selectionMinX, float* p_selectionMaxX, bool_t* p_selectionFound, float p_cursorY, float p_cursorHeight)
{
    OpenGLDraw2DTextCommand* command = textCommandsRecord(*this, p_commandBuffer, p_command);
    if (command == nullptr) {
        return;
    }
    command->m_verticesDirty = 1;
    // The face comes from cmdDraw2DTextPrepareResources, which therefore has to run first.
    if (command->m_fontFace == nullptr) {
        VEK_LOG_WARN("OpenGL text command has NULL font face");
        return;
    }
    const OpenGLFontFace* fontFace = vek_classObjectOf<OpenGLFontFace>(command->m_fontFace);
    // Equal ends mean an empty selection. The range test below includes its end and would
    // otherwise report one character as selected.
    const bool_t findSelection = p_findSelection && p_selectionStart != p_selectionEnd;
    Vector2<float> pen = p_position;
    vek_walkTextCodeValues(p_text, p_length, p_replacement, [&](const char* p_character, uint32_t p_code, size_t) {
        const OpenGLGlyph* glyph = fontFace->findGlyph(p_code);
        // A code whose glyph has not been made is skipped and takes no width; returning true lets
        // the walk go on.
        if (glyph == nullptr) {
            return true;
        }
        // A glyph starting beyond the clip's right edge is dropped.
        if (glyph->m_texture != nullptr && p_clipRect.x + p_clipRect.width >= pen.x) {
            command->m_glyphCodes.pushBack(p_code);
            // The bearing leads from the pen to the top left corner, with y growing downwards: pen
            // (100, 50) and bearing (2, 12) put the quad at (102, 38).
            command->m_glyphRects.pushBack(new Rect<float>(pen.x + glyph->m_bearing.x, pen.y - glyph->m_bearing.y,
                                                           glyph->m_width, glyph->m_height));
        }
        // The caret stands one unit left of the glyph's box: pen 100 and bearing 2 give 101. It is
        // worked out for glyphs that are not drawn as well, so the caret and the selection are
        // followed beyond the clip's right edge.
        const float caretX = pen.x + glyph->m_bearing.x - 1.0f;
        // Positions are compared as addresses, so p_cursorPosition has to point into p_text and at
        // the first byte of a character. Without a cursor attribute no caret is looked for.
        if (p_findCursor && p_character == p_cursorPosition && command->m_cursorAttribute != nullptr) {
            if (p_storeCursorRect) {
                command->placeCursorRect(
                    Rect<float>(textCommandsCaretX(caretX, p_clipRect), p_cursorY, 1.0f, p_cursorHeight));
            }
            // The reported position is the plain one; only the stored rectangle is snapped to the
            // clip's edge.
            if (p_cursorX != nullptr) {
                *p_cursorX = caretX;
            }
            if (p_cursorFound != nullptr) {
                *p_cursorFound = 1;
            }
        }
        // The end is included because the caret before the character at p_selectionEnd is the
        // right edge of the selection. Selecting characters 2 to 4 sets the end at 5: the minimum
        // comes from character 2 and the maximum from character 5.
        if (findSelection && p_character >= p_selectionStart && p_character <= p_selectionEnd &&
            command->m_selectionAttribute != nullptr) {
            // The extremes only widen what the caller passed in, so the minimum has to start high
            // and the maximum low.
            if (p_selectionMinX != nullptr && caretX < *p_selectionMinX) {
                *p_selectionMinX = caretX;
            }
            if (p_selectionMaxX != nullptr && caretX > *p_selectionMaxX) {
                *p_selectionMaxX = caretX;
            }
            if (p_selectionFound != nullptr) {
                *p_selectionFound = 1;
            }
        }
        // The pen moves for glyphs without a quad too, which keeps the positions after them right.
        pen.x += glyph->m_advance.x;
        return true;
    });
}

// Places the caret where no glyph decides it, such as on an empty line. With p_show 0 nothing
// happens, and a rectangle placed earlier stays.
void OpenGLDevice::cmdDraw2DTextInsertCursor(IDeviceCommandBuffer2D* p_commandBuffer,
                                             DeviceDraw2DTextCommand* p_command, const Vector2<float>& p_position,
                                             const Rect<float>& p_clipRect, bool_t p_show, float p_cursorY,
                                             float p_cursorHeight)
{
    OpenGLDraw2DTextCommand* command = textCommandsRecord(*this, p_commandBuffer, p_command);
    if (command == nullptr || !p_show) {
        return;
    }
    // There is no bearing to add here, so the caret is one unit left of the pen: 100 gives 99,
    // before snapping to the clip.
    command->placeCursorRect(
        Rect<float>(textCommandsCaretX(p_position.x - 1.0f, p_clipRect), p_cursorY, 1.0f, p_cursorHeight));
}

void OpenGLDevice::cmdDraw2DTextInsertSelectionRect(IDeviceCommandBuffer2D* p_commandBuffer,
                                                    DeviceDraw2DTextCommand* p_command, const Rect<float>& p_rect)
{
    OpenGLDraw2DTextCommand* command = textCommandsRecord(*this, p_commandBuffer, p_command);
    if (command == nullptr) {
        return;
    }
    // The stored rectangle is one unit taller than the one passed: a height of 16 is recorded as
    // 17, with position and width unchanged.
    command->m_selectionRects.pushBack(new Rect<float>(p_rect.x, p_rect.y, p_rect.width, p_rect.height + 1.0f));
}

}  // namespace vek

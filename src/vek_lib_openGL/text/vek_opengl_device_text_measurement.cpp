// Measuring one line of text and finding the caret position under a point,
// both over the glyphs its face has made (none is made here).
#include "vek_common/base/vek_log.h"
#include "vek_common/guids/vek_class_guids_lib_opengl.h"
#include "vek_common/rendering/vek_i_device_font_face.h"
#include "vek_graphics/device/vek_device_text_walk.h"
#include "vek_lib_openGL/device/vek_opengl_device.h"
#include "vek_lib_openGL/fonts/vek_opengl_font_face.h"

#include <algorithm>
#include <cmath>

namespace vek {

namespace {

// Edges included.
bool textMeasurementContains(float p_x, float p_y, float p_width, float p_height, const Vector2<float>& p_point)
{
    return p_point.x >= p_x && p_point.x <= p_x + p_width && p_point.y >= p_y && p_point.y <= p_y + p_height;
}

}  // namespace

// Adds one glyph to the running box of a line. A code without a glyph changes nothing, just as it
// leaves the pen in place when the text is recorded.
void OpenGLDevice::accumulateGlyphExtents(IDeviceFontFace* p_fontFace, uint32_t p_codeValue, TextExtents& p_extents)
{
    const OpenGLGlyph* glyph = vek_classObjectOf<OpenGLFontFace>(p_fontFace)->findGlyph(p_codeValue);
    if (glyph == nullptr) {
        return;
    }
    // The width has to be taken before the advance moves on, as the glyph starts at the old pen.
    // With an advance of 20, a glyph 9 wide that advances by 8 makes the width 29 and the advance
    // 28.
    p_extents.m_width = std::max(p_extents.m_width, p_extents.m_advanceX + glyph->m_width);
    p_extents.m_advanceX += glyph->m_advance.x;
    p_extents.m_x = std::max(p_extents.m_x, glyph->m_bearing.x);
    p_extents.m_height = std::max(p_extents.m_height, glyph->m_height);
    // The top is kept as a negative offset from the pen line, so the smallest value is the highest
    // glyph: bearings of 9 and 12 leave -12.
    p_extents.m_y = std::min(p_extents.m_y, -glyph->m_bearing.y);
}

// Returns the position the walk gives back, or p_text itself when the face is refused or the text
// is empty.
const char* OpenGLDevice::calculateTextExtentsBitmapRendering(IDeviceFontFace* p_fontFace, const char* p_text,
                                                              size_t p_length, const char* p_replacement,
                                                              float p_maxWidth, TextExtents& p_extents)
{
    if (p_fontFace == nullptr) {
        VEK_LOG_WARN("The argument fontFace is NULL. Unable to calculate text extents");
        return p_text;
    }
    if (p_fontFace->getGraphicsDevice(0) != outermostDevice()) {
        VEK_LOG_WARN("Device font face has been created by a different graphics device. Unable to calculate text "
                     "extents");
        return p_text;
    }
    VEK_ASSERT(p_fontFace->findClassGUID(VEK_OPENGL_FONT_FACE_CLASS_GUID));
    // The extents are cleared only after the face has been accepted; a refused call leaves the
    // caller's values as they were.
    p_extents = TextExtents();
    if (p_length == 0) {
        return p_text;
    }
    return vek_walkTextCodeValues(p_text, p_length, p_replacement, [&](const char*, uint32_t p_code, size_t) {
        const float advanceBefore = p_extents.m_advanceX;
        accumulateGlyphExtents(p_fontFace, p_code, p_extents);
        // A maximum of 0 or less means no limit. With a limit of 50, an advance of 45 and a glyph
        // 9 wide, the width becomes 54 and the walk stops; the advance returns to 45 while the
        // width stays 54.
        if (p_maxWidth > 0.0f && p_extents.m_width > p_maxWidth) {
            // The first character that does not fit; the box keeps it.
            p_extents.m_advanceX = advanceBefore;
            return false;
        }
        return true;
    });
}

// Both cases only log and return p_text; the extents are not touched.
const char* OpenGLDevice::calculateTextExtentsPathRendering(IDeviceFontFace* p_fontFace, const char* p_text, size_t,
                                                            const char*, float, TextExtents&)
{
    if (p_fontFace == nullptr) {
        VEK_LOG_WARN("The argument fontFace is NULL. Unable to calculate text extents");
    } else {
        VEK_LOG_WARN("Path rendering is not supported");
    }
    return p_text;
}

// Finds the caret position nearest the point as a byte offset into p_text. p_index is written only
// on a hit, so it may be read only when the result is 1.
bool_t OpenGLDevice::pointInTextToRender(IDeviceFontFace* p_fontFace, const Vector2<float>& p_position,
                                         const char* p_text, size_t p_length, const char* p_replacement,
                                         const Vector2<float>& p_point, float p_lineHeight, uint32_t& p_index)
{
    if (p_fontFace == nullptr) {
        VEK_LOG_WARN("The argument fontFace is NULL. Unable to get point in text to render");
        return 0;
    }
    if (p_fontFace->getGraphicsDevice(0) != outermostDevice()) {
        VEK_LOG_WARN("Device font face has been created by a different graphics device. Unable to get point in "
                     "text to render");
        return 0;
    }
    VEK_ASSERT(p_fontFace->findClassGUID(VEK_OPENGL_FONT_FACE_CLASS_GUID));
    const OpenGLFontFace* fontFace = vek_classObjectOf<OpenGLFontFace>(p_fontFace);
    float penX = p_position.x;
    bool_t hit = 0;
    vek_walkTextCodeValues(p_text, p_length, p_replacement, [&](const char* p_character, uint32_t p_code,
                                                                size_t p_bytes) {
        const OpenGLGlyph* glyph = fontFace->findGlyph(p_code);
        if (glyph == nullptr) {
            return true;
        }
        // Each character is split into two cells. For a pen at 10.5 and an advance of 9, half is
        // 4.5 and the cells are 5 wide: the left one spans 10 to 15, the right one 15 to 20. A
        // point at exactly 15 lies in both and goes to the left one, which is tested first.
        const float half = glyph->m_advance.x * 0.5f;
        const float cellWidth = std::ceil(half);
        if (textMeasurementContains(std::trunc(penX), p_position.y, cellWidth, p_lineHeight, p_point)) {
            p_index = uint32_t(p_character - p_text);
            hit = 1;
            return false;
        }
        if (textMeasurementContains(std::ceil(penX + half), p_position.y, cellWidth, p_lineHeight, p_point)) {
            // The right half means the caret goes after the character, so its byte count is added:
            // a character of 2 bytes at offset 4 gives 6, while its left half gives 4.
            p_index = uint32_t(p_character - p_text + p_bytes);
            hit = 1;
            return false;
        }
        // Glyphs are passed by their unrounded advance; only the cells are rounded, so rounding
        // does not add up along the line.
        penX += glyph->m_advance.x;
        return true;
    });
    return hit;
}

}  // namespace vek

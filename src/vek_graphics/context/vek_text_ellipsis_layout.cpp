/*
 * Places a text within a content rectangle and passes it to the device for drawing, shortened with
 * dots when it is too wide. The whole text is measured first; if it does not fit, characters are
 * accepted one by one while the dots still fit behind them. The final string is measured again for
 * its horizontal place, while the vertical place comes from the metrics of the face. One flag
 * selects path or bitmap rendering for both measuring and drawing, so the widths match what is
 * drawn.
 */
#include "vek_graphics/context/vek_text_ellipsis_layout.h"

#include "vek_common/math/vek_vector2.h"
#include "vek_common/rendering/vek_draw_environments.h"
#include "vek_common/rendering/vek_i_device_font_face.h"
#include "vek_common/rendering/vek_i_graphics_device.h"
#include "vek_common/text/vek_string.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr char kEllipsisDots[] = "...";
// The count leaves out the terminating NUL, and it is also the number of dots the narrow box case
// counts down from.
constexpr size_t kEllipsisDotsLength = 3;
// The UTF-8 length of U+FE0E and U+FE0F.
constexpr size_t kEllipsisVariationSelectorLength = 3;
// Both bits lie above 0x10FFFF, the highest Unicode code point, so they cannot be mistaken for
// part of a character.
constexpr uint32_t kEllipsisVariationFlags = 0x200000u | 0x400000u;
// 2 to the power -21: the rounding allowance of the fit test.
constexpr float kEllipsisFitTolerance = 4.7683716e-07f;

void ellipsisMeasure(vek::IGraphicsDevice* p_device, bool_t p_pathRendering, vek::IDeviceFontFace* p_fontFace,
                     const char* p_text, size_t p_length, vek::TextExtents& p_extents)
{
    // The reset keeps values of an earlier measurement out of the result, as the layout measures
    // into dots more than once.
    p_extents = vek::TextExtents();
    if (p_pathRendering) {
        p_device->calculateTextExtentsPathRendering(p_fontFace, p_text, p_length, nullptr, 0.0f, p_extents);
    } else {
        p_device->calculateTextExtentsBitmapRendering(p_fontFace, p_text, p_length, nullptr, 0.0f, p_extents);
    }
}

// The bytes of the character at p_text, with a variation selector that follows it.
size_t ellipsisCharacterLength(const char* p_text, size_t p_available)
{
    uint32_t codePoint = 0;
    size_t length = vek_decodeUTF8CharacterWithVariation(p_text, p_available, codePoint);
    // The selector counts only if all its bytes are available. A character of 3 bytes with 5 left
    // stays at 3, since 6 would run past the end.
    if ((codePoint & kEllipsisVariationFlags) != 0 && length + kEllipsisVariationSelectorLength <= p_available) {
        length += kEllipsisVariationSelectorLength;
    }
    return length;
}

}  // namespace

// Gives the distance from the top of the content down to the baseline. With an ascender of 12, a
// descender of -3 and a height of 40, top gives 15, bottom 37 and center 26. An unknown placement
// gives 0.
float vek_getTextBaselineOffset(const vek::FontSizeMetrics& p_metrics, int32_t p_verticalPlacement,
                                float p_contentHeight)
{
    float descender = std::fabs(p_metrics.m_descender);
    switch (p_verticalPlacement) {
    case vek::VEK_VERTICAL_PLACEMENT_TOP:
        return p_metrics.m_ascender + descender;
    case vek::VEK_VERTICAL_PLACEMENT_BOTTOM:
        return p_contentHeight - descender;
    case vek::VEK_VERTICAL_PLACEMENT_CENTER:
        return p_contentHeight * 0.5f + p_metrics.m_ascender * 0.5f;
    default:
        return 0.0f;
    }
}

void vek_layOutEllipsisText(vek::IGraphicsDevice* p_device, vek::IDeviceCommandBuffer2D* p_commandBuffer,
                            vek::DeviceDraw2DTextCommand* p_textCommand, vek::IDeviceFontFace* p_fontFace,
                            bool_t p_pathRendering, const char* p_text, size_t p_length,
                            vek::TextIndentationEnum p_indentation, int32_t p_verticalPlacement,
                            const vek::Rect<float>& p_contentRect)
{
    if (p_device == nullptr || p_fontFace == nullptr || (p_text == nullptr && p_length != 0)) {
        return;
    }
    vek::TextExtents whole;
    ellipsisMeasure(p_device, p_pathRendering, p_fontFace, p_text, p_length, whole);
    float baseline = p_contentRect.y + vek_getTextBaselineOffset(*p_fontFace->getFontSizeMetrics(),
                                                                 p_verticalPlacement, p_contentRect.height);

    // Declared outside the branch because drawn may point into it until the device call at the
    // end.
    vek::String cut;
    const char* drawn = p_text;
    size_t drawnLength = p_length;
    // The allowance grows with the widths: at 100 it is about 0.00005, so a text that fits exactly
    // is not cut by rounding.
    if (whole.m_width > p_contentRect.width + std::max(whole.m_width, p_contentRect.width) * kEllipsisFitTolerance) {
        vek::TextExtents dots;
        ellipsisMeasure(p_device, p_pathRendering, p_fontFace, kEllipsisDots, kEllipsisDotsLength, dots);
        float dotsWidth = dots.m_x + dots.m_width;
        float pen = whole.m_x;
        size_t accepted = 0;
        while (accepted < p_length) {
            size_t length = ellipsisCharacterLength(p_text + accepted, p_length - accepted);
            // A length of zero would never advance accepted, so the loop has to stop here.
            if (length == 0) {
                break;
            }
            vek::TextExtents character;
            ellipsisMeasure(p_device, p_pathRendering, p_fontFace, p_text + accepted, length, character);
            // With a box of 50, dots of 9 and characters 10 wide and 10 in advance, starting at 0,
            // the fourth needs 30 + 10 + 9 = 49 and is kept; the fifth needs 59 and is not.
            if (p_contentRect.width < pen + character.m_width + dotsWidth) {
                break;
            }
            pen += character.m_advanceX;
            accepted += length;
        }
        // A box narrower than the dots keeps as many dots as fit, none at the least.
        size_t dotCount = kEllipsisDotsLength;
        // Dots are dropped only when no character was accepted. In a box of 7 with dots 3 wide
        // each, 9 is too much and two dots at 6 remain.
        while (accepted == 0 && dotCount > 0 && p_contentRect.width < dotsWidth) {
            --dotCount;
            ellipsisMeasure(p_device, p_pathRendering, p_fontFace, kEllipsisDots, dotCount, dots);
            dotsWidth = dotCount > 0 ? dots.m_x + dots.m_width : 0.0f;
        }
        if (accepted == 0 && dotCount == 0) {
            return;
        }
        cut.assign(p_text, accepted);
        cut.pushBackUTF8SubString(kEllipsisDots, dotCount);
        drawn = cut.getData();
        drawnLength = cut.getLength();
    }

    vek::TextExtents extents;
    ellipsisMeasure(p_device, p_pathRendering, p_fontFace, drawn, drawnLength, extents);
    float x = p_contentRect.x;
    // For a box at 10 with a width of 100 and a text of 40, center starts at 40 and right at 70.
    // Any other indentation starts at the left edge.
    if (p_indentation == vek::VEK_TEXT_INDENTATION_CENTER) {
        x += p_contentRect.width * 0.5f - extents.m_width * 0.5f;
    } else if (p_indentation == vek::VEK_TEXT_INDENTATION_RIGHT) {
        x += p_contentRect.width - extents.m_width;
    }
    // Both coordinates are cut to whole numbers towards zero, only after the alignment has been
    // worked out in fractions.
    vek::Vector2<float> position(std::trunc(x), std::trunc(baseline));
    if (p_pathRendering) {
        p_device->cmdDraw2DTextPathRendering(p_commandBuffer, p_textCommand, position, p_contentRect, drawn,
                                             drawnLength, nullptr, nullptr, 0, 0, nullptr, nullptr, 0, nullptr,
                                             nullptr, nullptr, nullptr, nullptr, 0.0f, 0.0f);
    } else {
        p_device->cmdDraw2DTextBitmapRendering(p_commandBuffer, p_textCommand, position, p_contentRect, drawn,
                                               drawnLength, nullptr, nullptr, 0, 0, nullptr, nullptr, 0, nullptr,
                                               nullptr, nullptr, nullptr, nullptr, 0.0f, 0.0f);
    }
}

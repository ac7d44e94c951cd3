// One line of text that ends in "..." when it is wider than its box, and the
// baseline of the first line of a text box for its vertical placement.
#ifndef VEK_GRAPHICS_CONTEXT_VEK_TEXT_ELLIPSIS_LAYOUT_H
#define VEK_GRAPHICS_CONTEXT_VEK_TEXT_ELLIPSIS_LAYOUT_H

#include "vek_common/base/vek_types.h"
#include "vek_common/geometry/vek_rect.h"
#include "vek_common/graphics/vek_text_page.h"
#include "vek_common/system/vek_font_size_metrics.h"

#include <cstddef>
#include <cstdint>

namespace vek {

class DeviceDraw2DTextCommand;
class IDeviceCommandBuffer2D;
class IDeviceFontFace;
class IGraphicsDevice;

}  // namespace vek

// The first baseline's distance below the content top: 0 (top) ascender +
// |descender|, 1 (bottom) content height - |descender|, 2 (centre) half the
// content height + half the ascender, any other placement 0.
float vek_getTextBaselineOffset(const vek::FontSizeMetrics& p_metrics, int32_t p_verticalPlacement,
                                float p_contentHeight);

// Draws the text on one line of p_contentRect with one text rendering call
// into p_commandBuffer for p_textCommand: whole when it fits, otherwise the
// characters that leave room for "..." followed by "..." (a variation
// selector stays with its character). The line sits on the baseline of
// p_verticalPlacement and is aligned by p_indentation (CENTER, RIGHT, else
// left); positions are truncated to whole pixels. Path rendering measures
// and draws with the device's path operations, otherwise its bitmap ones.
// No mask, cursor or selection.
void vek_layOutEllipsisText(vek::IGraphicsDevice* p_device, vek::IDeviceCommandBuffer2D* p_commandBuffer,
                            vek::DeviceDraw2DTextCommand* p_textCommand, vek::IDeviceFontFace* p_fontFace,
                            bool_t p_pathRendering, const char* p_text, size_t p_length,
                            vek::TextIndentationEnum p_indentation, int32_t p_verticalPlacement,
                            const vek::Rect<float>& p_contentRect);

#endif

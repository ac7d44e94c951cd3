// The line layout of a text command: lines broken and placed in the content
// rectangle, drawn as runs between separators through the device's text
// operations, with line numbers, the insert cursor, selection rectangles and
// the pointer hit test, and the results in the feedback record.
#ifndef VEK_GRAPHICS_CONTEXT_VEK_TEXT_LAYOUT_LINES_H
#define VEK_GRAPHICS_CONTEXT_VEK_TEXT_LAYOUT_LINES_H

#include "vek_common/base/vek_types.h"
#include "vek_common/geometry/vek_rect.h"
#include "vek_common/math/vek_vector2.h"
#include "vek_common/rendering/vek_text_feedback.h"
#include "vek_graphics/context/vek_text_layout_metrics.h"
#include "vek_graphics/context/vek_text_measurer.h"

#include <cstdint>

namespace vek {

class ComposedDraw2DTextCommand;
class IDeviceCommandBuffer2D;

struct TextLineLayoutInput {
    IDeviceCommandBuffer2D* commandBuffer;
    const ComposedDraw2DTextCommand* command;
    // Its device also draws.
    TextMeasurer measurer;
    TextLayoutMetrics metrics;
    // The first baseline below the content top, for the page's vertical placement.
    float firstBaselineOffset;
    // After the line-number column was taken off.
    Rect<float> contentRect;
    // The line-number column; its width is 0 when it is not drawn.
    Rect<float> numberColumn;
    // One syntax category per byte of the text, or null: runs are drawn in
    // pieces of equal category.
    const uint8_t* categories;
    bool_t hasPointerQuery;
    // The query point in the layout's coordinates.
    Vector2<float> pointerPoint;
};

// Lays the command's text out into p_feedback, which holds the content
// rectangle, the transform and the visible line count: line count, widest
// line, cursor and pointer results.
void layoutTextLines(const TextLineLayoutInput& p_input, Draw2DTextFeedback& p_feedback);

}  // namespace vek

#endif

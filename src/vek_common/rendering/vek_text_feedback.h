// What a text command reports after its layout, and the pointer position it
// is asked to hit-test.
#ifndef VEK_COMMON_RENDERING_VEK_TEXT_FEEDBACK_H
#define VEK_COMMON_RENDERING_VEK_TEXT_FEEDBACK_H

#include "vek_common/base/vek_types.h"
#include "vek_common/geometry/vek_rect.h"
#include "vek_common/math/vek_matrix3x3.h"
#include "vek_common/math/vek_vector2.h"
#include "vek_common/text/vek_string.h"

#include <cstdint>

namespace vek {

class IObject;

// The point to hit-test; with inLayerCoordinates it is given after the
// command's transform, else relative to the text's content origin.
struct PointerFeedbackQuery {
    Vector2<float> point;
    // Lines added to the point's y.
    int32_t lineOffset = 0;
    bool_t inLayerCoordinates = 0;
};

// The layout results of one text command.
struct Draw2DTextFeedback {
    static constexpr uint32_t kNoPointerIndex = 0xFFFFFFFEu;

    // The content rectangle, after the line-number column.
    Rect<float> rect;
    Matrix3x3<float> transform;
    // Widest line, in pixels.
    uint32_t textWidth = 0;
    uint32_t visibleLineCount = 0;
    // Lines laid out, scrolled ones included.
    uint32_t lineCount = 0;
    // The cursor point through the transform.
    Vector2<float> cursorPosition;
    // The cursor point from the content origin, scrolled lines added.
    Vector2<float> cursorOffset;
    uint32_t cursorLine = 0;
    bool_t cursorFound = 0;
    // Byte offset under the query point, kNoPointerIndex when nothing was hit.
    uint32_t pointerIndex = kNoPointerIndex;
    bool_t pointerTested = 0;
};

// Called once per layout with the command's feedback object and name.
typedef void (*Draw2DTextFeedbackCallback)(const IObject* p_object, const String& p_name,
                                           const Draw2DTextFeedback& p_feedback);

}  // namespace vek

#endif

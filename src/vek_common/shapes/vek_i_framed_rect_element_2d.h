// A 2D element described by five rectangles: its crop rectangle and the
// over, outer, inner and filled rectangles of a frame, filled by graphics
// attribute 0 and stroked by attribute 1.
#ifndef VEK_COMMON_SHAPES_VEK_I_FRAMED_RECT_ELEMENT_2D_H
#define VEK_COMMON_SHAPES_VEK_I_FRAMED_RECT_ELEMENT_2D_H

#include "vek_common/geometry/vek_rect.h"
#include "vek_common/shapes/vek_element_2d_kind_operations.h"

// The operations IFramedRectElement2D<T> adds after the redeclared ones, in
// order. Stored: "cropRect", "overRect", "outerRect", "innerRect",
// "filledRect", each optional.
#define VEK_I_FRAMED_RECT_ELEMENT_2D_OPERATIONS(X)                               \
    VEK_I_ELEMENT_2D_KIND_VALUE_OPERATIONS(X, Rect<T>, CropRect)                 \
    VEK_I_ELEMENT_2D_KIND_VALUE_OPERATIONS(X, Rect<T>, OverRect)                 \
    VEK_I_ELEMENT_2D_KIND_VALUE_OPERATIONS(X, Rect<T>, OuterRect)                \
    VEK_I_ELEMENT_2D_KIND_VALUE_OPERATIONS(X, Rect<T>, InnerRect)                \
    VEK_I_ELEMENT_2D_KIND_VALUE_OPERATIONS(X, Rect<T>, FilledRect)               \
    X(FramedRectElement2DReserved<T>*, getFramedRectElement2DReserved, (), (), )

namespace vek {
VEK_DECLARE_TEMPLATE_PRIVATE_PART(FramedRectElement2DReserved, FramedRectElement2D, SerializablePartSteps)
}  // namespace vek

// T is float or double. Graphics slots 0 (fill) and 1 (stroke), physics
// slots 0 and 1; member paths as a shape element's (the rectangles are not
// reachable by path).
VEK_DECLARE_ELEMENT_2D_KIND(FramedRectElement2D, FRAMED_RECT_ELEMENT_2D, IElement2D,
                            VEK_I_ELEMENT_2D_KIND_REDECLARED_OPERATIONS, VEK_I_FRAMED_RECT_ELEMENT_2D_OPERATIONS)

#endif

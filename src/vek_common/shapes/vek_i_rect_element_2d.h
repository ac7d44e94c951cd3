// A 2D element drawn as its crop rectangle, filled by graphics attribute 0
// and outlined by attribute 1; the base of the client area.
#ifndef VEK_COMMON_SHAPES_VEK_I_RECT_ELEMENT_2D_H
#define VEK_COMMON_SHAPES_VEK_I_RECT_ELEMENT_2D_H

#include "vek_common/geometry/vek_rect.h"
#include "vek_common/shapes/vek_element_2d_kind_operations.h"

// The operations IRectElement2D<T> adds after the redeclared ones, in order.
// Stored: "cropRect".
#define VEK_I_RECT_ELEMENT_2D_OPERATIONS(X)                          \
    VEK_I_ELEMENT_2D_KIND_VALUE_OPERATIONS(X, Rect<T>, CropRect)     \
    X(RectElement2DReserved<T>*, getRectElement2DReserved, (), (), )

namespace vek {
VEK_DECLARE_TEMPLATE_PRIVATE_PART(RectElement2DReserved, RectElement2D, SerializablePartSteps)
}  // namespace vek

// T is float or double. Graphics slots 0 (fill) and 1 (stroke), physics
// slots 0 and 1; member paths as a shape element's.
VEK_DECLARE_ELEMENT_2D_KIND(RectElement2D, RECT_ELEMENT_2D, IElement2D, VEK_I_ELEMENT_2D_KIND_REDECLARED_OPERATIONS,
                            VEK_I_RECT_ELEMENT_2D_OPERATIONS)

#endif

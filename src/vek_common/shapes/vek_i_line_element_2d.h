// A 2D element drawn as a line across its crop rectangle, from the corner
// (x, y) to (x + width, y + height), stroked by graphics attribute 1.
#ifndef VEK_COMMON_SHAPES_VEK_I_LINE_ELEMENT_2D_H
#define VEK_COMMON_SHAPES_VEK_I_LINE_ELEMENT_2D_H

#include "vek_common/geometry/vek_rect.h"
#include "vek_common/shapes/vek_element_2d_kind_operations.h"

// The operations ILineElement2D<T> adds after the redeclared ones, in order.
// Stored: "skew" (a double in both instances, 100 in a new element),
// "bezier", "cropRect". The setters check nothing.
//
// Other names met for the same operations:
//   isBezier                       getBezier
#define VEK_I_LINE_ELEMENT_2D_OPERATIONS(X)                          \
    X(double, getSkew, (), (), const)                                \
    X(void, setSkew, (double p_skew), (p_skew), )                    \
    X(bool_t, isBezier, (), (), const)                               \
    X(void, setBezier, (bool_t p_bezier), (p_bezier), )              \
    VEK_I_ELEMENT_2D_KIND_VALUE_OPERATIONS(X, Rect<T>, CropRect)     \
    X(LineElement2DReserved<T>*, getLineElement2DReserved, (), (), )

namespace vek {
VEK_DECLARE_TEMPLATE_PRIVATE_PART(LineElement2DReserved, LineElement2D, SerializablePartSteps)
}  // namespace vek

// T is float or double. Graphics slots 0 (fill) and 1 (stroke), physics
// slots 0 and 1; member paths as a shape element's.
VEK_DECLARE_ELEMENT_2D_KIND(LineElement2D, LINE_ELEMENT_2D, IElement2D, VEK_I_ELEMENT_2D_KIND_REDECLARED_OPERATIONS,
                            VEK_I_LINE_ELEMENT_2D_OPERATIONS)

#endif

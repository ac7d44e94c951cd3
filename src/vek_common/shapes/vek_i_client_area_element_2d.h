// A rect element whose children are laid out shifted by an offset, like the
// scrolled client area of a view; the layout reports three sizes back.
#ifndef VEK_COMMON_SHAPES_VEK_I_CLIENT_AREA_ELEMENT_2D_H
#define VEK_COMMON_SHAPES_VEK_I_CLIENT_AREA_ELEMENT_2D_H

#include "vek_common/geometry/vek_rect_size.h"
#include "vek_common/math/vek_vector2.h"
#include "vek_common/shapes/vek_i_rect_element_2d.h"

// The operations IClientAreaElement2D<T> adds after the redeclared ones, in
// order. The offset is not stored.
//
// Other names met for the same operations:
//   getOffsetPosition / getMutableOffsetPosition / setOffsetPosition
//                                  getClientOffset / getMutableClientOffset /
//                                  setClientOffset
#define VEK_I_CLIENT_AREA_ELEMENT_2D_OPERATIONS(X)                               \
    VEK_I_ELEMENT_2D_KIND_VALUE_OPERATIONS(X, Vector2<T>, OffsetPosition)        \
    X(ClientAreaElement2DReserved<T>*, getClientAreaElement2DReserved, (), (), )

// The operations of ClientAreaElement2DReserved<T> beyond its steps: the
// sizes the compositor writes when it lays the area out (neither stored nor
// copied by reading; kept by copies).
#define VEK_CLIENT_AREA_ELEMENT_2D_RESERVED_OPERATIONS(X)                         \
    VEK_I_ELEMENT_2D_KIND_VALUE_OPERATIONS(X, RectSize<T>, ContainerSizeOnScreen) \
    /* How far the children reached before the area's origin, per axis. */        \
    VEK_I_ELEMENT_2D_KIND_VALUE_OPERATIONS(X, RectSize<T>, MaxUnderContainerSize) \
    /* The farthest right and bottom edges the children reached. */               \
    VEK_I_ELEMENT_2D_KIND_VALUE_OPERATIONS(X, RectSize<T>, MaxOverContainerSize)

namespace vek {
VEK_DECLARE_TEMPLATE_PRIVATE_PART(ClientAreaElement2DReserved, ClientAreaElement2D, SerializablePartSteps,
                                  VEK_CLIENT_AREA_ELEMENT_2D_RESERVED_OPERATIONS)
}  // namespace vek

// T is float or double. The rect element's attribute slots. Member paths
// "offsetPosition", "containerSizeOnScreen", "maxUnderContainerSize" and
// "maxOverContainerSize" (each whole, or a member of it), then the rect
// element's. Stored: the 2D element's fields alone (not even the crop
// rectangle).
VEK_DECLARE_ELEMENT_2D_KIND(ClientAreaElement2D, CLIENT_AREA_ELEMENT_2D, IRectElement2D,
                            VEK_I_SHAPES_OBJECT_REDECLARED_OPERATIONS, VEK_I_CLIENT_AREA_ELEMENT_2D_OPERATIONS)

#endif

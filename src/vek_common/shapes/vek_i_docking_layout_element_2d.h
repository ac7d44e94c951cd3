// A 2D element that divides its area by horizontal and vertical separators
// of one thickness; its children place their edges on the separators
// through the separator anchors of their boundaries.
#ifndef VEK_COMMON_SHAPES_VEK_I_DOCKING_LAYOUT_ELEMENT_2D_H
#define VEK_COMMON_SHAPES_VEK_I_DOCKING_LAYOUT_ELEMENT_2D_H

#include "vek_common/containers/vek_array.h"
#include "vek_common/containers/vek_pair.h"
#include "vek_common/geometry/vek_ext_position.h"
#include "vek_common/math/vek_vector2.h"
#include "vek_common/shapes/vek_element_2d_kind_operations.h"

namespace vek {

// A stretch of child edges on a separator: (start, length) along it, then
// the separator's index in bits 0 to 29, bit 31 for children after it, bit
// 30 for children before it.
template <typename T>
using DockingSeparatorSegment = Pair<Vector2<T>, uint32_t>;

}  // namespace vek

// The operations IDockingLayoutElement2D<T> adds after the redeclared ones,
// in order. Stored: "hSeparators", "vSeparators", "thickness". A setter of a
// list copies the argument (the list itself as argument keeps its entries).
#define VEK_I_DOCKING_LAYOUT_ELEMENT_2D_OPERATIONS(X)                                  \
    VEK_I_ELEMENT_2D_KIND_VALUE_OPERATIONS(X, Array<ExtPositionY<T>>, HSeparators)     \
    VEK_I_ELEMENT_2D_KIND_VALUE_OPERATIONS(X, Array<ExtPositionX<T>>, VSeparators)     \
    VEK_I_ELEMENT_2D_KIND_VALUE_OPERATIONS(X, T, Thickness)                            \
    X(DockingLayoutElement2DReserved<T>*, getDockingLayoutElement2DReserved, (), (), )

// The operations of DockingLayoutElement2DReserved<T> beyond its steps: the
// lists the compositor derives on each update (solved separator positions,
// child edges on the separators). Neither stored nor copied.
#define VEK_DOCKING_LAYOUT_ELEMENT_2D_RESERVED_OPERATIONS(X)                                         \
    VEK_I_ELEMENT_2D_KIND_VALUE_OPERATIONS(X, Array<T>, HSeparatorPositions)                         \
    VEK_I_ELEMENT_2D_KIND_VALUE_OPERATIONS(X, Array<T>, VSeparatorPositions)                         \
    VEK_I_ELEMENT_2D_KIND_VALUE_OPERATIONS(X, Array<DockingSeparatorSegment<T>>, HSeparatorSegments) \
    VEK_I_ELEMENT_2D_KIND_VALUE_OPERATIONS(X, Array<DockingSeparatorSegment<T>>, VSeparatorSegments)

// The physics slot of the hit tester, the only one of the element.
#define VEK_I_DOCKING_LAYOUT_ELEMENT_2D_REDECLARED_OPERATIONS(X)                                               \
    VEK_I_SHAPES_OBJECT_REDECLARED_OPERATIONS(X)                                                               \
    X(IPhysicsAttribute*, getPhysicsAttribute, (uint32_t p_index), (p_index), )                                \
    X(void, setPhysicsAttribute, (uint32_t p_index, IPhysicsAttribute* p_attribute), (p_index, p_attribute), )

namespace vek {
VEK_DECLARE_TEMPLATE_PRIVATE_PART(DockingLayoutElement2DReserved, DockingLayoutElement2D, SerializablePartSteps,
                                  VEK_DOCKING_LAYOUT_ELEMENT_2D_RESERVED_OPERATIONS)
}  // namespace vek

// T is float or double. Physics slot 0 only (the hit tester's), no graphics
// slot. Member paths "hSeparators[n]" and "vSeparators[n]" (a separator
// whole) and "thickness"; a value set at an index past the end grows the
// list to it (up to index 65,535). Every other path is the 2D element's.
VEK_DECLARE_ELEMENT_2D_KIND(DockingLayoutElement2D, DOCKING_LAYOUT_ELEMENT_2D, IElement2D,
                            VEK_I_DOCKING_LAYOUT_ELEMENT_2D_REDECLARED_OPERATIONS,
                            VEK_I_DOCKING_LAYOUT_ELEMENT_2D_OPERATIONS)

#endif

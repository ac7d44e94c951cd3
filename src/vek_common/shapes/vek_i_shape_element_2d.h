// The common base of the 2D shape elements (rounded rectangle, circle,
// ellipse, arc, spline, path, graph): a 2D element drawn as one shape value,
// filled by graphics attribute 0 and stroked by attribute 1, which keeps the
// device path buffer a drawing engine built from the shape.
#ifndef VEK_COMMON_SHAPES_VEK_I_SHAPE_ELEMENT_2D_H
#define VEK_COMMON_SHAPES_VEK_I_SHAPE_ELEMENT_2D_H

#include "vek_common/shapes/vek_element_2d_kind_operations.h"

namespace vek {
class IDevicePathBuffer;
}  // namespace vek

// The operations IShapeElement2D<T> adds after the redeclared ones, in order.
#define VEK_I_SHAPE_ELEMENT_2D_OPERATIONS(X)                                         \
    /* The cached buffer, or null; p_addRef adds a reference for the caller. Neither \
       stored nor copied. */                                                         \
    X(IDevicePathBuffer*, getDevicePathBuffer, (bool_t p_addRef), (p_addRef), )      \
    /* Takes a reference on the new buffer before giving up the old one (the         \
       buffer held already stays alive); null empties the cache. */                  \
    X(void, setDevicePathBuffer, (IDevicePathBuffer * p_buffer), (p_buffer), )       \
    X(ShapeElement2DReserved<T>*, getShapeElement2DReserved, (), (), )

namespace vek {
VEK_DECLARE_TEMPLATE_PRIVATE_PART(ShapeElement2DReserved, ShapeElement2D, SerializablePartSteps)
}  // namespace vek

// T is float or double. Graphics slots 0 (fill) and 1 (stroke), physics
// slot 0 (hit testing). Member paths "graphicsAttributes[fill]" and
// "graphicsAttributes[stroke]" lead into the two attributes; every other path
// is the 2D element's. Stored: nothing beyond the 2D element's fields.
VEK_DECLARE_ELEMENT_2D_KIND(ShapeElement2D, SHAPE_ELEMENT_2D, IElement2D, VEK_I_ELEMENT_2D_KIND_REDECLARED_OPERATIONS,
                            VEK_I_SHAPE_ELEMENT_2D_OPERATIONS)

// The three operations on a kind's shape value p_shape<T>, held by counted
// reference (the element owns one): the value or null; the value, made with
// its defaults on first use (p_addRef adds a reference for the caller);
// giving it up (nothing without one). A copy of the element holds a copy of
// the value, never the same one.
#define VEK_I_SHAPE_KIND_2D_VALUE_OPERATIONS(X, p_shape)                 \
    X(const p_shape<T>*, get##p_shape, (), (), const)                    \
    X(p_shape<T>*, getMutable##p_shape, (bool_t p_addRef), (p_addRef), ) \
    X(void, release##p_shape, (), (), )

// A segment count's getter and setter; any value is stored.
#define VEK_I_SHAPE_KIND_2D_SEGMENT_OPERATIONS(X, p_count)       \
    X(uint32_t, get##p_count, (), (), const)                     \
    X(void, set##p_count, (uint32_t p_segments), (p_segments), )

// Declares, at namespace scope, the shape kind I##p_stem##Element2D<T> with
// the operations of p_list after the redeclared IObject ones, its private
// part p_stem##Element2DReserved<T> and its two factories. p_upper is the
// stem as in the slot and class GUID names (CIRCLE). Its attribute slots and
// member paths are those of IShapeElement2D<T>.
#define VEK_DECLARE_SHAPE_KIND_ELEMENT_2D(p_stem, p_upper, p_list)                                         \
    namespace vek {                                                                                        \
    VEK_DECLARE_TEMPLATE_PRIVATE_PART(p_stem##Element2DReserved, p_stem##Element2D, SerializablePartSteps) \
    }                                                                                                      \
    VEK_DECLARE_ELEMENT_2D_KIND(p_stem##Element2D, p_upper##_ELEMENT_2D, IShapeElement2D,                  \
                                VEK_I_SHAPES_OBJECT_REDECLARED_OPERATIONS, p_list)

#endif

// The 3D shape element of the revolution of a 2D shape element's outline.
#ifndef VEK_COMMON_SHAPES_VEK_I_LATHE_ELEMENT_3D_H
#define VEK_COMMON_SHAPES_VEK_I_LATHE_ELEMENT_3D_H

#include "vek_common/geometry/vek_lathe.h"
#include "vek_common/shapes/vek_i_shape_element_3d.h"

// The operations ILatheElement3D<T> adds after the redeclared ones, in order.
// Stored: the shape under "lathe", the 2D shape element under "shape2D", the
// counts under "rotationSegments", "filletSegments".
#define VEK_I_LATHE_ELEMENT_3D_OPERATIONS(X) \
    VEK_I_SHAPE_KIND_3D_VALUE_OPERATIONS(X, Lathe)                                                           \
    /* Null when absent; the mutable getter creates a plain 2D shape element                                 \
       through the factory on first use. */                                                                  \
    X(const IShapeElement2D<T>*, getShape2D, (), (), const)                                                  \
    X(IShapeElement2D<T>*, getMutableShape2D, (bool_t p_addRef, bool_t p_changed), (p_addRef, p_changed), )  \
    /* Stores a clone of the given element (null leaves none). */                                            \
    X(void, setShape2D, (IShapeElement2D<T>* p_shape), (p_shape), )                                          \
    VEK_I_SHAPE_KIND_3D_SEGMENT_OPERATIONS(X, Rotation)                                                      \
    VEK_I_SHAPE_KIND_3D_SEGMENT_OPERATIONS(X, Fillet)                                                        \
    X(LatheElement3DReserved<T>*, getLatheElement3DReserved, (), (), )

VEK_DECLARE_SHAPE_KIND_ELEMENT_3D(Lathe, LATHE, VEK_I_LATHE_ELEMENT_3D_OPERATIONS)

#endif

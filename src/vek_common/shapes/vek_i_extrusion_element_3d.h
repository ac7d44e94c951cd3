// The 3D shape element of the extrusion of a 2D shape element's outline.
#ifndef VEK_COMMON_SHAPES_VEK_I_EXTRUSION_ELEMENT_3D_H
#define VEK_COMMON_SHAPES_VEK_I_EXTRUSION_ELEMENT_3D_H

#include "vek_common/geometry/vek_extrusion.h"
#include "vek_common/shapes/vek_i_shape_element_3d.h"

// The operations IExtrusionElement3D<T> adds after the redeclared ones, in
// order. Stored: the shape under "extrusion", the 2D shape element under
// "shape2D", the counts under "depthSegments", "filletSegments".
#define VEK_I_EXTRUSION_ELEMENT_3D_OPERATIONS(X) \
    VEK_I_SHAPE_KIND_3D_VALUE_OPERATIONS(X, Extrusion)                                                       \
    /* Null when absent; the mutable getter creates a plain 2D shape element                                 \
       through the factory on first use. */                                                                  \
    X(const IShapeElement2D<T>*, getShape2D, (), (), const)                                                  \
    X(IShapeElement2D<T>*, getMutableShape2D, (bool_t p_addRef, bool_t p_changed), (p_addRef, p_changed), )  \
    /* Stores a clone of the given element (null leaves none). */                                            \
    X(void, setShape2D, (IShapeElement2D<T>* p_shape), (p_shape), )                                          \
    VEK_I_SHAPE_KIND_3D_SEGMENT_OPERATIONS(X, Depth)                                                         \
    VEK_I_SHAPE_KIND_3D_SEGMENT_OPERATIONS(X, Fillet)                                                        \
    X(ExtrusionElement3DReserved<T>*, getExtrusionElement3DReserved, (), (), )

VEK_DECLARE_SHAPE_KIND_ELEMENT_3D(Extrusion, EXTRUSION, VEK_I_EXTRUSION_ELEMENT_3D_OPERATIONS)

#endif

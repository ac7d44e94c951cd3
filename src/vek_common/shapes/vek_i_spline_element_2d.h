// The 2D shape element of a spline through anchored points.
#ifndef VEK_COMMON_SHAPES_VEK_I_SPLINE_ELEMENT_2D_H
#define VEK_COMMON_SHAPES_VEK_I_SPLINE_ELEMENT_2D_H

#include "vek_common/geometry/vek_ext_spline2d.h"
#include "vek_common/shapes/vek_i_shape_element_2d.h"

// The operations ISplineElement2D<T> adds after the redeclared ones, in
// order. Stored: the shape under "extSpline2D", the count (16 in a new element)
// under "segments".
//
// Other names met for the same operations:
//   getMutableExtSpline2D          getMutableSpline2D
#define VEK_I_SPLINE_ELEMENT_2D_OPERATIONS(X)                            \
    VEK_I_SHAPE_KIND_2D_VALUE_OPERATIONS(X, ExtSpline2D)                 \
    VEK_I_SHAPE_KIND_2D_SEGMENT_OPERATIONS(X, Segments)                  \
    X(SplineElement2DReserved<T>*, getSplineElement2DReserved, (), (), )

VEK_DECLARE_SHAPE_KIND_ELEMENT_2D(Spline, SPLINE, VEK_I_SPLINE_ELEMENT_2D_OPERATIONS)

#endif

// The public wrapper of ISplineElement2D<T>.
#ifndef VEK_COMMON_SHAPES_VEK_W_SPLINE_ELEMENT_2D_H
#define VEK_COMMON_SHAPES_VEK_W_SPLINE_ELEMENT_2D_H

#include "vek_common/shapes/vek_i_spline_element_2d.h"
#include "vek_common/shapes/vek_w_shape_element_2d.h"

// Same form as the rectangle's wrapper: WShapeElement2D is the base, and only the stem and the
// last list differ.
VEK_DECLARE_ELEMENT_2D_KIND_WRAPPER(SplineElement2D, WShapeElement2D, VEK_I_SHAPES_OBJECT_REDECLARED_OPERATIONS,
                                    VEK_I_SPLINE_ELEMENT_2D_OPERATIONS)

#endif

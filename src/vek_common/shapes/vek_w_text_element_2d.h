// The public wrapper of ITextElement2D<T>.
#ifndef VEK_COMMON_SHAPES_VEK_W_TEXT_ELEMENT_2D_H
#define VEK_COMMON_SHAPES_VEK_W_TEXT_ELEMENT_2D_H

#include "vek_common/shapes/vek_i_text_element_2d.h"
#include "vek_common/shapes/vek_w_element_2d_kind.h"

// Text sits directly on WElement2D, not on WShapeElement2D as the rectangle and spline do, and so
// takes another redeclared list.
VEK_DECLARE_ELEMENT_2D_KIND_WRAPPER(TextElement2D, WElement2D, VEK_I_ELEMENT_2D_KIND_REDECLARED_OPERATIONS,
                                    VEK_I_TEXT_ELEMENT_2D_OPERATIONS)

#endif

// The public wrapper of IDockingLayoutElement2D<T>.
#ifndef VEK_COMMON_SHAPES_VEK_W_DOCKING_LAYOUT_ELEMENT_2D_H
#define VEK_COMMON_SHAPES_VEK_W_DOCKING_LAYOUT_ELEMENT_2D_H

#include "vek_common/shapes/vek_i_docking_layout_element_2d.h"
#include "vek_common/shapes/vek_w_element_2d_kind.h"

VEK_DECLARE_ELEMENT_2D_KIND_WRAPPER(DockingLayoutElement2D, WElement2D,
                                    VEK_I_DOCKING_LAYOUT_ELEMENT_2D_REDECLARED_OPERATIONS,
                                    VEK_I_DOCKING_LAYOUT_ELEMENT_2D_OPERATIONS)

#endif

// The public wrapper of ILatheElement3D<T>.
#ifndef VEK_COMMON_SHAPES_VEK_W_LATHE_ELEMENT_3D_H
#define VEK_COMMON_SHAPES_VEK_W_LATHE_ELEMENT_3D_H

#include "vek_common/shapes/vek_i_lathe_element_3d.h"
#include "vek_common/shapes/vek_w_shape_element_3d.h"

VEK_DECLARE_SHAPE_KIND_ELEMENT_3D_WRAPPER(Lathe, VEK_I_LATHE_ELEMENT_3D_OPERATIONS)

#endif

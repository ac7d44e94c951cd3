// The public wrapper of ITorusElement3D<T>.
#ifndef VEK_COMMON_SHAPES_VEK_W_TORUS_ELEMENT_3D_H
#define VEK_COMMON_SHAPES_VEK_W_TORUS_ELEMENT_3D_H

#include "vek_common/shapes/vek_i_torus_element_3d.h"
#include "vek_common/shapes/vek_w_shape_element_3d.h"

// The macro opens namespace vek itself, so this line has to stay at global scope, outside any
// namespace.
VEK_DECLARE_SHAPE_KIND_ELEMENT_3D_WRAPPER(Torus, VEK_I_TORUS_ELEMENT_3D_OPERATIONS)

#endif

// The public wrapper of ICuboidElement3D<T>.
#ifndef VEK_COMMON_SHAPES_VEK_W_CUBOID_ELEMENT_3D_H
#define VEK_COMMON_SHAPES_VEK_W_CUBOID_ELEMENT_3D_H

#include "vek_common/shapes/vek_i_cuboid_element_3d.h"
#include "vek_common/shapes/vek_w_shape_element_3d.h"

VEK_DECLARE_SHAPE_KIND_ELEMENT_3D_WRAPPER(Cuboid, VEK_I_CUBOID_ELEMENT_3D_OPERATIONS)

#endif

// The public wrapper of ITubeElement3D<T>.
#ifndef VEK_COMMON_SHAPES_VEK_W_TUBE_ELEMENT_3D_H
#define VEK_COMMON_SHAPES_VEK_W_TUBE_ELEMENT_3D_H

#include "vek_common/shapes/vek_i_tube_element_3d.h"
#include "vek_common/shapes/vek_w_shape_element_3d.h"

// Only declares the float and double instances extern; their code comes from
// vek_w_shape_kinds_3d.cpp.
VEK_DECLARE_SHAPE_KIND_ELEMENT_3D_WRAPPER(Tube, VEK_I_TUBE_ELEMENT_3D_OPERATIONS)

#endif

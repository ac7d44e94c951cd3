// The public wrapper of ISphereElement3D<T>.
#ifndef VEK_COMMON_SHAPES_VEK_W_SPHERE_ELEMENT_3D_H
#define VEK_COMMON_SHAPES_VEK_W_SPHERE_ELEMENT_3D_H

#include "vek_common/shapes/vek_i_sphere_element_3d.h"
#include "vek_common/shapes/vek_w_shape_element_3d.h"

// The operation list is passed by name only; the macro expands it later with VEK_W_SHAPES_FORWARD
// as its argument.
VEK_DECLARE_SHAPE_KIND_ELEMENT_3D_WRAPPER(Sphere, VEK_I_SPHERE_ELEMENT_3D_OPERATIONS)

#endif

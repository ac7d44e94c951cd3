// The public wrapper of IExtrusionElement3D<T>.
#ifndef VEK_COMMON_SHAPES_VEK_W_EXTRUSION_ELEMENT_3D_H
#define VEK_COMMON_SHAPES_VEK_W_EXTRUSION_ELEMENT_3D_H

#include "vek_common/shapes/vek_i_extrusion_element_3d.h"
#include "vek_common/shapes/vek_w_shape_element_3d.h"

VEK_DECLARE_SHAPE_KIND_ELEMENT_3D_WRAPPER(Extrusion, VEK_I_EXTRUSION_ELEMENT_3D_OPERATIONS)

#endif

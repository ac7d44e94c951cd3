// A 2D shape's outline as GPU path data: each shape kind drawn through the
// GPU path builder in its own coordinates, placed so that its solved origin
// is (0, 0); a box region adds its two box records behind its path.
#ifndef VEK_GRAPHICS_PATHS_VEK_GPU_PATH_SHAPES_H
#define VEK_GRAPHICS_PATHS_VEK_GPU_PATH_SHAPES_H

#include "vek_common/geometry/vek_shape2d.h"
#include "vek_common/graphics_values/vek_gpu_path_data.h"

namespace vek {

// Clears p_data and fills it from p_shape, keeping p_rect as the reference
// rectangle. True when p_data then holds at least one segment. False for
// no shape, the base class, a polygon hull, an outline without segment and
// an arc needing more than the pieces' cap (p_data then holds no segment).
// An invalid box region gives its path alone, with the path's shape type.
bool_t extern_buildGPUPathDataFromShape2D(Shape2D<float>* p_shape, const Rect<float>& p_rect, GPUPathData& p_data);

}  // namespace vek

#endif

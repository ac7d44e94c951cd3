// Replays the commands of a Path2D into a GPU path data builder: lines and
// cubics as they are, quadratics raised to cubics, smooth curves with the
// reflected control point, and elliptical arcs (SVG endpoint form) as cubic
// pieces of at most 90 degrees.
#ifndef VEK_GRAPHICS_PATHS_VEK_GPU_PATH_PATH2D_H
#define VEK_GRAPHICS_PATHS_VEK_GPU_PATH_PATH2D_H

#include "vek_common/geometry/vek_path2d.h"
#include "vek_common/geometry/vek_rect.h"
#include "vek_common/math/vek_vector2.h"
#include "vek_graphics/paths/vek_gpu_path_data_builder.h"

namespace vek {

// Points are solved against p_rect with the current point plus p_origin as
// the previous point, then moved by minus p_origin (the path's frame). The
// caller has begun p_builder and finishes it. A null command is an
// assertion; an arc with a zero radius, equal end points or a non-finite
// value becomes a line to its end point.
void vekGPUPathAddPath2D(GPUPathDataBuilder& p_builder, const Path2D<float>& p_path, const Rect<float>& p_rect,
                         const Vector2<float>& p_origin);

}  // namespace vek

#endif

// GPU path data packed into the fixed-layout records the path shaders read:
// one contour record per contour and one segment record per segment, box
// records included, in the same order.
#ifndef VEK_GRAPHICS_PATHS_VEK_GPU_PATH_SHADER_DATA_H
#define VEK_GRAPHICS_PATHS_VEK_GPU_PATH_SHADER_DATA_H

#include "vek_common/graphics_values/vek_gpu_path_data.h"

namespace vek {

// Clears both outputs, then fills them from p_data. False, both outputs
// empty, when p_data has no segment or no contour.
bool_t extern_buildGPUPathShaderData(const GPUPathData& p_data, Array<GPUPathContourShaderData>& p_contours,
                                     Array<GPUPathSegmentShaderData>& p_segments);

}  // namespace vek

#endif

// The records of a path's two storage buffers: one contour record (48 bytes)
// per contour and one segment record (64 bytes) per segment, built from a 2D
// shape by the graphics module's path builders, and the default records
// bound where no path is given.
#ifndef VEK_LIB_VULKAN_BUFFERS_VEK_VULKAN_PATH_RECORDS_H
#define VEK_LIB_VULKAN_BUFFERS_VEK_VULKAN_PATH_RECORDS_H

#include "vek_common/base/vek_types.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/geometry/vek_rect.h"
#include "vek_common/graphics_values/vek_gpu_path_data.h"

#include <cstddef>
#include <cstdint>

namespace vek {

template <typename T>
class Shape2D;

enum VulkanPathRecordsResultEnum : uint32_t {
    VULKAN_PATH_RECORDS_BUILT = 0,
    // The shape gave no GPU path data.
    VULKAN_PATH_RECORDS_NO_PATH_DATA = 1,
    // The path data gave no records (no contour or no segment).
    VULKAN_PATH_RECORDS_NO_SHADER_DATA = 2
};

struct VulkanPathRecords {
    GPUPathData m_pathData;
    Array<GPUPathContourShaderData> m_contours;
    Array<GPUPathSegmentShaderData> m_segments;

    // Builds the path data of p_shape within p_rect, then its records,
    // through the graphics module's function table. Whatever was held
    // before is replaced.
    VulkanPathRecordsResultEnum build(Shape2D<float>* p_shape, const Rect<float>& p_rect);

    size_t getContoursByteSize() const { return m_contours.m_size * sizeof(GPUPathContourShaderData); }
    size_t getSegmentsByteSize() const { return m_segments.m_size * sizeof(GPUPathSegmentShaderData); }
};

}  // namespace vek

#endif

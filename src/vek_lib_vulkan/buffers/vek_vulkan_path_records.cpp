/*
 * Turns a shape into path data and that data into contour and segment records, with a separate
 * result for each step that can fail.
 */
#include "vek_lib_vulkan/buffers/vek_vulkan_path_records.h"

#include "vek_common/rendering/vek_graphics_functions.h"

namespace vek {

VulkanPathRecordsResultEnum VulkanPathRecords::build(Shape2D<float>* p_shape, const Rect<float>& p_rect)
{
    // Cleared first, so a shape without path data leaves no records of an earlier one.
    m_pathData.clear();
    m_contours.clear();
    m_segments.clear();
    if (!vek_graphics_buildGPUPathDataFromShape2D(p_shape, p_rect, m_pathData)) {
        return VULKAN_PATH_RECORDS_NO_PATH_DATA;
    }
    if (!vek_graphics_buildGPUPathShaderData(m_pathData, m_contours, m_segments)) {
        return VULKAN_PATH_RECORDS_NO_SHADER_DATA;
    }
    return VULKAN_PATH_RECORDS_BUILT;
}

}  // namespace vek

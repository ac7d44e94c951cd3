/*
 * Sorts the records of a 3D command buffer into vertex-buffer draws and depth clears, and sizes
 * the shadow atlas. Classification tries the draw test first and the clear test only when that
 * fails, so at most one of an entry's two typed pointers is set. The shadow helpers are plain
 * arithmetic on the layer's fields and on a view count.
 */
#include "vek_common/guids/vek_class_guids_lib_vulkan.h"
#include "vek_lib_vulkan/commands/vek_vulkan_command_buffer_3d.h"
#include "vek_lib_vulkan/commands/vek_vulkan_draw_3d_commands.h"
#include "vek_lib_vulkan/drawing/vek_vulkan_recording_3d.h"

namespace vek {

const char* const g_vulkanEnd3DSignature =
    "virtual void vek::VulkanGraphicsDevice::endCommandBuffer3D(vek::IDeviceCommandBuffer3D*)";
const char* const g_vulkanRecord3DSignature =
    "void vek::VulkanGraphicsDevice::record3DMeshes(VkCommandBuffer, vek::VulkanCommandBuffer3D*, const "
    "vek::Array<vek::MaterialTextureSampling>&, uint32_t)";

VulkanDraw3DVertexBufferCommand* vek_vulkan3DVertexBufferRecord(DeviceDraw3DCommand* p_record)
{
    // The static_cast below checks nothing itself, so the id must name the kind and the GUID must
    // confirm the Vulkan class first.
    if (p_record == nullptr || p_record->getID() != VEK_DEVICE_DRAW_3D_VERTEX_BUFFER ||
        !p_record->findClassGUID(VEK_VULKAN_DRAW_3D_COMMAND_CLASS_GUID)) {
        return nullptr;
    }
    return static_cast<VulkanDraw3DVertexBufferCommand*>(p_record);
}

VulkanDraw3DClearDepthBufferCommand* vek_vulkan3DClearDepthRecord(DeviceDraw3DCommand* p_record)
{
    if (p_record == nullptr || p_record->getID() != VEK_DEVICE_DRAW_3D_CLEAR_DEPTH_BUFFER ||
        !p_record->findClassGUID(VEK_VULKAN_DRAW_3D_COMMAND_CLASS_GUID)) {
        return nullptr;
    }
    return static_cast<VulkanDraw3DClearDepthBufferCommand*>(p_record);
}

bool_t vek_vulkanClassify3DRecords(const VulkanCommandBuffer3D& p_layer, Array<Vulkan3DRecord>& p_records,
                                   uint32_t& p_draws)
{
    p_draws = 0;
    const DeviceDraw3DCommandList& records = p_layer.getDrawCommands();
    for (DeviceDraw3DCommandList::const_iterator it = records.begin(); it != records.end(); ++it) {
        Vulkan3DRecord entry;
        entry.m_record = *it;
        entry.m_draw = vek_vulkan3DVertexBufferRecord(*it);
        entry.m_clear = entry.m_draw == nullptr ? vek_vulkan3DClearDepthRecord(*it) : nullptr;
        // A failed growth shows only as an unchanged size. The entries appended before it stay in
        // p_records, and p_draws counts just the draws among them.
        const size_t size = p_records.getSize();
        p_records.pushBack(entry);
        if (p_records.getSize() != size + 1) {
            return 0;
        }
        p_draws += entry.m_draw != nullptr ? 1u : 0u;
    }
    return 1;
}

uint32_t vek_vulkan3DShadowViewCount(const VulkanCommandBuffer3D& p_layer)
{
    if (p_layer.m_shadowResolution == 0) {
        return 0;
    }
    const size_t views = p_layer.m_shadows.getSize();
    return views < VEK_VULKAN_3D_MAX_SHADOW_VIEWS ? uint32_t(views) : VEK_VULKAN_3D_MAX_SHADOW_VIEWS;
}

uint32_t vek_vulkan3DAtlasColumns(uint32_t p_views)
{
    uint32_t columns = 1;
    // Five views give 3 columns, as 2 x 2 is too small; ten views give 4.
    while (columns * columns < p_views) {
        ++columns;
    }
    return columns;
}

}  // namespace vek

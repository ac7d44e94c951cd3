#include "vek_lib_vulkan/drawing/vek_vulkan_recording_2d.h"

namespace vek {

void vek_vulkanPrepare2DTextRecord(VulkanGraphicsDevice&, VulkanCommandBuffer2D&, DeviceDraw2DCommand*) {}

void vek_vulkanRecord2DTextRecord(VulkanGraphicsDevice&, VulkanCommandBuffer2D&, DeviceDraw2DCommand*, uint32_t) {}

}  // namespace vek

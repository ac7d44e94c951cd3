// Checks shared by the device operations that fill a queued text record:
// the device may record, the command buffer is a Vulkan 2D command buffer
// and the record is the Vulkan text record (exact class GUIDs). Each refusal
// is one warning under p_function.
#ifndef VEK_LIB_VULKAN_TEXT_VEK_VULKAN_TEXT_RECORD_CHECKS_H
#define VEK_LIB_VULKAN_TEXT_VEK_VULKAN_TEXT_RECORD_CHECKS_H

namespace vek {

class DeviceDraw2DTextCommand;
class IDeviceCommandBuffer2D;
class VulkanDraw2DTextCommand;
class VulkanGraphicsDevice;

// The Vulkan text record, or null after a warning.
VulkanDraw2DTextCommand* vek_vulkanQueuedTextRecord(const VulkanGraphicsDevice& p_device,
                                                    IDeviceCommandBuffer2D* p_commandBuffer,
                                                    DeviceDraw2DTextCommand* p_command, const char* p_function);

}  // namespace vek

#endif

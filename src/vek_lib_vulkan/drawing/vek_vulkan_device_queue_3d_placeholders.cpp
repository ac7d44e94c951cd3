// Placeholders until the 3D begin and queuing are built.
#include "vek_lib_vulkan/device/vek_vulkan_graphics_device.h"

namespace vek {

// Returns null for every request, so a caller must be ready to get no command buffer.
IDeviceCommandBuffer3D* VulkanGraphicsDevice::beginCommandBuffer3D(IDeviceCommandBuffer3D*, const Draw3DEnvironment&)
{
    return nullptr;
}

// Records nothing and ignores its arguments, so calling it has no effect on the frame.
void VulkanGraphicsDevice::cmdDraw3DVertexBuffer(IDeviceCommandBuffer3D*, IDeviceVertexBuffer*, IDeviceIndexBuffer*,
                                                 uint32_t, uint32_t, const Matrix4x4<float>*,
                                                 IMaterialGraphicsAttribute*, IDeviceUniformBuffer*,
                                                 IDeviceStorageBuffer*, const Box<float>*)
{
}

// Does nothing; the depth values stay as they were.
void VulkanGraphicsDevice::cmdDraw3DClearDepthBuffer(IDeviceCommandBuffer3D*, const Rect<float>&, float) {}

}  // namespace vek

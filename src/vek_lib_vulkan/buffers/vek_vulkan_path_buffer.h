// The Vulkan device's path buffer: the GPU path data of its last update and
// the two storage buffers the shaders read it from (contours, segments).
#ifndef VEK_LIB_VULKAN_BUFFERS_VEK_VULKAN_PATH_BUFFER_H
#define VEK_LIB_VULKAN_BUFFERS_VEK_VULKAN_PATH_BUFFER_H

#include "vek_common/base/vek_types.h"
#include "vek_common/graphics_values/vek_gpu_path_data.h"
#include "vek_common/object/vek_class_macros.h"
#include "vek_common/rendering/vek_w_device_path_buffer.h"

namespace vek {

class IDeviceStorageBuffer;

class VulkanPathBuffer : public WDevicePathBuffer {
public:
    VulkanPathBuffer();
    // Has its device delete it first, then releases what is left.
    ~VulkanPathBuffer() override;
    VulkanPathBuffer(const VulkanPathBuffer&) = delete;
    VulkanPathBuffer& operator=(const VulkanPathBuffer&) = delete;

    VEK_CLASS_IDENTITY

    // Releases both storage buffers and clears the path data.
    virtual void releaseBuffers();

    GPUPathData m_pathData;
    // Owned, one reference each; null before the first update.
    IDeviceStorageBuffer* m_contoursStorageBuffer;
    IDeviceStorageBuffer* m_segmentsStorageBuffer;
};

}  // namespace vek

#endif

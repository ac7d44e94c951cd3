// The Vulkan device's storage buffer: the graphics module's device storage
// buffer with its GPU data in one VulkanBuffer.
#ifndef VEK_LIB_VULKAN_BUFFERS_VEK_VULKAN_STORAGE_BUFFER_H
#define VEK_LIB_VULKAN_BUFFERS_VEK_VULKAN_STORAGE_BUFFER_H

#include "vek_common/base/vek_types.h"
#include "vek_common/object/vek_class_macros.h"
#include "vek_common/rendering/vek_w_device_storage_buffer.h"
#include "vek_lib_vulkan/buffers/vek_vulkan_buffer_family.h"

#include <cstdint>

namespace vek {

class VulkanStorageBuffer : public WDeviceStorageBuffer {
public:
    VulkanStorageBuffer();
    // Has its device delete it first, then releases its VulkanBuffer.
    ~VulkanStorageBuffer() override;
    VulkanStorageBuffer(const VulkanStorageBuffer&) = delete;
    VulkanStorageBuffer& operator=(const VulkanStorageBuffer&) = delete;

    VEK_CLASS_IDENTITY

    VEK_VULKAN_BUFFER_FAMILY_MEMBERS
};

}  // namespace vek

#endif

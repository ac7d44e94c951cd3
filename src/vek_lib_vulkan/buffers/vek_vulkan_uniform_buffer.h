// The Vulkan device's uniform buffer: the graphics module's device uniform
// buffer with its GPU data in one VulkanBuffer.
#ifndef VEK_LIB_VULKAN_BUFFERS_VEK_VULKAN_UNIFORM_BUFFER_H
#define VEK_LIB_VULKAN_BUFFERS_VEK_VULKAN_UNIFORM_BUFFER_H

#include "vek_common/base/vek_types.h"
#include "vek_common/object/vek_class_macros.h"
#include "vek_common/rendering/vek_w_device_uniform_buffer.h"
#include "vek_lib_vulkan/buffers/vek_vulkan_buffer_family.h"

#include <cstdint>

namespace vek {

class VulkanUniformBuffer : public WDeviceUniformBuffer {
public:
    VulkanUniformBuffer();
    // Has its device delete it first, then releases its VulkanBuffer.
    ~VulkanUniformBuffer() override;
    VulkanUniformBuffer(const VulkanUniformBuffer&) = delete;
    VulkanUniformBuffer& operator=(const VulkanUniformBuffer&) = delete;

    VEK_CLASS_IDENTITY

    VEK_VULKAN_BUFFER_FAMILY_MEMBERS
    // The binding point of the descriptor of the last successful update.
    uint32_t m_bindingPoint;
};

}  // namespace vek

#endif

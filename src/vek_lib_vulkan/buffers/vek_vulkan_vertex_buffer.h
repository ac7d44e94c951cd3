// The Vulkan device's vertex buffer: the graphics module's device vertex
// buffer with its GPU data in one VulkanBuffer.
#ifndef VEK_LIB_VULKAN_BUFFERS_VEK_VULKAN_VERTEX_BUFFER_H
#define VEK_LIB_VULKAN_BUFFERS_VEK_VULKAN_VERTEX_BUFFER_H

#include "vek_common/base/vek_types.h"
#include "vek_common/object/vek_class_macros.h"
#include "vek_common/rendering/vek_w_device_vertex_buffer.h"
#include "vek_lib_vulkan/buffers/vek_vulkan_buffer_family.h"

#include <cstdint>

namespace vek {

class VulkanVertexBuffer : public WDeviceVertexBuffer {
public:
    VulkanVertexBuffer();
    // Has its device delete it first, then releases its VulkanBuffer.
    ~VulkanVertexBuffer() override;
    VulkanVertexBuffer(const VulkanVertexBuffer&) = delete;
    VulkanVertexBuffer& operator=(const VulkanVertexBuffer&) = delete;

    VEK_CLASS_IDENTITY

    VEK_VULKAN_BUFFER_FAMILY_MEMBERS
    // The device's update counter after the last successful data update; 0
    // after creation and after releaseBuffer.
    uint64_t m_updateStamp;
};

}  // namespace vek

#endif

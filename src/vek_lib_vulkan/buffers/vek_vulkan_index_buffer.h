// The Vulkan device's index buffer: the graphics module's device index
// buffer with its GPU data in one VulkanBuffer.
#ifndef VEK_LIB_VULKAN_BUFFERS_VEK_VULKAN_INDEX_BUFFER_H
#define VEK_LIB_VULKAN_BUFFERS_VEK_VULKAN_INDEX_BUFFER_H

#include "vek_common/base/vek_types.h"
#include "vek_common/object/vek_class_macros.h"
#include "vek_common/rendering/vek_w_device_index_buffer.h"
#include "vek_lib_vulkan/buffers/vek_vulkan_buffer_family.h"

#include <cstdint>

namespace vek {

class VulkanIndexBuffer : public WDeviceIndexBuffer {
public:
    VulkanIndexBuffer();
    // Has its device delete it first, then releases its VulkanBuffer.
    ~VulkanIndexBuffer() override;
    VulkanIndexBuffer(const VulkanIndexBuffer&) = delete;
    VulkanIndexBuffer& operator=(const VulkanIndexBuffer&) = delete;

    VEK_CLASS_IDENTITY

    // The byte size over 4, whatever the index type: the device always
    // binds 32-bit indices. (Elsewhere called getIndicesCount.)
    uint32_t getIndexCount() const override;

    VEK_VULKAN_BUFFER_FAMILY_MEMBERS
    // The device's update counter after the last successful data update; 0
    // after creation and after releaseBuffer.
    uint64_t m_updateStamp;
};

}  // namespace vek

#endif

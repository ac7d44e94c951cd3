// The Vulkan device's 2D command buffer: the queued 2D draw records (kept by
// the graphics module's implementation object), the layer's environment
// uniform buffers and, once recorded, one secondary command buffer with the
// descriptor pool and sets and the shared geometry buffers it uses. When all
// its draws lie at depth 0 the buffer is recorded without depth tests
// (m_depthFree); the same draws with them, for a frame that tests depth
// after them, are recorded into a second buffer when first needed.
#ifndef VEK_LIB_VULKAN_COMMANDS_VEK_VULKAN_COMMAND_BUFFER_2D_H
#define VEK_LIB_VULKAN_COMMANDS_VEK_VULKAN_COMMAND_BUFFER_2D_H

#include "vek_common/base/vek_types.h"
#include "vek_common/object/vek_class_macros.h"
#include "vek_common/rendering/vek_w_device_command_buffer_2d.h"
#include "vek_lib_vulkan/device/vek_vulkan_device_entry_points.h"

#include <cstdint>

namespace vek {

class IDeviceUniformBuffer;
class IUniformBuffer;
class VulkanBuffer;
class VulkanGraphicsDevice;

class VulkanCommandBuffer2D : public WDeviceCommandBuffer2D {
public:
    VulkanCommandBuffer2D();
    // Releases the environment buffers, then, with a device, the recording
    // (releaseRecording). The queued records go with the implementation
    // object.
    ~VulkanCommandBuffer2D() override;
    VulkanCommandBuffer2D(const VulkanCommandBuffer2D&) = delete;
    VulkanCommandBuffer2D& operator=(const VulkanCommandBuffer2D&) = delete;

    VEK_CLASS_IDENTITY

    // The creating device, null before it is set or when it is not a Vulkan one.
    VulkanGraphicsDevice* vulkanDevice();
    // The next descriptor-set index, counted as taken.
    uint32_t takeDescriptorSetIndex() { return m_descriptorSetsCount++; }
    // Frees the secondary command buffer, the descriptor sets and their pool
    // (the set array goes back to the device), and releases the geometry
    // buffers; each field is emptied as its object
    // goes, so a second call does nothing. Only when no submitted frame
    // still executes the buffer.
    void releaseRecording();

    IUniformBuffer* m_environmentUniformBuffer;
    IDeviceUniformBuffer* m_environmentDeviceUniformBuffer;
    VkDescriptorPool m_vkDescriptorPool;
    VkDescriptorSet* m_vkDescriptorSets;
    // The sets m_vkDescriptorSets has room for (at least the count).
    uint32_t m_vkDescriptorSetsCapacity;
    uint32_t m_descriptorSetsCount;
    VkCommandPool m_vkCommandPool;
    VkCommandBuffer m_vkCommandBuffer;
    VkCommandBuffer m_vkDepthTestedCommandBuffer;
    bool_t m_depthFree;
    VulkanBuffer* m_rectVertexBuffer;
    VulkanBuffer* m_rectFillIndexBuffer;
    VulkanBuffer* m_rectOutlineIndexBuffer;
    VulkanBuffer* m_lineVertexBuffer;
    VulkanBuffer* m_lineIndexBuffer;
};

}  // namespace vek

#endif

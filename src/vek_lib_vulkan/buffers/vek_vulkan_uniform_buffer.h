// The Vulkan device's uniform buffer: the graphics module's device uniform
// buffer with its GPU data in one VulkanBuffer, or (a small block) in a slot
// of the device's uniform pages.
#ifndef VEK_LIB_VULKAN_BUFFERS_VEK_VULKAN_UNIFORM_BUFFER_H
#define VEK_LIB_VULKAN_BUFFERS_VEK_VULKAN_UNIFORM_BUFFER_H

#include "vek_common/base/vek_types.h"
#include "vek_common/object/vek_class_macros.h"
#include "vek_common/rendering/vek_w_device_uniform_buffer.h"
#include "vek_lib_vulkan/buffers/vek_vulkan_buffer_family.h"
#include "vek_lib_vulkan/device/vek_vulkan_uniform_pages.h"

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

    // Takes a slot of p_class from p_device's pages (the one held is kept
    // when it is of that class), for a block of p_bytes; any VulkanBuffer
    // goes first. False (nothing held then) when no slot can be had.
    bool_t holdSlot(VulkanGraphicsDevice& p_device, uint32_t p_class, size_t p_bytes);
    // Gives the slot back to its device's pages, retired while the device
    // may still use it.
    void releaseSlot();

    // The slot and the block's size in it; m_slotDevice (holding one
    // reference) is null without a slot.
    VulkanUniformSlot m_slot;
    size_t m_slotBytes;
    VulkanGraphicsDevice* m_slotDevice;
    // The binding point of the descriptor of the last successful update.
    uint32_t m_bindingPoint;
};

}  // namespace vek

#endif

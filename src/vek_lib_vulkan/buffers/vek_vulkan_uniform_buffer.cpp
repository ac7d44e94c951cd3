/*
 * Keeps a uniform block either in a VulkanBuffer of its own or in a slot of the device's uniform
 * pages. A non-null m_slotDevice selects the slot, in the readers as in uploadData. holdSlot drops
 * the VulkanBuffer before it takes a slot, and releaseSlot ends the slot's use.
 */
#include "vek_lib_vulkan/buffers/vek_vulkan_uniform_buffer.h"

#include "vek_common/guids/vek_class_guids_lib_vulkan.h"
#include "vek_common/rendering/vek_i_graphics_device.h"
#include "vek_lib_vulkan/device/vek_vulkan_graphics_device.h"

namespace vek {

VulkanUniformBuffer::VulkanUniformBuffer() : WDeviceUniformBuffer()
{
    WDeviceUniformBuffer::initObjectInterface();
    m_buffer = nullptr;
    m_bindingPoint = 0;
    m_slotBytes = 0;
    m_slotDevice = nullptr;
}

VulkanUniformBuffer::~VulkanUniformBuffer()
{
    // The creating device, without a new reference.
    IGraphicsDevice* device = dynamic_cast<IGraphicsDevice*>(getGraphicsDevice(0));
    if (device != nullptr) {
        device->deleteDeviceUniformBuffer(this);
    }
    releaseBuffer();
    if (m_buffer != nullptr) {
        m_buffer->release();
        m_buffer = nullptr;
    }
}

VEK_DEFINE_CLASS_IDENTITY(VulkanUniformBuffer, WDeviceUniformBuffer, VEK_VULKAN_UNIFORM_BUFFER_CLASS_GUID)

void VulkanUniformBuffer::releaseBuffer()
{
    releaseSlot();
    if (m_buffer != nullptr) {
        m_buffer->destroyBuffer();
    }
}

bool_t VulkanUniformBuffer::holdSlot(VulkanGraphicsDevice& p_device, uint32_t p_class, size_t p_bytes)
{
    if (m_buffer != nullptr) {
        m_buffer->release();
        m_buffer = nullptr;
    }
    // A slot of the same device and class is reused: its place in the page stays and only the
    // block's size changes.
    if (m_slotDevice != &p_device || m_slot.m_sizeClass != p_class) {
        releaseSlot();
        VulkanUniformSlot slot;
        if (!p_device.m_uniformPages.take(p_device, p_class, slot)) {
            return 0;
        }
        m_slot = slot;
        m_slotDevice = &p_device;
        // Keeps the device, and with it the pages, alive while the slot is held; releaseSlot gives
        // this reference back.
        p_device.addRef();
    }
    m_slotBytes = p_bytes;
    return 1;
}

void VulkanUniformBuffer::releaseSlot()
{
    VulkanGraphicsDevice* device = m_slotDevice;
    if (device == nullptr) {
        return;
    }
    // The slot goes back before m_slot is reset, and the device is released last, through the
    // local pointer, since that may be its final reference.
    device->m_uniformPages.giveBack(m_slot, device->uniformSlotsMayBeUsed());
    m_slot = VulkanUniformSlot();
    m_slotBytes = 0;
    m_slotDevice = nullptr;
    device->release();
}

bool_t VulkanUniformBuffer::uploadData(size_t p_offset, size_t p_size, const void* p_data)
{
    if (m_slotDevice == nullptr) {
        return m_buffer != nullptr ? m_buffer->writeWithStagingBuffer(p_offset, p_size, p_data) : 0;
    }
    // Checking p_size first keeps the subtraction from wrapping, and no sum can overflow. In a
    // block of 64 bytes, a write of 16 may start at 48 at the latest.
    if (p_data == nullptr || p_size > m_slotBytes || p_offset > m_slotBytes - p_size) {
        return 0;
    }
    if (p_size == 0) {
        return 1;
    }
    // After the whole-block copies still pending, which it may overlap.
    vek_vulkanRecordSlotCopies(*m_slotDevice);
    // p_offset counts from the start of the block, so offset 16 in a slot at 512 is written to
    // byte 528 of the page.
    return vek_vulkanWriteThroughUniformStaging(*m_slotDevice, m_slot.m_buffer, size_t(m_slot.m_offset) + p_offset,
                                                p_size, p_data);
}

VkBuffer VulkanUniformBuffer::getVkBuffer() const
{
    if (m_slotDevice != nullptr) {
        return m_slot.m_buffer;
    }
    return m_buffer != nullptr ? m_buffer->m_buffer : VK_NULL_HANDLE;
}

VkDeviceMemory VulkanUniformBuffer::getVkDeviceMemory() const
{
    if (m_slotDevice != nullptr) {
        return m_slot.m_memory;
    }
    return m_buffer != nullptr ? m_buffer->m_memory : VK_NULL_HANDLE;
}

size_t VulkanUniformBuffer::getBufferSize() const
{
    if (m_slotDevice != nullptr) {
        // The size given to holdSlot, which is also the limit uploadData checks against.
        return m_slotBytes;
    }
    return m_buffer != nullptr ? size_t(m_buffer->m_size) : 0;
}

VkDeviceSize VulkanUniformBuffer::getBufferOffset() const
{
    return m_slotDevice != nullptr ? m_slot.m_offset : 0;
}

}  // namespace vek

/*
 * Ties a storage buffer to its device and its VulkanBuffer: on destruction the device deletes it
 * first, then the Vulkan objects go, then the reference on the VulkanBuffer.
 */
#include "vek_lib_vulkan/buffers/vek_vulkan_storage_buffer.h"

#include "vek_common/guids/vek_class_guids_lib_vulkan.h"
#include "vek_common/rendering/vek_i_graphics_device.h"

namespace vek {

VulkanStorageBuffer::VulkanStorageBuffer() : WDeviceStorageBuffer()
{
    WDeviceStorageBuffer::initObjectInterface();
    m_buffer = nullptr;
}

VulkanStorageBuffer::~VulkanStorageBuffer()
{
    // The creating device, without a new reference.
    IGraphicsDevice* device = getMutableGraphicsDevice(0);
    if (device != nullptr) {
        device->deleteDeviceStorageBuffer(this);
    }
    releaseBuffer();
    if (m_buffer != nullptr) {
        m_buffer->release();
        m_buffer = nullptr;
    }
}

VEK_DEFINE_CLASS_IDENTITY(VulkanStorageBuffer, WDeviceStorageBuffer, VEK_VULKAN_STORAGE_BUFFER_CLASS_GUID)

void VulkanStorageBuffer::releaseBuffer()
{
    if (m_buffer != nullptr) {
        // The emptied VulkanBuffer stays in m_buffer, so until it is resized the readers give null
        // handles and size 0.
        m_buffer->destroyBuffer();
    }
}

VEK_DEFINE_VULKAN_BUFFER_FAMILY_READERS(VulkanStorageBuffer)

}  // namespace vek

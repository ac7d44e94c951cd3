/*
 * Ties an index buffer to its device and its VulkanBuffer: on destruction the device deletes it
 * first, then the Vulkan objects go, then the reference on the VulkanBuffer.
 */
#include "vek_lib_vulkan/buffers/vek_vulkan_index_buffer.h"

#include "vek_common/guids/vek_class_guids_lib_vulkan.h"
#include "vek_common/rendering/vek_i_graphics_device.h"

namespace vek {

VulkanIndexBuffer::VulkanIndexBuffer() : WDeviceIndexBuffer()
{
    WDeviceIndexBuffer::initObjectInterface();
    m_buffer = nullptr;
    m_updateStamp = 0;
}

VulkanIndexBuffer::~VulkanIndexBuffer()
{
    // The creating device, without a new reference.
    IGraphicsDevice* device = dynamic_cast<IGraphicsDevice*>(getGraphicsDevice(0));
    if (device != nullptr) {
        device->deleteDeviceIndexBuffer(this);
    }
    releaseBuffer();
    if (m_buffer != nullptr) {
        m_buffer->release();
        m_buffer = nullptr;
    }
}

VEK_DEFINE_CLASS_IDENTITY(VulkanIndexBuffer, WDeviceIndexBuffer, VEK_VULKAN_INDEX_BUFFER_CLASS_GUID)

void VulkanIndexBuffer::releaseBuffer()
{
    if (m_buffer != nullptr) {
        m_buffer->destroyBuffer();
    }
    m_updateStamp = 0;
}

VEK_DEFINE_VULKAN_BUFFER_FAMILY_READERS(VulkanIndexBuffer)

uint32_t VulkanIndexBuffer::getIndexCount() const
{
    // The shift divides by 4: 1200 bytes give 300 indices, and one to three bytes left over at the
    // end are not counted.
    return uint32_t(getBufferSize()) >> 2;
}

}  // namespace vek

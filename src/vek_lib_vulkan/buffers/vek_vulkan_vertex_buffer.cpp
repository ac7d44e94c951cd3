/*
 * Ties a device vertex buffer to the single VulkanBuffer holding its GPU data. releaseBuffer
 * destroys that data but keeps the VulkanBuffer object; the destructor then drops the reference as
 * well.
 */
#include "vek_lib_vulkan/buffers/vek_vulkan_vertex_buffer.h"

#include "vek_common/guids/vek_class_guids_lib_vulkan.h"
#include "vek_common/rendering/vek_i_graphics_device.h"

namespace vek {

VulkanVertexBuffer::VulkanVertexBuffer() : WDeviceVertexBuffer()
{
    WDeviceVertexBuffer::initObjectInterface();
    m_buffer = nullptr;
    m_updateStamp = 0;
}

VulkanVertexBuffer::~VulkanVertexBuffer()
{
    // The creating device, without a new reference.
    IGraphicsDevice* device = dynamic_cast<IGraphicsDevice*>(getGraphicsDevice(0));
    // The cast yields null both without a device and for an object of another kind; the buffer
    // then only cleans up its own data.
    if (device != nullptr) {
        device->deleteDeviceVertexBuffer(this);
    }
    releaseBuffer();
    if (m_buffer != nullptr) {
        m_buffer->release();
        m_buffer = nullptr;
    }
}

VEK_DEFINE_CLASS_IDENTITY(VulkanVertexBuffer, WDeviceVertexBuffer, VEK_VULKAN_VERTEX_BUFFER_CLASS_GUID)

void VulkanVertexBuffer::releaseBuffer()
{
    if (m_buffer != nullptr) {
        m_buffer->destroyBuffer();
    }
    m_updateStamp = 0;
}

VEK_DEFINE_VULKAN_BUFFER_FAMILY_READERS(VulkanVertexBuffer)

}  // namespace vek

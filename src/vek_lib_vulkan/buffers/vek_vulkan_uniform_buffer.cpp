#include "vek_lib_vulkan/buffers/vek_vulkan_uniform_buffer.h"

#include "vek_common/guids/vek_class_guids_lib_vulkan.h"
#include "vek_common/rendering/vek_i_graphics_device.h"

namespace vek {

VulkanUniformBuffer::VulkanUniformBuffer() : WDeviceUniformBuffer()
{
    WDeviceUniformBuffer::initObjectInterface();
    m_buffer = nullptr;
    m_bindingPoint = 0;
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
    if (m_buffer != nullptr) {
        m_buffer->destroyBuffer();
    }
}

VEK_DEFINE_VULKAN_BUFFER_FAMILY_READERS(VulkanUniformBuffer)

}  // namespace vek

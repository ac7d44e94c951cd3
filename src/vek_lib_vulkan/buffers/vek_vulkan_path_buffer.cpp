/*
 * Holds a path's data with its two storage buffers and gives them up in one place, releaseBuffers,
 * which the destructor runs after the device has deleted the path buffer.
 */
#include "vek_lib_vulkan/buffers/vek_vulkan_path_buffer.h"

#include "vek_common/guids/vek_class_guids_lib_vulkan.h"
#include "vek_common/rendering/vek_i_device_storage_buffer.h"
#include "vek_common/rendering/vek_i_graphics_device.h"

namespace vek {

VulkanPathBuffer::VulkanPathBuffer() : WDevicePathBuffer()
{
    WDevicePathBuffer::initObjectInterface();
    m_contoursStorageBuffer = nullptr;
    m_segmentsStorageBuffer = nullptr;
}

VulkanPathBuffer::~VulkanPathBuffer()
{
    // The creating device, without a new reference.
    IGraphicsDevice* device = getMutableGraphicsDevice(0);
    if (device != nullptr) {
        device->deleteDevicePathBuffer(this);
    }
    releaseBuffers();
}

VEK_DEFINE_CLASS_IDENTITY(VulkanPathBuffer, WDevicePathBuffer, VEK_VULKAN_PATH_BUFFER_CLASS_GUID)

void VulkanPathBuffer::releaseBuffers()
{
    if (m_contoursStorageBuffer != nullptr) {
        // The field is nulled before the release, so code reached from the release finds no stale
        // pointer and a second releaseBuffers call has nothing left to release.
        IDeviceStorageBuffer* buffer = m_contoursStorageBuffer;
        m_contoursStorageBuffer = nullptr;
        buffer->release();
    }
    if (m_segmentsStorageBuffer != nullptr) {
        IDeviceStorageBuffer* buffer = m_segmentsStorageBuffer;
        m_segmentsStorageBuffer = nullptr;
        buffer->release();
    }
    m_pathData.clear();
}

}  // namespace vek

/*
 * Makes vertex, index and storage buffers in device-local memory and hands them out already
 * filled. The three methods follow one path: refuse an uninitialized device or a zero size, make
 * the object and set its owner, create and resize the Vulkan buffer, then send the data through
 * the matching update method. That order matters, because the update checks the owner and tests
 * its range against the buffer's size. The caller gets either a filled buffer or null, never a
 * half-made one.
 */
#include "vek_common/base/vek_log.h"
#include "vek_lib_vulkan/buffers/vek_vulkan_index_buffer.h"
#include "vek_lib_vulkan/buffers/vek_vulkan_storage_buffer.h"
#include "vek_lib_vulkan/buffers/vek_vulkan_vertex_buffer.h"
#include "vek_lib_vulkan/device/vek_vulkan_graphics_device.h"

namespace vek {

// Each makes the buffer object, ties it to the device, sizes its
// VulkanBuffer and fills it whole through the device's own update; any
// failure releases the object (and what it made) and gives null.

IDeviceVertexBuffer* VulkanGraphicsDevice::createDeviceVertexBuffer(
    const SortedMap<unsigned int, VertexAttributeInfo>& p_attributes, size_t p_size, void* p_data)
{
    if (!m_initialized) {
        VEK_LOG_WARN("This graphics device has not been initialized yet");
        return nullptr;
    }
    // A zero size is refused before anything is allocated, as Vulkan does not allow a buffer of
    // size 0.
    if (p_size == 0) {
        VEK_LOG_WARN("Vertex buffer size is 0. Unable to create vertex buffer");
        return nullptr;
    }
    VulkanVertexBuffer* buffer = new VulkanVertexBuffer();
    // The owner has to be set before the fill: updateDeviceVertexBufferSubData compares it with
    // outermostDevice() and refuses a buffer whose owner differs.
    buffer->setGraphicsDevice(outermostDevice());
    buffer->m_buffer = createVulkanBuffer(VK_BUFFER_USAGE_VERTEX_BUFFER_BIT, VK_MEMORY_PROPERTY_DEVICE_LOCAL_BIT);
    // Becomes 1 only at the end of the chain, so the three ways to fail share the one release
    // below.
    bool_t made = 0;
    if (buffer->m_buffer == nullptr) {
        VEK_LOG_WARN("Unable to create buffer for vertex buffer");
    } else if (!buffer->m_buffer->resize(p_size)) {
        VEK_LOG_WARN("Unable to resize the vertex buffer");
    } else {
        buffer->setVertexAttributes(p_attributes);
        // The update spans the whole buffer: a p_size of 96 gives offset 0 and size 96, which just
        // fits a total of 96. On success it also stamps the new buffer with the device's update
        // counter.
        if (!updateDeviceVertexBufferSubData(buffer, 0, p_size, p_data)) {
            VEK_LOG_WARN("Unable to update vertex buffer data");
        } else {
            made = 1;
        }
    }
    if (!made) {
        buffer->release();
        return nullptr;
    }
    return buffer;
}

IDeviceIndexBuffer* VulkanGraphicsDevice::createDeviceIndexBuffer(VariableTypeEnum p_indexType, size_t p_size,
                                                                   void* p_data)
{
    if (!m_initialized) {
        VEK_LOG_WARN("This graphics device has not been initialized yet");
        return nullptr;
    }
    if (p_size == 0) {
        VEK_LOG_WARN("Index buffer size is 0. Unable to create index buffer");
        return nullptr;
    }
    VulkanIndexBuffer* buffer = new VulkanIndexBuffer();
    buffer->setGraphicsDevice(outermostDevice());
    buffer->m_buffer = createVulkanBuffer(VK_BUFFER_USAGE_INDEX_BUFFER_BIT, VK_MEMORY_PROPERTY_DEVICE_LOCAL_BIT);
    bool_t made = 0;
    if (buffer->m_buffer == nullptr) {
        VEK_LOG_WARN("Unable to create buffer for index buffer");
    } else if (!buffer->m_buffer->resize(p_size)) {
        VEK_LOG_WARN("Unable to resize the index buffer");
    } else {
        buffer->setIndexType(p_indexType);
        if (!updateDeviceIndexBufferSubData(buffer, 0, p_size, p_data)) {
            VEK_LOG_WARN("Unable to update index buffer data");
        } else {
            made = 1;
        }
    }
    if (!made) {
        buffer->release();
        return nullptr;
    }
    return buffer;
}

IDeviceStorageBuffer* VulkanGraphicsDevice::createDeviceStorageBuffer(size_t p_size, void* p_data)
{
    if (!m_initialized) {
        VEK_LOG_WARN("This graphics device has not been initialized yet");
        return nullptr;
    }
    if (p_size == 0) {
        VEK_LOG_WARN("Storage buffer size is 0. Unable to create storage buffer");
        return nullptr;
    }
    VulkanStorageBuffer* buffer = new VulkanStorageBuffer();
    // This setter is given an IGraphicsDevice*, unlike the vertex and index ones, so the outermost
    // object is converted with dynamic_cast, which gives null if it does not implement that
    // interface.
    buffer->setGraphicsDevice(dynamic_cast<IGraphicsDevice*>(outermostDevice()));
    buffer->m_buffer = createVulkanBuffer(VK_BUFFER_USAGE_STORAGE_BUFFER_BIT, VK_MEMORY_PROPERTY_DEVICE_LOCAL_BIT);
    bool_t made = 0;
    if (buffer->m_buffer == nullptr) {
        VEK_LOG_WARN("Unable to create buffer for storage buffer");
    } else if (!buffer->m_buffer->resize(p_size)) {
        VEK_LOG_WARN("Unable to resize the storage buffer");
    } else if (!updateDeviceStorageBufferSubData(buffer, 0, p_size, p_data)) {
        VEK_LOG_WARN("Unable to update storage buffer data");
    } else {
        made = 1;
    }
    if (!made) {
        buffer->release();
        return nullptr;
    }
    return buffer;
}

}  // namespace vek

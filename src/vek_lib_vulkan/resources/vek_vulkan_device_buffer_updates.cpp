/*
 * Writes a byte range into an existing vertex, index or storage buffer after checking that the
 * device may touch it. Each update goes through the initialized, null and owner checks, casts to
 * the Vulkan class, tests the range against the buffer's size and then calls uploadData. The
 * creation methods use these same updates for their first fill, so a new buffer must already have
 * its owner and size. Vertex and index updates share one device counter and stamp the buffer from
 * it; storage updates take no stamp.
 */
#include "vek_common/base/vek_log.h"
#include "vek_common/guids/vek_class_guids_lib_vulkan.h"
#include "vek_common/object/vek_class_macros.h"
#include "vek_lib_vulkan/buffers/vek_vulkan_index_buffer.h"
#include "vek_lib_vulkan/buffers/vek_vulkan_storage_buffer.h"
#include "vek_lib_vulkan/buffers/vek_vulkan_vertex_buffer.h"
#include "vek_lib_vulkan/device/vek_vulkan_graphics_device.h"

namespace vek {

namespace {

// offset + size <= total, without overflow.
bool vek_bufferUpdateRangeFits(size_t p_offset, size_t p_size, size_t p_total)
{
    // Subtracting instead of adding keeps the test exact for huge offsets. With a total of 100 and
    // a size of 40 the last valid offset is 60, so 60 passes and 61 fails; an offset near the top
    // of size_t fails too, where a sum would wrap round to a small number. The first half must
    // come first, as it keeps the subtraction from going below zero. A size of 0 passes for
    // offsets up to and including the total.
    return p_size <= p_total && p_offset <= p_total - p_size;
}

}  // namespace

bool_t VulkanGraphicsDevice::updateDeviceVertexBufferSubData(IDeviceVertexBuffer* p_vertexBuffer, size_t p_offset,
                                                             size_t p_size, void* p_data)
{
    if (!m_initialized) {
        VEK_LOG_WARN("This graphics device has not been initialized yet. Unable to update device vertex buffer");
        return 0;
    }
    if (p_vertexBuffer == nullptr) {
        VEK_LOG_WARN("Device vertex buffer is NULL. Unable to update");
        return 0;
    }
    // Kept in a variable because it is tested twice: against outermostDevice() here and against
    // this device further down.
    IObject* owner = p_vertexBuffer->getGraphicsDevice(0);
    if (owner != outermostDevice()) {
        VEK_LOG_WARN("Device vertex buffer has been created by a different graphics device. Unable to update");
        return 0;
    }
    VEK_ASSERT(p_vertexBuffer->findClassGUID(VEK_VULKAN_VERTEX_BUFFER_CLASS_GUID));
    VulkanVertexBuffer* buffer =
        const_cast<VulkanVertexBuffer*>(vek_classObjectOf<VulkanVertexBuffer>(p_vertexBuffer));
    VEK_ASSERT(buffer != NULL);
    const size_t total = buffer->getBufferSize();
    // The range must fit the size the buffer already has: an update never grows it, and a range
    // that is partly outside is refused whole, not clipped.
    if (!vek_bufferUpdateRangeFits(p_offset, p_size, total)) {
        VEK_LOG_WARN("Vertex subdata range (offset:%zu size:%zu) is out of vertex buffer range (size:%zu). Unable to "
                     "update vertex buffer data",
                     p_offset, p_size, total);
        return 0;
    }
    // With the earlier owner test this lets an update through only when the buffer's owner is both
    // outermostDevice() and this very object.
    if (owner != static_cast<IObject*>(this)) {
        VEK_LOG_WARN("The vertexBuffer argument is a vertex buffer created by a different device:0x%p. Unable to "
                     "update vertex buffer data",
                     static_cast<void*>(owner));
        return 0;
    }
    if (!buffer->uploadData(p_offset, p_size, p_data)) {
        return 0;
    }
    // Counted only after a successful upload, so a refused or failed update leaves both the
    // counter and the buffer's stamp as they were.
    ++m_updateCounter;
    buffer->m_updateStamp = m_updateCounter;
    return 1;
}

bool_t VulkanGraphicsDevice::updateDeviceIndexBufferSubData(IDeviceIndexBuffer* p_indexBuffer, size_t p_offset,
                                                            size_t p_size, void* p_data)
{
    if (!m_initialized) {
        VEK_LOG_WARN("This graphics device has not been initialized yet. Unable to update device index buffer");
        return 0;
    }
    if (p_indexBuffer == nullptr) {
        VEK_LOG_WARN("Device index buffer is NULL. Unable to update");
        return 0;
    }
    IObject* owner = p_indexBuffer->getGraphicsDevice(0);
    if (owner != outermostDevice()) {
        VEK_LOG_WARN("Device index buffer has been created by a different graphics device. Unable to update");
        return 0;
    }
    VEK_ASSERT(p_indexBuffer->findClassGUID(VEK_VULKAN_INDEX_BUFFER_CLASS_GUID));
    VulkanIndexBuffer* buffer =
        const_cast<VulkanIndexBuffer*>(vek_classObjectOf<VulkanIndexBuffer>(p_indexBuffer));
    VEK_ASSERT(buffer != NULL);
    const size_t total = buffer->getBufferSize();
    if (!vek_bufferUpdateRangeFits(p_offset, p_size, total)) {
        VEK_LOG_WARN("Index subdata range (offset:%zu size:%zu) is out of index buffer range (size:%zu). Unable to "
                     "update index buffer data",
                     p_offset, p_size, total);
        return 0;
    }
    // IObject* is used on both sides so that the addresses compared are those of the same base
    // object.
    if (owner != static_cast<IObject*>(this)) {
        VEK_LOG_WARN("The indexBuffer argument is an index buffer created by a different device:0x%p. Unable to "
                     "update index buffer data",
                     static_cast<void*>(owner));
        return 0;
    }
    if (!buffer->uploadData(p_offset, p_size, p_data)) {
        return 0;
    }
    // The counter is the one vertex updates use, so stamps do not repeat between the two kinds:
    // from 7, a vertex update stamps 8 and an index update after it stamps 9.
    ++m_updateCounter;
    buffer->m_updateStamp = m_updateCounter;
    return 1;
}

bool_t VulkanGraphicsDevice::updateDeviceStorageBufferSubData(IDeviceStorageBuffer* p_storageBuffer, size_t p_offset,
                                                              size_t p_size, void* p_data)
{
    if (!m_initialized) {
        VEK_LOG_WARN("This graphics device has not been initialized yet. Unable to update device storage buffer");
        return 0;
    }
    if (p_storageBuffer == nullptr) {
        VEK_LOG_WARN("Device storage buffer is NULL. Unable to update");
        return 0;
    }
    IGraphicsDevice* ownerDevice = p_storageBuffer->getMutableGraphicsDevice(0);
    // Storage buffers give their owner as an IGraphicsDevice*; it is brought to IObject* here so
    // that both owner tests below work as in the other two updates.
    IObject* owner = ownerDevice != nullptr ? static_cast<IObject*>(ownerDevice) : nullptr;
    if (owner != outermostDevice()) {
        VEK_LOG_WARN("Device storage buffer has been created by a different graphics device. Unable to update");
        return 0;
    }
    VEK_ASSERT(p_storageBuffer->findClassGUID(VEK_VULKAN_STORAGE_BUFFER_CLASS_GUID));
    VulkanStorageBuffer* buffer =
        const_cast<VulkanStorageBuffer*>(vek_classObjectOf<VulkanStorageBuffer>(p_storageBuffer));
    VEK_ASSERT(buffer != NULL);
    const size_t total = buffer->getBufferSize();
    if (!vek_bufferUpdateRangeFits(p_offset, p_size, total)) {
        VEK_LOG_WARN("Storage subdata range (offset:%zu size:%zu) is out of storage buffer range (size:%zu). Unable "
                     "to update storage buffer data",
                     p_offset, p_size, total);
        return 0;
    }
    if (owner != static_cast<IObject*>(this)) {
        VEK_LOG_WARN("The storageBuffer argument is a storage buffer created by a different device:0x%p. Unable to "
                     "update storage buffer data",
                     static_cast<void*>(owner));
        return 0;
    }
    // The upload's own result is the answer here, and neither m_updateCounter nor a stamp on the
    // buffer changes.
    return buffer->uploadData(p_offset, p_size, p_data);
}

}  // namespace vek

/*
 * Frees the Vulkan storage behind vertex, index, uniform, storage and path buffers while leaving
 * the buffer objects to whoever holds them. Each method makes the same checks in the same order:
 * device initialized, pointer not null, owner equal to outermostDevice(). Only then does it cast
 * to the Vulkan class and call that class's own release method. A failed check logs a warning,
 * returns 0 and leaves the buffer untouched.
 */
#include "vek_common/base/vek_log.h"
#include "vek_common/guids/vek_class_guids_lib_vulkan.h"
#include "vek_common/object/vek_class_macros.h"
#include "vek_lib_vulkan/buffers/vek_vulkan_index_buffer.h"
#include "vek_lib_vulkan/buffers/vek_vulkan_path_buffer.h"
#include "vek_lib_vulkan/buffers/vek_vulkan_storage_buffer.h"
#include "vek_lib_vulkan/buffers/vek_vulkan_uniform_buffer.h"
#include "vek_lib_vulkan/buffers/vek_vulkan_vertex_buffer.h"
#include "vek_lib_vulkan/device/vek_vulkan_graphics_device.h"

namespace vek {

// Each deletion destroys the resource's Vulkan objects at once (after the
// pending upload work that uses them has run); the object itself lives on.

bool_t VulkanGraphicsDevice::deleteDeviceVertexBuffer(IDeviceVertexBuffer* p_vertexBuffer)
{
    // Even the device's own buffers are refused while it is uninitialized, so deletions have to
    // come while m_initialized is set.
    if (!m_initialized) {
        VEK_LOG_WARN("This graphics device has not been initialized yet. Unable to delete device vertex buffer");
        return 0;
    }
    if (p_vertexBuffer == nullptr) {
        VEK_LOG_WARN("Device vertex buffer is NULL. Unable to delete");
        return 0;
    }
    // Creation records outermostDevice() as the owner, so the comparison is with that object and
    // not with this.
    if (p_vertexBuffer->getGraphicsDevice(0) != outermostDevice()) {
        VEK_LOG_WARN("Device vertex buffer has been created by a different graphics device. Unable to delete");
        return 0;
    }
    // A matching owner does not prove the concrete type, so the class GUID is asserted before the
    // cast below treats the object as a VulkanVertexBuffer.
    VEK_ASSERT(p_vertexBuffer->findClassGUID(VEK_VULKAN_VERTEX_BUFFER_CLASS_GUID));
    // This is releaseBuffer(), not release(): no reference to the object is dropped here, so the
    // caller's own reference still has to be released separately.
    const_cast<VulkanVertexBuffer*>(vek_classObjectOf<VulkanVertexBuffer>(p_vertexBuffer))->releaseBuffer();
    return 1;
}

bool_t VulkanGraphicsDevice::deleteDeviceIndexBuffer(IDeviceIndexBuffer* p_indexBuffer)
{
    if (!m_initialized) {
        VEK_LOG_WARN("This graphics device has not been initialized yet. Unable to delete device index buffer");
        return 0;
    }
    if (p_indexBuffer == nullptr) {
        VEK_LOG_WARN("Device index buffer is NULL. Unable to delete");
        return 0;
    }
    // The test stands before the cast because a buffer of another device may be of another class,
    // and Vulkan handles are only valid with the device that made them.
    if (p_indexBuffer->getGraphicsDevice(0) != outermostDevice()) {
        VEK_LOG_WARN("Device index buffer has been created by a different graphics device. Unable to delete");
        return 0;
    }
    VEK_ASSERT(p_indexBuffer->findClassGUID(VEK_VULKAN_INDEX_BUFFER_CLASS_GUID));
    const_cast<VulkanIndexBuffer*>(vek_classObjectOf<VulkanIndexBuffer>(p_indexBuffer))->releaseBuffer();
    return 1;
}

bool_t VulkanGraphicsDevice::deleteDeviceUniformBuffer(IDeviceUniformBuffer* p_deviceUniformBuffer)
{
    if (!m_initialized) {
        VEK_LOG_WARN("This graphics device has not been initialized yet. Unable to delete device uniform buffer");
        return 0;
    }
    if (p_deviceUniformBuffer == nullptr) {
        VEK_LOG_WARN("Device uniform buffer is NULL. Unable to delete");
        return 0;
    }
    if (p_deviceUniformBuffer->getGraphicsDevice(0) != outermostDevice()) {
        VEK_LOG_WARN("Device uniform buffer has been created by a different graphics device. Unable to delete");
        return 0;
    }
    VEK_ASSERT(p_deviceUniformBuffer->findClassGUID(VEK_VULKAN_UNIFORM_BUFFER_CLASS_GUID));
    const_cast<VulkanUniformBuffer*>(vek_classObjectOf<VulkanUniformBuffer>(p_deviceUniformBuffer))->releaseBuffer();
    // The 1 says that the checks passed and releaseBuffer() was called; no status from the release
    // itself is passed on.
    return 1;
}

bool_t VulkanGraphicsDevice::deleteDeviceStorageBuffer(IDeviceStorageBuffer* p_storageBuffer)
{
    if (!m_initialized) {
        VEK_LOG_WARN("This graphics device has not been initialized yet. Unable to delete device storage buffer");
        return 0;
    }
    if (p_storageBuffer == nullptr) {
        VEK_LOG_WARN("Device storage buffer is NULL. Unable to delete");
        return 0;
    }
    IGraphicsDevice* owner = p_storageBuffer->getMutableGraphicsDevice(0);
    // The owner arrives as an IGraphicsDevice*, so it is converted to IObject* to compare the same
    // kind of pointer as the vertex and index deletions do. A buffer without an owner compares as
    // null, and so is refused whenever outermostDevice() is not null.
    if ((owner != nullptr ? static_cast<IObject*>(owner) : nullptr) != outermostDevice()) {
        VEK_LOG_WARN("Device storage buffer has been created by a different graphics device. Unable to delete");
        return 0;
    }
    VEK_ASSERT(p_storageBuffer->findClassGUID(VEK_VULKAN_STORAGE_BUFFER_CLASS_GUID));
    const_cast<VulkanStorageBuffer*>(vek_classObjectOf<VulkanStorageBuffer>(p_storageBuffer))->releaseBuffer();
    return 1;
}

bool_t VulkanGraphicsDevice::deleteDevicePathBuffer(IDevicePathBuffer* p_pathBuffer)
{
    if (!m_initialized) {
        VEK_LOG_WARN("This graphics device has not been initialized yet. Unable to delete device path buffer");
        return 0;
    }
    if (p_pathBuffer == nullptr) {
        VEK_LOG_WARN("Device path buffer is NULL. Unable to delete");
        return 0;
    }
    IGraphicsDevice* owner = p_pathBuffer->getMutableGraphicsDevice(0);
    if ((owner != nullptr ? static_cast<IObject*>(owner) : nullptr) != outermostDevice()) {
        VEK_LOG_WARN("Device path buffer has been created by a different graphics device. Unable to delete");
        return 0;
    }
    VEK_ASSERT(p_pathBuffer->findClassGUID(VEK_VULKAN_PATH_BUFFER_CLASS_GUID));
    // A path buffer keeps its GPU data in two storage buffers, one for contours and one for
    // segments, so it has a release method of its own.
    const_cast<VulkanPathBuffer*>(vek_classObjectOf<VulkanPathBuffer>(p_pathBuffer))->releaseBuffers();
    return 1;
}

}  // namespace vek

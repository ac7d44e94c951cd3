/*
 * Queues 3D draws and depth clears as records in a command buffer's list, to be carried out later.
 * A vertex-buffer draw is refused unless both its buffers come from this device, and it gets a
 * mask of the shadow views it touches when it is queued. That mask relies on the shadow list and
 * resolution that beginCommandBuffer3D stored, so the buffer must have been begun first. Clears go
 * into the same kind of list as the draws and so keep their place among them.
 */
#include "vek_common/base/vek_log.h"
#include "vek_common/guids/vek_class_guids_lib_vulkan.h"
#include "vek_common/materials/vek_i_material_graphics_attribute.h"
#include "vek_common/rendering/vek_i_device_index_buffer.h"
#include "vek_common/rendering/vek_i_device_storage_buffer.h"
#include "vek_common/rendering/vek_i_device_uniform_buffer.h"
#include "vek_common/rendering/vek_i_device_vertex_buffer.h"
#include "vek_graphics/buffers/vek_depth_clear_rect.h"
#include "vek_graphics/buffers/vek_shadow_caster_state.h"
#include "vek_lib_vulkan/commands/vek_vulkan_command_buffer_3d.h"
#include "vek_lib_vulkan/commands/vek_vulkan_draw_3d_commands.h"
#include "vek_lib_vulkan/device/vek_vulkan_graphics_device.h"

#include <cstdint>

namespace {

// The first three refusals of both 3D queuing operations, logged for p_function.
bool draw3DQueuingAllowed(const vek::VulkanGraphicsDevice* p_device, const vek::IDeviceCommandBuffer3D* p_commandBuffer,
                          const char* p_function)
{
    // The checks run in a fixed order and only the first failure is logged. The command buffer's
    // class is left to the operations, because they treat it differently.
    if (!p_device->m_initialized) {
        vek_log(VEK_MODULE_NAME, 0, 2, p_function, "This graphics device has not been initialized yet");
        return false;
    }
    if (p_device->m_frameRenderingStarted) {
        vek_log(VEK_MODULE_NAME, 0, 2, p_function, "This operation cannot be performed during the rendering");
        return false;
    }
    if (p_commandBuffer == nullptr) {
        vek_log(VEK_MODULE_NAME, 0, 2, p_function, "The argument commandBuffer is NULL");
        return false;
    }
    return true;
}

}  // namespace

namespace vek {

// All tests come before the record is allocated and before a reference is taken, so a refused draw
// leaves the command buffer and the buffers' counts as they were.
void VulkanGraphicsDevice::cmdDraw3DVertexBuffer(IDeviceCommandBuffer3D* p_commandBuffer,
                                                 IDeviceVertexBuffer* p_vertexBuffer, IDeviceIndexBuffer* p_indexBuffer,
                                                 uint32_t p_first, uint32_t p_count,
                                                 const Matrix4x4<float>* p_transform,
                                                 IMaterialGraphicsAttribute* p_material,
                                                 IDeviceUniformBuffer* p_uniformBuffer,
                                                 IDeviceStorageBuffer* p_storageBuffer, const Box<float>* p_bounds)
{
    if (!draw3DQueuingAllowed(this, p_commandBuffer, __PRETTY_FUNCTION__)) {
        return;
    }
    if (p_vertexBuffer == nullptr) {
        VEK_LOG_WARN("Device vertex buffer is NULL");
        return;
    }
    // Compared with outermostDevice(), the identity that begun command buffers carry, and not with
    // this. The index buffer gets the same test below.
    if (p_vertexBuffer->getGraphicsDevice(0) != outermostDevice()) {
        VEK_LOG_WARN("Device vertex buffer has been created by a different graphics device");
        return;
    }
    // Only an assertion: a buffer that names this device as its creator is expected to have the
    // matching Vulkan class.
    VEK_ASSERT(p_vertexBuffer->findClassGUID(VEK_VULKAN_VERTEX_BUFFER_CLASS_GUID));
    if (p_indexBuffer == nullptr) {
        VEK_LOG_WARN("Index buffer is NULL");
        return;
    }
    if (p_indexBuffer->getGraphicsDevice(0) != outermostDevice()) {
        VEK_LOG_WARN("Device index buffer has been created by a different graphics device");
        return;
    }
    VEK_ASSERT(p_indexBuffer->findClassGUID(VEK_VULKAN_INDEX_BUFFER_CLASS_GUID));
    // The exact class: an object that only answers findClassGUID for it is refused.
    VulkanCommandBuffer3D* commandBuffer = nullptr;
    if (p_commandBuffer->getClassGUID() == VEK_VULKAN_COMMAND_BUFFER_3D_CLASS_GUID) {
        commandBuffer = const_cast<VulkanCommandBuffer3D*>(vek_classObjectOf<VulkanCommandBuffer3D>(p_commandBuffer));
    }
    if (commandBuffer == nullptr) {
        VEK_LOG_WARN("The argument commandBuffer:0x%p is not a Vulkan command buffer 3D",
                     static_cast<void*>(p_commandBuffer));
        return;
    }

    VulkanDraw3DVertexBufferCommand* record = new VulkanDraw3DVertexBufferCommand();
    // The two numbers select a run of indices: a first of 36 and a count of 6 cover indices 36 to
    // 41.
    record->m_firstIndex = p_first;
    record->m_indexCount = p_count;
    // Draws with buffers of their own (skinning and the like) or without
    // bounds keep -2: they are drawn into every shadow view.
    if (p_uniformBuffer == nullptr && p_storageBuffer == nullptr && p_bounds != nullptr) {
        record->m_hasBounds = 1;
        // The bounds are passed together with the draw's transform, which may be null. The result
        // is fixed here, so later changes to the command buffer's shadows or resolution would not
        // reach records already queued.
        record->m_shadowMask = int32_t(
            computeShadowViewMask(commandBuffer->m_shadows, commandBuffer->m_shadowResolution, *p_bounds, p_transform));
    } else {
        record->m_hasBounds = 0;
        // The value has to agree with m_hasBounds = 0: such a draw may move its vertices outside
        // any known box, so leaving it out of a view could lose its shadow.
        record->m_shadowMask = -2;
    }
    // The record keeps plain pointers to both buffers, so it takes a reference on each before
    // storing it; the caller can then release its own without ending their life.
    p_vertexBuffer->addRef();
    record->m_vertexBuffer = p_vertexBuffer;
    p_indexBuffer->addRef();
    record->m_indexBuffer = p_indexBuffer;
    record->setMaterialGraphicsAttribute(p_material);
    if (p_transform != nullptr) {
        record->m_hasTransform = 1;
        record->m_transform = *p_transform;
    }
    if (p_uniformBuffer != nullptr) {
        record->setUniformBuffer(p_uniformBuffer);
    }
    // The storage buffer is optional. Only the reference needs the null test, while the member is
    // assigned either way and ends up null for draws without one.
    if (p_storageBuffer != nullptr) {
        p_storageBuffer->addRef();
    }
    record->m_storageBuffer = p_storageBuffer;
    // Counts vertex-buffer draws alone, so it can be lower than the length of the list, which also
    // holds depth clears. Keep it in step with the append that follows.
    ++commandBuffer->m_vertexBufferDrawCount;
    commandBuffer->getMutableDrawCommands().pushBack(record);
}

void VulkanGraphicsDevice::cmdDraw3DClearDepthBuffer(IDeviceCommandBuffer3D* p_commandBuffer,
                                                     const Rect<float>& p_rect, float p_depth)
{
    if (!draw3DQueuingAllowed(this, p_commandBuffer, __PRETTY_FUNCTION__)) {
        return;
    }
    // From normalised device coordinates to frame pixels, then clipped to the scissor.
    Rect<int> pixels;
    // When the conversion reports false, the clear is dropped without a warning and no record is
    // made. The viewport and scissor are the device's at the time of this call.
    if (!vek_depthClearPixelRect(p_rect, m_viewport, m_scissor, pixels)) {
        return;
    }
    // The commandBuffer's class is not tested: any 3D command buffer's list takes the clear.
    VulkanDraw3DClearDepthBufferCommand* record = new VulkanDraw3DClearDepthBufferCommand();
    record->m_clearRect = pixels;
    record->m_clearDepth = p_depth;
    // The list is reached through the interface, so no cast to the Vulkan class is needed, and
    // m_vertexBufferDrawCount is left alone.
    p_commandBuffer->getMutableDrawCommands().pushBack(record);
}

}  // namespace vek

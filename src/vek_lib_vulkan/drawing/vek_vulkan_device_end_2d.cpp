#include "vek_common/base/vek_log.h"
#include "vek_common/guids/vek_class_guids_lib_vulkan.h"
#include "vek_lib_vulkan/commands/vek_vulkan_command_buffer_2d.h"
#include "vek_lib_vulkan/device/vek_vulkan_graphics_device.h"
#include "vek_lib_vulkan/device/vek_vulkan_material_set_pool.h"
#include "vek_lib_vulkan/drawing/vek_vulkan_recording_2d.h"

namespace {

// Allocates a secondary buffer from p_pool; null (logged) when refused.
VkCommandBuffer end2DAllocate(vek::VulkanGraphicsDevice& p_device, VkCommandPool p_pool)
{
    VkCommandBufferAllocateInfo allocateInfo = {};
    allocateInfo.sType = VK_STRUCTURE_TYPE_COMMAND_BUFFER_ALLOCATE_INFO;
    allocateInfo.commandPool = p_pool;
    allocateInfo.level = VK_COMMAND_BUFFER_LEVEL_SECONDARY;
    allocateInfo.commandBufferCount = 1;
    VkCommandBuffer commandBuffer = VK_NULL_HANDLE;
    VkResult result = p_device.m_vk.vkAllocateCommandBuffers(p_device.m_vkDevice, &allocateInfo, &commandBuffer);
    if (result != VK_SUCCESS) {
        vek_log(VEK_MODULE_NAME, 0, 2, vek::g_vulkanEnd2DSignature, "vkAllocateCommandBuffers returned error: 0x%X",
                result);
        return VK_NULL_HANDLE;
    }
    return commandBuffer;
}

// The secondary buffer, the set array and the pool sized for the command
// buffer's sets (none without sets). False, with nothing left to execute,
// when a Vulkan call fails.
bool_t end2DVulkanObjects(vek::VulkanGraphicsDevice& p_device, vek::VulkanCommandBuffer2D& p_commandBuffer)
{
    p_commandBuffer.m_vkCommandPool = p_device.m_vkGraphicsCommandPool;
    p_commandBuffer.m_vkCommandBuffer = end2DAllocate(p_device, p_commandBuffer.m_vkCommandPool);
    if (p_commandBuffer.m_vkCommandBuffer == VK_NULL_HANDLE) {
        return 0;
    }

    const uint32_t n = p_commandBuffer.m_descriptorSetsCount;
    if (n == 0) {
        return 1;
    }
    p_commandBuffer.m_vkDescriptorSets =
        p_device.m_kept2DSetArrays.take(n, p_commandBuffer.m_vkDescriptorSetsCapacity);
    for (uint32_t i = 0; i < n; ++i) {
        p_commandBuffer.m_vkDescriptorSets[i] = VK_NULL_HANDLE;
    }
    VkDescriptorPool pool = VK_NULL_HANDLE;
    const VkResult result = vek::vek_vulkanCreateMaterialSetPool(p_device.m_vk, p_device.m_vkDevice, n, pool);
    if (result != VK_SUCCESS) {
        vek_log(VEK_MODULE_NAME, 0, 2, vek::g_vulkanEnd2DSignature, "vkCreateDescriptorPool returned error: 0x%X",
                result);
        p_commandBuffer.releaseRecording();
        return 0;
    }
    p_commandBuffer.m_vkDescriptorPool = pool;
    return 1;
}

// Begins the secondary buffer for the window's render pass and records the
// state every draw shares. False (logged) when it cannot be begun.
bool_t end2DBeginRecording(vek::VulkanGraphicsDevice& p_device, VkCommandBuffer p_commandBuffer)
{
    VkCommandBufferInheritanceInfo inheritance = {};
    inheritance.sType = VK_STRUCTURE_TYPE_COMMAND_BUFFER_INHERITANCE_INFO;
    inheritance.renderPass = p_device.m_vkWindowRenderPass;
    inheritance.subpass = 0;
    inheritance.framebuffer = VK_NULL_HANDLE;
    inheritance.occlusionQueryEnable = VK_FALSE;
    VkCommandBufferBeginInfo beginInfo = {};
    beginInfo.sType = VK_STRUCTURE_TYPE_COMMAND_BUFFER_BEGIN_INFO;
    // A layer may be drawn more than once in one frame: each draw executes
    // this buffer again in the same frame command buffer.
    beginInfo.flags = VK_COMMAND_BUFFER_USAGE_RENDER_PASS_CONTINUE_BIT | VK_COMMAND_BUFFER_USAGE_SIMULTANEOUS_USE_BIT;
    beginInfo.pInheritanceInfo = &inheritance;
    const VkResult result = p_device.m_vk.vkBeginCommandBuffer(p_commandBuffer, &beginInfo);
    if (result != VK_SUCCESS) {
        vek_log(VEK_MODULE_NAME, 0, 2, vek::g_vulkanEnd2DSignature, "vkBeginCommandBuffer returned error: 0x%X",
                result);
        return 0;
    }
    // textureLinearMask and textureWrapModes.
    const uint32_t zeros[2] = {0, 0};
    p_device.m_vk.vkCmdPushConstants(p_commandBuffer, p_device.m_vkPipelineLayout, VK_SHADER_STAGE_FRAGMENT_BIT, 120,
                                     8, zeros);
    p_device.applyViewportAndScissor(p_commandBuffer);
    return 1;
}

}  // namespace

namespace vek {

void VulkanGraphicsDevice::endCommandBuffer2D(IDeviceCommandBuffer2D* p_commandBuffer)
{
    if (!m_initialized) {
        VEK_LOG_WARN("This graphics device has not been initialized yet");
        return;
    }
    if (p_commandBuffer == nullptr) {
        VEK_LOG_DEBUG("The argument commandBuffer is NULL. Nothing to do");
        return;
    }
    // The records are counted before the class is tested.
    if (p_commandBuffer->getDrawCommands().isEmpty()) {
        VEK_LOG_DEBUG("The argument commandBuffer is empty. Nothing to do");
        return;
    }
    VulkanCommandBuffer2D* commandBuffer = nullptr;
    if (p_commandBuffer->getClassGUID() == VEK_VULKAN_COMMAND_BUFFER_2D_CLASS_GUID) {
        commandBuffer = const_cast<VulkanCommandBuffer2D*>(vek_classObjectOf<VulkanCommandBuffer2D>(p_commandBuffer));
    }
    if (commandBuffer == nullptr) {
        VEK_LOG_WARN("The argument commandBuffer:0x%p is not a Vulkan command buffer 2D",
                     static_cast<void*>(p_commandBuffer));
        return;
    }

    // Its Vulkan objects go back to the device that made it.
    if (commandBuffer->vulkanDevice() != this) {
        VEK_LOG_WARN("Command buffer has been created by a different graphics device. Unable to record");
        return;
    }
    // The recording continues the window's render pass, made with the surface.
    if (m_vkWindowRenderPass == VK_NULL_HANDLE) {
        VEK_LOG_WARN("Unable to record a 2D command buffer before the rendering surface is made");
        return;
    }
    // Ending again replaces the earlier recording.
    commandBuffer->releaseRecording();
    if (!end2DVulkanObjects(*this, *commandBuffer)) {
        return;
    }
    VulkanRecording2DGeometry geometry(m_recordingLists);
    vek_vulkanPrepare2DRecords(*this, *commandBuffer, geometry);
    vek_vulkanUpload2DGeometry(*this, *commandBuffer, geometry);
    // A buffer that could not be begun or ended is not kept for execution.
    if (!end2DBeginRecording(*this, commandBuffer->m_vkCommandBuffer)) {
        commandBuffer->releaseRecording();
        return;
    }
    commandBuffer->m_depthFree = geometry.m_atDepthZero;
    vek_vulkanRecord2DRecords(*this, *commandBuffer, commandBuffer->m_vkCommandBuffer, !commandBuffer->m_depthFree);
    const VkResult result = m_vk.vkEndCommandBuffer(commandBuffer->m_vkCommandBuffer);
    if (result != VK_SUCCESS) {
        VEK_LOG_WARN("vkEndCommandBuffer returned error: 0x%X", result);
        commandBuffer->releaseRecording();
    }
}

VkCommandBuffer vek_vulkanDepthTested2DRecording(VulkanGraphicsDevice& p_device, VulkanCommandBuffer2D& p_commandBuffer)
{
    if (!p_commandBuffer.m_depthFree || p_commandBuffer.m_vkCommandBuffer == VK_NULL_HANDLE) {
        return p_commandBuffer.m_vkCommandBuffer;
    }
    if (p_commandBuffer.m_vkDepthTestedCommandBuffer != VK_NULL_HANDLE) {
        return p_commandBuffer.m_vkDepthTestedCommandBuffer;
    }
    // The geometry and sets are the recorded ones; only the draws are
    // recorded again, into a buffer of the first one's pool.
    VkCommandBuffer tested = end2DAllocate(p_device, p_commandBuffer.m_vkCommandPool);
    if (tested == VK_NULL_HANDLE) {
        return VK_NULL_HANDLE;
    }
    bool_t recorded = end2DBeginRecording(p_device, tested);
    if (recorded) {
        vek_vulkanRecord2DRecords(p_device, p_commandBuffer, tested, 1);
        const VkResult result = p_device.m_vk.vkEndCommandBuffer(tested);
        if (result != VK_SUCCESS) {
            VEK_LOG_WARN("vkEndCommandBuffer returned error: 0x%X", result);
            recorded = 0;
        }
    }
    if (!recorded) {
        p_device.m_vk.vkFreeCommandBuffers(p_device.m_vkDevice, p_commandBuffer.m_vkCommandPool, 1, &tested);
        return VK_NULL_HANDLE;
    }
    p_commandBuffer.m_vkDepthTestedCommandBuffer = tested;
    return tested;
}

}  // namespace vek

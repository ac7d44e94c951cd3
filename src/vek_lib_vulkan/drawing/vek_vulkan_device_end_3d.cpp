/*
 * Turns the records queued in a 3D command buffer into secondary Vulkan command buffers for later
 * execution. The records are first told apart into a list the device keeps, then one descriptor
 * set and one sampling entry per draw are built from that list, and the main pass is recorded from
 * both. A layer with a shadow framebuffer gets a second buffer, recorded from the same list and
 * sampling. The draw number ties these together, so sets, sampling and draws must keep the same
 * order. A failure before the main buffer is complete leaves its handle null, which is how
 * execution knows to skip the layer.
 */
#include "vek_common/base/vek_log.h"
#include "vek_common/guids/vek_class_guids_lib_vulkan.h"
#include "vek_lib_vulkan/commands/vek_vulkan_command_buffer_3d.h"
#include "vek_lib_vulkan/commands/vek_vulkan_draw_3d_commands.h"
#include "vek_lib_vulkan/device/vek_vulkan_graphics_device.h"
#include "vek_lib_vulkan/device/vek_vulkan_material_set_pool.h"
#include "vek_lib_vulkan/drawing/vek_vulkan_recording_3d.h"

namespace {

// Leaves logging to the caller, which gets the Vulkan result through p_result and words its own
// message for the main or the shadow buffer. On failure the return value is null whatever the call
// wrote to the handle.
VkCommandBuffer end3DAllocate(vek::VulkanGraphicsDevice& p_device, VkResult& p_result)
{
    VkCommandBufferAllocateInfo allocateInfo = {};
    allocateInfo.sType = VK_STRUCTURE_TYPE_COMMAND_BUFFER_ALLOCATE_INFO;
    allocateInfo.commandPool = p_device.m_vkGraphicsCommandPool;
    allocateInfo.level = VK_COMMAND_BUFFER_LEVEL_SECONDARY;
    allocateInfo.commandBufferCount = 1;
    VkCommandBuffer commandBuffer = VK_NULL_HANDLE;
    p_result = p_device.m_vk.vkAllocateCommandBuffers(p_device.m_vkDevice, &allocateInfo, &commandBuffer);
    return p_result == VK_SUCCESS ? commandBuffer : VK_NULL_HANDLE;
}

// A secondary buffer that continues a render pass must name a compatible pass and subpass when it
// begins, so p_renderPass has to match the pass it is later executed in.
VkResult end3DBegin(vek::VulkanGraphicsDevice& p_device, VkCommandBuffer p_commandBuffer, VkRenderPass p_renderPass,
                    VkCommandBufferUsageFlags p_flags)
{
    VkCommandBufferInheritanceInfo inheritance = {};
    inheritance.sType = VK_STRUCTURE_TYPE_COMMAND_BUFFER_INHERITANCE_INFO;
    inheritance.renderPass = p_renderPass;
    inheritance.subpass = 0;
    // Null is allowed here and means the framebuffer is not known while recording; the buffer is
    // not tied to one target.
    inheritance.framebuffer = VK_NULL_HANDLE;
    inheritance.occlusionQueryEnable = VK_FALSE;
    VkCommandBufferBeginInfo beginInfo = {};
    beginInfo.sType = VK_STRUCTURE_TYPE_COMMAND_BUFFER_BEGIN_INFO;
    beginInfo.flags = p_flags;
    beginInfo.pInheritanceInfo = &inheritance;
    return p_device.m_vk.vkBeginCommandBuffer(p_commandBuffer, &beginInfo);
}

// The main command buffer goes back to the pool: the layer is not executed.
void end3DDropMain(vek::VulkanGraphicsDevice& p_device, vek::VulkanCommandBuffer3D& p_layer)
{
    if (p_layer.m_vkCommandBuffer != VK_NULL_HANDLE) {
        p_device.m_vk.vkFreeCommandBuffers(p_device.m_vkDevice, p_device.m_vkGraphicsCommandPool, 1,
                                           &p_layer.m_vkCommandBuffer);
        // Execution tests this handle, so it must not keep the freed buffer. The descriptor pool,
        // if already made, stays with the layer, and a later end is then turned down as already
        // recorded.
        p_layer.m_vkCommandBuffer = VK_NULL_HANDLE;
    }
}

// Takes one set with the device's shared layout from the layer's own pool, which must exist by now
// and is sized for exactly the sets the layer needs.
VkDescriptorSet end3DAllocateSet(vek::VulkanGraphicsDevice& p_device, vek::VulkanCommandBuffer3D& p_layer,
                                 VkResult& p_result)
{
    VkDescriptorSetAllocateInfo allocateInfo = {};
    allocateInfo.sType = VK_STRUCTURE_TYPE_DESCRIPTOR_SET_ALLOCATE_INFO;
    allocateInfo.descriptorPool = p_layer.m_vkDescriptorPool;
    allocateInfo.descriptorSetCount = 1;
    allocateInfo.pSetLayouts = &p_device.m_vkDescriptorSetLayout;
    VkDescriptorSet set = VK_NULL_HANDLE;
    p_result = p_device.m_vk.vkAllocateDescriptorSets(p_device.m_vkDevice, &allocateInfo, &set);
    return p_result == VK_SUCCESS ? set : VK_NULL_HANDLE;
}

// The inputs of a draw's set writes besides the layer's own.
struct End3DSetInputs {
    vek::IMaterialGraphicsAttribute* m_attribute = nullptr;
    vek::IDeviceUniformBuffer* m_uniformBuffer = nullptr;
    vek::IDeviceStorageBuffer* m_storageBuffer = nullptr;

    // Compares addresses, not contents: two attributes with equal values but different objects
    // count as different inputs.
    bool operator==(const End3DSetInputs& p_other) const
    {
        return m_attribute == p_other.m_attribute && m_uniformBuffer == p_other.m_uniformBuffer &&
               m_storageBuffer == p_other.m_storageBuffer;
    }
};

// The pool and every set of the layer (a second set per draw with shadow
// passes), written binding by binding; p_sampling gets each draw's texture
// sampling. A draw with the inputs of the draw before it takes that draw's
// writes and sampling. False (logged) when a Vulkan call fails.
bool_t end3DDescriptorSets(vek::VulkanGraphicsDevice& p_device, vek::VulkanCommandBuffer3D& p_layer,
                           const vek::Array<vek::Vulkan3DRecord>& p_records,
                           vek::Array<vek::MaterialTextureSampling>& p_sampling)
{
    const uint32_t draws = p_layer.m_vertexBufferDrawCount;
    const bool_t shadows = p_layer.m_vkShadowFramebuffer != VK_NULL_HANDLE;
    // Main sets fill the first half and shadow sets the second. With 3 draws and shadows there are
    // 6 sets: draw 1 uses slot 1 in the main pass and slot 1 + 3 = 4 in the shadow passes.
    const uint32_t sets = shadows ? 2 * draws : draws;
    if (sets == 0) {
        return 1;
    }
    p_layer.m_vkDescriptorSets = new VkDescriptorSet[sets];
    // Slots are nulled first, so that after a failure part way the unfilled ones hold null instead
    // of indeterminate handles.
    for (uint32_t i = 0; i < sets; ++i) {
        p_layer.m_vkDescriptorSets[i] = VK_NULL_HANDLE;
    }
    VkDescriptorPool pool = VK_NULL_HANDLE;
    VkResult result = vek::vek_vulkanCreateMaterialSetPool(p_device.m_vk, p_device.m_vkDevice, sets, pool);
    if (result != VK_SUCCESS) {
        vek_log(VEK_MODULE_NAME, 0, 2, vek::g_vulkanEnd3DSignature, "vkCreateDescriptorPool returned error: 0x%X",
                result);
        return 0;
    }
    p_layer.m_vkDescriptorPool = pool;

    // Lives across the loop because a later draw, and each draw's shadow set, may reuse what was
    // filled in here.
    vek::Vulkan3DSetWrites writes;
    // The inputs the writes were filled for, while another draw may take them.
    End3DSetInputs filled;
    bool_t repeatable = 0;
    uint32_t n = 0;
    const size_t recordCount = p_records.getSize();
    // n numbers the draws and r the records. The bound on n keeps the writes inside the set and
    // sampling arrays, which are sized by the draw count.
    for (size_t r = 0; r < recordCount && n < draws; ++r) {
        vek::VulkanDraw3DVertexBufferCommand* draw = p_records.m_data[r].m_draw;
        // Other records take no set and do not advance n: for a draw, a clear and a draw, the two
        // draws get slots 0 and 1.
        if (draw == nullptr) {
            continue;
        }
        // With this switch every draw after the first shares the first draw's set handles and
        // sampling, so no further sets are allocated or written. Draw 0 has to go the normal way,
        // as there is nothing to copy yet.
        if (p_device.m_measureOneBindingPerPass && n != 0) {
            p_layer.m_vkDescriptorSets[n] = p_layer.m_vkDescriptorSets[0];
            if (shadows) {
                p_layer.m_vkDescriptorSets[n + draws] = p_layer.m_vkDescriptorSets[draws];
            }
            p_sampling.m_data[n] = p_sampling.m_data[0];
            ++n;
            continue;
        }
        // Allocated before the inputs are compared: even a draw that repeats the previous writes
        // gets a set of its own.
        VkDescriptorSet set = end3DAllocateSet(p_device, p_layer, result);
        if (result != VK_SUCCESS) {
            vek_log(VEK_MODULE_NAME, 0, 2, vek::g_vulkanEnd3DSignature,
                    "vkAllocateDescriptorSets returned error: 0x%X", result);
            return 0;
        }
        p_layer.m_vkDescriptorSets[n] = set;
        End3DSetInputs inputs;
        inputs.m_attribute = draw->getMaterialGraphicsAttribute(0);
        inputs.m_uniformBuffer = draw->getUniformBuffer(0);
        inputs.m_storageBuffer = draw->m_storageBuffer;
        // Only the directly preceding fill is compared. For inputs A, A, B, A the second draw
        // reuses the writes, while the third and the fourth are filled anew. The fill must also
        // have reported its writes as repeatable.
        if (repeatable && n != 0 && inputs == filled && !p_device.m_testLookUpEveryDraw) {
            // With shadows the writes were last aimed at the previous draw's shadow set, so they
            // must be pointed at this draw's main set before the update.
            vek::vek_vulkanRetarget3DMainSetWrites(writes, set);
            p_sampling.m_data[n] = p_sampling.m_data[n - 1];
        } else {
            // Fills both the writes and this draw's sampling entry; the return value decides
            // whether the next draw may take them over.
            repeatable = vek::vek_vulkanFill3DSetWrites(p_device, p_layer, draw, set, writes, p_sampling.m_data[n]);
            filled = inputs;
        }
        p_device.m_vk.vkUpdateDescriptorSets(p_device.m_vkDevice, writes.m_count, writes.m_writes, 0, nullptr);

        // Must follow the main update, because the same writes are now turned towards the shadow
        // set and no longer name the main one.
        if (shadows) {
            set = end3DAllocateSet(p_device, p_layer, result);
            if (result != VK_SUCCESS) {
                vek_log(VEK_MODULE_NAME, 0, 2, vek::g_vulkanEnd3DSignature,
                        "Unable to allocate the Vulkan shadow descriptors (0x%X)", result);
                return 0;
            }
            p_layer.m_vkDescriptorSets[n + draws] = set;
            vek::vek_vulkanRetarget3DShadowSetWrites(writes, set);
            p_device.m_vk.vkUpdateDescriptorSets(p_device.m_vkDevice, writes.m_count, writes.m_writes, 0, nullptr);
        }
        ++n;
    }
    return 1;
}

// The shadow command buffer with one pass per shadow view; null (logged)
// when it cannot be made.
void end3DShadowPasses(vek::VulkanGraphicsDevice& p_device, vek::VulkanCommandBuffer3D& p_layer,
                       const vek::Array<vek::MaterialTextureSampling>& p_sampling,
                       const vek::Array<vek::Vulkan3DRecord>* p_records)
{
    VkResult result = VK_SUCCESS;
    VkCommandBuffer commandBuffer = end3DAllocate(p_device, result);
    if (result != VK_SUCCESS) {
        vek_log(VEK_MODULE_NAME, 0, 2, vek::g_vulkanEnd3DSignature,
                "Unable to allocate the Vulkan shadow command buffer (0x%X)", result);
        return;
    }
    // Stored before recording starts; the failure branch below has to clear it again together with
    // freeing the buffer.
    p_layer.m_vkShadowCommandBuffer = commandBuffer;
    result = end3DBegin(p_device, commandBuffer, p_device.m_vkDepthOnlyRenderPass,
                        VK_COMMAND_BUFFER_USAGE_RENDER_PASS_CONTINUE_BIT |
                            VK_COMMAND_BUFFER_USAGE_SIMULTANEOUS_USE_BIT);
    if (result == VK_SUCCESS) {
        const uint32_t views = vek::vek_vulkan3DShadowViewCount(p_layer);
        // All views go one after another into this single buffer, with the view number telling
        // record3DMeshes which one to record. They can therefore be executed inside one render
        // pass.
        for (uint32_t view = 0; view < views; ++view) {
            p_device.record3DMeshes(commandBuffer, &p_layer, p_sampling, view, p_records);
        }
        result = p_device.m_vk.vkEndCommandBuffer(commandBuffer);
    }
    // Reached by a failed begin as well as a failed end. The main recording is kept, but
    // execCommandBuffer3D does not draw a layer that has a shadow framebuffer and no shadow
    // buffer.
    if (result != VK_SUCCESS) {
        vek_log(VEK_MODULE_NAME, 0, 2, vek::g_vulkanEnd3DSignature,
                "Unable to record the Vulkan shadow command buffer (0x%X)", result);
        p_device.m_vk.vkFreeCommandBuffers(p_device.m_vkDevice, p_device.m_vkGraphicsCommandPool, 1, &commandBuffer);
        p_layer.m_vkShadowCommandBuffer = VK_NULL_HANDLE;
    }
}

}  // namespace

namespace vek {

// Checks the arguments, classifies the records, then allocates, writes the sets and records, in
// that order. Nothing is returned: the outcome shows in the layer's main buffer handle, which is
// set only when the main pass was recorded to its end.
void VulkanGraphicsDevice::endCommandBuffer3D(IDeviceCommandBuffer3D* p_commandBuffer)
{
    if (!m_initialized) {
        VEK_LOG_WARN("This graphics device has not been initialized yet");
        return;
    }
    if (p_commandBuffer == nullptr) {
        VEK_LOG_WARN("The argument commandBuffer is NULL");
        return;
    }
    // The records are counted before the class is tested.
    const DeviceDraw3DCommandList& records = p_commandBuffer->getDrawCommands();
    if (records.isEmpty()) {
        VEK_LOG_DEBUG("The argument commandBuffer is empty. Nothing to do");
        return;
    }
    VulkanCommandBuffer3D* layer = nullptr;
    // The class is tested before the cast, so a command buffer of another class leaves layer null
    // and is refused below.
    if (p_commandBuffer->getClassGUID() == VEK_VULKAN_COMMAND_BUFFER_3D_CLASS_GUID) {
        layer = const_cast<VulkanCommandBuffer3D*>(vek_classObjectOf<VulkanCommandBuffer3D>(p_commandBuffer));
    }
    if (layer == nullptr) {
        VEK_LOG_WARN("The argument commandBuffer:0x%p is not a Vulkan command buffer 3D",
                     static_cast<void*>(p_commandBuffer));
        return;
    }
    // Its Vulkan objects go back to the device that made it.
    if (layer->vulkanDevice() != this) {
        VEK_LOG_WARN("Command buffer has been created by a different graphics device. Unable to record");
        return;
    }
    // One recording per layer: a second end would lose the first one's objects.
    if (layer->m_vkCommandBuffer != VK_NULL_HANDLE || layer->m_vkDescriptorPool != VK_NULL_HANDLE ||
        layer->m_environmentDeviceUniformBuffer != nullptr) {
        VEK_LOG_WARN("The command buffer:0x%p has already been recorded", static_cast<void*>(p_commandBuffer));
        return;
    }
    // The choice has to agree with execution, where a linear-target layer goes through
    // presentLinearTarget and any other runs directly in the frame command buffer. The pass must
    // exist already, since the recording inherits from it.
    const VkRenderPass mainRenderPass = layer->m_linearTargetRendering ? m_vkOffscreenRenderPass : m_vkWindowRenderPass;
    if (mainRenderPass == VK_NULL_HANDLE) {
        VEK_LOG_WARN("Unable to record a 3D command buffer before its render pass is made");
        return;
    }

    // The sets and sampling records follow the vertex-buffer draws the
    // recording itself recognises; every pass takes the records as told
    // apart here (the test's switch leaves that to each pass), into the
    // device's kept list.
    Array<Vulkan3DRecord>& classified = m_recordingLists.m_3DRecords;
    // The list is shared by the device's recordings, so the entries of an earlier layer must go
    // before this one is classified. It then has to stay unchanged until the shadow passes are
    // recorded.
    classified.setSizeWithinCapacity(0);
    uint32_t draws = 0;
    if (!vek_vulkanClassify3DRecords(*layer, classified, draws)) {
        VEK_LOG_WARN("Unable to list the 3D command buffer:0x%p's records", static_cast<void*>(p_commandBuffer));
        return;
    }
    const size_t recordCount = classified.getSize();
    for (size_t r = 0; r < recordCount; ++r) {
        const Vulkan3DRecord& entry = classified.m_data[r];
        // An unsupported record is only reported; the rest of the layer is still recorded.
        if (entry.m_draw == nullptr && entry.m_clear == nullptr) {
            VEK_LOG_WARN("Vulkan draw 3D command:0x%p has class name:%s that is not supported",
                         static_cast<void*>(entry.m_record), entry.m_record->getClassName().getData());
        }
    }
    const Array<Vulkan3DRecord>* passRecords = m_testLookUpEveryDraw ? nullptr : &classified;
    // Must be set before the descriptor sets are made, as their number and the offset of the
    // shadow half come from it.
    layer->m_vertexBufferDrawCount = draws;
    // A layer with clears only needs no lights. When the upload fails, the main buffer has not
    // been allocated yet, so there is nothing to drop and the layer will not execute.
    if (draws != 0 && !uploadSceneLights(layer)) {
        return;
    }

    VkResult result = VK_SUCCESS;
    layer->m_vkCommandBuffer = end3DAllocate(*this, result);
    if (result != VK_SUCCESS) {
        VEK_LOG_WARN("vkAllocateCommandBuffers returned error: 0x%X", result);
        return;
    }
    Array<MaterialTextureSampling> sampling;
    // One entry per draw, under the same index as its main set; the main and shadow recordings
    // both read it.
    sampling.resize(draws);
    if (!end3DDescriptorSets(*this, *layer, classified, sampling)) {
        end3DDropMain(*this, *layer);
        return;
    }

    // A layer may be drawn more than once in a frame, into the frame's or
    // into the offscreen command buffer.
    const VkCommandBufferUsageFlags flags =
        VK_COMMAND_BUFFER_USAGE_RENDER_PASS_CONTINUE_BIT | VK_COMMAND_BUFFER_USAGE_SIMULTANEOUS_USE_BIT;
    result = end3DBegin(*this, layer->m_vkCommandBuffer, mainRenderPass, flags);
    if (result != VK_SUCCESS) {
        VEK_LOG_WARN("vkBeginCommandBuffer returned error: 0x%X", result);
        end3DDropMain(*this, *layer);
        return;
    }
    record3DMeshes(layer->m_vkCommandBuffer, layer, sampling, VEK_VULKAN_3D_MAIN_PASS, passRecords);
    result = m_vk.vkEndCommandBuffer(layer->m_vkCommandBuffer);
    if (result != VK_SUCCESS) {
        VEK_LOG_WARN("vkEndCommandBuffer returned error: 0x%X", result);
        end3DDropMain(*this, *layer);
        return;
    }
    // Comes last, so a failure in here never has to undo the main recording.
    if (layer->m_vkShadowFramebuffer != VK_NULL_HANDLE) {
        end3DShadowPasses(*this, *layer, sampling, passRecords);
    }
}

}  // namespace vek

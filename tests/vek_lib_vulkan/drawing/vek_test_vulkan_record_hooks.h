// Stand-ins for the entry points the 2D recording uses: every vkCmd* call
// of the draws is written down (command buffer, arguments, pushed bytes)
// and, unless m_forward is set, not passed on, so that draws may name
// pipelines and sets the driver never made; the creation calls of the
// recording can be made to fail (for secondary command buffers only where
// the name says so), also after a number of calls that succeed
// (m_successesFirst). Install on a device after its start, after any other
// hooks (their stand-ins are called in turn); one device at a time.
//
//     RecordHooks& hooks = vek_test::installRecordHooks(m_device);
//     hooks.m_failures["vkCreateDescriptorPool"] = VK_ERROR_OUT_OF_DEVICE_MEMORY;
#ifndef VEK_TEST_VULKAN_RECORD_HOOKS_H
#define VEK_TEST_VULKAN_RECORD_HOOKS_H

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "vek_lib_vulkan/device/vek_vulkan_graphics_device.h"

namespace vek_test {

// One Vulkan command as it was made, kept after the caller's own memory is gone. recordCall()
// fills it: numbers and handles are widened to 64 bits in m_args, and data passed by pointer or as
// a float is copied into m_bytes. A reader needs m_name to know what the positions in m_args mean.
struct RecordedCall {
    std::string m_name;
    VkCommandBuffer m_commandBuffer;
    // In the call's order: stages, offset, size (pushes); bind point, handle
    // (pipelines, sets, buffers); face, reference (stencil); index count,
    // first index, instance count, vertex offset, first instance (indexed
    // draws); vertex count, first vertex, instance count, first instance.
    std::vector<uint64_t> m_args;
    // Empty for commands that record no data, such as the draws and binds, so word() and real()
    // are not for those.
    std::vector<uint8_t> m_bytes;

    // Reads the 32-bit word at p_index, so word(1) takes bytes 4 to 7. There is no range check:
    // m_bytes must hold at least 4 * (p_index + 1) bytes. Copying avoids any demand on alignment.
    uint32_t word(size_t p_index = 0) const
    {
        uint32_t value = 0;
        std::memcpy(&value, m_bytes.data() + 4 * p_index, 4);
        return value;
    }
    // The same four bytes taken as a float: where real() gives 0.5, word() gives 0x3f000000. The
    // range condition of word() applies here too.
    float real(size_t p_index = 0) const
    {
        float value = 0;
        std::memcpy(&value, m_bytes.data() + 4 * p_index, 4);
        return value;
    }
};

// State shared by all the hook functions below. Vulkan entry points are plain function pointers
// without room for user data, so the hooks reach this object through recordHooks(). A test sets
// m_failures, m_successesFirst and m_forward before the work it wants to influence, and reads the
// lists afterwards.
struct RecordHooks {
    // The device's table from before the hooks went in. A hook must pass calls on through this
    // copy, because the device's own table now leads back to the hook.
    vek::VulkanDeviceEntryPoints m_next;
    // Concerns the state, bind, draw and clear commands. Execution of secondary buffers, creation,
    // freeing and descriptor updates are passed on whatever its value, apart from calls that are
    // made to fail.
    bool m_forward = false;
    // Entry point name (with "Secondary" appended for the calls that only
    // fail for secondary command buffers), result it answers instead.
    std::map<std::string, VkResult> m_failures;
    // One list for all command buffers, in the order of the calls; callsInto() picks out one
    // buffer.
    std::vector<RecordedCall> m_calls;
    // Secondary command buffers allocated, and those of them freed.
    std::vector<VkCommandBuffer> m_secondaryCommandBuffers;
    // Filled just with buffers that were noted as secondary when allocated, so comparing the two
    // lists shows which are still in use.
    std::vector<VkCommandBuffer> m_freedCommandBuffers;
    // Counts calls, so destroying a null pool counts too.
    int m_poolsDestroyed = 0;
    // Every descriptor written (always passed on): set, binding.
    std::vector<std::pair<VkDescriptorSet, uint32_t>> m_descriptorWrites;
    // Every descriptor copied (always passed on): destination set and
    // binding, source set.
    struct DescriptorCopy {
        VkDescriptorSet m_set;
        uint32_t m_binding;
        VkDescriptorSet m_source;
    };
    std::vector<DescriptorCopy> m_descriptorCopies;
    // Calls of a failing entry point (name as in m_failures) that still
    // succeed before the failure is answered.
    std::map<std::string, int> m_successesFirst;
    // Every descriptor pool made: its maximum set count and pool sizes.
    std::vector<std::pair<uint32_t, std::vector<VkDescriptorPoolSize>>> m_pools;

    // Looks up the set result without using up a success; takeFailure() is the one that counts. A
    // name without an entry means success.
    VkResult failure(const std::string& p_name) const
    {
        auto it = m_failures.find(p_name);
        return it != m_failures.end() ? it->second : VK_SUCCESS;
    }

    // The failure of one call, counting down m_successesFirst.
    VkResult takeFailure(const std::string& p_name)
    {
        // With a failure set and m_successesFirst at 2, calls one and two succeed and the third
        // fails, as does every later one, since the count stays at 0. Without a count the first
        // call fails.
        const VkResult result = failure(p_name);
        auto first = m_successesFirst.find(p_name);
        // The count goes down only while a failure is set for the name, so calls made before a
        // test sets the failure do not use it up.
        if (result != VK_SUCCESS && first != m_successesFirst.end() && first->second > 0) {
            --first->second;
            return VK_SUCCESS;
        }
        return result;
    }

    // The calls recorded into p_commandBuffer, in order.
    std::vector<RecordedCall> callsInto(VkCommandBuffer p_commandBuffer) const
    {
        // Returns copies, which stay valid when more calls are recorded or the hooks are reset.
        std::vector<RecordedCall> calls;
        for (const RecordedCall& call : m_calls) {
            if (call.m_commandBuffer == p_commandBuffer) {
                calls.push_back(call);
            }
        }
        return calls;
    }
};

// A static inside an inline function is one object for the whole program, even when several source
// files include this header. Its address does not change, so a reference from an earlier install
// remains usable. There is no locking, so hooked calls must not come from several threads at once.
inline RecordHooks& recordHooks()
{
    static RecordHooks s_hooks;
    return s_hooks;
}

// The shared path of the recording hooks. The arguments come by value and are moved in, and the
// bytes are copied at once because the caller's pointer need not outlast the Vulkan call.
inline void recordCall(const char* p_name, VkCommandBuffer p_commandBuffer, std::vector<uint64_t> p_args,
                       const void* p_bytes = nullptr, size_t p_size = 0)
{
    RecordedCall call;
    call.m_name = p_name;
    call.m_commandBuffer = p_commandBuffer;
    call.m_args = std::move(p_args);
    if (p_bytes != nullptr) {
        call.m_bytes.assign(static_cast<const uint8_t*>(p_bytes), static_cast<const uint8_t*>(p_bytes) + p_size);
    }
    // The list may move its elements when it grows, so a reference to an earlier entry must not be
    // kept while recording goes on.
    recordHooks().m_calls.push_back(call);
}

// Gives handles of any kind one comparable form; a null handle becomes 0. It takes a pointer, so
// non-dispatchable handles must be pointers too, as on 64-bit platforms.
inline uint64_t handleValue(const void* p_handle)
{
    return uint64_t(reinterpret_cast<uintptr_t>(p_handle));
}

inline void VKAPI_CALL recordHookPushConstants(VkCommandBuffer p_cmd, VkPipelineLayout p_layout,
                                               VkShaderStageFlags p_stages, uint32_t p_offset, uint32_t p_size,
                                               const void* p_values)
{
    // The offset is placed at index 1 and the size at index 2, where the reader of the pushes
    // looks for them. The layout is not kept.
    recordCall("vkCmdPushConstants", p_cmd, {p_stages, p_offset, p_size}, p_values, p_size);
    // Recording comes before the choice to forward, so the list is the same with m_forward on or
    // off.
    if (recordHooks().m_forward) {
        recordHooks().m_next.vkCmdPushConstants(p_cmd, p_layout, p_stages, p_offset, p_size, p_values);
    }
}

inline void VKAPI_CALL recordHookBindPipeline(VkCommandBuffer p_cmd, VkPipelineBindPoint p_point, VkPipeline p_pipeline)
{
    // The handle goes to index 1. The hooks for sets, vertex buffers and the index buffer do the
    // same, so one position serves for all of them.
    recordCall("vkCmdBindPipeline", p_cmd, {uint64_t(p_point), handleValue(p_pipeline)});
    if (recordHooks().m_forward) {
        recordHooks().m_next.vkCmdBindPipeline(p_cmd, p_point, p_pipeline);
    }
}

inline void VKAPI_CALL recordHookBindDescriptorSets(VkCommandBuffer p_cmd, VkPipelineBindPoint p_point,
                                                    VkPipelineLayout p_layout, uint32_t p_first, uint32_t p_count,
                                                    const VkDescriptorSet* p_sets, uint32_t p_dynamicCount,
                                                    const uint32_t* p_dynamic)
{
    // Of several sets just the first handle is kept, with the count at index 3 to show there were
    // more. A count of 0 records a null handle, so p_sets is not read.
    recordCall("vkCmdBindDescriptorSets", p_cmd,
               {uint64_t(p_point), handleValue(p_count > 0 ? p_sets[0] : VK_NULL_HANDLE), p_first, p_count,
                p_dynamicCount});
    if (recordHooks().m_forward) {
        recordHooks().m_next.vkCmdBindDescriptorSets(p_cmd, p_point, p_layout, p_first, p_count, p_sets,
                                                     p_dynamicCount, p_dynamic);
    }
}

inline void VKAPI_CALL recordHookBindVertexBuffers(VkCommandBuffer p_cmd, uint32_t p_first, uint32_t p_count,
                                                   const VkBuffer* p_buffers, const VkDeviceSize* p_offsets)
{
    // Keeps the first buffer and its offset. Both arrays are read without a check, which relies on
    // Vulkan's rule that the binding count is above zero.
    recordCall("vkCmdBindVertexBuffers", p_cmd, {p_first, handleValue(p_buffers[0]), p_count, p_offsets[0]});
    if (recordHooks().m_forward) {
        recordHooks().m_next.vkCmdBindVertexBuffers(p_cmd, p_first, p_count, p_buffers, p_offsets);
    }
}

inline void VKAPI_CALL recordHookBindIndexBuffer(VkCommandBuffer p_cmd, VkBuffer p_buffer, VkDeviceSize p_offset,
                                                 VkIndexType p_type)
{
    // The type is put before the handle, unlike in the Vulkan call, to leave the handle at index
    // 1.
    recordCall("vkCmdBindIndexBuffer", p_cmd, {uint64_t(p_type), handleValue(p_buffer), p_offset});
    if (recordHooks().m_forward) {
        recordHooks().m_next.vkCmdBindIndexBuffer(p_cmd, p_buffer, p_offset, p_type);
    }
}

inline void VKAPI_CALL recordHookSetStencilReference(VkCommandBuffer p_cmd, VkStencilFaceFlags p_faces,
                                                     uint32_t p_reference)
{
    recordCall("vkCmdSetStencilReference", p_cmd, {p_faces, p_reference});
    if (recordHooks().m_forward) {
        recordHooks().m_next.vkCmdSetStencilReference(p_cmd, p_faces, p_reference);
    }
}

inline void VKAPI_CALL recordHookDrawIndexed(VkCommandBuffer p_cmd, uint32_t p_indexCount, uint32_t p_instanceCount,
                                             uint32_t p_firstIndex, int32_t p_vertexOffset, uint32_t p_firstInstance)
{
    // First index comes before instance count, unlike in the Vulkan call, so that index 0 and 1
    // hold the range drawn. The vertex offset is signed and is widened through int64_t: -4 is
    // stored as 0xFFFFFFFFFFFFFFFC and turns back into -4 when cast to int64_t.
    recordCall("vkCmdDrawIndexed", p_cmd,
               {p_indexCount, p_firstIndex, p_instanceCount, uint64_t(int64_t(p_vertexOffset)), p_firstInstance});
    if (recordHooks().m_forward) {
        recordHooks().m_next.vkCmdDrawIndexed(p_cmd, p_indexCount, p_instanceCount, p_firstIndex, p_vertexOffset,
                                              p_firstInstance);
    }
}

inline void VKAPI_CALL recordHookDraw(VkCommandBuffer p_cmd, uint32_t p_vertexCount, uint32_t p_instanceCount,
                                      uint32_t p_firstVertex, uint32_t p_firstInstance)
{
    // The same order as for indexed draws: the range first, then the instances.
    recordCall("vkCmdDraw", p_cmd, {p_vertexCount, p_firstVertex, p_instanceCount, p_firstInstance});
    if (recordHooks().m_forward) {
        recordHooks().m_next.vkCmdDraw(p_cmd, p_vertexCount, p_instanceCount, p_firstVertex, p_firstInstance);
    }
}

inline void VKAPI_CALL recordHookSetViewport(VkCommandBuffer p_cmd, uint32_t p_first, uint32_t p_count,
                                             const VkViewport* p_viewports)
{
    // The bytes are those of the first viewport, whatever p_count says; the count at index 1 shows
    // whether there were more.
    recordCall("vkCmdSetViewport", p_cmd, {p_first, p_count}, p_viewports, sizeof(VkViewport));
    if (recordHooks().m_forward) {
        recordHooks().m_next.vkCmdSetViewport(p_cmd, p_first, p_count, p_viewports);
    }
}

inline void VKAPI_CALL recordHookSetScissor(VkCommandBuffer p_cmd, uint32_t p_first, uint32_t p_count,
                                            const VkRect2D* p_scissors)
{
    // As with viewports, one rectangle is copied.
    recordCall("vkCmdSetScissor", p_cmd, {p_first, p_count}, p_scissors, sizeof(VkRect2D));
    if (recordHooks().m_forward) {
        recordHooks().m_next.vkCmdSetScissor(p_cmd, p_first, p_count, p_scissors);
    }
}

inline void VKAPI_CALL recordHookSetLineWidth(VkCommandBuffer p_cmd, float p_width)
{
    // A float would lose its fraction as a 64-bit integer, so the width goes into the bytes and is
    // read with real().
    recordCall("vkCmdSetLineWidth", p_cmd, {}, &p_width, 4);
    if (recordHooks().m_forward) {
        recordHooks().m_next.vkCmdSetLineWidth(p_cmd, p_width);
    }
}

// Arguments: aspect, colour attachment, x, y, width, height, base layer,
// layer count; bytes: the depth clear value.
inline void VKAPI_CALL recordHookClearAttachments(VkCommandBuffer p_cmd, uint32_t p_attachmentCount,
                                                  const VkClearAttachment* p_attachments, uint32_t p_rectCount,
                                                  const VkClearRect* p_rects)
{
    // The first attachment and the first rectangle stand for the whole call, so both arrays must
    // have an entry. The two counts are not recorded.
    const VkClearAttachment& attachment = p_attachments[0];
    const VkClearRect& rect = p_rects[0];
    // Offsets can be negative and are sign-extended, while extents are unsigned and need no such
    // step. The clear value is a union, so the four bytes are a depth when the aspect mask names
    // depth.
    recordCall("vkCmdClearAttachments", p_cmd,
               {attachment.aspectMask, attachment.colorAttachment, uint64_t(int64_t(rect.rect.offset.x)),
                uint64_t(int64_t(rect.rect.offset.y)), rect.rect.extent.width, rect.rect.extent.height,
                rect.baseArrayLayer, rect.layerCount},
               &attachment.clearValue.depthStencil.depth, 4);
    if (recordHooks().m_forward) {
        recordHooks().m_next.vkCmdClearAttachments(p_cmd, p_attachmentCount, p_attachments, p_rectCount, p_rects);
    }
}

// Always passed on: the frame's command buffer is a real one.
inline void VKAPI_CALL recordHookExecuteCommands(VkCommandBuffer p_cmd, uint32_t p_count,
                                                 const VkCommandBuffer* p_buffers)
{
    // Records the count and the first secondary buffer, which ties the frame's command buffer to
    // the layer that was run in it.
    recordCall("vkCmdExecuteCommands", p_cmd, {p_count, handleValue(p_buffers[0])});
    recordHooks().m_next.vkCmdExecuteCommands(p_cmd, p_count, p_buffers);
}

inline VkResult VKAPI_CALL recordHookAllocateCommandBuffers(VkDevice p_device,
                                                            const VkCommandBufferAllocateInfo* p_info,
                                                            VkCommandBuffer* p_buffers)
{
    RecordHooks& hooks = recordHooks();
    // Primary buffers skip the failure test and do not use up m_successesFirst, so the frame's own
    // allocation goes on while a layer's is made to fail.
    if (p_info->level == VK_COMMAND_BUFFER_LEVEL_SECONDARY) {
        const VkResult failure = hooks.takeFailure("vkAllocateCommandBuffersSecondary");
        if (failure != VK_SUCCESS) {
            return failure;
        }
    }
    const VkResult result = hooks.m_next.vkAllocateCommandBuffers(p_device, p_info, p_buffers);
    // Noted after the driver has succeeded, when the handles are known. One call may allocate
    // several, and all of them are added.
    if (result == VK_SUCCESS && p_info->level == VK_COMMAND_BUFFER_LEVEL_SECONDARY) {
        hooks.m_secondaryCommandBuffers.insert(hooks.m_secondaryCommandBuffers.end(), p_buffers,
                                               p_buffers + p_info->commandBufferCount);
    }
    return result;
}

inline VkResult VKAPI_CALL recordHookBeginCommandBuffer(VkCommandBuffer p_buffer,
                                                        const VkCommandBufferBeginInfo* p_info)
{
    RecordHooks& hooks = recordHooks();
    // The begin call does not state the buffer's level, so inheritance info serves as the sign of
    // a secondary buffer. A primary buffer must therefore be begun with a null pointer there, or
    // it would be counted as well.
    if (p_info->pInheritanceInfo != nullptr) {
        const VkResult failure = hooks.takeFailure("vkBeginCommandBufferSecondary");
        if (failure != VK_SUCCESS) {
            return failure;
        }
    }
    return hooks.m_next.vkBeginCommandBuffer(p_buffer, p_info);
}

inline VkResult VKAPI_CALL recordHookEndCommandBuffer(VkCommandBuffer p_buffer)
{
    RecordHooks& hooks = recordHooks();
    // The driver ends the buffer first, so even when a failure is answered the buffer has left the
    // recording state. A real failure is returned as it is and uses up no success.
    const VkResult result = hooks.m_next.vkEndCommandBuffer(p_buffer);
    if (result != VK_SUCCESS) {
        return result;
    }
    // The name has no "Secondary" because both levels are affected: ending the frame's own buffer
    // also counts down the successes.
    return hooks.takeFailure("vkEndCommandBuffer");
}

inline VkResult VKAPI_CALL recordHookCreateDescriptorPool(VkDevice p_device, const VkDescriptorPoolCreateInfo* p_info,
                                                          const VkAllocationCallbacks* p_allocator,
                                                          VkDescriptorPool* p_pool)
{
    RecordHooks& hooks = recordHooks();
    // Noted before the failure test, so m_pools also lists attempts that were refused. The sizes
    // are copied because the array belongs to the caller.
    hooks.m_pools.push_back({p_info->maxSets, std::vector<VkDescriptorPoolSize>(
                                                   p_info->pPoolSizes, p_info->pPoolSizes + p_info->poolSizeCount)});
    const VkResult failure = hooks.takeFailure("vkCreateDescriptorPool");
    if (failure != VK_SUCCESS) {
        return failure;
    }
    return hooks.m_next.vkCreateDescriptorPool(p_device, p_info, p_allocator, p_pool);
}

inline VkResult VKAPI_CALL recordHookAllocateDescriptorSets(VkDevice p_device,
                                                            const VkDescriptorSetAllocateInfo* p_info,
                                                            VkDescriptorSet* p_sets)
{
    RecordHooks& hooks = recordHooks();
    // Counted by call, not by set: one call for ten sets uses one success.
    const VkResult failure = hooks.takeFailure("vkAllocateDescriptorSets");
    if (failure != VK_SUCCESS) {
        return failure;
    }
    return hooks.m_next.vkAllocateDescriptorSets(p_device, p_info, p_sets);
}

inline VkResult VKAPI_CALL recordHookCreateGraphicsPipelines(VkDevice p_device, VkPipelineCache p_cache,
                                                             uint32_t p_count,
                                                             const VkGraphicsPipelineCreateInfo* p_infos,
                                                             const VkAllocationCallbacks* p_allocator,
                                                             VkPipeline* p_pipelines)
{
    RecordHooks& hooks = recordHooks();
    const VkResult failure = hooks.takeFailure("vkCreateGraphicsPipelines");
    if (failure != VK_SUCCESS) {
        // Vulkan sets the handles of pipelines it could not create to null, and a made-up failure
        // has to do the same, or the caller would read whatever its array held before.
        for (uint32_t i = 0; i < p_count; ++i) {
            p_pipelines[i] = VK_NULL_HANDLE;
        }
        return failure;
    }
    return hooks.m_next.vkCreateGraphicsPipelines(p_device, p_cache, p_count, p_infos, p_allocator, p_pipelines);
}

inline void VKAPI_CALL recordHookDestroyDescriptorPool(VkDevice p_device, VkDescriptorPool p_pool,
                                                       const VkAllocationCallbacks* p_allocator)
{
    // Counted before passing on, and independent of m_pools, which also holds refused attempts;
    // the two numbers match just when every attempt succeeded and every pool is gone.
    ++recordHooks().m_poolsDestroyed;
    recordHooks().m_next.vkDestroyDescriptorPool(p_device, p_pool, p_allocator);
}

inline void VKAPI_CALL recordHookFreeCommandBuffers(VkDevice p_device, VkCommandPool p_pool, uint32_t p_count,
                                                    const VkCommandBuffer* p_buffers)
{
    RecordHooks& hooks = recordHooks();
    for (uint32_t i = 0; i < p_count; ++i) {
        // Primary buffers and null entries are not in the secondary list, so they are passed on
        // without being noted.
        if (std::find(hooks.m_secondaryCommandBuffers.begin(), hooks.m_secondaryCommandBuffers.end(), p_buffers[i]) !=
            hooks.m_secondaryCommandBuffers.end()) {
            hooks.m_freedCommandBuffers.push_back(p_buffers[i]);
        }
    }
    recordHooks().m_next.vkFreeCommandBuffers(p_device, p_pool, p_count, p_buffers);
}

inline void VKAPI_CALL recordHookUpdateDescriptorSets(VkDevice p_device, uint32_t p_writeCount,
                                                      const VkWriteDescriptorSet* p_writes, uint32_t p_copyCount,
                                                      const VkCopyDescriptorSet* p_copies)
{
    for (uint32_t i = 0; i < p_writeCount; ++i) {
        // One entry for each write structure, even if it covers several array elements. Image and
        // buffer contents are not kept.
        recordHooks().m_descriptorWrites.push_back({p_writes[i].dstSet, p_writes[i].dstBinding});
    }
    for (uint32_t i = 0; i < p_copyCount; ++i) {
        // Keeps the source set but not the source binding, enough to show which set a descriptor
        // was taken from.
        recordHooks().m_descriptorCopies.push_back({p_copies[i].dstSet, p_copies[i].dstBinding, p_copies[i].srcSet});
    }
    // Passed on in one call with both arrays intact, so the driver keeps its order of writes
    // before copies.
    recordHooks().m_next.vkUpdateDescriptorSets(p_device, p_writeCount, p_writes, p_copyCount, p_copies);
}

// Resets the hooks' state and puts them into p_device's table (again: the
// entry points they pass on to are kept from the first time).
inline RecordHooks& installRecordHooks(vek::VulkanGraphicsDevice* p_device)
{
    RecordHooks& hooks = recordHooks();
    // The entry for vkCmdDrawIndexed serves as the mark that the hooks are in. Other hooks that
    // replace it later would hide the mark, which is one more reason to install these last.
    const bool installed = p_device->m_vk.vkCmdDrawIndexed == &recordHookDrawIndexed;
    // On a second install the device's table already holds these hooks; taking it as the next
    // table would make each hook call itself without end. The value is copied, since the reset on
    // the next line wipes m_next.
    const vek::VulkanDeviceEntryPoints next = installed ? hooks.m_next : p_device->m_vk;
    // Clears failures, counts and all lists and turns m_forward off, so nothing carries over from
    // the test before. The object stays where it is.
    hooks = RecordHooks();
    hooks.m_next = next;
    // A reference, so the assignments change the device's own table and hold for its next call
    // through it. Entry points not listed here keep leading where they did.
    vek::VulkanDeviceEntryPoints& vk = p_device->m_vk;
    vk.vkCmdPushConstants = &recordHookPushConstants;
    vk.vkCmdBindPipeline = &recordHookBindPipeline;
    vk.vkCmdBindDescriptorSets = &recordHookBindDescriptorSets;
    vk.vkCmdBindVertexBuffers = &recordHookBindVertexBuffers;
    vk.vkCmdBindIndexBuffer = &recordHookBindIndexBuffer;
    vk.vkCmdSetStencilReference = &recordHookSetStencilReference;
    // Must remain in this list, because the check at the top recognises an earlier install by it.
    vk.vkCmdDrawIndexed = &recordHookDrawIndexed;
    vk.vkCmdDraw = &recordHookDraw;
    vk.vkCmdSetViewport = &recordHookSetViewport;
    vk.vkCmdSetScissor = &recordHookSetScissor;
    vk.vkCmdSetLineWidth = &recordHookSetLineWidth;
    vk.vkCmdClearAttachments = &recordHookClearAttachments;
    vk.vkCmdExecuteCommands = &recordHookExecuteCommands;
    vk.vkAllocateCommandBuffers = &recordHookAllocateCommandBuffers;
    vk.vkBeginCommandBuffer = &recordHookBeginCommandBuffer;
    vk.vkEndCommandBuffer = &recordHookEndCommandBuffer;
    vk.vkCreateDescriptorPool = &recordHookCreateDescriptorPool;
    vk.vkAllocateDescriptorSets = &recordHookAllocateDescriptorSets;
    vk.vkCreateGraphicsPipelines = &recordHookCreateGraphicsPipelines;
    vk.vkDestroyDescriptorPool = &recordHookDestroyDescriptorPool;
    vk.vkFreeCommandBuffers = &recordHookFreeCommandBuffers;
    // A new hook needs both its function and a line in this list, and it must use m_next to pass
    // calls on.
    vk.vkUpdateDescriptorSets = &recordHookUpdateDescriptorSets;
    return hooks;
}

}  // namespace vek_test

#endif

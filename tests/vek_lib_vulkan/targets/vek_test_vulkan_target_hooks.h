// Stand-ins for the entry points the render targets use: they record the
// images, views, framebuffers and render passes made (create infos copied
// deeply) and what is destroyed, count the command-buffer calls, can make
// the Nth call of an entry point fail (the present too), and can change the
// answers of the two format queries. Everything else reaches the entry point that was in
// the device's table before. Install after the device's start (and after
// installVulkanCallHooks when both are wanted); one device at a time.
//
//     TargetHooks& hooks = vek_test::installTargetHooks(m_device);
//     hooks.failCall("vkCreateImageView", 0, VK_ERROR_OUT_OF_HOST_MEMORY);
#ifndef VEK_TEST_VULKAN_TARGET_HOOKS_H
#define VEK_TEST_VULKAN_TARGET_HOOKS_H

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "vek_lib_vulkan/device/vek_vulkan_graphics_device.h"

namespace vek_test {

// A copy of one render pass create info. The arrays behind Vulkan's create info need to stay valid
// only during the call, so they are copied into vectors that a test can still read later. Input
// and preserve attachments of the subpasses are not kept.
struct CapturedRenderPass {
    std::vector<VkAttachmentDescription> m_attachments;
    struct Subpass {
        VkPipelineBindPoint m_bindPoint;
        std::vector<VkAttachmentReference> m_colors;
        // Empty when the subpass gave no resolve array; otherwise as long as m_colors, entry i
        // resolving colour i.
        std::vector<VkAttachmentReference> m_resolves;
        bool m_hasDepth;
        // Read it only when m_hasDepth is true. Without depth it is zeroed, which would look like
        // a reference to attachment 0.
        VkAttachmentReference m_depth;
    };
    std::vector<Subpass> m_subpasses;
    std::vector<VkSubpassDependency> m_dependencies;
    // Stays null when the creation failed. Such attempts are recorded too, so a test can look at
    // what was asked for even though no render pass came of it.
    VkRenderPass m_made = VK_NULL_HANDLE;
};

// Recorded only after the driver made the framebuffer, so unlike CapturedRenderPass there are no
// entries for failed attempts.
struct CapturedFramebuffer {
    VkRenderPass m_renderPass;
    std::vector<VkImageView> m_attachments;
    uint32_t m_width, m_height, m_layers;
    VkFramebuffer m_made;
};

// The state behind the hook functions. Creating hooks append to the made lists, destroying hooks
// fill the destroyed sets, and the live counts are the difference between the two. Nothing is
// removed from either side, so the lists keep the whole history since the last installTargetHooks.
struct TargetHooks {
    // A copy of the whole table as it was before the hooks went in. The hooks must forward through
    // this copy: going through the device's table would lead back into the hook itself.
    vek::VulkanDeviceEntryPoints m_previous;
    // Entry point name -> (calls that pass first, result of the failing ones).
    std::map<std::string, std::pair<int, VkResult>> m_failures;
    // Counts failed calls as well as passed ones, but only for hooks that go through call(). The
    // destroy hooks and the two format queries do not appear here.
    std::map<std::string, int> m_calls;

    // In order of creation. The pointers pNext and pQueueFamilyIndices are nulled in the copies,
    // while queueFamilyIndexCount keeps its number, so do not use it to read the indices.
    std::vector<std::pair<VkImage, VkImageCreateInfo>> m_images;
    std::vector<std::pair<VkImageView, VkImageViewCreateInfo>> m_views;
    std::vector<CapturedFramebuffer> m_framebuffers;
    std::vector<CapturedRenderPass> m_renderPasses;
    // A null handle passed to a destroy call lands in these sets too. It does not disturb the live
    // counts, which walk the made lists and only look handles up here.
    std::set<VkImage> m_destroyedImages;
    std::set<VkImageView> m_destroyedViews;
    std::set<VkFramebuffer> m_destroyedFramebuffers;
    std::set<VkRenderPass> m_destroyedRenderPasses;
    int m_destroyedDevices = 0;

    // Optimal-tiling feature bits taken away from a format's answer.
    std::map<VkFormat, VkFormatFeatureFlags> m_removedOptimalFeatures;
    // Image-format answers given instead of the driver's: a result, and the
    // sample counts of a successful answer.
    std::map<VkFormat, std::pair<VkResult, VkSampleCountFlags>> m_imageFormatAnswers;
    // One entry for each query, in order, also when m_imageFormatAnswers then replaces the
    // driver's answer.
    std::vector<std::pair<VkFormat, VkImageUsageFlags>> m_imageFormatQueries;

    // p_passing is compared with the count since the hooks were installed, not since this call. If
    // vkCreateImage already ran twice, a value of 0 fails the next call, while 3 lets one more
    // through (index 2) and fails from index 3 on. A second failCall for a name replaces the
    // first, and VK_SUCCESS as p_result lets the calls through again.
    void failCall(const std::string& p_name, int p_passing, VkResult p_result)
    {
        m_failures[p_name] = std::make_pair(p_passing, p_result);
    }

    // Counts the call; the result to answer instead of calling, or
    // VK_SUCCESS to call through.
    VkResult call(const char* p_name)
    {
        // The index is zero-based: a name seen for the first time starts at 0 in the map, and the
        // increment happens after the read.
        const int index = m_calls[p_name]++;
        auto it = m_failures.find(p_name);
        // The comparison makes the failure last: with one passing call, index 0 goes through and
        // 1, 2 and so on all fail until failCall changes the entry or the hooks are installed
        // again.
        if (it != m_failures.end() && index >= it->second.first) {
            return it->second.second;
        }
        return VK_SUCCESS;
    }

    // Made and not destroyed.
    size_t liveImages() const { return live(m_images, m_destroyedImages); }
    size_t liveViews() const { return live(m_views, m_destroyedViews); }
    // Has its own loop because live() expects pairs with the handle first, and here the handle is
    // m_made.
    size_t liveFramebuffers() const
    {
        size_t count = 0;
        for (const CapturedFramebuffer& framebuffer : m_framebuffers) {
            count += m_destroyedFramebuffers.count(framebuffer.m_made) == 0 ? 1 : 0;
        }
        return count;
    }
    size_t liveRenderPasses() const
    {
        size_t count = 0;
        for (const CapturedRenderPass& pass : m_renderPasses) {
            // Failed attempts carry a null handle and must be skipped, or they would count as live
            // for ever.
            count += pass.m_made != VK_NULL_HANDLE && m_destroyedRenderPasses.count(pass.m_made) == 0 ? 1 : 0;
        }
        return count;
    }

    // Returns a pointer into m_images, or null for an image the hooks did not see made. The next
    // recorded image may move the vector's storage and a new install clears it, so use the pointer
    // before either happens.
    const VkImageCreateInfo* imageInfo(VkImage p_image) const
    {
        for (const auto& image : m_images) {
            if (image.first == p_image) {
                return &image.second;
            }
        }
        return nullptr;
    }
    // The pointer follows the same rule as imageInfo's: it lasts until the next view is recorded
    // or the hooks are installed again.
    const VkImageViewCreateInfo* viewInfo(VkImageView p_view) const
    {
        for (const auto& view : m_views) {
            if (view.first == p_view) {
                return &view.second;
            }
        }
        return nullptr;
    }
    // Finds the record by the handle the driver returned; null when there is none. The pointer
    // lasts until another framebuffer is recorded or the hooks are reset.
    const CapturedFramebuffer* framebuffer(VkFramebuffer p_framebuffer) const
    {
        for (const CapturedFramebuffer& framebuffer : m_framebuffers) {
            if (framebuffer.m_made == p_framebuffer) {
                return &framebuffer;
            }
        }
        return nullptr;
    }

    // Made must be a pair whose first member is the handle. Three images made and one of them
    // destroyed give 2.
    template <typename Made, typename Handle>
    static size_t live(const std::vector<Made>& p_made, const std::set<Handle>& p_destroyed)
    {
        size_t count = 0;
        for (const Made& made : p_made) {
            count += p_destroyed.count(made.first) == 0 ? 1 : 0;
        }
        return count;
    }
};

// Vulkan entry points are plain function pointers without room for user data, so the hooks find
// their state through this one object. As an inline function it gives every source file the same
// instance.
inline TargetHooks& targetHooks()
{
    static TargetHooks s_hooks;
    return s_hooks;
}

// A forced failure returns before the driver is reached: p_image is not written and nothing is
// recorded, so liveImages() stays as it was.
inline VkResult VKAPI_CALL targetHookCreateImage(VkDevice p_device, const VkImageCreateInfo* p_info,
                                                 const VkAllocationCallbacks* p_allocator, VkImage* p_image)
{
    TargetHooks& hooks = targetHooks();
    const VkResult failure = hooks.call("vkCreateImage");
    if (failure != VK_SUCCESS) {
        return failure;
    }
    const VkResult result = hooks.m_previous.vkCreateImage(p_device, p_info, p_allocator, p_image);
    if (result == VK_SUCCESS) {
        hooks.m_images.push_back(std::make_pair(*p_image, *p_info));
        // These pointers lead to the caller's memory, which may be gone once the call returns, so
        // the stored copy must not keep them.
        hooks.m_images.back().second.pNext = nullptr;
        hooks.m_images.back().second.pQueueFamilyIndices = nullptr;
    }
    return result;
}

// Only notes the handle and forwards. There is no result to replace, so destruction does not go
// through call().
inline void VKAPI_CALL targetHookDestroyImage(VkDevice p_device, VkImage p_image, const VkAllocationCallbacks* p_allocator)
{
    targetHooks().m_destroyedImages.insert(p_image);
    targetHooks().m_previous.vkDestroyImage(p_device, p_image, p_allocator);
}

// Keeps no record of the binding. After a forced failure the image still exists and counts as live
// until the caller destroys it, which lets a test check the caller's clean-up.
inline VkResult VKAPI_CALL targetHookBindImageMemory(VkDevice p_device, VkImage p_image, VkDeviceMemory p_memory,
                                                     VkDeviceSize p_offset)
{
    TargetHooks& hooks = targetHooks();
    const VkResult failure = hooks.call("vkBindImageMemory");
    if (failure != VK_SUCCESS) {
        return failure;
    }
    return hooks.m_previous.vkBindImageMemory(p_device, p_image, p_memory, p_offset);
}

inline VkResult VKAPI_CALL targetHookCreateImageView(VkDevice p_device, const VkImageViewCreateInfo* p_info,
                                                     const VkAllocationCallbacks* p_allocator, VkImageView* p_view)
{
    TargetHooks& hooks = targetHooks();
    const VkResult failure = hooks.call("vkCreateImageView");
    if (failure != VK_SUCCESS) {
        return failure;
    }
    const VkResult result = hooks.m_previous.vkCreateImageView(p_device, p_info, p_allocator, p_view);
    if (result == VK_SUCCESS) {
        hooks.m_views.push_back(std::make_pair(*p_view, *p_info));
        // The only pointer in a view's create info; the component mapping and subresource range
        // are stored by value, so the rest of the copy stands by itself.
        hooks.m_views.back().second.pNext = nullptr;
    }
    return result;
}

inline void VKAPI_CALL targetHookDestroyImageView(VkDevice p_device, VkImageView p_view,
                                                  const VkAllocationCallbacks* p_allocator)
{
    targetHooks().m_destroyedViews.insert(p_view);
    targetHooks().m_previous.vkDestroyImageView(p_device, p_view, p_allocator);
}

inline VkResult VKAPI_CALL targetHookCreateFramebuffer(VkDevice p_device, const VkFramebufferCreateInfo* p_info,
                                                       const VkAllocationCallbacks* p_allocator,
                                                       VkFramebuffer* p_framebuffer)
{
    TargetHooks& hooks = targetHooks();
    const VkResult failure = hooks.call("vkCreateFramebuffer");
    if (failure != VK_SUCCESS) {
        return failure;
    }
    const VkResult result = hooks.m_previous.vkCreateFramebuffer(p_device, p_info, p_allocator, p_framebuffer);
    if (result == VK_SUCCESS) {
        // The values follow the order in which CapturedFramebuffer declares its fields; reordering
        // the fields means reordering them here. An attachmentCount of 0 gives an empty vector.
        CapturedFramebuffer captured = {p_info->renderPass,
                                        std::vector<VkImageView>(p_info->pAttachments,
                                                                 p_info->pAttachments + p_info->attachmentCount),
                                        p_info->width,
                                        p_info->height,
                                        p_info->layers,
                                        *p_framebuffer};
        hooks.m_framebuffers.push_back(captured);
    }
    return result;
}

inline void VKAPI_CALL targetHookDestroyFramebuffer(VkDevice p_device, VkFramebuffer p_framebuffer,
                                                    const VkAllocationCallbacks* p_allocator)
{
    targetHooks().m_destroyedFramebuffers.insert(p_framebuffer);
    targetHooks().m_previous.vkDestroyFramebuffer(p_device, p_framebuffer, p_allocator);
}

// Copies the create info before asking call(), because this hook records failed attempts as well
// as successful ones.
inline VkResult VKAPI_CALL targetHookCreateRenderPass(VkDevice p_device, const VkRenderPassCreateInfo* p_info,
                                                      const VkAllocationCallbacks* p_allocator,
                                                      VkRenderPass* p_renderPass)
{
    TargetHooks& hooks = targetHooks();
    CapturedRenderPass captured;
    captured.m_attachments.assign(p_info->pAttachments, p_info->pAttachments + p_info->attachmentCount);
    for (uint32_t i = 0; i < p_info->subpassCount; ++i) {
        const VkSubpassDescription& subpass = p_info->pSubpasses[i];
        CapturedRenderPass::Subpass copy = {subpass.pipelineBindPoint, {}, {}, false, {}};
        copy.m_colors.assign(subpass.pColorAttachments, subpass.pColorAttachments + subpass.colorAttachmentCount);
        if (subpass.pResolveAttachments != nullptr) {
            // Vulkan has no separate count for resolve attachments: when the array is given, it
            // has colorAttachmentCount entries.
            copy.m_resolves.assign(subpass.pResolveAttachments,
                                   subpass.pResolveAttachments + subpass.colorAttachmentCount);
        }
        if (subpass.pDepthStencilAttachment != nullptr) {
            copy.m_hasDepth = true;
            copy.m_depth = *subpass.pDepthStencilAttachment;
        }
        captured.m_subpasses.push_back(copy);
    }
    captured.m_dependencies.assign(p_info->pDependencies, p_info->pDependencies + p_info->dependencyCount);
    const VkResult failure = hooks.call("vkCreateRenderPass");
    if (failure != VK_SUCCESS) {
        // The record is kept with m_made null, so the attempt shows in m_renderPasses but not in
        // liveRenderPasses().
        hooks.m_renderPasses.push_back(captured);
        return failure;
    }
    const VkResult result = hooks.m_previous.vkCreateRenderPass(p_device, p_info, p_allocator, p_renderPass);
    if (result == VK_SUCCESS) {
        captured.m_made = *p_renderPass;
    }
    // Reached for the driver's own failures too; those also leave m_made null.
    hooks.m_renderPasses.push_back(captured);
    return result;
}

inline void VKAPI_CALL targetHookDestroyRenderPass(VkDevice p_device, VkRenderPass p_renderPass,
                                                   const VkAllocationCallbacks* p_allocator)
{
    targetHooks().m_destroyedRenderPasses.insert(p_renderPass);
    targetHooks().m_previous.vkDestroyRenderPass(p_device, p_renderPass, p_allocator);
}

// Counts once per call, whatever the number of buffers asked for: one call for three buffers adds
// 1.
inline VkResult VKAPI_CALL targetHookAllocateCommandBuffers(VkDevice p_device, const VkCommandBufferAllocateInfo* p_info,
                                                            VkCommandBuffer* p_buffers)
{
    TargetHooks& hooks = targetHooks();
    const VkResult failure = hooks.call("vkAllocateCommandBuffers");
    if (failure != VK_SUCCESS) {
        return failure;
    }
    return hooks.m_previous.vkAllocateCommandBuffers(p_device, p_info, p_buffers);
}

inline VkResult VKAPI_CALL targetHookResetCommandBuffer(VkCommandBuffer p_buffer, VkCommandBufferResetFlags p_flags)
{
    TargetHooks& hooks = targetHooks();
    const VkResult failure = hooks.call("vkResetCommandBuffer");
    if (failure != VK_SUCCESS) {
        return failure;
    }
    return hooks.m_previous.vkResetCommandBuffer(p_buffer, p_flags);
}

inline VkResult VKAPI_CALL targetHookBeginCommandBuffer(VkCommandBuffer p_buffer, const VkCommandBufferBeginInfo* p_info)
{
    TargetHooks& hooks = targetHooks();
    const VkResult failure = hooks.call("vkBeginCommandBuffer");
    if (failure != VK_SUCCESS) {
        return failure;
    }
    return hooks.m_previous.vkBeginCommandBuffer(p_buffer, p_info);
}

// The driver answers first, then the chosen bits are cleared. Taking away the colour attachment
// bit leaves the format's other optimal-tiling bits, and its linear-tiling and buffer features, as
// the driver gave them.
inline void VKAPI_CALL targetHookGetPhysicalDeviceFormatProperties(VkPhysicalDevice p_device, VkFormat p_format,
                                                                   VkFormatProperties* p_properties)
{
    TargetHooks& hooks = targetHooks();
    hooks.m_previous.vkGetPhysicalDeviceFormatProperties(p_device, p_format, p_properties);
    auto it = hooks.m_removedOptimalFeatures.find(p_format);
    if (it != hooks.m_removedOptimalFeatures.end()) {
        p_properties->optimalTilingFeatures &= ~it->second;
    }
}

// Answers are chosen by format alone, so one entry applies to every type, tiling, usage and flags
// asked for with that format.
inline VkResult VKAPI_CALL targetHookGetPhysicalDeviceImageFormatProperties(
    VkPhysicalDevice p_device, VkFormat p_format, VkImageType p_type, VkImageTiling p_tiling, VkImageUsageFlags p_usage,
    VkImageCreateFlags p_flags, VkImageFormatProperties* p_properties)
{
    TargetHooks& hooks = targetHooks();
    hooks.m_imageFormatQueries.push_back(std::make_pair(p_format, p_usage));
    // The driver is asked even when its result will be replaced, so that the fields other than
    // sampleCounts still come from it.
    const VkResult result = hooks.m_previous.vkGetPhysicalDeviceImageFormatProperties(p_device, p_format, p_type,
                                                                                       p_tiling, p_usage, p_flags,
                                                                                       p_properties);
    auto it = hooks.m_imageFormatAnswers.find(p_format);
    if (it == hooks.m_imageFormatAnswers.end()) {
        return result;
    }
    // The sample counts are replaced only for a successful answer; with an error result the second
    // value of the pair is not used.
    if (it->second.first == VK_SUCCESS) {
        p_properties->sampleCounts = it->second.second;
    }
    return it->second.first;
}

// A forced failure keeps the present from the queue altogether; the caller just sees the chosen
// result.
inline VkResult VKAPI_CALL targetHookQueuePresent(VkQueue p_queue, const VkPresentInfoKHR* p_info)
{
    TargetHooks& hooks = targetHooks();
    const VkResult failure = hooks.call("vkQueuePresentKHR");
    if (failure != VK_SUCCESS) {
        return failure;
    }
    return hooks.m_previous.vkQueuePresentKHR(p_queue, p_info);
}

// Counted before forwarding. The state lives outside the device, so a test can still read it after
// the device is gone.
inline void VKAPI_CALL targetHookDestroyDevice(VkDevice p_device, const VkAllocationCallbacks* p_allocator)
{
    ++targetHooks().m_destroyedDevices;
    targetHooks().m_previous.vkDestroyDevice(p_device, p_allocator);
}

// Resets the hooks' state and puts them into p_device's table (again: the
// entry points found the first time are kept).
inline TargetHooks& installTargetHooks(vek::VulkanGraphicsDevice* p_device)
{
    TargetHooks& hooks = targetHooks();
    // One entry is enough to tell, since the hooks are put in together.
    const bool installed = p_device->m_vk.vkCreateImage == &targetHookCreateImage;
    // Must be copied out before the reset below wipes m_previous. On a second install the device's
    // table already holds the hooks; taking it as the previous one would make each hook call
    // itself without end.
    const vek::VulkanDeviceEntryPoints previous = installed ? hooks.m_previous : p_device->m_vk;
    // Clears records, counts, failures and changed answers in place. References to the hooks stay
    // valid, but pointers from imageInfo, viewInfo and framebuffer do not.
    hooks = TargetHooks();
    hooks.m_previous = previous;
    // A reference, so the assignments change the device's own table; entries not assigned below
    // keep calling what they called before.
    vek::VulkanDeviceEntryPoints& vk = p_device->m_vk;
    vk.vkCreateImage = &targetHookCreateImage;
    vk.vkDestroyImage = &targetHookDestroyImage;
    vk.vkBindImageMemory = &targetHookBindImageMemory;
    vk.vkCreateImageView = &targetHookCreateImageView;
    vk.vkDestroyImageView = &targetHookDestroyImageView;
    vk.vkCreateFramebuffer = &targetHookCreateFramebuffer;
    vk.vkDestroyFramebuffer = &targetHookDestroyFramebuffer;
    vk.vkCreateRenderPass = &targetHookCreateRenderPass;
    vk.vkDestroyRenderPass = &targetHookDestroyRenderPass;
    vk.vkAllocateCommandBuffers = &targetHookAllocateCommandBuffers;
    vk.vkResetCommandBuffer = &targetHookResetCommandBuffer;
    vk.vkBeginCommandBuffer = &targetHookBeginCommandBuffer;
    vk.vkGetPhysicalDeviceFormatProperties = &targetHookGetPhysicalDeviceFormatProperties;
    vk.vkGetPhysicalDeviceImageFormatProperties = &targetHookGetPhysicalDeviceImageFormatProperties;
    vk.vkQueuePresentKHR = &targetHookQueuePresent;
    vk.vkDestroyDevice = &targetHookDestroyDevice;
    return hooks;
}

}  // namespace vek_test

#endif

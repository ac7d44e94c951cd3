// The Vulkan entry points a graphics device calls, resolved once by its
// initialize into a table of its own, as X(level, name) in table order:
// level I is resolved with vkGetInstanceProcAddr (before the logical device
// exists), D with vkGetDeviceProcAddr.
#ifndef VEK_LIB_VULKAN_DEVICE_VEK_VULKAN_DEVICE_ENTRY_POINTS_H
#define VEK_LIB_VULKAN_DEVICE_VEK_VULKAN_DEVICE_ENTRY_POINTS_H

#ifndef VK_NO_PROTOTYPES
#define VK_NO_PROTOTYPES
#endif

#include <vulkan/vulkan.h>

// The window-system types of the surface entry points, declared as their own
// headers do (the same typedefs), so that Xlib's macros stay out of the
// module.
struct wl_display;
// The two surface headers included below use these window-system names without declaring them, so
// the declarations must stay above those includes. The Wayland types are used there only through
// pointers, which is why a forward declaration is enough.
struct wl_surface;
// C++ allows a typedef to be repeated if it names the same type, so a source file that also
// includes the Xlib headers still compiles. A different type here would break that build.
typedef struct _XDisplay Display;
// The width matters beyond this header: a Window is stored in VkXlibSurfaceCreateInfoKHR and a
// VisualID is passed by value to vkGetPhysicalDeviceXlibPresentationSupportKHR, so both must match
// what Xlib uses.
typedef unsigned long XID;
typedef XID Window;
typedef XID VisualID;

#include <vulkan/vulkan_wayland.h>
#include <vulkan/vulkan_xlib.h>

// Kept by hand beside the list: adding or removing an entry means changing this number too, or the
// static_assert below stops the build.
#define VEK_VULKAN_DEVICE_ENTRY_POINT_COUNT 148

#define VEK_VULKAN_DEVICE_ENTRY_POINTS(X)                                                                    \
    X(I, vkDestroyInstance) X(I, vkEnumeratePhysicalDevices) X(I, vkGetPhysicalDeviceFeatures)              \
    X(I, vkGetPhysicalDeviceFormatProperties) X(I, vkGetPhysicalDeviceImageFormatProperties)                \
    X(I, vkGetPhysicalDeviceProperties) X(I, vkGetPhysicalDeviceQueueFamilyProperties)                      \
    X(I, vkGetPhysicalDeviceMemoryProperties) X(I, vkGetInstanceProcAddr) X(I, vkGetDeviceProcAddr)         \
    X(I, vkCreateDevice) X(D, vkDestroyDevice) X(I, vkEnumerateDeviceExtensionProperties)                   \
    X(I, vkEnumerateDeviceLayerProperties) X(D, vkGetDeviceQueue) X(D, vkQueueSubmit) X(D, vkQueueWaitIdle) \
    X(D, vkDeviceWaitIdle) X(D, vkAllocateMemory) X(D, vkFreeMemory) X(D, vkMapMemory) X(D, vkUnmapMemory)  \
    X(D, vkFlushMappedMemoryRanges) X(D, vkInvalidateMappedMemoryRanges) X(D, vkGetDeviceMemoryCommitment)  \
    X(D, vkBindBufferMemory) X(D, vkBindImageMemory) X(D, vkGetBufferMemoryRequirements)                    \
    X(D, vkGetImageMemoryRequirements) X(D, vkGetImageSparseMemoryRequirements)                             \
    X(I, vkGetPhysicalDeviceSparseImageFormatProperties) X(D, vkQueueBindSparse) X(D, vkCreateFence)        \
    X(D, vkDestroyFence) X(D, vkResetFences) X(D, vkGetFenceStatus) X(D, vkWaitForFences)                   \
    X(D, vkCreateSemaphore) X(D, vkDestroySemaphore) X(D, vkCreateQueryPool) X(D, vkDestroyQueryPool)       \
    X(D, vkGetQueryPoolResults) X(D, vkCreateBuffer) X(D, vkDestroyBuffer) X(D, vkCreateImage)              \
    X(D, vkDestroyImage) X(D, vkGetImageSubresourceLayout) X(D, vkCreateImageView) X(D, vkDestroyImageView) \
    X(D, vkCreateCommandPool) X(D, vkDestroyCommandPool) X(D, vkResetCommandPool)                           \
    X(D, vkAllocateCommandBuffers) X(D, vkFreeCommandBuffers) X(D, vkBeginCommandBuffer)                    \
    X(D, vkEndCommandBuffer) X(D, vkResetCommandBuffer) X(D, vkCmdCopyBuffer) X(D, vkCmdCopyImage)          \
    X(D, vkCmdCopyBufferToImage) X(D, vkCmdCopyImageToBuffer) X(D, vkCmdUpdateBuffer) X(D, vkCmdFillBuffer) \
    X(D, vkCmdPipelineBarrier) X(D, vkCmdBeginQuery) X(D, vkCmdEndQuery) X(D, vkCmdResetQueryPool)          \
    X(D, vkCmdWriteTimestamp) X(D, vkCmdCopyQueryPoolResults) X(D, vkCmdExecuteCommands) X(D, vkCreateEvent) \
    X(D, vkDestroyEvent) X(D, vkGetEventStatus) X(D, vkSetEvent) X(D, vkResetEvent) X(D, vkCreateBufferView) \
    X(D, vkDestroyBufferView) X(D, vkCreateShaderModule) X(D, vkDestroyShaderModule)                        \
    X(D, vkCreatePipelineCache) X(D, vkDestroyPipelineCache) X(D, vkGetPipelineCacheData)                   \
    X(D, vkMergePipelineCaches) X(D, vkCreateComputePipelines) X(D, vkDestroyPipeline)                      \
    X(D, vkCreatePipelineLayout) X(D, vkDestroyPipelineLayout) X(D, vkCreateSampler) X(D, vkDestroySampler) \
    X(D, vkCreateDescriptorSetLayout) X(D, vkDestroyDescriptorSetLayout) X(D, vkCreateDescriptorPool)       \
    X(D, vkDestroyDescriptorPool) X(D, vkResetDescriptorPool) X(D, vkAllocateDescriptorSets)                \
    X(D, vkUpdateDescriptorSets) X(D, vkCmdBindPipeline) X(D, vkCmdBindDescriptorSets)                      \
    X(D, vkCmdClearColorImage) X(D, vkCmdDispatch) X(D, vkCmdDispatchIndirect) X(D, vkCmdSetEvent)          \
    X(D, vkCmdResetEvent) X(D, vkCmdWaitEvents) X(D, vkCmdPushConstants) X(D, vkCreateGraphicsPipelines)    \
    X(D, vkCreateFramebuffer) X(D, vkDestroyFramebuffer) X(D, vkCreateRenderPass) X(D, vkDestroyRenderPass)  \
    X(D, vkGetRenderAreaGranularity) X(D, vkCmdSetViewport) X(D, vkCmdSetScissor) X(D, vkCmdSetLineWidth)   \
    X(D, vkCmdSetDepthBias) X(D, vkCmdSetBlendConstants) X(D, vkCmdSetDepthBounds)                          \
    X(D, vkCmdSetStencilCompareMask) X(D, vkCmdSetStencilWriteMask) X(D, vkCmdSetStencilReference)          \
    X(D, vkCmdBindIndexBuffer) X(D, vkCmdBindVertexBuffers) X(D, vkCmdDraw) X(D, vkCmdDrawIndexed)          \
    X(D, vkCmdDrawIndirect) X(D, vkCmdDrawIndexedIndirect) X(D, vkCmdBlitImage)                             \
    X(D, vkCmdClearDepthStencilImage) X(D, vkCmdClearAttachments) X(D, vkCmdResolveImage)                   \
    X(D, vkCmdBeginRenderPass) X(D, vkCmdNextSubpass) X(D, vkCmdEndRenderPass) X(I, vkDestroySurfaceKHR)    \
    X(I, vkGetPhysicalDeviceSurfaceSupportKHR) X(I, vkGetPhysicalDeviceSurfaceCapabilitiesKHR)              \
    X(I, vkGetPhysicalDeviceSurfaceFormatsKHR) X(I, vkGetPhysicalDeviceSurfacePresentModesKHR)              \
    X(D, vkCreateSwapchainKHR) X(D, vkDestroySwapchainKHR) X(D, vkGetSwapchainImagesKHR)                    \
    X(D, vkAcquireNextImageKHR) X(D, vkQueuePresentKHR) X(I, vkCreateXlibSurfaceKHR)                        \
    X(I, vkGetPhysicalDeviceXlibPresentationSupportKHR) X(I, vkCreateWaylandSurfaceKHR)                     \
    X(I, vkGetPhysicalDeviceWaylandPresentationSupportKHR) X(I, vkGetPhysicalDeviceImageFormatProperties2KHR)

namespace vek {

// One pointer per entry point, named as the Vulkan function; all null until
// the device's initialize resolves them.
struct VulkanDeviceEntryPoints {
// Turns X(I, vkCreateDevice) into "PFN_vkCreateDevice vkCreateDevice = nullptr;". The level is not
// used here; it matters only where the entries are resolved. VK_NO_PROTOTYPES removes the function
// declarations but keeps the PFN_ types, so these members are the way to call Vulkan.
#define VEK_DECLARE_VULKAN_DEVICE_ENTRY_POINT(p_level, p_name) PFN_##p_name p_name = nullptr;
    // Expands to one member per entry, so the order of the list is the order of the members in
    // memory.
    VEK_VULKAN_DEVICE_ENTRY_POINTS(VEK_DECLARE_VULKAN_DEVICE_ENTRY_POINT)
#undef VEK_DECLARE_VULKAN_DEVICE_ENTRY_POINT
};

// With 8-byte pointers the table must be 148 * 8 = 1184 bytes. This catches an entry added or
// dropped without the count, but not two entries swapped or one replaced by another.
static_assert(sizeof(VulkanDeviceEntryPoints) == VEK_VULKAN_DEVICE_ENTRY_POINT_COUNT * sizeof(void*),
              "the device's entry-point table has 148 entries");

}  // namespace vek

#endif

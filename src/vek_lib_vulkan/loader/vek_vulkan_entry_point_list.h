/* The Vulkan loader entry points that the module resolves before any
   instance exists, in resolution order, as X(pointer type, name): the first
   missing one is the one reported. Plain C, so that test libraries can use
   it too. */
#ifndef VEK_LIB_VULKAN_LOADER_VEK_VULKAN_ENTRY_POINT_LIST_H
#define VEK_LIB_VULKAN_LOADER_VEK_VULKAN_ENTRY_POINT_LIST_H

#define VEK_VULKAN_LOADER_ENTRY_POINT_COUNT 4

#define VEK_VULKAN_LOADER_ENTRY_POINTS(X)                                                 \
    X(PFN_vkGetInstanceProcAddr, vkGetInstanceProcAddr)                                   \
    X(PFN_vkCreateInstance, vkCreateInstance)                                             \
    X(PFN_vkEnumerateInstanceExtensionProperties, vkEnumerateInstanceExtensionProperties) \
    X(PFN_vkEnumerateInstanceLayerProperties, vkEnumerateInstanceLayerProperties)

#endif

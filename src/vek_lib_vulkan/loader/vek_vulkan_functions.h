// The process-wide Vulkan loader entry points, resolved from the
// "libvulkan.so.1" that vulkanLoadLibrary opens. Either the handle and all
// four are set or all are null; devices call through them without a test
// while the library is open.
#ifndef VEK_LIB_VULKAN_LOADER_VEK_VULKAN_FUNCTIONS_H
#define VEK_LIB_VULKAN_LOADER_VEK_VULKAN_FUNCTIONS_H

#ifndef VK_NO_PROTOTYPES
#define VK_NO_PROTOTYPES
#endif

#include <vulkan/vulkan.h>

#include "vek_common/base/vek_types.h"
#include "vek_lib_vulkan/loader/vek_vulkan_entry_point_list.h"

namespace vek {

#define VEK_DECLARE_VULKAN_LOADER_ENTRY_POINT(p_type, p_name) extern p_type p_name;
VEK_VULKAN_LOADER_ENTRY_POINTS(VEK_DECLARE_VULKAN_LOADER_ENTRY_POINT)
#undef VEK_DECLARE_VULKAN_LOADER_ENTRY_POINT

// The loader library's name, looked up on the system's library path.
extern const char* const VEK_VULKAN_LOADER_LIBRARY;

// Opens the loader (lazy binding, local symbols; the common module logs the
// system's reason when it cannot) and resolves the entry points in list
// order. Fails, logged on this module with p_signature, when the library is
// already open (nothing changes), or cannot be opened or lacks an entry
// point (then the library is closed and every pointer is null).
bool_t vulkanLoadLibrary(const char* p_signature);

// Closes the library and nulls the handle and every pointer; nothing when
// the library is not open.
void vulkanUnloadLibrary();

// The open library's handle, or null.
void* vulkanGetLibraryHandle();

}  // namespace vek

#endif

/*
 * Opens the Vulkan loader library and fills the global function pointers from it, then clears them
 * again on unload. The handle doubles as the open flag that loading and unloading test.
 * Definition, lookup and clearing each expand the same entry point list, so an entry added there
 * is handled in all three places.
 */
#include "vek_lib_vulkan/loader/vek_vulkan_functions.h"

#include "vek_common/base/vek_log.h"
#include "vek_common/os/vek_library.h"

namespace {

void* g_vulkanLibraryHandle = nullptr;

}  // namespace

namespace vek {

#define VEK_DEFINE_VULKAN_LOADER_ENTRY_POINT(p_type, p_name) p_type p_name = nullptr;
VEK_VULKAN_LOADER_ENTRY_POINTS(VEK_DEFINE_VULKAN_LOADER_ENTRY_POINT)
#undef VEK_DEFINE_VULKAN_LOADER_ENTRY_POINT

const char* const VEK_VULKAN_LOADER_LIBRARY = "libvulkan.so.1";

bool_t vulkanLoadLibrary(const char* p_signature)
{
    // Loads are not counted: a second call fails, and a single vulkanUnloadLibrary closes the
    // library however many loads were tried.
    if (g_vulkanLibraryHandle != nullptr) {
        vek_log(VEK_MODULE_NAME, 0, 2, p_signature, "Component module libVulkan is already initialized");
        return 0;
    }
    g_vulkanLibraryHandle = vek_loadLibrary(String(VEK_VULKAN_LOADER_LIBRARY), 1, 0, 0, 0);
    if (g_vulkanLibraryHandle == nullptr) {
        vek_log(VEK_MODULE_NAME, 0, 2, p_signature,
                "Unable to load library:%s. Check if your system supports Vulkan libraries, eventually update your "
                "graphics driver",
                VEK_VULKAN_LOADER_LIBRARY);
        return 0;
    }
    void* address = nullptr;
// The symbol is looked up by the variable's own name, so the two must stay equal. The return
// leaves vulkanLoadLibrary itself; unloading first nulls the pointers already set, for example the
// first two when the third is missing.
#define VEK_RESOLVE_VULKAN_LOADER_ENTRY_POINT(p_type, p_name)                                      \
    address = vek_getProcAddress(g_vulkanLibraryHandle, String(#p_name));                          \
    if (address == nullptr) {                                                                      \
        vek_log(VEK_MODULE_NAME, 0, 2, p_signature, "Unable to get function address:%s", #p_name); \
        vulkanUnloadLibrary();                                                                     \
        return 0;                                                                                  \
    }                                                                                              \
    p_name = reinterpret_cast<p_type>(address);
    VEK_VULKAN_LOADER_ENTRY_POINTS(VEK_RESOLVE_VULKAN_LOADER_ENTRY_POINT)
#undef VEK_RESOLVE_VULKAN_LOADER_ENTRY_POINT
    return 1;
}

void vulkanUnloadLibrary()
{
    if (g_vulkanLibraryHandle == nullptr) {
        return;
    }
    vek_freeLibrary(g_vulkanLibraryHandle);
    g_vulkanLibraryHandle = nullptr;
// The pointers lead into the library just released, so they must not outlive the handle.
#define VEK_CLEAR_VULKAN_LOADER_ENTRY_POINT(p_type, p_name) p_name = nullptr;
    VEK_VULKAN_LOADER_ENTRY_POINTS(VEK_CLEAR_VULKAN_LOADER_ENTRY_POINT)
#undef VEK_CLEAR_VULKAN_LOADER_ENTRY_POINT
}

// The handle stays owned here. Closing it elsewhere would leave the handle and the pointers set to
// a library that is gone.
void* vulkanGetLibraryHandle()
{
    return g_vulkanLibraryHandle;
}

}  // namespace vek

/*
 * Opens the OpenAL library and fills the global function pointers from it, then clears both again
 * on unloading. The pointers' definition, resolution and clearing all expand the same entry point
 * list, so an entry added there gets all three steps. The library handle doubles as the loaded
 * flag: a second load is refused while it is set, and unloading without it does nothing.
 */
#include "vek_lib_openAL/loader/vek_openal_functions.h"

#include "vek_common/base/vek_log.h"
#include "vek_common/os/vek_library.h"
#include "vek_lib_openAL/loader/vek_openal_context_generation.h"

namespace {

void* g_openALLibraryHandle = nullptr;

}  // namespace

namespace vek {

#define VEK_DEFINE_OPENAL_ENTRY_POINT(p_type, p_name, p_optional) p_type p_name = nullptr;
VEK_OPENAL_ENTRY_POINTS(VEK_DEFINE_OPENAL_ENTRY_POINT)
#undef VEK_DEFINE_OPENAL_ENTRY_POINT

bool_t openALLoadLibrary(const String& p_librariesDirectory, const char* p_signature)
{
    if (g_openALLibraryHandle != nullptr) {
        vek_log(VEK_MODULE_NAME, 0, 2, p_signature, "Component module openAL is already initialized");
        return 0;
    }
    String path(p_librariesDirectory);
    path += "libopenal.so";
    g_openALLibraryHandle = vek_loadLibrary(path, 1, 0, 0, 0);
    if (g_openALLibraryHandle == nullptr) {
        vek_log(VEK_MODULE_NAME, 0, 2, p_signature, "Unable to load library:\"%s\"", path.getData());
        return 0;
    }
    // Each expansion tests the address before storing it. A required entry that is missing unloads
    // at once, which also nulls the pointers stored so far; a missing optional one is stored as
    // null.
    void* address = nullptr;
#define VEK_RESOLVE_OPENAL_ENTRY_POINT(p_type, p_name, p_optional)                                          \
    address = vek_getProcAddress(g_openALLibraryHandle, String(#p_name));                                  \
    if (address == nullptr && !(p_optional)) {                                                              \
        vek_log(VEK_MODULE_NAME, 0, 2, p_signature, "Unable to get function address:%s", #p_name);        \
        openALUnloadLibrary();                                                                              \
        return 0;                                                                                           \
    }                                                                                                       \
    p_name = reinterpret_cast<p_type>(address);
    VEK_OPENAL_ENTRY_POINTS(VEK_RESOLVE_OPENAL_ENTRY_POINT)
#undef VEK_RESOLVE_OPENAL_ENTRY_POINT
    return 1;
}

void openALUnloadLibrary()
{
    if (g_openALLibraryHandle == nullptr) {
        return;
    }
    // The generation ends first, while the pointers still work, so that objects comparing
    // generations stop calling OpenAL before the library goes.
    openALEndContextGeneration();
    vek_freeLibrary(g_openALLibraryHandle);
    g_openALLibraryHandle = nullptr;
#define VEK_CLEAR_OPENAL_ENTRY_POINT(p_type, p_name, p_optional) p_name = nullptr;
    VEK_OPENAL_ENTRY_POINTS(VEK_CLEAR_OPENAL_ENTRY_POINT)
#undef VEK_CLEAR_OPENAL_ENTRY_POINT
}

void* openALGetLibraryHandle()
{
    return g_openALLibraryHandle;
}

}  // namespace vek

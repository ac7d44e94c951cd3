#include "vek_common/os/vek_library.h"

#include "vek_common/base/vek_log.h"

#include <cstring>

#include <dlfcn.h>
#include <link.h>

void* vek_loadLibrary(const vek::String& p_path, bool_t p_lazy, bool_t p_global, bool_t p_reserved, bool_t p_silent)
{
    (void)p_reserved;
    const char* path = p_path.getData();
    void* handle = nullptr;
    const char* error = "path contains a NUL byte";
    if (std::strlen(path) == p_path.getLength()) {
        int flags = (p_lazy ? RTLD_LAZY : RTLD_NOW) | (p_global ? RTLD_GLOBAL : RTLD_LOCAL);
        handle = dlopen(path, flags);
        if (handle == nullptr) {
            error = dlerror();
            if (error == nullptr) {
                error = "unknown error";
            }
        }
    }
    if (handle == nullptr && !p_silent) {
        const char* slash = std::strrchr(path, '/');
        VEK_LOG_WARN("Unable to load library:%s with error:%s", slash != nullptr ? slash + 1 : path, error);
    }
    return handle;
}

void* vek_getProcAddress(void* p_handle, const vek::String& p_name)
{
    if (p_handle == nullptr) {
        VEK_LOG_WARN("Unable to getProcAddress from NULL handle");
        return nullptr;
    }
    if (std::strlen(p_name.getData()) != p_name.getLength()) {
        return nullptr;
    }
    void* address = dlsym(p_handle, p_name.getData());
    if (address == nullptr) {
        // Clears the loader's pending error text.
        dlerror();
    }
    return address;
}

void vek_freeLibrary(void* p_handle)
{
    if (p_handle == nullptr) {
        VEK_LOG_WARN("Trying to freeLibrary with NULL handle: nothing to do");
        return;
    }
    dlclose(p_handle);
}

void* vek_retainLibrary(void* p_handle)
{
    if (p_handle == nullptr) {
        return nullptr;
    }
    struct link_map* map = nullptr;
    if (dlinfo(p_handle, RTLD_DI_LINKMAP, &map) != 0 || map == nullptr || map->l_name == nullptr ||
        map->l_name[0] == '\0') {
        dlerror();
        return nullptr;
    }
    // The file is loaded already: opening it again only counts a reference.
    void* handle = dlopen(map->l_name, RTLD_LAZY | RTLD_NOLOAD);
    if (handle == nullptr) {
        dlerror();
    }
    return handle;
}

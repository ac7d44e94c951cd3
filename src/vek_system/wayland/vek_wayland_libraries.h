// The Wayland client libraries, loaded at run time by the module initialiser:
// one handle and one function pointer per symbol each. The Wayland back-end
// calls the libraries only through these pointers.
#ifndef VEK_SYSTEM_WAYLAND_VEK_WAYLAND_LIBRARIES_H
#define VEK_SYSTEM_WAYLAND_VEK_WAYLAND_LIBRARIES_H

#include "vek_common/base/vek_types.h"

#include <cstdint>

namespace vek {

// A library loaded at run time. While m_handle is null every pointer of
// m_functions is null; after a successful load every one is set, in the
// order of m_symbolNames.
struct SystemRuntimeLibrary {
    const char* m_fileName;
    const char* const* m_symbolNames;
    uint32_t m_symbolCount;
    void* m_handle;
    void** m_functions;
};

enum WaylandLibraryEnum : uint32_t {
    VEK_WAYLAND_LIBRARY_CLIENT = 0,   // "libwayland-client.so.0", 41 symbols
    VEK_WAYLAND_LIBRARY_CURSOR = 1,   // "libwayland-cursor.so.0", 6 symbols
    VEK_WAYLAND_LIBRARY_XKBCOMMON = 2,  // "libxkbcommon.so.0", 32 symbols
    VEK_WAYLAND_LIBRARY_COUNT = 3,
};

// The process-wide state of one of the three libraries. Written only by the
// module's initialiser and deinitialiser, without a lock.
SystemRuntimeLibrary& vek_getWaylandLibrary(WaylandLibraryEnum p_library);

}  // namespace vek

// Loads the library when its handle is null (lazy binding, not global) and
// resolves its symbols in order. A missing file warns "Unable to load
// library:<file>"; a missing symbol warns "Unable to get function
// address:<symbol>. Skip", then unloads the library as
// vek_unloadSystemRuntimeLibrary does (with the same warning) and resolves
// nothing more. True when the library is loaded afterwards.
bool_t vek_loadSystemRuntimeLibrary(vek::SystemRuntimeLibrary& p_library);

// Warns "Unable to load library:<file>", then unloads as
// vek_freeSystemRuntimeLibrary.
void vek_unloadSystemRuntimeLibrary(vek::SystemRuntimeLibrary& p_library);

// Frees the handle when set; the handle and every pointer become null.
void vek_freeSystemRuntimeLibrary(vek::SystemRuntimeLibrary& p_library);

// The three libraries in order (client, cursor, xkbcommon); none stops the others.
void vek_loadWaylandLibraries();
// xkbcommon, then cursor, then client.
void vek_freeWaylandLibraries();

#endif

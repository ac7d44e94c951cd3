/*
 * Loads a fixed table of shared libraries at run time and resolves their symbols into static
 * pointer arrays. The header's symbol lists are expanded here into name arrays, which give each
 * pointer array its size and each table row its count. Loading fills a row in symbol order or
 * leaves it empty; freeing empties it again, so that a later load can start anew.
 */
#include "vek_system/wayland/vek_wayland_libraries.h"

#include "vek_common/base/vek_log.h"
#include "vek_common/os/vek_library.h"
#include "vek_common/text/vek_string.h"

namespace {

#define VEK_WAYLAND_SYMBOL_NAME(p_name) #p_name,

const char* const kClientSymbols[] = {VEK_WAYLAND_CLIENT_SYMBOLS(VEK_WAYLAND_SYMBOL_NAME)};
const char* const kCursorSymbols[] = {VEK_WAYLAND_CURSOR_SYMBOLS(VEK_WAYLAND_SYMBOL_NAME)};
const char* const kXkbCommonSymbols[] = {VEK_XKBCOMMON_SYMBOLS(VEK_WAYLAND_SYMBOL_NAME)};

#undef VEK_WAYLAND_SYMBOL_NAME

template <size_t N>
constexpr uint32_t countOf(const char* const (&)[N])
{
    return static_cast<uint32_t>(N);
}

// The counts are fixed here as well, so a symbol added to or dropped from a header list stops the
// build until the number follows.
static_assert(countOf(kClientSymbols) == 41, "libwayland-client symbols");
static_assert(countOf(kCursorSymbols) == 6, "libwayland-cursor symbols");
static_assert(countOf(kXkbCommonSymbols) == 32, "libxkbcommon symbols");

void* g_clientFunctions[countOf(kClientSymbols)];
void* g_cursorFunctions[countOf(kCursorSymbols)];
void* g_xkbCommonFunctions[countOf(kXkbCommonSymbols)];

// Indexed by WaylandLibraryEnum, so the rows keep the order of its values:
// VEK_WAYLAND_LIBRARY_CURSOR is 1 and has to find the cursor row second.
vek::SystemRuntimeLibrary g_libraries[vek::VEK_WAYLAND_LIBRARY_COUNT] = {
    {"libwayland-client.so.0", kClientSymbols, countOf(kClientSymbols), nullptr, g_clientFunctions},
    {"libwayland-cursor.so.0", kCursorSymbols, countOf(kCursorSymbols), nullptr, g_cursorFunctions},
    {"libxkbcommon.so.0", kXkbCommonSymbols, countOf(kXkbCommonSymbols), nullptr, g_xkbCommonFunctions},
};

}  // namespace

namespace vek {

SystemRuntimeLibrary& vek_getWaylandLibrary(WaylandLibraryEnum p_library)
{
    VEK_ASSERT(p_library < VEK_WAYLAND_LIBRARY_COUNT);
    return g_libraries[p_library];
}

}  // namespace vek

bool_t vek_loadSystemRuntimeLibrary(vek::SystemRuntimeLibrary& p_library)
{
    if (p_library.m_handle != nullptr) {
        return 1;
    }
    p_library.m_handle = vek_loadLibrary(vek::String(p_library.m_fileName), 1, 0, 0, 0);
    if (p_library.m_handle == nullptr) {
        VEK_LOG_WARN("Unable to load library:%s", p_library.m_fileName);
        return 0;
    }
    for (uint32_t index = 0; index < p_library.m_symbolCount; ++index) {
        void* function = vek_getProcAddress(p_library.m_handle, vek::String(p_library.m_symbolNames[index]));
        if (function == nullptr) {
            VEK_LOG_WARN("Unable to get function address:%s. Skip", p_library.m_symbolNames[index]);
            // With a failure at index 3 the pointers 0 to 2 are already set and lead into the
            // library; the unload clears them together with the handle.
            vek_unloadSystemRuntimeLibrary(p_library);
            return 0;
        }
        p_library.m_functions[index] = function;
    }
    return 1;
}

void vek_unloadSystemRuntimeLibrary(vek::SystemRuntimeLibrary& p_library)
{
    VEK_LOG_WARN("Unable to load library:%s", p_library.m_fileName);
    vek_freeSystemRuntimeLibrary(p_library);
}

void vek_freeSystemRuntimeLibrary(vek::SystemRuntimeLibrary& p_library)
{
    if (p_library.m_handle != nullptr) {
        vek_freeLibrary(p_library.m_handle);
        p_library.m_handle = nullptr;
    }
    for (uint32_t index = 0; index < p_library.m_symbolCount; ++index) {
        p_library.m_functions[index] = nullptr;
    }
}

void vek_loadWaylandLibraries()
{
    for (uint32_t library = 0; library < vek::VEK_WAYLAND_LIBRARY_COUNT; ++library) {
        vek_loadSystemRuntimeLibrary(g_libraries[library]);
    }
}

void vek_freeWaylandLibraries()
{
    // The test reads the value before the decrement: 3, 2 and 1 run the body with 2, 1 and 0, and
    // 0 ends the loop, so the unsigned index never wraps inside the body.
    for (uint32_t library = vek::VEK_WAYLAND_LIBRARY_COUNT; library-- > 0;) {
        vek_freeSystemRuntimeLibrary(g_libraries[library]);
    }
}

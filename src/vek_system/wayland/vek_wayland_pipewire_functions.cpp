/*
 * Fills a table of function pointers from the PipeWire library, opened at run time under a name
 * that can be replaced. A caller opens the library first, which clears the table, then resolves
 * the functions, which also initialises PipeWire; the unload undoes both. A failed step leaves the
 * table empty, so the caller has nothing to undo.
 */
#include "vek_system/wayland/vek_wayland_pipewire_stream.h"

#include "vek_common/base/vek_log.h"
#include "vek_common/os/vek_library.h"
#include "vek_common/text/vek_string.h"

#include <cstring>

namespace {

const char* const kDefaultLibraryName = "libpipewire-0.3.so.0";
const char* g_libraryName = kDefaultLibraryName;

#define VEK_PIPEWIRE_SYMBOL_COUNT(p_name) +1
static_assert(0 VEK_PIPEWIRE_SYMBOLS(VEK_PIPEWIRE_SYMBOL_COUNT) == 24, "PipeWire symbols");
#undef VEK_PIPEWIRE_SYMBOL_COUNT

}  // namespace

namespace vek {

void setPipeWireLibraryName(const char* p_fileName)
{
    // Keeps the caller's pointer, not a copy of the text, so the name has to live as long as the
    // library may still be opened with it.
    g_libraryName = p_fileName != nullptr ? p_fileName : kDefaultLibraryName;
}

const char* getPipeWireLibraryName()
{
    return g_libraryName;
}

bool_t openPipeWireLibrary(WaylandPipeWireFunctions& p_functions)
{
    std::memset(&p_functions, 0, sizeof(p_functions));
    p_functions.m_library = vek_loadLibrary(String(g_libraryName), 1, 0, 0, 1);
    return p_functions.m_library != nullptr ? 1 : 0;
}

bool_t loadPipeWireFunction(WaylandPipeWireFunctions& p_functions, void** p_field, const char* p_name)
{
    *p_field = vek_getProcAddress(p_functions.m_library, String(p_name));
    if (*p_field != nullptr) {
        return 1;
    }
    VEK_LOG_WARN("Unable to load PipeWire function:%s", p_name);
    unloadPipeWireFunctions(p_functions);
    return 0;
}

bool_t loadPipeWireFunctions(WaylandPipeWireFunctions& p_functions)
{
// The return leaves loadPipeWireFunctions itself, so the first missing symbol ends the run before
// pw_init.
#define VEK_PIPEWIRE_LOAD_FUNCTION(p_name)                                                                  \
    if (!loadPipeWireFunction(p_functions, reinterpret_cast<void**>(&p_functions.p_name), #p_name)) {        \
        return 0;                                                                                            \
    }
    VEK_PIPEWIRE_SYMBOLS(VEK_PIPEWIRE_LOAD_FUNCTION)
#undef VEK_PIPEWIRE_LOAD_FUNCTION
    p_functions.pw_init(nullptr, nullptr);
    p_functions.m_initialised = 1;
    return 1;
}

void unloadPipeWireFunctions(WaylandPipeWireFunctions& p_functions)
{
    // Set only after pw_init has run, so a table that failed halfway skips pw_deinit, whose
    // pointer may still be null. The call comes before the library is freed because its code lives
    // there.
    if (p_functions.m_initialised) {
        p_functions.pw_deinit();
    }
    if (p_functions.m_library != nullptr) {
        vek_freeLibrary(p_functions.m_library);
    }
    std::memset(&p_functions, 0, sizeof(p_functions));
}

// The probe's answer when everything loads is true: the stream can start.
bool_t isPipeWireSupported()
{
    // Needs no initial values: openPipeWireLibrary clears the whole table before anything reads
    // it.
    WaylandPipeWireFunctions functions;
    if (!openPipeWireLibrary(functions) || !loadPipeWireFunctions(functions)) {
        return 0;
    }
    unloadPipeWireFunctions(functions);
    return 1;
}

}  // namespace vek

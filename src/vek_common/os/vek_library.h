// Shared libraries loaded at run time.
#ifndef VEK_COMMON_OS_VEK_LIBRARY_H
#define VEK_COMMON_OS_VEK_LIBRARY_H

#include "vek_common/base/vek_types.h"
#include "vek_common/text/vek_string.h"

// Opens a shared object: lazy or immediate symbol binding, symbols global or
// local. p_reserved has no effect here. On failure logs the file name and the
// loader's error (unless p_silent) and returns null.
void* vek_loadLibrary(const vek::String& p_path, bool_t p_lazy, bool_t p_global, bool_t p_reserved, bool_t p_silent);

// The symbol's address, or null (a missing symbol is not logged).
void* vek_getProcAddress(void* p_handle, const vek::String& p_name);

void vek_freeLibrary(void* p_handle);

// One more reference to a loaded library, to be given up with
// vek_freeLibrary: the library stays loaded until both are freed. Null
// (nothing taken) for a null handle or when the loader cannot name the file.
void* vek_retainLibrary(void* p_handle);

#endif

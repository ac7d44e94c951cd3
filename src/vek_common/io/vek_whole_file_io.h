// Whole files in and out: reading a regular file into memory, and
// writing one so that a failure keeps the file it would replace.
#ifndef VEK_COMMON_IO_VEK_WHOLE_FILE_IO_H
#define VEK_COMMON_IO_VEK_WHOLE_FILE_IO_H

#include "vek_common/base/vek_types.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/text/vek_string.h"

#include <cstddef>

// The bytes of the regular file at p_path (1 to 2^31 - 1 of them) in
// p_data; false when it cannot be opened or read whole.
bool_t vek_readWholeFile(const vek::String& p_path, vek::Array<unsigned char>& p_data);

// Writes the bytes to a new file beside p_path, syncs it and renames it over
// p_path. False, with the temporary file removed and p_path untouched, when
// any step fails. An existing target keeps its permission bits; it must be a
// regular file.
bool_t vek_writeFileReplacing(const vek::String& p_path, const void* p_data, size_t p_size);

#endif

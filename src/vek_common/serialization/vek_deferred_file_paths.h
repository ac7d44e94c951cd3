// Opening the files that deferred-file paths stored in a stream name: a
// stored path resolves beneath the directory of its stream and never leaves
// it, links included (vek_openBeneath). A path that would leave it is
// logged here; the caller logs the failed open itself.
#ifndef VEK_COMMON_SERIALIZATION_VEK_DEFERRED_FILE_PATHS_H
#define VEK_COMMON_SERIALIZATION_VEK_DEFERRED_FILE_PATHS_H

#include "vek_common/base/vek_types.h"
#include "vek_common/text/vek_string.h"

// The file, opened for reading without blocking (also on a named pipe: the
// caller checks the type), or -1.
int vek_openDeferredFile(const vek::String& p_storedPath, const vek::String& p_baseDirectory);

// The directory that is to hold the file when it is written (opened with
// O_PATH), with the file's name there in p_name, or -1. A link in the last
// place is followed while its target stays beneath the directory.
int vek_openDeferredFileDirectory(const vek::String& p_storedPath, const vek::String& p_baseDirectory,
                                  vek::String& p_name);

// Whether a stored path may be followed: not empty, relative, without a ".."
// component (either separator) and without a NUL byte.
bool_t vek_isContainedRelativePath(const vek::String& p_path);

#endif

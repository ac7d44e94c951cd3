// How the object file functions resolve paths and find a path's extension.
#ifndef VEK_COMMON_SERIALIZATION_VEK_OBJECT_FILE_PATHS_H
#define VEK_COMMON_SERIALIZATION_VEK_OBJECT_FILE_PATHS_H

#include "vek_common/text/vek_string.h"

// A path starting with '/' as it is; any other appended to p_directory, or
// to the working directory when p_directory is empty. Backslashes then
// become '/'.
vek::String vek_resolveObjectFilePath(const vek::String& p_path, const vek::String& p_directory);

// The text after the last '.' of the whole path, or the empty text.
vek::String vek_getObjectFileExtension(const vek::String& p_path);

// p_directory, or the working directory (with a final '/') when it is empty.
vek::String vek_getObjectFileBaseDirectory(const vek::String& p_directory);

#endif

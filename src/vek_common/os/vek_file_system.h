// Files and directories: tests, absolute paths, listings, creation, deletion.
#ifndef VEK_COMMON_OS_VEK_FILE_SYSTEM_H
#define VEK_COMMON_OS_VEK_FILE_SYSTEM_H

#include "vek_common/base/vek_types.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/containers/vek_list.h"
#include "vek_common/os/vek_file_description.h"
#include "vek_common/text/vek_string.h"

namespace vek {

// Mode of the directories vek_createDirectoryIfMissing makes (narrowed by the
// process's file-creation mask); any other value gives mode 0.
enum DirectoryPermissionTypeEnum : int32_t {
    VEK_DIRECTORY_PERMISSION_OWNER_ONLY = 0,      // 0700
    VEK_DIRECTORY_PERMISSION_OTHERS_READ = 1,     // 0755
    VEK_DIRECTORY_PERMISSION_EVERYONE = 2,        // 0777
    VEK_DIRECTORY_PERMISSION_EVERYONE_STICKY = 3, // 01777
};

}  // namespace vek

// Most directories one recursive listing enters, far above real trees.
inline constexpr uint32_t VEK_MAX_LISTED_DIRECTORIES = 65536;

// Paths containing a NUL byte name no file: every function treats them as
// failing paths.
bool_t vek_pathExists(const vek::String& p_path);
bool_t vek_fileExists(const vek::String& p_path);
bool_t vek_directoryExists(const vek::String& p_path);

// The resolved directory (links, "." and ".." removed) with a final '/';
// false, p_absolutePath untouched, when the path is empty, cannot be
// resolved or is not a directory.
bool_t vek_getAbsoluteDirectoryPath(const vek::String& p_path, vek::String& p_absolutePath);

// Appends the entries of p_directory (in file-system order, "." and ".."
// skipped, entries that cannot be examined skipped). With p_recursive,
// subdirectories are listed instead of appended; a directory reached again
// through a link while it is being listed is not entered a second time. A
// directory reached through several paths is listed under each of them: a
// listing that enters more than VEK_MAX_LISTED_DIRECTORIES directories stops
// with false and a warning. False when the directory cannot be opened or
// read; entries found so far stay.
bool_t vek_getFilesInDirectory(const vek::String& p_directory, vek::List<vek::FileDescription>& p_files,
                               bool_t p_recursive);

// Makes p_base followed by each directory prefix of p_relativePath ('/' or
// '\' separated, shortest first; a last component without a separator after
// it is a file name and is not made). Existing directories are fine.
bool_t vek_createDirectoryIfMissing(const vek::String& p_base, const vek::String& p_relativePath,
                                    vek::DirectoryPermissionTypeEnum p_permission);

// Removes a file or an empty directory.
bool_t vek_deleteFile(const vek::String& p_path);

// Empties p_roots and appends "/".
void vek_getFileSystemRoots(vek::Array<vek::String>& p_roots);

#endif

// Removal of a virtual session's temporary directory.
#ifndef VEK_COMMON_SESSION_VEK_SESSION_CLEANUP_H
#define VEK_COMMON_SESSION_VEK_SESSION_CLEANUP_H

#include "vek_common/base/vek_types.h"

namespace vek {
class String;
}

// Removes the directory with everything in it. Only a path of exactly
// "/tmp/vek-vsession-" and six ASCII letters or digits is accepted; a
// symbolic link in its place is refused. True when the directory is gone
// (also when it did not exist); false when the path is refused, the
// directory cannot be opened or some of its content stays.
bool_t vek_removeVirtualSessionDirectory(const vek::String& p_path);

// Removes everything inside an open directory without following links (a
// symbolic link is removed as a link); the descriptor stays open and usable.
// Goes on past entries it cannot remove; true when every entry was removed.
bool_t vek_removeDirectoryContents(int p_directory);

#endif

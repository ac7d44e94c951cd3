// File lists read from disk for the CLIPBOARD: a copied path with its whole
// tree, and a file-list payload turned into such trees.
#ifndef VEK_SYSTEM_X11_VEK_X11_CLIPBOARD_FILES_H
#define VEK_SYSTEM_X11_VEK_X11_CLIPBOARD_FILES_H

#include "vek_common/base/vek_types.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/containers/vek_list.h"
#include "vek_common/system/vek_clipboard_file_descriptor.h"
#include "vek_common/text/vek_string.h"

namespace vek {

// Appends the item at p_absolutePath (symbolic links followed) under
// p_relativePath and, for a directory, its contents in pre-order, in the
// order the directory lists them. A directory already on the path being
// walked is listed but not entered again. False when a path cannot be
// inspected or a directory cannot be listed; what was appended stays.
bool_t appendClipboardFileTreePosix(List<ClipboardFileDescriptor>& p_files, const String& p_absolutePath,
                                    const String& p_relativePath);

// Clears p_files and appends the tree of every path of the payload of
// either format; false when a tree failed (p_files keeps what came before)
// or nothing was listed.
bool_t buildClipboardFileListFromUriData(const Array<unsigned char>& p_data, bool_t p_gnomeFormat,
                                         List<ClipboardFileDescriptor>& p_files);

}  // namespace vek

#endif

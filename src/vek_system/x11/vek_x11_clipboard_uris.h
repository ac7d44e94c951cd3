// The two file-list payloads of the CLIPBOARD and their reading into local
// paths, without touching any file:
// - "text/uri-list": each URI followed by CR LF;
// - "x-special/gnome-copied-files": "copy", then the URIs, each after an LF
//   (none after the last).
// A URI is "file://" and the absolute path, percent-encoded byte by byte.
#ifndef VEK_SYSTEM_X11_VEK_X11_CLIPBOARD_URIS_H
#define VEK_SYSTEM_X11_VEK_X11_CLIPBOARD_URIS_H

#include "vek_common/base/vek_types.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/containers/vek_list.h"
#include "vek_common/system/vek_clipboard_file_descriptor.h"
#include "vek_common/text/vek_string.h"

#include <cstddef>

namespace vek {

// "file://" and p_path with backslashes turned into "/"; every byte but
// A-Z, a-z, 0-9, "-", ".", "_", "~" and "/" becomes "%" and two upper-case
// hexadecimal digits.
String vek_encodeClipboardFileUri(const String& p_path);

// The absolute path of one URI line of p_length bytes: "file://" followed by
// "/" or "localhost/". A "%" and two hexadecimal digits give their byte,
// any other "%" stays; backslashes become "/". False for another scheme or
// host, and for a path holding a NUL byte (the path handed on is the one
// that a file call sees).
bool_t vek_decodeClipboardFileUri(const char* p_line, size_t p_length, String& p_path);

// Both payloads of the top-level local items of p_files (a relativePath
// without "/" or backslash, a sourcePath); true when the uri list is not
// empty.
bool_t buildClipboardUriPayloadsFromFiles(const List<ClipboardFileDescriptor>& p_files, Array<unsigned char>& p_uriList,
                                          Array<unsigned char>& p_gnomeCopiedFiles);

// Receives each decoded path with its relative root: the path's last
// component, or the whole path when it ends with "/". False stops the read.
typedef bool_t (*ClipboardUriPathFunction)(void* p_context, const String& p_absolutePath,
                                           const String& p_relativeRoot);

// Reads a payload of either format line by line: CR bytes are dropped, LF
// ends a line, blank lines and lines starting with "#" are skipped; in the
// file-manager format a first line "copy" or "cut" is the verb. A line that
// is no local file URI, or whose path has a "." or ".." component, is
// warned about and skipped. False as soon as
// p_function answers false.
bool_t vek_readClipboardUriPaths(const Array<unsigned char>& p_data, bool_t p_gnomeFormat,
                                 ClipboardUriPathFunction p_function, void* p_context);

}  // namespace vek

#endif

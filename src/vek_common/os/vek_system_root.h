// Root directory under which the kernel's and the system's own files are read
// (/proc, /sys, /etc). It is "/" in a running program; tests point it at a
// tree they build, so the code that reads those files can be exercised.
#ifndef VEK_COMMON_OS_VEK_SYSTEM_ROOT_H
#define VEK_COMMON_OS_VEK_SYSTEM_ROOT_H

#include "vek_common/base/vek_types.h"
#include "vek_common/text/vek_string.h"

#include <sys/types.h>

// Null or "" restores "/". Set it before other threads read system files.
void vek_setSystemRootDirectory(const char* p_directory);

// An absolute system path ("/proc/1/comm") placed under the root.
vek::String vek_getSystemPath(const char* p_absolutePath);

// Reads at most p_capacity - 1 bytes from the start of a file (the path is
// taken as it is) and NUL-terminates them. Returns the byte count, -1 when the
// file cannot be opened or read. Never blocks on a FIFO and never reads more
// than asked, whatever the file holds.
ssize_t vek_readFileHead(const char* p_path, char* p_buffer, size_t p_capacity);

#endif

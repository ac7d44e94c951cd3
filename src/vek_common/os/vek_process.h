// The process: id, name, directories, user, and context-handle stubs.
#ifndef VEK_COMMON_OS_VEK_PROCESS_H
#define VEK_COMMON_OS_VEK_PROCESS_H

#include "vek_common/base/vek_types.h"
#include "vek_common/text/vek_string.h"

uint32_t vek_getCurrentProcessID();

// First line of /proc/self/comm without its newline. Failures go to
// standard error (the log file is named after this result); p_name is then
// unchanged.
bool_t vek_getCurrentProcessName(vek::String& p_name);

// Directory of the executable with a final '/'. When the executable lies in
// the root directory the result is false and p_directory holds its full path.
bool_t vek_getCurrentProcessDirectory(vek::String& p_directory);

// The working directory with a final '/'.
bool_t vek_getCurrentWorkingDirectory(vek::String& p_directory);
bool_t vek_setCurrentWorkingDirectory(const vek::String& p_directory);

// Base of the application's per-user files, with a final '/': "/usr/share/"
// for root, else $XDG_CONFIG_HOME, else $HOME (or the password database's
// home of the real user) followed by ".config/". False, p_directory
// untouched, when no home directory is known.
bool_t vek_getUserConfigurationDirectory(vek::String& p_directory);

// The effective user.
uint32_t vek_getCurrentUserID();
bool_t vek_isCurrentUserRoot();

// Thread context handles exist on other platforms only: these do nothing and
// return 0.
void* vek_getThreadContextHandle();
void* vek_openContextHandle(void* p_handle);
bool_t vek_setThreadContextHandle(void* p_handle);
bool_t vek_closeContextHandle(void* p_handle);

#endif

// Starting programs as the calling user.
#ifndef VEK_COMMON_OS_VEK_PROCESS_LAUNCHER_H
#define VEK_COMMON_OS_VEK_PROCESS_LAUNCHER_H

#include "vek_common/base/vek_types.h"
#include "vek_common/containers/vek_list.h"
#include "vek_common/text/vek_string.h"

// Runs p_directory + p_name (joined as they are, so the directory ends with
// "/") with the caller's identity and environment. The program sees p_name
// as its name and every argument as one argument, unchanged; a null list
// means none; at most 30 arguments are accepted. No shell is involved.
// Returns the new process's id, or 0 (logged) when it could not be started,
// including when the program could not be executed.
uint32_t vek_launchProcess(const vek::String& p_directory, const vek::String& p_name,
                           const vek::List<vek::String>* p_arguments);

// Runs p_executable with the arguments (at most 32) and only the environment
// PATH=/usr/sbin:/usr/bin:/sbin:/bin, HOME=/ and LANG=C.UTF-8. The program
// gets p_descriptor as its descriptor 3 and keeps the caller's descriptors
// 0 to 2; every other descriptor is closed. It receives SIGTERM when the
// launching thread ends. Returns the process id, or 0 without a reason for a
// negative descriptor, too many arguments or a program that did not start.
uint32_t vek_launchProcessWithDescriptor(const vek::String& p_executable, const vek::List<vek::String>& p_arguments,
                                         int p_descriptor);

#endif

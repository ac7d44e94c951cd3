// Reads environment variables out of other processes (/proc/<pid>/environ).
#ifndef VEK_COMMON_SESSION_VEK_USER_PROCESS_ENVIRONMENT_H
#define VEK_COMMON_SESSION_VEK_USER_PROCESS_ENVIRONMENT_H

#include <sys/types.h>

// The value of p_name in the first process (in /proc order) owned by p_uid
// that defines it; null when none does. Free the result with free().
char* getEnvVarFromUid(uid_t p_uid, const char* p_name);

// The value of p_name among the first 8191 bytes of one process's
// environment; null when absent or unreadable. Free the result with free().
char* getEnvVarFromPid(int p_pid, const char* p_name);

#endif

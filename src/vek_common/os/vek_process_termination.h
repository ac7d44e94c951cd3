// Ending processes and process groups, killing and reaping children.
#ifndef VEK_COMMON_OS_VEK_PROCESS_TERMINATION_H
#define VEK_COMMON_OS_VEK_PROCESS_TERMINATION_H

#include "vek_common/base/vek_types.h"

// Sends SIGTERM to one process. True when the signal was delivered (the
// process may still be running); logs the outcome. Ids that do not name a
// single process (0, or above the largest process id) are refused.
bool_t vek_terminateProcess(uint32_t p_pid);

// Ends the process group that p_pid leads: SIGTERM to the group, up to about
// half a second for it to go, then SIGKILL to a group still there, then waits
// for the leader. Nothing happens for 0 or for a process that does not lead
// its group.
void vek_terminateProcessGroup(uint32_t p_pid);

// Kills every child of the calling process's main thread, as listed in
// /proc/self/task/<pid>/children under the system root directory
// (vek_system_root.h), and reaps them; rounds of 10 ms, at most 100. Only
// ids that really are children of this process are signalled.
void vek_killChildProcesses();

// False only when no such process exists; a process the caller may not
// signal counts as running. 0 and ids above the largest process id are false.
bool_t vek_isProcessRunning(uint32_t p_pid);

// Installs a SIGCHLD handler that reaps every finished child without
// blocking (interrupted calls restart, stopped children do not notify).
// Returns the result of sigaction: 0 or -1. Afterwards, waits for a
// specific child may find it already reaped.
int vek_installChildReaper();

#endif

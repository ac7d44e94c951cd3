// Starting a user's desktop program from a complete request.
#ifndef VEK_COMMON_SESSION_VEK_USER_PROCESS_LAUNCH_REQUEST_H
#define VEK_COMMON_SESSION_VEK_USER_PROCESS_LAUNCH_REQUEST_H

#include "vek_common/base/vek_types.h"
#include "vek_common/containers/vek_list.h"
#include "vek_common/text/vek_string.h"

namespace vek {

struct UserProcessLaunchRequest {
    // Absolute path of the program.
    String m_executable;
    // Directory to start in; empty keeps the caller's.
    String m_workingDirectory;
    // User to run as; empty keeps the caller's identity.
    String m_userName;
    // Arguments after the program's name, one entry each, passed unchanged.
    List<String> m_arguments;
    // The program's complete environment, entries NAME=value.
    List<String> m_environment;
    // An open descriptor the program keeps, -1 for none.
    int32_t m_inheritedDescriptor = -1;
};

}  // namespace vek

// Starts the request's program in a new session (it leads its own session
// and process group), as the named user when one is given (only root may
// name another user), with exactly the request's environment and no other
// descriptor than 0 to 2 and the inherited one. The program receives
// SIGTERM when the launching thread ends. Returns its process id with
// p_error empty, or 0 with the reason in p_error; failures in the child
// before the program starts are reported the same way. Never logs.
uint32_t vek_launchUserProcess(const vek::UserProcessLaunchRequest& p_request, vek::String& p_error);

#endif

// A PAM login session of a user account and the environment of its processes.
#ifndef VEK_COMMON_SESSION_VEK_USER_LOGIN_SESSION_H
#define VEK_COMMON_SESSION_VEK_USER_LOGIN_SESSION_H

#include "vek_common/base/vek_types.h"
#include "vek_common/containers/vek_list.h"
#include "vek_common/text/vek_string.h"

struct pam_handle;

namespace vek {

// Closed after construction; open after a successful open(); closed again by
// close(), by a failed open() and by the destructor. Used by one thread at a
// time; the process that opened it must close it.
class UserLoginSession {
public:
    UserLoginSession();
    ~UserLoginSession();
    UserLoginSession(const UserLoginSession&) = delete;
    UserLoginSession& operator=(const UserLoginSession&) = delete;

    // Opens a PAM session of p_service for the user; only root or the user
    // itself may. The account is checked, credentials established and the
    // session opened, all silently: a PAM stack that asks anything fails.
    // p_error is empty on success and holds the reason otherwise.
    bool_t open(const String& p_userName, const String& p_service, String& p_error);
    // Closes the PAM session, deletes the credentials and ends the transaction.
    void close();
    // Replaces the list by PAM's environment followed by HOME, USER, LOGNAME,
    // SHELL, PATH and LANG; empty while the session is closed.
    void getEnvironment(List<String>& p_environment);

    bool_t isOpen() const { return m_open; }
    // The user's name, home directory and login shell (empty while closed).
    const String& getUserName() const { return m_userName; }
    const String& getHomeDirectory() const { return m_homeDirectory; }
    const String& getShell() const { return m_shell; }

private:
    pam_handle* m_pamHandle;
    bool_t m_open;
    String m_userName;
    String m_homeDirectory;
    String m_shell;
};

}  // namespace vek

// Removes every p_name=... entry and appends p_name=p_value at the end.
void vek_setEnvironmentListVariable(vek::List<vek::String>& p_environment, const vek::String& p_name,
                                    const vek::String& p_value);

#endif

#include "vek_common/session/vek_user_login_session.h"

#include <security/pam_appl.h>

#include <cstdlib>
#include <cstring>
#include <pwd.h>
#include <unistd.h>

namespace {

const size_t kSessionPasswordBufferSize = 64 * 1024;

// Sessions never ask anything: error and information messages are accepted
// with empty responses, a prompt fails the conversation.
int informationOnlyConversation(int p_count, const struct pam_message** p_messages,
                                struct pam_response** p_responses, void*)
{
    if (p_count <= 0 || p_messages == nullptr || p_responses == nullptr) {
        return PAM_CONV_ERR;
    }
    for (int index = 0; index < p_count; index++) {
        int style = p_messages[index]->msg_style;
        if (style != PAM_ERROR_MSG && style != PAM_TEXT_INFO) {
            return PAM_CONV_ERR;
        }
    }
    struct pam_response* responses =
        static_cast<struct pam_response*>(std::calloc(static_cast<size_t>(p_count), sizeof(struct pam_response)));
    if (responses == nullptr) {
        return PAM_BUF_ERR;
    }
    *p_responses = responses;
    return PAM_SUCCESS;
}

const struct pam_conv kInformationOnlyConversation = {informationOnlyConversation, nullptr};

}  // namespace

namespace vek {

UserLoginSession::UserLoginSession() : m_pamHandle(nullptr), m_open(0) {}

UserLoginSession::~UserLoginSession()
{
    close();
}

bool_t UserLoginSession::open(const String& p_userName, const String& p_service, String& p_error)
{
    close();
    p_error = "User login sessions are unsupported on this platform";

    char* buffer = static_cast<char*>(std::malloc(kSessionPasswordBufferSize));
    struct passwd entry;
    struct passwd* found = nullptr;
    uid_t effectiveUid = geteuid();
    if (buffer == nullptr || p_userName.isEmpty() ||
        getpwnam_r(p_userName.getData(), &entry, buffer, kSessionPasswordBufferSize, &found) != 0 || found == nullptr ||
        (effectiveUid != 0 && effectiveUid != entry.pw_uid)) {
        std::free(buffer);
        p_error = "User account is unavailable or access is denied";
        return 0;
    }
    m_userName = entry.pw_name != nullptr ? entry.pw_name : "";
    m_homeDirectory = entry.pw_dir != nullptr ? entry.pw_dir : "";
    m_shell = entry.pw_shell != nullptr ? entry.pw_shell : "";
    std::free(buffer);

    // Sessions go through PAM only: without a service there is no account
    // check, so none is opened.
    if (p_service.isEmpty()) {
        p_error = "PAM service is required for a user login session";
        close();
        return 0;
    }

    pam_handle_t* handle = nullptr;
    int status = pam_start(p_service.getData(), m_userName.getData(), &kInformationOnlyConversation, &handle);
    m_pamHandle = handle;
    if (status == PAM_SUCCESS) {
        status = pam_set_item(handle, PAM_TTY, "vek-virtual");
    }
    const char* const sessionVariables[] = {"XDG_SESSION_TYPE=unspecified", "XDG_SESSION_CLASS=background",
                                            "XDG_SEAT=", "XDG_VTNR="};
    for (const char* variable : sessionVariables) {
        if (status == PAM_SUCCESS) {
            status = pam_putenv(handle, variable);
        }
    }
    if (status == PAM_SUCCESS) {
        status = pam_acct_mgmt(handle, PAM_SILENT);
    }
    if (status == PAM_SUCCESS) {
        status = pam_setcred(handle, PAM_ESTABLISH_CRED | PAM_SILENT);
    }
    if (status == PAM_SUCCESS) {
        status = pam_open_session(handle, PAM_SILENT);
    }
    if (status != PAM_SUCCESS) {
        p_error = "PAM session failed: ";
        p_error += pam_strerror(handle, status);
        close();
        return 0;
    }
    m_open = 1;
    p_error = "";
    return 1;
}

void UserLoginSession::close()
{
    if (m_pamHandle != nullptr) {
        pam_handle_t* handle = m_pamHandle;
        if (m_open) {
            pam_close_session(handle, PAM_SILENT);
        }
        pam_setcred(handle, PAM_DELETE_CRED | PAM_SILENT);
        pam_end(handle, PAM_SUCCESS);
    }
    m_pamHandle = nullptr;
    m_open = 0;
    m_userName.clear();
    m_homeDirectory.clear();
    m_shell.clear();
}

void UserLoginSession::getEnvironment(List<String>& p_environment)
{
    p_environment.clear();
    if (!m_open) {
        return;
    }
    if (m_pamHandle != nullptr) {
        char** variables = pam_getenvlist(m_pamHandle);
        if (variables != nullptr) {
            for (char** variable = variables; *variable != nullptr; variable++) {
                p_environment.pushBack(String(*variable));
                std::free(*variable);
            }
            std::free(variables);
        }
    }
    vek_setEnvironmentListVariable(p_environment, "HOME", m_homeDirectory);
    vek_setEnvironmentListVariable(p_environment, "USER", m_userName);
    vek_setEnvironmentListVariable(p_environment, "LOGNAME", m_userName);
    vek_setEnvironmentListVariable(p_environment, "SHELL", m_shell);
    vek_setEnvironmentListVariable(p_environment, "PATH", "/usr/local/bin:/usr/bin:/bin");
    vek_setEnvironmentListVariable(p_environment, "LANG", "C.UTF-8");
}

}  // namespace vek

void vek_setEnvironmentListVariable(vek::List<vek::String>& p_environment, const vek::String& p_name,
                                    const vek::String& p_value)
{
    vek::String prefix = p_name;
    prefix += "=";
    vek::List<vek::String> kept;
    for (vek::List<vek::String>::iterator it = p_environment.begin(); it != p_environment.end(); ++it) {
        const vek::String& entry = *it;
        if (entry.getLength() >= prefix.getLength() &&
            std::memcmp(entry.getData(), prefix.getData(), prefix.getLength()) == 0) {
            continue;
        }
        kept.pushBack(entry);
    }
    kept.pushBack(prefix + p_value);
    // Copied back so the list keeps its own allocator.
    p_environment.copy(kept);
}

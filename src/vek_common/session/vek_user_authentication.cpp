#include "vek_common/session/vek_user_authentication.h"

#include "vek_common/base/vek_log.h"
#include "vek_common/os/vek_system_root.h"

#include <security/pam_appl.h>

#include <cstdlib>
#include <cstring>
#include <unistd.h>

namespace {

struct Credentials {
    const char* m_user;
    const char* m_password;
};

// Frees responses handed out before a failure; copies of the password are
// wiped first.
void dropResponses(struct pam_response* p_responses, int p_count)
{
    for (int index = 0; index < p_count; index++) {
        char* text = p_responses[index].resp;
        if (text != nullptr) {
            explicit_bzero(text, std::strlen(text));
            std::free(text);
        }
    }
    std::free(p_responses);
}

// Answers hidden prompts with the password and echoed prompts with the user
// name; other messages get an empty response.
int credentialsConversation(int p_count, const struct pam_message** p_messages, struct pam_response** p_responses,
                            void* p_data)
{
    const Credentials* credentials = static_cast<const Credentials*>(p_data);
    if (p_count <= 0 || credentials == nullptr || p_messages == nullptr || p_responses == nullptr) {
        return PAM_CONV_ERR;
    }
    struct pam_response* responses =
        static_cast<struct pam_response*>(std::calloc(static_cast<size_t>(p_count), sizeof(struct pam_response)));
    if (responses == nullptr) {
        return PAM_BUF_ERR;
    }
    for (int index = 0; index < p_count; index++) {
        const char* answer = nullptr;
        switch (p_messages[index]->msg_style) {
        case PAM_PROMPT_ECHO_OFF: answer = credentials->m_password; break;
        case PAM_PROMPT_ECHO_ON: answer = credentials->m_user; break;
        default: break;
        }
        if (answer != nullptr) {
            responses[index].resp = strdup(answer);
            if (responses[index].resp == nullptr) {
                dropResponses(responses, index);
                return PAM_BUF_ERR;
            }
        }
    }
    *p_responses = responses;
    return PAM_SUCCESS;
}

const char* getAuthenticationService()
{
    vek::String path = vek_getSystemPath("/etc/pam.d/system");
    return access(path.getData(), F_OK) == 0 ? "system" : "login";
}

}  // namespace

bool_t vek_userAuthentication(const vek::String& p_user, const vek::String& p_password)
{
    Credentials credentials = {p_user.getData(), p_password.getData()};
    struct pam_conv conversation = {credentialsConversation, &credentials};
    pam_handle_t* handle = nullptr;
    int status = pam_start(getAuthenticationService(), p_user.getData(), &conversation, &handle);
    if (status == PAM_SUCCESS) {
        status = pam_authenticate(handle, 0);
    }
    // A right password is not enough: an expired, locked or barred account
    // must not pass.
    if (status == PAM_SUCCESS) {
        status = pam_acct_mgmt(handle, 0);
    }
    if (status == PAM_SUCCESS) {
        pam_end(handle, PAM_SUCCESS);
        return 1;
    }
    VEK_LOG_DEBUG("Authentication failed with error:%s", pam_strerror(handle, status));
    if (handle != nullptr) {
        pam_end(handle, status);
    }
    return 0;
}

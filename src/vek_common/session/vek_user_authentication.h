// Checks a user's password (and account) through PAM.
#ifndef VEK_COMMON_SESSION_VEK_USER_AUTHENTICATION_H
#define VEK_COMMON_SESSION_VEK_USER_AUTHENTICATION_H

#include "vek_common/base/vek_types.h"
#include "vek_common/text/vek_string.h"

// True when PAM accepts the password for the user and the account is valid
// (not expired, not locked, allowed for the service). The service is "system"
// when /etc/pam.d/system exists, else "login". The password is never logged.
bool_t vek_userAuthentication(const vek::String& p_user, const vek::String& p_password);

#endif

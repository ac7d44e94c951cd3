// Checks a user's password (and account) through PAM.
#ifndef VEK_COMMON_VEK_USER_AUTHENTICATION_H
#define VEK_COMMON_VEK_USER_AUTHENTICATION_H

#include "vek_common/vek_string.h"
#include "vek_common/vek_types.h"

// True when PAM accepts the password for the user and the account is valid
// (not expired, not locked, allowed for the service). The service is "system"
// when /etc/pam.d/system exists, else "login". The password is never logged.
bool_t vek_userAuthentication(const vek::String& p_user, const vek::String& p_password);

#endif

// Password-database look-ups of user accounts.
#ifndef VEK_COMMON_SESSION_VEK_USER_ACCOUNT_H
#define VEK_COMMON_SESSION_VEK_USER_ACCOUNT_H

#include "vek_common/base/vek_types.h"
#include "vek_common/text/vek_string.h"

// On success p_id is the user's id and p_idText its decimal text; otherwise
// false, p_id all ones and p_idText empty.
bool_t vek_getUserIDFromName(const vek::String& p_userName, vek::String& p_idText, uint64_t& p_id);
// False for 0xFFFFFFFF; otherwise whether the user exists and has that id.
bool_t vek_isUserID(const vek::String& p_userName, uint32_t p_id);
// Name of the effective user; false when not found or empty.
bool_t vek_getCurrentUserName(vek::String& p_name);

#endif

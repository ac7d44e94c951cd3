// The process-wide map from the system key names to their codes that the
// displays' input simulation reads: filled once, by the first named key,
// under its write lock, and never emptied.
#ifndef VEK_SYSTEM_DISPLAY_VEK_INJECTED_KEY_NAMES_H
#define VEK_SYSTEM_DISPLAY_VEK_INJECTED_KEY_NAMES_H

#include "vek_common/system/vek_system_key_enum.h"
#include "vek_common/text/vek_string.h"

namespace vek {

// VEK_SYSTEM_KEY_NONE for a name that is not a key's. Any thread.
SystemKeyEnum vek_findInjectedKeyByName(const String& p_name);

}  // namespace vek

#endif

// A display connection the process lost: the back-end that finds its
// connection to the window system gone (the server went away, or ended the
// connection) logs it and leaves here why, for the application, which cannot
// go on without its display and ends on it. Any thread may report or ask.
#ifndef VEK_COMMON_SYSTEM_VEK_LOST_DISPLAY_CONNECTION_H
#define VEK_COMMON_SYSTEM_VEK_LOST_DISPLAY_CONNECTION_H

#include "vek_common/base/vek_types.h"
#include "vek_common/text/vek_string.h"

// Keeps p_reason as the latest connection lost ("the X server \":1\" closed
// it or went away (Connection reset by peer)").
void vek_setLostDisplayConnectionReason(const vek::String& p_reason);

// The latest reason kept; false, with an empty text, while no connection was
// lost.
bool_t vek_getLostDisplayConnectionReason(vek::String& p_reason);

#endif

// A call into a library that does not survive its X11 connection going away
// under it: Mesa's GLX reads the empty replies of a dead connection (a
// SIGSEGV) or fails xcb's assertion on them (a SIGABRT), without ever
// reporting the loss. While the call runs on this thread, SIGSEGV, SIGBUS
// and SIGABRT are caught; one that comes while the connection's socket has
// hung up is the connection's loss: the call is left where it was, and the
// loss is reported as the back-end reports one (the connection marked lost,
// "Display connection was lost: <why>" logged at ERROR, the reason kept, the
// application's end taken: vek_lost_display_connection.h). Any other signal
// ends the process as it would have.
//
//     if (!vek_callGuardingX11ConnectionLoss(display, ConnectionNumber(display), DisplayString(display),
//                                            [&] { configs = glXChooseFBConfig(display, ...); })) {
//         return 0;  // the connection is lost; the library is not called again on it
//     }
#ifndef VEK_COMMON_SYSTEM_VEK_DISPLAY_CALL_GUARD_H
#define VEK_COMMON_SYSTEM_VEK_DISPLAY_CALL_GUARD_H

#include "vek_common/base/vek_types.h"

#include <type_traits>

// Runs p_call(p_context) guarded as above for the connection p_connection
// (an X11 Display*) on the socket p_socket to the server p_serverName
// (":1"). 1 when the call returned; 0 when it was left for the loss (or the
// connection was already lost, and it did not run).
bool_t vek_callGuardingX11ConnectionLoss(const void* p_connection, int p_socket, const char* p_serverName,
                                         void (*p_call)(void*), void* p_context);

template <class F>
bool_t vek_callGuardingX11ConnectionLoss(const void* p_connection, int p_socket, const char* p_serverName, F&& p_call)
{
    using Call = std::remove_reference_t<F>;
    return vek_callGuardingX11ConnectionLoss(
        p_connection, p_socket, p_serverName, [](void* p_context) { (*static_cast<Call*>(p_context))(); },
        const_cast<void*>(static_cast<const void*>(&p_call)));
}

#endif

// Calls into the Wayland libraries through the pointers that the module's
// initialiser loaded (vek_wayland_libraries.h), typed after the libraries'
// own declarations, and the request helpers of the protocol proxies. Nothing
// here links a library: a caller tests the library's handle first
// (vek_isWaylandLibraryLoaded), and a call through a null pointer is an
// assertion.
//
//     VEK_WAYLAND_CLIENT(wl_display_roundtrip)(display);
//     vek_waylandRequest(wmBase, XDG_WM_BASE_PONG, serial);
#ifndef VEK_SYSTEM_WAYLAND_VEK_WAYLAND_CALLS_H
#define VEK_SYSTEM_WAYLAND_VEK_WAYLAND_CALLS_H

#include "vek_common/base/vek_log.h"
#include "vek_common/base/vek_types.h"
#include "vek_system/wayland/vek_wayland_libraries.h"

#include <wayland-client-core.h>
#include <wayland-cursor.h>
#include <xkbcommon/xkbcommon-compose.h>
#include <xkbcommon/xkbcommon.h>

#include <cstdint>

namespace vek {

inline bool_t vek_isWaylandLibraryLoaded(WaylandLibraryEnum p_library)
{
    return vek_getWaylandLibrary(p_library).m_handle != nullptr ? 1 : 0;
}

// The loaded pointer of the symbol at p_index of p_library, as F.
template <class F>
F vek_getWaylandFunction(WaylandLibraryEnum p_library, uint32_t p_index)
{
    void* function = vek_getWaylandLibrary(p_library).m_functions[p_index];
    VEK_ASSERT(function != NULL);
    return reinterpret_cast<F>(function);
}

}  // namespace vek

// The loaded function of that name, with the library's own signature.
#define VEK_WAYLAND_CLIENT(p_name)                                                               \
    ::vek::vek_getWaylandFunction<decltype(&::p_name)>(::vek::VEK_WAYLAND_LIBRARY_CLIENT,        \
                                                       ::vek::VEK_WAYLAND_SYMBOL_##p_name)
#define VEK_WAYLAND_CURSOR(p_name)                                                               \
    ::vek::vek_getWaylandFunction<decltype(&::p_name)>(::vek::VEK_WAYLAND_LIBRARY_CURSOR,        \
                                                       ::vek::VEK_WAYLAND_SYMBOL_##p_name)
#define VEK_XKBCOMMON(p_name)                                                                    \
    ::vek::vek_getWaylandFunction<decltype(&::p_name)>(::vek::VEK_WAYLAND_LIBRARY_XKBCOMMON,     \
                                                       ::vek::VEK_WAYLAND_SYMBOL_##p_name)

namespace vek {

template <class P>
wl_proxy* vek_toWaylandProxy(P* p_proxy)
{
    return reinterpret_cast<wl_proxy*>(p_proxy);
}

// A request that makes no object; the arguments as the protocol orders them.
template <class P, class... A>
void vek_waylandRequest(P* p_proxy, uint32_t p_opcode, A... p_arguments)
{
    VEK_WAYLAND_CLIENT(wl_proxy_marshal)(vek_toWaylandProxy(p_proxy), p_opcode, p_arguments...);
}

// A request that makes an object of p_interface; the new object's place
// among the arguments holds nullptr. Null when the client library fails.
template <class R, class P, class... A>
R* vek_waylandCreate(P* p_proxy, uint32_t p_opcode, const wl_interface* p_interface, A... p_arguments)
{
    return reinterpret_cast<R*>(
        VEK_WAYLAND_CLIENT(wl_proxy_marshal_constructor)(vek_toWaylandProxy(p_proxy), p_opcode, p_interface,
                                                         p_arguments...));
}

// The registry's bind request (opcode 0) for the global p_name at p_version.
template <class R, class P>
R* vek_waylandBind(P* p_registry, uint32_t p_name, const wl_interface* p_interface, uint32_t p_version)
{
    return reinterpret_cast<R*>(VEK_WAYLAND_CLIENT(wl_proxy_marshal_constructor_versioned)(
        vek_toWaylandProxy(p_registry), 0, p_interface, p_version, p_name, p_interface->name, p_version, nullptr));
}

// Registers a listener table (kept by the caller for the proxy's life).
template <class P, class L>
void vek_waylandListen(P* p_proxy, const L* p_listener, void* p_data)
{
    VEK_WAYLAND_CLIENT(wl_proxy_add_listener)(
        vek_toWaylandProxy(p_proxy), reinterpret_cast<void (**)(void)>(const_cast<L*>(p_listener)), p_data);
}

// Destroys the proxy (no request is sent); a null proxy is left alone.
template <class P>
void vek_waylandDestroy(P* p_proxy)
{
    if (p_proxy != nullptr) {
        VEK_WAYLAND_CLIENT(wl_proxy_destroy)(vek_toWaylandProxy(p_proxy));
    }
}

// Sends the destroy request p_opcode, then destroys the proxy; a null
// proxy is left alone.
template <class P>
void vek_waylandRequestDestroy(P* p_proxy, uint32_t p_opcode)
{
    if (p_proxy != nullptr) {
        vek_waylandRequest(p_proxy, p_opcode);
        vek_waylandDestroy(p_proxy);
    }
}

}  // namespace vek

#endif

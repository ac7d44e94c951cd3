// The Wayland client libraries, loaded at run time by the module initialiser:
// one handle and one function pointer per symbol each. The Wayland back-end
// calls the libraries only through these pointers.
#ifndef VEK_SYSTEM_WAYLAND_VEK_WAYLAND_LIBRARIES_H
#define VEK_SYSTEM_WAYLAND_VEK_WAYLAND_LIBRARIES_H

#include "vek_common/base/vek_types.h"

#include <cstdint>

// The symbols of each library, in the order they are resolved (one
// function pointer each, the same order).
#define VEK_WAYLAND_CLIENT_SYMBOLS(X) \
    X(wl_event_queue_destroy) X(wl_proxy_marshal) X(wl_proxy_marshal_array) X(wl_proxy_create) \
    X(wl_proxy_create_wrapper) X(wl_proxy_wrapper_destroy) X(wl_proxy_marshal_constructor) \
    X(wl_proxy_marshal_constructor_versioned) X(wl_proxy_marshal_array_constructor) \
    X(wl_proxy_marshal_array_constructor_versioned) X(wl_proxy_destroy) X(wl_proxy_add_listener) \
    X(wl_proxy_get_listener) X(wl_proxy_add_dispatcher) X(wl_proxy_set_user_data) X(wl_proxy_get_user_data) \
    X(wl_proxy_get_version) X(wl_proxy_get_id) X(wl_proxy_set_tag) X(wl_proxy_get_tag) X(wl_proxy_get_class) \
    X(wl_proxy_set_queue) X(wl_display_connect) X(wl_display_connect_to_fd) X(wl_display_disconnect) \
    X(wl_display_get_fd) X(wl_display_dispatch) X(wl_display_dispatch_queue) \
    X(wl_display_dispatch_queue_pending) X(wl_display_dispatch_pending) X(wl_display_get_error) \
    X(wl_display_get_protocol_error) X(wl_display_flush) X(wl_display_roundtrip_queue) X(wl_display_roundtrip) \
    X(wl_display_create_queue) X(wl_display_prepare_read_queue) X(wl_display_prepare_read) \
    X(wl_display_cancel_read) X(wl_display_read_events) X(wl_log_set_handler_client)
#define VEK_WAYLAND_CURSOR_SYMBOLS(X) \
    X(wl_cursor_theme_load) X(wl_cursor_theme_destroy) X(wl_cursor_theme_get_cursor) \
    X(wl_cursor_image_get_buffer) X(wl_cursor_frame) X(wl_cursor_frame_and_duration)
#define VEK_XKBCOMMON_SYMBOLS(X) \
    X(xkb_context_new) X(xkb_context_unref) X(xkb_keymap_new_from_string) X(xkb_keymap_unref) \
    X(xkb_keymap_mod_get_index) X(xkb_keymap_key_repeats) X(xkb_keymap_min_keycode) X(xkb_keymap_max_keycode) \
    X(xkb_keymap_num_layouts_for_key) X(xkb_keymap_num_levels_for_key) X(xkb_keymap_key_get_mods_for_level) \
    X(xkb_keymap_key_get_syms_by_level) X(xkb_state_new) X(xkb_state_unref) X(xkb_state_key_get_syms) \
    X(xkb_state_key_get_utf32) X(xkb_state_key_get_utf8) X(xkb_state_key_get_one_sym) X(xkb_state_update_mask) \
    X(xkb_state_key_get_layout) X(xkb_state_mod_index_is_active) X(xkb_keysym_to_utf32) X(xkb_keysym_to_utf8) \
    X(xkb_compose_table_new_from_locale) X(xkb_compose_table_unref) X(xkb_compose_state_new) \
    X(xkb_compose_state_unref) X(xkb_compose_state_feed) X(xkb_compose_state_get_status) \
    X(xkb_compose_state_get_one_sym) X(xkb_compose_state_get_utf8) X(xkb_compose_state_reset)

namespace vek {

// A library loaded at run time. While m_handle is null every pointer of
// m_functions is null; after a successful load every one is set, in the
// order of m_symbolNames.
struct SystemRuntimeLibrary {
    const char* m_fileName;
    const char* const* m_symbolNames;
    uint32_t m_symbolCount;
    void* m_handle;
    void** m_functions;
};

// The index of each symbol's pointer in its library's m_functions
// (VEK_WAYLAND_SYMBOL_wl_display_connect).
#define VEK_WAYLAND_SYMBOL_INDEX(p_name) VEK_WAYLAND_SYMBOL_##p_name,
enum WaylandClientSymbolEnum : uint32_t { VEK_WAYLAND_CLIENT_SYMBOLS(VEK_WAYLAND_SYMBOL_INDEX) };
enum WaylandCursorSymbolEnum : uint32_t { VEK_WAYLAND_CURSOR_SYMBOLS(VEK_WAYLAND_SYMBOL_INDEX) };
enum XkbCommonSymbolEnum : uint32_t { VEK_XKBCOMMON_SYMBOLS(VEK_WAYLAND_SYMBOL_INDEX) };
#undef VEK_WAYLAND_SYMBOL_INDEX

enum WaylandLibraryEnum : uint32_t {
    VEK_WAYLAND_LIBRARY_CLIENT = 0,   // "libwayland-client.so.0", 41 symbols
    VEK_WAYLAND_LIBRARY_CURSOR = 1,   // "libwayland-cursor.so.0", 6 symbols
    VEK_WAYLAND_LIBRARY_XKBCOMMON = 2,  // "libxkbcommon.so.0", 32 symbols
    VEK_WAYLAND_LIBRARY_COUNT = 3,
};

// The process-wide state of one of the three libraries. Written only by the
// module's initialiser and deinitialiser, without a lock.
SystemRuntimeLibrary& vek_getWaylandLibrary(WaylandLibraryEnum p_library);

}  // namespace vek

// Loads the library when its handle is null (lazy binding, not global) and
// resolves its symbols in order. A missing file warns "Unable to load
// library:<file>"; a missing symbol warns "Unable to get function
// address:<symbol>. Skip", then unloads the library as
// vek_unloadSystemRuntimeLibrary does (with the same warning) and resolves
// nothing more. True when the library is loaded afterwards.
bool_t vek_loadSystemRuntimeLibrary(vek::SystemRuntimeLibrary& p_library);

// Warns "Unable to load library:<file>", then unloads as
// vek_freeSystemRuntimeLibrary.
void vek_unloadSystemRuntimeLibrary(vek::SystemRuntimeLibrary& p_library);

// Frees the handle when set; the handle and every pointer become null.
void vek_freeSystemRuntimeLibrary(vek::SystemRuntimeLibrary& p_library);

// The three libraries in order (client, cursor, xkbcommon); none stops the others.
void vek_loadWaylandLibraries();
// xkbcommon, then cursor, then client.
void vek_freeWaylandLibraries();

#endif

#include "vek_system/wayland/vek_wayland_libraries.h"

#include "vek_common/base/vek_log.h"
#include "vek_common/os/vek_library.h"
#include "vek_common/text/vek_string.h"

namespace {

const char* const kClientSymbols[] = {
    "wl_event_queue_destroy", "wl_proxy_marshal", "wl_proxy_marshal_array", "wl_proxy_create",
    "wl_proxy_create_wrapper", "wl_proxy_wrapper_destroy", "wl_proxy_marshal_constructor",
    "wl_proxy_marshal_constructor_versioned", "wl_proxy_marshal_array_constructor",
    "wl_proxy_marshal_array_constructor_versioned", "wl_proxy_destroy", "wl_proxy_add_listener",
    "wl_proxy_get_listener", "wl_proxy_add_dispatcher", "wl_proxy_set_user_data", "wl_proxy_get_user_data",
    "wl_proxy_get_version", "wl_proxy_get_id", "wl_proxy_set_tag", "wl_proxy_get_tag", "wl_proxy_get_class",
    "wl_proxy_set_queue", "wl_display_connect", "wl_display_connect_to_fd", "wl_display_disconnect",
    "wl_display_get_fd", "wl_display_dispatch", "wl_display_dispatch_queue", "wl_display_dispatch_queue_pending",
    "wl_display_dispatch_pending", "wl_display_get_error", "wl_display_get_protocol_error", "wl_display_flush",
    "wl_display_roundtrip_queue", "wl_display_roundtrip", "wl_display_create_queue",
    "wl_display_prepare_read_queue", "wl_display_prepare_read", "wl_display_cancel_read",
    "wl_display_read_events", "wl_log_set_handler_client",
};

const char* const kCursorSymbols[] = {
    "wl_cursor_theme_load",       "wl_cursor_theme_destroy", "wl_cursor_theme_get_cursor",
    "wl_cursor_image_get_buffer", "wl_cursor_frame",         "wl_cursor_frame_and_duration",
};

const char* const kXkbCommonSymbols[] = {
    "xkb_context_new", "xkb_context_unref", "xkb_keymap_new_from_string", "xkb_keymap_unref",
    "xkb_keymap_mod_get_index", "xkb_keymap_key_repeats", "xkb_keymap_min_keycode", "xkb_keymap_max_keycode",
    "xkb_keymap_num_layouts_for_key", "xkb_keymap_num_levels_for_key", "xkb_keymap_key_get_mods_for_level",
    "xkb_keymap_key_get_syms_by_level", "xkb_state_new", "xkb_state_unref", "xkb_state_key_get_syms",
    "xkb_state_key_get_utf32", "xkb_state_key_get_utf8", "xkb_state_key_get_one_sym", "xkb_state_update_mask",
    "xkb_state_key_get_layout", "xkb_state_mod_index_is_active", "xkb_keysym_to_utf32", "xkb_keysym_to_utf8",
    "xkb_compose_table_new_from_locale", "xkb_compose_table_unref", "xkb_compose_state_new",
    "xkb_compose_state_unref", "xkb_compose_state_feed", "xkb_compose_state_get_status",
    "xkb_compose_state_get_one_sym", "xkb_compose_state_get_utf8", "xkb_compose_state_reset",
};

template <size_t N>
constexpr uint32_t countOf(const char* const (&)[N])
{
    return static_cast<uint32_t>(N);
}

static_assert(countOf(kClientSymbols) == 41, "libwayland-client symbols");
static_assert(countOf(kCursorSymbols) == 6, "libwayland-cursor symbols");
static_assert(countOf(kXkbCommonSymbols) == 32, "libxkbcommon symbols");

void* g_clientFunctions[countOf(kClientSymbols)];
void* g_cursorFunctions[countOf(kCursorSymbols)];
void* g_xkbCommonFunctions[countOf(kXkbCommonSymbols)];

vek::SystemRuntimeLibrary g_libraries[vek::VEK_WAYLAND_LIBRARY_COUNT] = {
    {"libwayland-client.so.0", kClientSymbols, countOf(kClientSymbols), nullptr, g_clientFunctions},
    {"libwayland-cursor.so.0", kCursorSymbols, countOf(kCursorSymbols), nullptr, g_cursorFunctions},
    {"libxkbcommon.so.0", kXkbCommonSymbols, countOf(kXkbCommonSymbols), nullptr, g_xkbCommonFunctions},
};

}  // namespace

namespace vek {

SystemRuntimeLibrary& vek_getWaylandLibrary(WaylandLibraryEnum p_library)
{
    VEK_ASSERT(p_library < VEK_WAYLAND_LIBRARY_COUNT);
    return g_libraries[p_library];
}

}  // namespace vek

bool_t vek_loadSystemRuntimeLibrary(vek::SystemRuntimeLibrary& p_library)
{
    if (p_library.m_handle != nullptr) {
        return 1;
    }
    p_library.m_handle = vek_loadLibrary(vek::String(p_library.m_fileName), 1, 0, 0, 0);
    if (p_library.m_handle == nullptr) {
        VEK_LOG_WARN("Unable to load library:%s", p_library.m_fileName);
        return 0;
    }
    for (uint32_t index = 0; index < p_library.m_symbolCount; ++index) {
        void* function = vek_getProcAddress(p_library.m_handle, vek::String(p_library.m_symbolNames[index]));
        if (function == nullptr) {
            VEK_LOG_WARN("Unable to get function address:%s. Skip", p_library.m_symbolNames[index]);
            vek_unloadSystemRuntimeLibrary(p_library);
            return 0;
        }
        p_library.m_functions[index] = function;
    }
    return 1;
}

void vek_unloadSystemRuntimeLibrary(vek::SystemRuntimeLibrary& p_library)
{
    VEK_LOG_WARN("Unable to load library:%s", p_library.m_fileName);
    vek_freeSystemRuntimeLibrary(p_library);
}

void vek_freeSystemRuntimeLibrary(vek::SystemRuntimeLibrary& p_library)
{
    if (p_library.m_handle != nullptr) {
        vek_freeLibrary(p_library.m_handle);
        p_library.m_handle = nullptr;
    }
    for (uint32_t index = 0; index < p_library.m_symbolCount; ++index) {
        p_library.m_functions[index] = nullptr;
    }
}

void vek_loadWaylandLibraries()
{
    for (uint32_t library = 0; library < vek::VEK_WAYLAND_LIBRARY_COUNT; ++library) {
        vek_loadSystemRuntimeLibrary(g_libraries[library]);
    }
}

void vek_freeWaylandLibraries()
{
    for (uint32_t library = vek::VEK_WAYLAND_LIBRARY_COUNT; library-- > 0;) {
        vek_freeSystemRuntimeLibrary(g_libraries[library]);
    }
}

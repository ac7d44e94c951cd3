#include "vek_system/wayland/vek_wayland_keys.h"

vek::SystemKeyEnum vek_getSystemKeyOfWaylandKeysym(uint32_t p_keysym)
{
    if (p_keysym == 0x20 || (p_keysym >= 0x30 && p_keysym <= 0x39) || (p_keysym >= 0x41 && p_keysym <= 0x5A)) {
        return static_cast<vek::SystemKeyEnum>(p_keysym);
    }
    if (p_keysym >= 0x61 && p_keysym <= 0x7A) {
        return static_cast<vek::SystemKeyEnum>(p_keysym - 0x20);
    }
    if (p_keysym >= 0xFFB0 && p_keysym <= 0xFFB9) {
        return static_cast<vek::SystemKeyEnum>(vek::VEK_SYSTEM_KEY_NUMPAD0 + (p_keysym - 0xFFB0));
    }
    if (p_keysym >= 0xFFBE && p_keysym <= 0xFFD5) {
        return static_cast<vek::SystemKeyEnum>(vek::VEK_SYSTEM_KEY_F1 + (p_keysym - 0xFFBE));
    }
    switch (p_keysym) {
#define VEK_WAYLAND_KEYSYM_CASE(p_sym, p_key) \
    case p_sym:                               \
        return vek::VEK_SYSTEM_KEY_##p_key;
    VEK_WAYLAND_KEYSYM_KEYS(VEK_WAYLAND_KEYSYM_CASE)
#undef VEK_WAYLAND_KEYSYM_CASE
    default:
        return vek::VEK_SYSTEM_KEY_NONE;
    }
}

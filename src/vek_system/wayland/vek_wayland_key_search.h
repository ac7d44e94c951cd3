// The key search of the Wayland input simulation: the key and modifiers of
// a keymap that produce a keysym.
#ifndef VEK_SYSTEM_WAYLAND_VEK_WAYLAND_KEY_SEARCH_H
#define VEK_SYSTEM_WAYLAND_VEK_WAYLAND_KEY_SEARCH_H

#include "vek_common/base/vek_types.h"
#include "vek_common/system/vek_system_key_enum.h"

#include <cstdint>

struct xkb_keymap;
struct xkb_state;

// The keysym that types the system key p_key when it is simulated by name:
// the key table read backwards, with Tab, Shift_L, Control_L and Alt_L
// where several keysyms give one key, capital letters, Shift_R, Control_R,
// Alt_L for Menu, ISO_Level3_Shift for RMenu and Print for both Print
// codes. 0 for keys without a keysym and outside 3..222.
uint32_t vek_getWaylandKeysymOfSystemKey(uint32_t p_key);

namespace vek {

// The key found for a keysym and the modifiers it needs.
struct WaylandKeyLookup {
    uint32_t m_keycode;  // xkb keycode: the Linux input code + 8
    uint32_t m_keysym;   // the first symbol of the key's level 0
    bool_t m_needsShift;
    bool_t m_needsControl;
    bool_t m_needsMod1;  // Alt
    bool_t m_needsMod5;  // AltGr
};

// The modifier groups of simulated keys, in the order they are pressed:
// shift, control, alt, altgr.
enum WaylandModifierGroupEnum : uint32_t {
    VEK_WAYLAND_MODIFIER_GROUP_SHIFT = 0,
    VEK_WAYLAND_MODIFIER_GROUP_CONTROL = 1,
    VEK_WAYLAND_MODIFIER_GROUP_ALT = 2,
    VEK_WAYLAND_MODIFIER_GROUP_ALTGR = 3,
};
constexpr uint32_t kWaylandModifierGroupCount = 4;

// The keys that count as the group held, and the name of the key pressed
// when the group is needed ("RShift", "RControl", "LMenu", "RMenu").
struct WaylandModifierGroup {
    SystemKeyEnum m_keys[3];
    uint32_t m_count;
    const char* m_pressedName;
};

const WaylandModifierGroup& vek_getWaylandModifierGroup(uint32_t p_group);

// Searches every key of p_keymap (only the layout that p_state, when given,
// has for the key) for a level producing p_keysym, and keeps the first key
// and modifier mask of least modifiers among Shift, Control, Mod1 and Mod5.
// With p_verify and a state, the answer is checked against a state made with
// the found modifiers and the given state's latched and locked ones; when
// only the Shift need is wrong it is flipped. False when nothing produces
// the keysym, with a null keymap, or when the check fails.
bool_t findKeycodeForKeysym(xkb_keymap* p_keymap, xkb_state* p_state, uint32_t p_keysym, WaylandKeyLookup& p_result,
                            bool_t p_verify);

}  // namespace vek

#endif

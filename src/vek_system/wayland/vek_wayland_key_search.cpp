#include "vek_system/wayland/vek_wayland_key_search.h"

#include "vek_system/wayland/vek_wayland_calls.h"
#include "vek_system/wayland/vek_wayland_keys.h"

namespace {

// The masks of the four modifiers a simulated key may need, 0 for one the
// keymap lacks.
struct WaylandSearchMasks {
    uint32_t m_shift;
    uint32_t m_control;
    uint32_t m_mod1;
    uint32_t m_mod5;
};

uint32_t searchModifierMask(xkb_keymap* p_keymap, const char* p_name)
{
    const xkb_mod_index_t index = VEK_XKBCOMMON(xkb_keymap_mod_get_index)(p_keymap, p_name);
    return index < 32 ? 1u << index : 0;
}

uint32_t countMaskBits(uint32_t p_mask)
{
    return static_cast<uint32_t>(__builtin_popcount(p_mask));
}

// The modifiers of p_state of one kind, tested index by index.
uint32_t activeModifiers(xkb_state* p_state, xkb_state_component p_kind)
{
    uint32_t mask = 0;
    for (xkb_mod_index_t index = 0; index < 32; ++index) {
        if (VEK_XKBCOMMON(xkb_state_mod_index_is_active)(p_state, index, p_kind) > 0) {
            mask |= 1u << index;
        }
    }
    return mask;
}

uint32_t neededModifiers(const WaylandSearchMasks& p_masks, const vek::WaylandKeyLookup& p_result)
{
    return (p_result.m_needsShift ? p_masks.m_shift : 0) | (p_result.m_needsControl ? p_masks.m_control : 0) |
           (p_result.m_needsMod1 ? p_masks.m_mod1 : 0) | (p_result.m_needsMod5 ? p_masks.m_mod5 : 0);
}

// Whether a state for p_keymap with p_depressed over p_state's latched and
// locked modifiers, in the key's layout of p_state, gives p_keysym.
bool_t producesKeysym(xkb_state* p_probe, xkb_state* p_state, uint32_t p_keycode, uint32_t p_keysym,
                      uint32_t p_depressed)
{
    xkb_layout_index_t layout = VEK_XKBCOMMON(xkb_state_key_get_layout)(p_state, p_keycode);
    if (layout == XKB_LAYOUT_INVALID) {
        layout = 0;
    }
    VEK_XKBCOMMON(xkb_state_update_mask)(p_probe, p_depressed, activeModifiers(p_state, XKB_STATE_MODS_LATCHED),
                                         activeModifiers(p_state, XKB_STATE_MODS_LOCKED), 0, 0, layout);
    return VEK_XKBCOMMON(xkb_state_key_get_one_sym)(p_probe, p_keycode) == p_keysym ? 1 : 0;
}

// The answer holds as found, or with the Shift need flipped.
bool_t verifyKeyLookup(xkb_keymap* p_keymap, xkb_state* p_state, uint32_t p_keysym, const WaylandSearchMasks& p_masks,
                       vek::WaylandKeyLookup& p_result)
{
    xkb_state* probe = VEK_XKBCOMMON(xkb_state_new)(p_keymap);
    if (probe == nullptr) {
        return 0;
    }
    const uint32_t depressed = neededModifiers(p_masks, p_result);
    bool_t holds = producesKeysym(probe, p_state, p_result.m_keycode, p_keysym, depressed);
    if (!holds && producesKeysym(probe, p_state, p_result.m_keycode, p_keysym, depressed ^ p_masks.m_shift)) {
        p_result.m_needsShift = p_result.m_needsShift ? 0 : 1;
        holds = 1;
    }
    VEK_XKBCOMMON(xkb_state_unref)(probe);
    return holds;
}

}  // namespace

uint32_t vek_getWaylandKeysymOfSystemKey(uint32_t p_key)
{
    switch (p_key) {
    case vek::VEK_SYSTEM_KEY_TAB:
        return 0xFF09;
    case vek::VEK_SYSTEM_KEY_SHIFT:
    case vek::VEK_SYSTEM_KEY_L_SHIFT:
        return 0xFFE1;
    case vek::VEK_SYSTEM_KEY_R_SHIFT:
        return 0xFFE2;
    case vek::VEK_SYSTEM_KEY_CONTROL:
    case vek::VEK_SYSTEM_KEY_L_CONTROL:
        return 0xFFE3;
    case vek::VEK_SYSTEM_KEY_R_CONTROL:
        return 0xFFE4;
    case vek::VEK_SYSTEM_KEY_MENU:
    case vek::VEK_SYSTEM_KEY_L_MENU:
        return 0xFFE9;
    case vek::VEK_SYSTEM_KEY_R_MENU:
        return 0xFE03;
    case vek::VEK_SYSTEM_KEY_PRINT:
    case vek::VEK_SYSTEM_KEY_SNAPSHOT:
        return 0xFF61;
    default:
        break;
    }
    if (p_key == vek::VEK_SYSTEM_KEY_SPACE || (p_key >= vek::VEK_SYSTEM_KEY_0 && p_key <= vek::VEK_SYSTEM_KEY_9) ||
        (p_key >= vek::VEK_SYSTEM_KEY_A && p_key <= vek::VEK_SYSTEM_KEY_Z)) {
        return p_key;
    }
    if (p_key >= vek::VEK_SYSTEM_KEY_NUMPAD0 && p_key <= vek::VEK_SYSTEM_KEY_NUMPAD9) {
        return 0xFFB0 + (p_key - vek::VEK_SYSTEM_KEY_NUMPAD0);
    }
    if (p_key >= vek::VEK_SYSTEM_KEY_F1 && p_key <= vek::VEK_SYSTEM_KEY_F24) {
        return 0xFFBE + (p_key - vek::VEK_SYSTEM_KEY_F1);
    }
    struct KeysymKey {
        uint32_t m_keysym;
        vek::SystemKeyEnum m_key;
    };
#define VEK_WAYLAND_KEYSYM_KEY_ROW(p_sym, p_systemKey) {p_sym, vek::VEK_SYSTEM_KEY_##p_systemKey},
    static const KeysymKey kRows[] = {VEK_WAYLAND_KEYSYM_KEYS(VEK_WAYLAND_KEYSYM_KEY_ROW)};
#undef VEK_WAYLAND_KEYSYM_KEY_ROW
    for (const KeysymKey& row : kRows) {
        if (row.m_key == p_key) {
            return row.m_keysym;
        }
    }
    return 0;
}

namespace vek {

const WaylandModifierGroup& vek_getWaylandModifierGroup(uint32_t p_group)
{
    static const WaylandModifierGroup kGroups[kWaylandModifierGroupCount] = {
        {{VEK_SYSTEM_KEY_SHIFT, VEK_SYSTEM_KEY_L_SHIFT, VEK_SYSTEM_KEY_R_SHIFT}, 3, "RShift"},
        {{VEK_SYSTEM_KEY_CONTROL, VEK_SYSTEM_KEY_L_CONTROL, VEK_SYSTEM_KEY_R_CONTROL}, 3, "RControl"},
        {{VEK_SYSTEM_KEY_MENU, VEK_SYSTEM_KEY_L_MENU}, 2, "LMenu"},
        {{VEK_SYSTEM_KEY_R_MENU}, 1, "RMenu"},
    };
    VEK_ASSERT(p_group < kWaylandModifierGroupCount);
    return kGroups[p_group];
}

bool_t findKeycodeForKeysym(xkb_keymap* p_keymap, xkb_state* p_state, uint32_t p_keysym, WaylandKeyLookup& p_result,
                            bool_t p_verify)
{
    if (p_keymap == nullptr) {
        return 0;
    }
    const WaylandSearchMasks masks = {
        searchModifierMask(p_keymap, XKB_MOD_NAME_SHIFT), searchModifierMask(p_keymap, XKB_MOD_NAME_CTRL),
        searchModifierMask(p_keymap, XKB_MOD_NAME_ALT), searchModifierMask(p_keymap, "Mod5")};
    const uint32_t allowed = masks.m_shift | masks.m_control | masks.m_mod1 | masks.m_mod5;
    bool_t found = 0;
    uint32_t bestCost = 0;
    const xkb_keycode_t last = VEK_XKBCOMMON(xkb_keymap_max_keycode)(p_keymap);
    for (xkb_keycode_t keycode = VEK_XKBCOMMON(xkb_keymap_min_keycode)(p_keymap); keycode <= last; ++keycode) {
        const xkb_layout_index_t layouts = VEK_XKBCOMMON(xkb_keymap_num_layouts_for_key)(p_keymap, keycode);
        if (layouts == 0) {
            continue;
        }
        xkb_layout_index_t firstLayout = 0;
        xkb_layout_index_t endLayout = layouts;
        if (p_state != nullptr) {
            const xkb_layout_index_t current = VEK_XKBCOMMON(xkb_state_key_get_layout)(p_state, keycode);
            if (current != XKB_LAYOUT_INVALID && current < layouts) {
                firstLayout = current;
                endLayout = current + 1;
            }
        }
        for (xkb_layout_index_t layout = firstLayout; layout < endLayout; ++layout) {
            const xkb_keysym_t* baseSymbols = nullptr;
            const int baseCount =
                VEK_XKBCOMMON(xkb_keymap_key_get_syms_by_level)(p_keymap, keycode, layout, 0, &baseSymbols);
            const xkb_level_index_t levels = VEK_XKBCOMMON(xkb_keymap_num_levels_for_key)(p_keymap, keycode, layout);
            if (baseCount <= 0 || baseSymbols[0] == 0 || levels == 0) {
                continue;
            }
            for (xkb_level_index_t level = 0; level < levels; ++level) {
                const xkb_keysym_t* symbols = nullptr;
                const int count =
                    VEK_XKBCOMMON(xkb_keymap_key_get_syms_by_level)(p_keymap, keycode, layout, level, &symbols);
                bool_t produces = 0;
                for (int i = 0; i < count && !produces; ++i) {
                    produces = symbols[i] == p_keysym ? 1 : 0;
                }
                if (!produces) {
                    continue;
                }
                xkb_mod_mask_t levelMasks[16] = {};
                size_t maskCount = 1;
                if (level != 0) {
                    maskCount = VEK_XKBCOMMON(xkb_keymap_key_get_mods_for_level)(p_keymap, keycode, layout, level,
                                                                                 levelMasks, 16);
                }
                for (size_t i = 0; i < maskCount; ++i) {
                    const uint32_t mask = levelMasks[i];
                    if ((mask & ~allowed) != 0 || (found && countMaskBits(mask) >= bestCost)) {
                        continue;
                    }
                    found = 1;
                    bestCost = countMaskBits(mask);
                    p_result.m_keycode = keycode;
                    p_result.m_keysym = baseSymbols[0];
                    p_result.m_needsShift = (mask & masks.m_shift) != 0 ? 1 : 0;
                    p_result.m_needsControl = (mask & masks.m_control) != 0 ? 1 : 0;
                    p_result.m_needsMod1 = (mask & masks.m_mod1) != 0 ? 1 : 0;
                    p_result.m_needsMod5 = (mask & masks.m_mod5) != 0 ? 1 : 0;
                }
            }
        }
    }
    if (!p_verify || p_state == nullptr) {
        return found;
    }
    return found ? verifyKeyLookup(p_keymap, p_state, p_keysym, masks, p_result) : 0;
}

}  // namespace vek

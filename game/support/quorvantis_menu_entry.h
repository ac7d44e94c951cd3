// One entry of a game menu, as the menu model builds it and the menus draw it.
#ifndef GAME_SUPPORT_QUORVANTIS_MENU_ENTRY_H
#define GAME_SUPPORT_QUORVANTIS_MENU_ENTRY_H

#include "vek_common/text/vek_string.h"

#include <cstdint>

namespace quorvantis {

struct MenuEntry {
    uint32_t m_action = 0;      // what choosing the entry does (the menu model's code)
    vek::String m_label;        // mixed case
    vek::String m_value;        // shown at the right; empty for none
    bool m_disabled = false;    // drawn as unavailable
    bool m_adjustable = false;  // changed with left and right
};

}  // namespace quorvantis

#endif

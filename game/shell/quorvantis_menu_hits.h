// Where the pointer lands on an open menu: the menu's layout on the view
// (the one its drawing uses), the entry under a point and what a click on
// that entry does.
#ifndef GAME_SHELL_QUORVANTIS_MENU_HITS_H
#define GAME_SHELL_QUORVANTIS_MENU_HITS_H

#include "vek_common/geometry/vek_rect.h"

#include <cstddef>
#include <cstdint>

namespace quorvantis {

// pixel = offset + scale * canvas unit.
struct MenuLayout {
    float m_scale = 1.0f;
    float m_offsetX = 0.0f;
    float m_offsetY = 0.0f;
};

// Scale min(W / 1280, H / 720); the corner menus (4, 5, 7, 8) at offset
// (0, 0), every other one centred.
MenuLayout menuLayout(uint32_t p_menu, float p_viewWidth, float p_viewHeight);

// Entry p_index's rectangle in pixels.
vek::Rect<float> menuEntryPixels(uint32_t p_menu, uint64_t p_index, const MenuLayout& p_layout);

// The first of the p_count entries whose rectangle holds the point (edges
// included), or -1 for none.
int64_t findMenuEntryAt(uint32_t p_menu, size_t p_count, const MenuLayout& p_layout, float p_x, float p_y);

// What a click at x on entry p_index activates with: -1 on the decrement
// zone [right - 194 s, right - 104 s) of an adjustable entry, else +1;
// 0 (only selects) on a level row of the level select.
int32_t menuClickDirection(uint32_t p_menu, uint64_t p_index, bool p_adjustable, const MenuLayout& p_layout,
                           float p_x);

}  // namespace quorvantis

#endif

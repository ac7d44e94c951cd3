/*
 * Turns view pixels into menu entries and click directions. menuLayout() fixes one scale and
 * offset for the menu, and menuEntryPixels() applies them to an entry's canvas rectangle. The hit
 * search and the click direction both go through that conversion, so a caller must pass the same
 * layout to both for the decrement zone to match the entry found.
 */
#include "game/shell/quorvantis_menu_hits.h"

#include "game/interface/quorvantis_canvas.h"
#include "game/screens/quorvantis_menu_layout.h"

#include <algorithm>

namespace quorvantis {

MenuLayout menuLayout(uint32_t p_menu, float p_viewWidth, float p_viewHeight)
{
    MenuLayout layout;
    // The smaller ratio keeps the whole canvas in view. A 1600 x 720 view gives min(1.25, 1) = 1,
    // so a centred menu gets m_offsetX (1600 - 1280) / 2 = 160 and m_offsetY 0.
    layout.m_scale = std::min(p_viewWidth / kCanvasWidth, p_viewHeight / kCanvasHeight);
    if (!isCornerMenu(p_menu)) {
        layout.m_offsetX = (p_viewWidth - kCanvasWidth * layout.m_scale) / 2.0f;
        layout.m_offsetY = (p_viewHeight - kCanvasHeight * layout.m_scale) / 2.0f;
    }
    return layout;
}

vek::Rect<float> menuEntryPixels(uint32_t p_menu, uint64_t p_index, const MenuLayout& p_layout)
{
    const vek::Rect<float> r = menuEntryRect(p_menu, p_index);
    const float s = p_layout.m_scale;
    return rect(p_layout.m_offsetX + s * r.x, p_layout.m_offsetY + s * r.y, s * r.width, s * r.height);
}

int64_t findMenuEntryAt(uint32_t p_menu, size_t p_count, const MenuLayout& p_layout, float p_x, float p_y)
{
    for (size_t i = 0; i < p_count; ++i) {
        const vek::Rect<float> r = menuEntryPixels(p_menu, i, p_layout);
        if (p_x >= r.x && p_x <= r.x + r.width && p_y >= r.y && p_y <= r.y + r.height) {
            return int64_t(i);
        }
    }
    return -1;
}

int32_t menuClickDirection(uint32_t p_menu, uint64_t p_index, bool p_adjustable, const MenuLayout& p_layout,
                           float p_x)
{
    if (p_menu == MENU_LEVEL_SELECT && p_index < kLevelSelectRows) {
        return 0;
    }
    if (p_adjustable) {
        const vek::Rect<float> r = menuEntryPixels(p_menu, p_index, p_layout);
        const float right = r.x + r.width;
        const float s = p_layout.m_scale;
        // At scale 1 with the right edge at 1000, x from 806 up to but not including 896 gives -1.
        if (p_x >= right - 194.0f * s && p_x < right - 104.0f * s) {
            return -1;
        }
    }
    return 1;
}

}  // namespace quorvantis

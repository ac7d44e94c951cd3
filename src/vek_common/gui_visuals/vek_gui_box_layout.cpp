/*
 * Plain arithmetic without stored state: one function insets a box by its borders and padding, the
 * other scales and centres a glyph in a slot.
 */
#include "vek_common/gui_visuals/vek_gui_box_layout.h"

#include <algorithm>

void vek_computeGuiBoxContentRect(vek::Rect<float>& p_out, const vek::GuiItemStyle& p_style,
                                  const vek::RectSize<float>& p_size, const vek::GuiEdges& p_widths)
{
    auto padding = [](float p_value) { return p_value > 0 ? static_cast<double>(p_value) : 0.0; };
    const double w = p_size.width;
    const double h = p_size.height;
    // Left and top insets are served first and right and bottom share what is left: with w 10, a
    // left inset of 12 and a right one of 3, x is 10, restX 0 and width 0.
    const float x = static_cast<float>(std::min(p_widths.left + padding(p_style.padding.left), w));
    const float y = static_cast<float>(std::min(p_widths.top + padding(p_style.padding.top), h));
    const double restX = w - x;
    const double restY = h - y;
    const double width = restX - std::min(restX, p_widths.right + padding(p_style.padding.right));
    const double height = restY - std::min(restY, p_widths.bottom + padding(p_style.padding.bottom));
    p_out = vek::Rect<float>(x, y, static_cast<float>(width), static_cast<float>(height));
}

void vek_fitGuiGlyphRect(vek::Rect<float>& p_out, const vek::Rect<float>& p_rect, const vek::RectSize<float>& p_natural,
                         float p_slotX, float p_slotWidth)
{
    float sw = p_natural.width;
    float sh = p_natural.height;
    // A 32 x 16 glyph in a slot 16 wide and a rectangle 20 high gets min(0.5, 1.25) = 0.5, so 16 x
    // 8, placed 6 below the top.
    const float scale = std::min(p_slotWidth / sw, p_rect.height / sh);
    if (scale <= 1) {
        sw *= scale;
        sh *= scale;
    }
    p_out = vek::Rect<float>(p_slotX + (p_slotWidth - sw) * 0.5f, p_rect.y + (p_rect.height - sh) * 0.5f, sw, sh);
}

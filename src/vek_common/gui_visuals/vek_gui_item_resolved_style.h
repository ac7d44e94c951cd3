// The style of a GUI item resolved for its current state, with the item's
// text and its measured extents; each update reports which kinds of change
// happened, so that text is measured and layout redone only when needed.
#ifndef VEK_COMMON_GUI_VISUALS_VEK_GUI_ITEM_RESOLVED_STYLE_H
#define VEK_COMMON_GUI_VISUALS_VEK_GUI_ITEM_RESOLVED_STYLE_H

#include "vek_common/base/vek_types.h"
#include "vek_common/geometry/vek_rect.h"
#include "vek_common/geometry/vek_rect_size.h"
#include "vek_common/gui/vek_gui_item_style.h"
#include "vek_common/gui/vek_gui_theme.h"
#include "vek_common/math/vek_vector2.h"
#include "vek_common/text/vek_string.h"

#include <cstdint>

namespace vek {

class IGraphicsContext;

// Change bits of GuiItemResolvedStyle.
// The text or its font metrics changed: measure again.
constexpr uint32_t kGuiItemChangeText = 0x1;
// A size changed.
constexpr uint32_t kGuiItemChangeLayout = 0x2;
// Corners, border or focus frame changed.
constexpr uint32_t kGuiItemChangeFrame = 0x4;
// Anything visible changed.
constexpr uint32_t kGuiItemChangeAppearance = 0x8;

// Other names: GuiItemStyleState.
class GuiItemResolvedStyle {
public:
    // Invalid, default style, empty text, no measurement.
    GuiItemResolvedStyle();

    // Resolves the style of p_state, its colours made literal under p_theme
    // (a theme of variant 0 when p_theme is null and a colour is a role),
    // compares style and text with the stored ones and stores them. Returns
    // the change bits (all four on the first update), also ORed into the
    // accumulated ones; a text change drops the measurement.
    uint32_t update(const GuiItemStateStyleSet& p_set, uint32_t p_state, const String& p_text, const GuiTheme* p_theme);
    // As update, for the state's style already resolved; its colours are
    // made literal in place.
    uint32_t updateResolved(GuiItemStyle& p_resolved, const String& p_text, const GuiTheme* p_theme);
    // As updateResolved for the style p_resolved with the font p_font (its
    // own font is not read), compared field by field with the stored one;
    // the font and the text are copied only when a change bit is set.
    uint32_t updateInPlace(GuiItemStyle& p_resolved, const FontDescription& p_font, const String& p_text,
                           const GuiTheme* p_theme);

    // Measures the text in the style's font at p_scale (display pixels per
    // unit) and keeps the result in units; reuses the measurement of the same
    // context and scale. False, with the measurement dropped, before an
    // update, for a null context, a scale or scaled font size outside
    // (0, largest float], or a failed measurement. An empty text is not
    // given to the context and measures zero.
    bool_t measureText(IGraphicsContext* p_context, float p_scale);

    // Drops the measurement and sets the text, layout and appearance bits.
    void invalidateText();

    // Text width and height (when measured), plus padding and border
    // widths, at least the minimum size.
    RectSize<float> getPreferredSize() const;

    const GuiItemStyle& getStyle() const { return m_style; }
    const String& getText() const { return m_text; }
    uint32_t getChangeFlags() const { return m_changeFlags; }
    void clearChangeFlags(uint32_t p_mask) { m_changeFlags &= ~p_mask; }
    bool_t isTextMeasured() const { return m_textMeasured; }
    const Rect<float>& getTextBounds() const { return m_textBounds; }
    const Vector2<float>& getTextAdvance() const { return m_textAdvance; }

private:
    GuiItemStyle m_style;
    String m_text;
    uint32_t m_changeFlags;
    bool_t m_valid;
    bool_t m_textMeasured;
    // Not owned; only compared.
    IGraphicsContext* m_measureContext;
    float m_measureScale;
    Rect<float> m_textBounds;
    Vector2<float> m_textAdvance;
};

}  // namespace vek

#endif

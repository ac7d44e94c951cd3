/*
 * Keeps the last resolved style and text of an item, with theme colours turned into literal ones,
 * and works out which kinds of change a new style brings. An update resolves the colours first,
 * compares the result with the stored copy and replaces the copy only when a change bit is set.
 * The bits returned describe that one update, while the stored flags gather them across calls. A
 * text change drops the measured extents; measureText has to run again before the preferred size
 * counts the text. The two update paths share their rules but compare and copy differently.
 */
#include "vek_common/gui_visuals/vek_gui_item_resolved_style.h"

#include "vek_common/gui_visuals/vek_gui_same_floats.h"
#include "vek_common/rendering/vek_i_graphics_context.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace {

const float kLargestFloat = std::numeric_limits<float>::max();

// Written so that a NaN fails the first comparison; zero, negative values and infinity are refused
// too.
bool isScaleInRange(float p_value) { return p_value > 0.0f && p_value <= kLargestFloat; }

bool hasThemeRole(const vek::GuiItemStyle& p_style)
{
    // Type 0 marks a literal colour, so a style whose four types are all 0 needs no theme.
    return p_style.background.type != 0 || p_style.foreground.type != 0 || p_style.borderColor.type != 0 ||
           p_style.focusColor.type != 0;
}

void resolveColor(vek::GuiColor& p_color, const vek::GuiTheme& p_theme)
{
    p_color = vek::GuiColor(p_color.resolve(p_theme));
}

// The change bits between the stored and a new style and text.
uint32_t compareStyles(const vek::GuiItemStyle& p_old, const vek::String& p_oldText, const vek::GuiItemStyle& p_new,
                       const vek::String& p_newText)
{
    const vek::FontDescription& a = p_old.font;
    const vek::FontDescription& b = p_new.font;
    uint32_t result = 0;
    // These font fields count as a text change because they can alter the extents. Any other
    // difference between the fonts is caught by the whole-font comparison below and changes the
    // appearance only.
    if (!(p_oldText == p_newText) || !(a.family == b.family) || a.size != b.size || a.bold != b.bold ||
        a.italic != b.italic || a.raster != b.raster) {
        result |= vek::kGuiItemChangeText | vek::kGuiItemChangeLayout | vek::kGuiItemChangeAppearance;
    }
    // The border width is tested here and again for the frame, since it affects both: a new border
    // width sets layout, frame and appearance, a new padding only layout and appearance.
    if (p_old.padding != p_new.padding || p_old.borderWidth != p_new.borderWidth ||
        !(p_old.minSize == p_new.minSize)) {
        result |= vek::kGuiItemChangeLayout | vek::kGuiItemChangeAppearance;
    }
    // None of these fields moves the text. A focus width going from 1 to 2 sets frame and
    // appearance, and the measured text stays usable.
    if (p_old.corners != p_new.corners || p_old.borderWidth != p_new.borderWidth ||
        p_old.focusWidth != p_new.focusWidth || p_old.focusSpacing != p_new.focusSpacing) {
        result |= vek::kGuiItemChangeFrame | vek::kGuiItemChangeAppearance;
    }
    if (p_old.background != p_new.background || p_old.foreground != p_new.foreground ||
        p_old.borderColor != p_new.borderColor || p_old.focusColor != p_new.focusColor ||
        p_old.focusVisible != p_new.focusVisible || !(a == b)) {
        result |= vek::kGuiItemChangeAppearance;
    }
    return result;
}

// The literal colour of p_color under p_theme, in place.
void resolveColorInPlace(vek::GuiColor& p_color, const vek::GuiTheme& p_theme)
{
    // The range test keeps the index given to getColor within the theme's roles. A type outside it
    // keeps the colour already in the field, and every type ends as 0.
    if (p_color.type >= 1 && p_color.type < static_cast<int32_t>(vek::kGuiColorTypeCount)) {
        p_color.color = p_theme.getColor(static_cast<uint32_t>(p_color.type));
    }
    p_color.type = 0;
}

// Equal lengths and bytes.
bool sameStyleText(const vek::String& p_a, const vek::String& p_b)
{
    const uint64_t size = p_a.getSize();
    // The last counted element is left out of the comparison, so a size of 4 compares 3 bytes. The
    // test for sizes up to 1 also keeps the unsigned size - 1 from wrapping round at 0.
    return size == p_b.getSize() && (size <= 1 || std::memcmp(p_a.getData(), p_b.getData(), size - 1) == 0);
}

// compareStyles with the new font given apart, each field compared once.
uint32_t compareStylesInPlace(const vek::GuiItemStyle& p_old, const vek::String& p_oldText,
                              const vek::GuiItemStyle& p_new, const vek::FontDescription& p_newFont,
                              const vek::String& p_newText)
{
    const vek::FontDescription& a = p_old.font;
    const vek::FontDescription& b = p_newFont;
    // Underline and strike-out are left out on purpose: they are tested further down and set the
    // appearance bit alone, so changing them does not force a new measurement.
    const bool metrics = !sameStyleText(a.family, b.family) || a.size != b.size || a.bold != b.bold ||
                         a.italic != b.italic || a.raster != b.raster;
    uint32_t result = 0;
    if (metrics || !sameStyleText(p_oldText, p_newText)) {
        result |= vek::kGuiItemChangeText | vek::kGuiItemChangeLayout | vek::kGuiItemChangeAppearance;
    }
    // Worked out once because a border change counts for both layout and frame.
    const bool borders = p_old.borderWidth != p_new.borderWidth;
    if (borders || p_old.padding != p_new.padding || !(p_old.minSize == p_new.minSize)) {
        result |= vek::kGuiItemChangeLayout | vek::kGuiItemChangeAppearance;
    }
    if (borders || p_old.corners != p_new.corners || p_old.focusWidth != p_new.focusWidth ||
        p_old.focusSpacing != p_new.focusSpacing) {
        result |= vek::kGuiItemChangeFrame | vek::kGuiItemChangeAppearance;
    }
    if (metrics || a.underline != b.underline || a.strikeOut != b.strikeOut ||
        p_old.background != p_new.background || p_old.foreground != p_new.foreground ||
        p_old.borderColor != p_new.borderColor || p_old.focusColor != p_new.focusColor ||
        p_old.focusVisible != p_new.focusVisible) {
        result |= vek::kGuiItemChangeAppearance;
    }
    return result;
}

}  // namespace

namespace vek {

// Starts as not valid, so the first update has nothing to compare with and reports all four kinds
// of change.
GuiItemResolvedStyle::GuiItemResolvedStyle()
    : m_style(), m_text(), m_changeFlags(0), m_valid(0), m_textMeasured(0), m_measureContext(nullptr),
      m_measureScale(0.0f), m_textBounds(0.0f, 0.0f, 0.0f, 0.0f), m_textAdvance(0.0f, 0.0f)
{
}

uint32_t GuiItemResolvedStyle::update(const GuiItemStateStyleSet& p_set, uint32_t p_state, const String& p_text,
                                      const GuiTheme* p_theme)
{
    GuiItemStyle resolved;
    vek_resolveGuiItemStyle(resolved, p_set, p_state);
    return updateResolved(resolved, p_text, p_theme);
}

// Rewrites the colours of p_resolved itself, so the caller's style holds literal colours
// afterwards.
uint32_t GuiItemResolvedStyle::updateResolved(GuiItemStyle& p_resolved, const String& p_text, const GuiTheme* p_theme)
{
    const GuiTheme* theme = p_theme;
    // The default theme is built once, the first time a style with a theme role arrives without a
    // theme. With neither a role nor a theme the colours are literal already and stay untouched.
    if (theme == nullptr && hasThemeRole(p_resolved)) {
        static const GuiTheme s_defaultTheme(0);
        theme = &s_defaultTheme;
    }
    if (theme != nullptr) {
        resolveColor(p_resolved.background, *theme);
        resolveColor(p_resolved.foreground, *theme);
        resolveColor(p_resolved.borderColor, *theme);
        resolveColor(p_resolved.focusColor, *theme);
    }
    uint32_t result = kGuiItemChangeText | kGuiItemChangeLayout | kGuiItemChangeFrame | kGuiItemChangeAppearance;
    if (m_valid) {
        // Compared after the colours were resolved, so a theme switch shows up as a colour change
        // even when the roles are the same, and goes unnoticed when both themes give the same
        // colours.
        result = compareStyles(m_style, m_text, p_resolved, p_text);
    }
    if ((result & kGuiItemChangeText) != 0) {
        m_textMeasured = 0;
    }
    // No change bit: every field compared equal, the stored copy stays.
    if (result != 0) {
        m_style = p_resolved;
        m_text = p_text;
    }
    // Added to what earlier updates left, so a change is not lost when a later update finds
    // nothing new.
    m_changeFlags |= result;
    m_valid = 1;
    return result;
}

// Same outcome rules as updateResolved, but the font comes apart in p_font. The font inside
// p_resolved is not read, so a caller must not expect it to be stored.
uint32_t GuiItemResolvedStyle::updateInPlace(GuiItemStyle& p_resolved, const FontDescription& p_font,
                                             const String& p_text, const GuiTheme* p_theme)
{
    const GuiTheme* theme = p_theme;
    if (theme == nullptr && hasThemeRole(p_resolved)) {
        static const GuiTheme s_defaultTheme(0);
        theme = &s_defaultTheme;
    }
    if (theme != nullptr) {
        resolveColorInPlace(p_resolved.background, *theme);
        resolveColorInPlace(p_resolved.foreground, *theme);
        resolveColorInPlace(p_resolved.borderColor, *theme);
        resolveColorInPlace(p_resolved.focusColor, *theme);
    }
    uint32_t result = kGuiItemChangeText | kGuiItemChangeLayout | kGuiItemChangeFrame | kGuiItemChangeAppearance;
    if (m_valid) {
        // Every field equal: the sizes as one run of floats, the colours as
        // one too (their types, integers, compared apart).
        const GuiItemStyle& stored = m_style;
        const FontDescription& font = stored.font;
        // The 16 floats run from padding to focusSpacing: padding, border widths and corners at
        // four each, the minimum size at two and the two focus sizes. The 20 are four colours of
        // five fields each. Both runs depend on the declaration order in GuiItemStyle; a field
        // added or moved inside them needs new counts here.
        const bool same =
            vek_sameGuiFloatFields<16>(p_resolved.padding, p_resolved.focusSpacing, stored.padding) &&
            p_resolved.background.type == stored.background.type &&
            p_resolved.foreground.type == stored.foreground.type &&
            p_resolved.borderColor.type == stored.borderColor.type &&
            p_resolved.focusColor.type == stored.focusColor.type &&
            vek_sameGuiFloatFields<20>(p_resolved.background, p_resolved.focusColor, stored.background) &&
            p_resolved.focusVisible == stored.focusVisible && p_font.size == font.size &&
            p_font.bold == font.bold && p_font.italic == font.italic && p_font.underline == font.underline &&
            p_font.strikeOut == font.strikeOut && p_font.raster == font.raster &&
            sameStyleText(p_font.family, font.family) && sameStyleText(p_text, m_text);
        // The quick test only tells whether something differs; which bits to set takes the field
        // by field comparison.
        result = same ? 0 : compareStylesInPlace(stored, m_text, p_resolved, p_font, p_text);
    }
    if ((result & kGuiItemChangeText) != 0) {
        m_textMeasured = 0;
    }
    if (result != 0) {
        // Copied field by field so that the font can come from p_font. A new style field has to be
        // added here as well as to the comparisons, or the stored copy goes stale.
        GuiItemStyle& style = m_style;
        style.background = p_resolved.background;
        style.foreground = p_resolved.foreground;
        style.borderColor = p_resolved.borderColor;
        style.focusColor = p_resolved.focusColor;
        style.font = p_font;
        style.padding = p_resolved.padding;
        style.borderWidth = p_resolved.borderWidth;
        style.corners = p_resolved.corners;
        style.minSize = p_resolved.minSize;
        style.focusWidth = p_resolved.focusWidth;
        style.focusSpacing = p_resolved.focusSpacing;
        style.focusVisible = p_resolved.focusVisible;
        m_text = p_text;
    }
    m_changeFlags |= result;
    m_valid = 1;
    return result;
}

bool_t GuiItemResolvedStyle::measureText(IGraphicsContext* p_context, float p_scale)
{
    // A refused call also drops an earlier measurement, so extents from another context or scale
    // are not mistaken for current ones.
    if (!m_valid || p_context == nullptr || !isScaleInRange(p_scale)) {
        invalidateText();
        return 0;
    }
    // The context is compared by address and the scale exactly; a small change of scale measures
    // again.
    if (m_textMeasured && p_context == m_measureContext && p_scale == m_measureScale) {
        return 1;
    }
    // Cleared before the attempt, so each failing return below leaves the text unmeasured. This
    // also raises the text, layout and appearance flags, even if the new extents turn out equal.
    invalidateText();
    FontDescription font(m_style.font);
    font.size = font.size * p_scale;
    // Two valid factors can still overflow to infinity or shrink to zero when multiplied, so the
    // product is tested as well.
    if (!isScaleInRange(font.size)) {
        return 0;
    }
    Rect<float> bounds(0.0f, 0.0f, 0.0f, 0.0f);
    Vector2<float> advance(0.0f, 0.0f);
    // Empty text skips the call and counts as measured, with zero bounds and advance.
    if (!m_text.isEmpty() && !p_context->calculateTextExtents(m_text, font, bounds, advance)) {
        return 0;
    }
    // Measured at the scaled font size, then divided back into item units: a size 12 font at scale
    // 1.5 is measured at 18, and a width of 90 is stored as 60.
    m_textBounds = Rect<float>(bounds.x / p_scale, bounds.y / p_scale, bounds.width / p_scale, bounds.height / p_scale);
    m_textAdvance = Vector2<float>(advance.x / p_scale, advance.y / p_scale);
    m_measureContext = p_context;
    m_measureScale = p_scale;
    m_textMeasured = 1;
    return 1;
}

// The old bounds and scale stay in their fields; clearing m_textMeasured is what stops them from
// being used.
void GuiItemResolvedStyle::invalidateText()
{
    m_changeFlags |= kGuiItemChangeText | kGuiItemChangeLayout | kGuiItemChangeAppearance;
    m_textMeasured = 0;
    m_measureContext = nullptr;
}

RectSize<float> GuiItemResolvedStyle::getPreferredSize() const
{
    // Single precision, added in this order.
    const GuiEdges& padding = m_style.padding;
    const GuiEdges& border = m_style.borderWidth;
    float w;
    float h;
    if (m_textMeasured) {
        const float textRight = m_textBounds.x + m_textBounds.width;
        // Takes in ink that reaches past the advance on the right or before the origin on the
        // left. With bounds x -1, width 42 and advance 40, the right edge is 41, the text takes 41
        // + 1 = 42, and a left padding of 4 makes 46. A positive x is not subtracted.
        w = (std::max(m_textAdvance.x, textRight) - std::min(m_textBounds.x, 0.0f)) + padding.left;
        h = m_textBounds.height;
    } else {
        // Without a measurement the text counts as zero, leaving padding, borders and the minimum
        // size.
        w = 0.0f + padding.left;
        h = 0.0f;
    }
    // Copies: the size is packed.
    const float minWidth = m_style.minSize.width;
    const float minHeight = m_style.minSize.height;
    // Continuing from 46, a right padding of 4 and borders of 1 on each side give 52; a minimum
    // width of 60 would then win. The minimum applies to the whole box, padding and borders
    // included.
    const float width = std::max(((w + padding.right) + border.left) + border.right, minWidth);
    const float height = std::max((((h + padding.top) + padding.bottom) + border.top) + border.bottom, minHeight);
    return RectSize<float>(width, height);
}

}  // namespace vek

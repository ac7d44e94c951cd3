// The layout of a GUI item visual: the twelve rectangles of a box size and
// the natural size, and the square slot of a glyph or disclosure sign.
#include "vek_common/gui_visuals/vek_gui_item_visual.h"

#include "vek_common/gui_items/vek_gui_item_enums.h"
#include "vek_common/gui_visuals/vek_gui_box_layout.h"
#include "vek_common/gui_visuals/vek_gui_box_outline.h"

#include <cmath>
#include <cstring>
#include <limits>

namespace {

// By value: Rect and RectSize are packed, their members cannot be bound to
// the references std::min and std::max take.
template <typename T>
T layoutMin(T p_a, T p_b)
{
    // With NaN in either argument the comparison is false and p_a comes back, so the order of
    // arguments decides whether a NaN survives; layoutMax behaves the same way.
    return p_b < p_a ? p_b : p_a;
}

template <typename T>
T layoutMax(T p_a, T p_b)
{
    return p_a < p_b ? p_b : p_a;
}

// Kept as a double so that a double sum can be tested before it is narrowed: a value beyond this
// limit is refused instead of being stored as an infinite float.
const double kLayoutLargest = static_cast<double>(std::numeric_limits<float>::max());

// NaN fails both comparisons, so it is rejected together with the infinities.
bool isLayoutFinite(double p_value) { return p_value >= -kLayoutLargest && p_value <= kLayoutLargest; }

bool isLayoutRectFinite(const vek::Rect<float>& p_rect)
{
    return isLayoutFinite(p_rect.x) && isLayoutFinite(p_rect.y) && isLayoutFinite(p_rect.width) &&
           isLayoutFinite(p_rect.height);
}

// NaN passes through unchanged, because both comparisons are false for it.
float layoutClamp01(float p_value)
{
    if (p_value < 0.0f) {
        return 0.0f;
    }
    return p_value >= 1.0f ? 1.0f : p_value;
}

// Spans from the pen origin or the ink's left edge, whichever is further left, to the ink's right
// edge or the advance, whichever is further right. Ink at x -1 with width 20 and an advance of 18
// gives max(19, 18) - (-1) = 20. Trailing spaces, which only the advance counts, therefore keep
// their room.
float layoutTextWidth(const vek::Rect<float>& p_extents, const vek::Vector2<float>& p_advance)
{
    const float width = layoutMax(p_extents.x + p_extents.width, p_advance.x) - layoutMin(p_extents.x, 0.0f);
    return width > 0.0f ? width : 0.0f;
}

double layoutPositivePart(float p_value) { return p_value > 0.0f ? static_cast<double>(p_value) : 0.0; }

// Which parts of an item take room.
struct GuiItemLayoutParts {
    // One slot serves both the glyph and the disclosure sign; having both set still takes the room
    // of one.
    bool glyphSlot;
    bool iconSlot;
    bool caption;
    bool shortcut;
    bool checkColumn;
    bool arrowColumn;
};

// Glyph, icon and caption of a BUTTON or TOGGLE arranged as a group beside
// or above the caption, within p_rect (the content less the indent); they
// replace the row's three rectangles.
void layoutCaptionGroup(vek::Rect<float>* p_rects, const vek::Rect<float>& p_rect, const GuiItemLayoutParts& p_parts,
                        const vek::GuiItemCaptionData& p_data, float p_textWidth, float p_textHeight, float p_gap)
{
    const vek::RectSize<float>& iconSize = p_data.iconSize;
    const float side = p_data.disclosureSize;
    float gw = 0.0f;
    float gh = 0.0f;
    // The size glyph and icon want side by side, before any shrinking: a 16 by 16 icon with a
    // 12-unit glyph and gap 8 gives gw = 36 and gh = 16.
    if (p_parts.iconSlot && p_parts.glyphSlot) {
        gw = iconSize.width + side + p_gap;
        gh = layoutMax(iconSize.height, side);
    } else if (p_parts.iconSlot) {
        gw = iconSize.width;
        gh = layoutMax(iconSize.height, 0.0f);
    } else if (p_parts.glyphSlot) {
        gw = side;
        gh = layoutMax(side, 0.0f);
    }
    // The gap to the caption exists only when there is something on both sides of it.
    const float sep = p_parts.caption && (p_parts.iconSlot || p_parts.glyphSlot) ? p_gap : 0.0f;
    const uint32_t placement = p_data.captionPlacement;
    vek::Rect<float> group(0.0f, 0.0f, 0.0f, 0.0f);
    vek::Rect<float>& caption = p_rects[vek::kGuiItemRectCaption];
    if (placement == vek::VEK_GUI_CAPTION_PLACEMENT_TOP || placement == vek::VEK_GUI_CAPTION_PLACEMENT_BOTTOM) {
        // Stacked, the caption takes its height first, then the gap, and glyph and icon shrink
        // into what is left. With height 60, text 20, gap 8 and gh 16, left goes 40, then 32, and
        // centring gives off = 8: for TOP the caption covers 8 to 28 and the group 36 to 52. At
        // height 40 only 12 units remain, so ghUsed is 12 and off is 0.
        const float ch = layoutMin(p_textHeight, p_rect.height);
        float left = p_rect.height - ch;
        float sepUsed = 0.0f;
        if (left >= 0.0f) {
            sepUsed = layoutMin(sep, left);
            left = layoutMax(0.0f, left - sepUsed);
        }
        const float ghUsed = layoutMin(gh, layoutMax(left, 0.0f));
        const float off = p_data.centerCaption ? layoutMax(0.0f, (left - ghUsed) * 0.5f) : 0.0f;
        if (placement == vek::VEK_GUI_CAPTION_PLACEMENT_TOP) {
            caption = vek::Rect<float>(p_rect.x, p_rect.y + off, p_rect.width, ch);
            group.y = p_rect.y + off + ch + sepUsed;
        } else {
            caption = vek::Rect<float>(p_rect.x, p_rect.y + ghUsed + sepUsed + off, p_rect.width, ch);
            group.y = p_rect.y + off;
        }
        group.width = layoutMin(gw, p_rect.width);
        // Stacked glyph and icon are centred across the width whether or not centerCaption is set;
        // that flag only moves the stack vertically here.
        group.x = p_rect.x + layoutMax(0.0f, (p_rect.width - gw) * 0.5f);
        group.height = ghUsed;
    } else {
        // Side by side the priority is reversed: glyph and icon take their width first and the
        // caption is cut to the rest. With width 100, gw 16, gap 8 and text 40, left goes 84, then
        // 76, cw is 40 and centring gives off = 18, so for RIGHT the group starts at 18 and the
        // caption covers 42 to 82.
        const float gwUsed = layoutMin(gw, p_rect.width);
        float left = p_rect.width - gwUsed;
        float sepUsed = 0.0f;
        if (left >= 0.0f) {
            sepUsed = layoutMin(sep, left);
            left = left - sepUsed;
        }
        const float cw = layoutMin(p_textWidth, layoutMax(0.0f, left));
        const float off = p_data.centerCaption ? layoutMax(0.0f, (left - cw) * 0.5f) : 0.0f;
        if (placement == vek::VEK_GUI_CAPTION_PLACEMENT_LEFT) {
            caption = vek::Rect<float>(p_rect.x + off, p_rect.y, cw, p_rect.height);
            // A placement other than TOP, BOTTOM or LEFT lands in the branch below, with the
            // caption on the right.
            group.x = p_rect.x + off + cw + sepUsed;
        } else {
            caption = vek::Rect<float>(p_rect.x + gwUsed + sepUsed + off, p_rect.y, cw, p_rect.height);
            group.x = p_rect.x + off;
        }
        group.y = p_rect.y;
        group.height = p_rect.height;
        group.width = gwUsed;
    }
    float x = group.x;
    float room = group.width;
    // The row pass has already filled these two, and its centring shift moves their x even when
    // the slot is absent, so they are cleared before being placed anew.
    p_rects[vek::kGuiItemRectGlyph] = vek::Rect<float>(0.0f, 0.0f, 0.0f, 0.0f);
    p_rects[vek::kGuiItemRectIcon] = vek::Rect<float>(0.0f, 0.0f, 0.0f, 0.0f);
    if (p_parts.glyphSlot) {
        // The glyph is served before the icon, so a narrow group squeezes the icon first: room 24
        // with a 12-unit glyph and gap 8 leaves 4 units for the icon.
        const float w = layoutMin(side, room);
        vek_fitGuiGlyphRect(p_rects[vek::kGuiItemRectGlyph], group, vek::RectSize<float>(side, side), x, w);
        const float g = p_parts.iconSlot ? layoutMin(p_gap, room - w) : 0.0f;
        x += w + g;
        room -= w + g;
    }
    if (p_parts.iconSlot) {
        vek_fitGuiGlyphRect(p_rects[vek::kGuiItemRectIcon], group, iconSize, x, layoutMin(iconSize.width, room));
    }
}

}  // namespace

namespace vek {

bool_t GuiItemVisual2D::layout(const RectSize<float>& p_size)
{
    // layoutMeasured tests none of these conditions itself, so any code that calls it directly
    // must have established them already.
    if (!m_hasCaptionData || !m_styleState.isTextMeasured() ||
        !vek_checkGuiItemParameters(m_styleState, m_captionData)) {
        return 0;
    }
    return layoutMeasured(p_size);
}

// Works on a local set of rectangles and writes the members only after every result has passed the
// finite check, so a failure leaves the previous layout whole. The row is laid out first for every
// kind; buttons and icon tiles then overwrite parts of it.
bool_t GuiItemVisual2D::layoutMeasured(const RectSize<float>& p_size)
{
    const GuiItemStyle& style = m_styleState.getStyle();
    const GuiItemCaptionData& data = m_captionData;
    // The style's numbers are checked: of the box's normalization only the
    // size can fail, and the box is the size clamped at 0.
    if (!std::isfinite(p_size.width) || !std::isfinite(p_size.height)) {
        return 0;
    }
    const float W = layoutMax(p_size.width, 0.0f);
    const float H = layoutMax(p_size.height, 0.0f);

    Rect<float> focus(0.0f, 0.0f, 0.0f, 0.0f);
    if (style.focusVisible && style.focusWidth > 0.0f) {
        // The ring grows the box by g on each side. For a 100 by 20 box, spacing 2 and width 1
        // give (-3, -3, 106, 26). A negative spacing draws it inwards, but no further than half
        // the shorter side: spacing -30 stops at g = -10, giving height 0 and not a negative one.
        const double g = layoutMax(static_cast<double>(style.focusSpacing) + static_cast<double>(style.focusWidth),
                                  -0.5 * static_cast<double>(layoutMin(W, H)));
        const double focusWidth = static_cast<double>(W) + 2.0 * g;
        const double focusHeight = static_cast<double>(H) + 2.0 * g;
        if (!isLayoutFinite(g) || !isLayoutFinite(focusWidth) || !isLayoutFinite(focusHeight)) {
            return 0;
        }
        focus = Rect<float>(static_cast<float>(-g), static_cast<float>(-g), static_cast<float>(focusWidth),
                            static_cast<float>(focusHeight));
    }
    // Only the box size is compared, so whatever changes another input of the layout has to clear
    // m_layoutValid first. This path leaves the natural size, the geometry and the layout revision
    // untouched.
    if (m_layoutValid && m_rects[kGuiItemRectBox].width == W && m_rects[kGuiItemRectBox].height == H) {
        // A byte comparison, so 0 and -0 count as different; that costs one extra revision step
        // and nothing more. The step is what marks the kept draw matrices as outdated.
        if (std::memcmp(&m_rects[kGuiItemRectFocus], &focus, sizeof(focus)) != 0) {
            m_rects[kGuiItemRectFocus] = focus;
            ++m_rectsRevision;
        }
        return 1;
    }

    RectSize<float> size;
    GuiCorners radii;
    GuiEdges insets;
    if (!vek_normalizeGuiBoxParameters(p_size, style.corners, style.borderWidth, size, radii, insets)) {
        return 0;
    }
    const bool tab = data.kind == VEK_GUI_ITEM_TAB;
    // A tab's content is not narrowed by its border widths. The natural size below zeroes the
    // borders for tabs too; the two must agree, or a tab given its natural size would not fit its
    // content.
    if (tab) {
        insets = vek_setFloat4(0.0f, 0.0f, 0.0f, 0.0f);
    }

    Rect<float> rects[kGuiItemRectCount];
    rects[kGuiItemRectBox] = Rect<float>(0.0f, 0.0f, W, H);
    Rect<float>& content = rects[kGuiItemRectContent];
    vek_computeGuiBoxContentRect(content, style, size, insets);
    rects[kGuiItemRectFrame] = rects[kGuiItemRectBox];
    rects[kGuiItemRectFocus] = focus;
    const float fontSize = style.font.size;

    if (data.kind == VEK_GUI_ITEM_WINDOW) {
        // The title band is at least the font size plus 8 and at most the box: a header height of
        // 28 holds for font size 14, while font size 24 raises it to 32. Content keeps its top and
        // ends at the band's lower edge.
        const float d = layoutMin(layoutMax(data.headerHeight, fontSize + 8.0f), H);
        rects[kGuiItemRectBand] = Rect<float>(insets.left, insets.top,
                                              layoutMax(0.0f, W - insets.left - insets.right),
                                              layoutMax(0.0f, d - insets.top));
        content.height = layoutMax(0.0f, d - content.y);
        // A negative trailing width is ignored, so it cannot widen the content; a too large one is
        // caught by the clamp that follows.
        if (data.trailingWidth >= 0.0f) {
            content.width -= data.trailingWidth;
        }
        content.width = layoutMax(0.0f, content.width);
    } else if (data.kind == VEK_GUI_ITEM_GROUP) {
        // The caption strip on top is the font size plus 6, so 20 for font size 14. The frame
        // starts below it and the content is moved up into it, outside the frame.
        const float d = layoutMin(fontSize + 6.0f, H);
        rects[kGuiItemRectFrame] = Rect<float>(0.0f, d, W, H - d);
        content.y = 0.0f;
        content.height = d;
    } else if (data.kind == VEK_GUI_ITEM_PROGRESS) {
        const float p = layoutClamp01(data.progress);
        Rect<float>& band = rects[kGuiItemRectBand];
        band = content;
        if (!data.vertical) {
            // With content 200 wide, progress 0.25 and offset 0.5, the filled part is 50 wide and
            // starts 75 in, half of the 150 left free.
            band.width = p * content.width;
            band.x += (content.width - band.width) * layoutClamp01(data.progressOffset);
        } else {
            band.height = p * content.height;
            // The offset is reversed because y grows downwards: 0 puts the filled part at the
            // bottom, 1 at the top.
            band.y += (content.height - band.height) * (1.0f - layoutClamp01(data.progressOffset));
        }
    }

    GuiItemLayoutParts parts;
    // A slot without a positive size is dropped entirely, along with its gap. For the glyph this
    // also keeps a zero disclosureSize away from the division in vek_placeGuiDisclosureRect.
    parts.glyphSlot = (data.glyph != VEK_GUI_GLYPH_NONE || data.disclosure != VEK_GUI_DISCLOSURE_NONE) &&
                      data.disclosureSize > 0.0f;
    parts.iconSlot = (data.iconImage != nullptr || data.reserveIcon) && data.iconSize.width > 0.0f &&
                     data.iconSize.height > 0.0f;
    parts.caption = !data.text.isEmpty();
    parts.shortcut = !data.shortcutText.isEmpty();
    parts.checkColumn = data.checkState != 0;
    parts.arrowColumn = data.arrowColumn || data.submenuArrow;
    const float gap = layoutMax(data.textGap, 0.0f);
    const float available = content.width;
    const Rect<float>& extents = m_styleState.getTextBounds();
    const float captionWidth = parts.caption ? layoutTextWidth(extents, m_styleState.getTextAdvance()) : 0.0f;

    // The row, left to right.
    const float indent = layoutMin(layoutMax(data.indent, 0.0f), available);
    // x is the next free position and rem the width left; each part takes at most rem, so parts
    // that come too late shrink to 0 instead of leaving the content. With content 200 wide from 0,
    // a check column, a 16-unit icon, a caption and gap 8, the check covers 0 to 12, the icon 20
    // to 36, and the caption starts at 44 with rem = 156.
    float x = content.x + indent;
    float rem = available - indent;
    if (parts.checkColumn) {
        const float w = layoutMin(kGuiItemCheckColumnWidth, rem);
        vek_fitGuiGlyphRect(rects[kGuiItemRectCheck], content,
                            RectSize<float>(kGuiItemCheckColumnWidth, kGuiItemCheckColumnWidth), x, w);
        rem -= w;
        // A gap is taken only when a further part follows, so a lone part leaves no empty strip
        // behind it.
        const float g = parts.caption || parts.shortcut || parts.iconSlot ? layoutMin(gap, rem) : 0.0f;
        rem -= g;
        x += w + g;
    }
    if (parts.glyphSlot) {
        const float w = layoutMin(data.disclosureSize, rem);
        rects[kGuiItemRectGlyph] = vek_placeGuiDisclosureRect(content, data.indent, data.disclosureSize);
        rem -= w;
        const float g = parts.iconSlot || parts.caption ? layoutMin(gap, rem) : 0.0f;
        rem -= g;
        x += w + g;
    }
    if (parts.iconSlot) {
        const float w = layoutMin(data.iconSize.width, rem);
        vek_fitGuiGlyphRect(rects[kGuiItemRectIcon], content, data.iconSize, x, w);
        rem -= w;
        const float g = parts.caption ? layoutMin(gap, rem) : 0.0f;
        rem -= g;
        x += w + g;
    }
    // From here room is taken from the right end. In the example above right is 200; an arrow
    // moves it to 188 and its gap to 180, with rem down to 136.
    float right = x + rem;
    if (parts.arrowColumn) {
        const float w = layoutMin(kGuiItemArrowColumnWidth, rem);
        right -= w;
        vek_fitGuiGlyphRect(rects[kGuiItemRectArrow], content,
                            RectSize<float>(kGuiItemArrowColumnWidth, kGuiItemArrowColumnWidth), right, w);
        rem -= w;
        if (parts.caption || parts.shortcut) {
            const float g = layoutMin(gap, rem);
            right -= g;
            rem -= g;
        }
    }
    if (parts.shortcut) {
        const float sw = layoutMin(getShortcutWidth(), rem);
        float s = right - sw;
        if (data.shortcutPosition > 0.0f) {
            // The position can only pull the shortcut left, which lets entries of different widths
            // share one column. With right = 180 and a 40-unit shortcut, s is 140; a position of
            // 100 makes it 100 and ends the caption at 92.
            s = layoutMin(s, data.shortcutPosition);
        }
        float captionEnd;
        // Only a given position can push s before x, since sw never exceeds rem. The shortcut then
        // starts at x and the caption is left with no width.
        if (data.shortcutPosition > 0.0f && s < x) {
            rects[kGuiItemRectShortcut] = Rect<float>(x, content.y, sw, content.height);
            captionEnd = x;
        } else {
            rects[kGuiItemRectShortcut] = Rect<float>(s, content.y, sw, content.height);
            captionEnd = parts.caption ? layoutMax(x, s - gap) : layoutMax(x, s);
        }
        rem = captionEnd - x;
    }
    if (data.separator) {
        if (!data.separatorVertical) {
            rects[kGuiItemRectLine] =
                Rect<float>(content.x, content.y + layoutMax(0.0f, (content.height - 1.0f) * 0.5f), content.width,
                            layoutMin(1.0f, content.height));
        } else {
            rects[kGuiItemRectLine] = Rect<float>(content.x + layoutMax(0.0f, (content.width - 1.0f) * 0.5f),
                                                  content.y, layoutMin(1.0f, content.width), content.height);
        }
    }
    // Shares the line rectangle with the separator and is written later, so on an unselected tab
    // the divider wins.
    if (tab && (m_stateFlags & kGuiItemStateSelected) == 0) {
        const float h2 = 0.5f * H;
        // The divider stays 8 units clear of top and bottom: at H = 30 it starts at 8 and is 14
        // high. From H = 16 downwards top is H / 2 and the height 0, so short tabs show none.
        const float top = h2 > 8.0f ? 8.0f : h2;
        const float cut = h2 > 8.0f ? 16.0f : 2.0f * h2;
        rects[kGuiItemRectLine] =
            Rect<float>(layoutMax(0.0f, W - 1.0f), top, layoutMin(1.0f, W), layoutMax(0.0f, H - cut));
    }
    Rect<float>& caption = rects[kGuiItemRectCaption];
    // By default the caption gets all the remaining width, not just that of its text.
    caption = Rect<float>(x, content.y, rem, content.height);
    // An arrow or shortcut already occupies the right end, so the group is moved only without
    // them. With content 200, a 16-unit icon, gap 8 and text 60, free is 200 - 84 = 116: centring
    // shifts by 58, putting the caption at 82 to 142, and captionAtEnd, which takes precedence,
    // shifts by 116 to end it at 200.
    if ((data.centerCaption || data.captionAtEnd) && !parts.arrowColumn && !parts.shortcut) {
        const float tw = layoutMin(captionWidth, rem);
        caption.width = tw;
        float free = content.width - (tw + (x - content.x));
        if (!data.captionAtEnd) {
            free *= 0.5f;
        }
        const float shift = layoutMax(0.0f, free);
        rects[kGuiItemRectGlyph].x += shift;
        rects[kGuiItemRectIcon].x += shift;
        caption.x += shift;
    }

    const bool buttonLike = data.kind == VEK_GUI_ITEM_BUTTON || data.kind == VEK_GUI_ITEM_TOGGLE;
    const float textHeight = parts.caption ? layoutMax(layoutMax(extents.height, 0.0f), fontSize + 6.0f) : 0.0f;
    // Buttons with a shortcut, check or arrow column keep the row as laid out above; the group
    // arrangement has no place for those columns.
    if (buttonLike && !parts.shortcut && !parts.checkColumn && !parts.arrowColumn) {
        const Rect<float> inner(content.x + indent, content.y, content.width - indent, content.height);
        layoutCaptionGroup(rects, inner, parts, data, captionWidth, textHeight, gap);
    }
    if (data.kind == VEK_GUI_ITEM_ICON_TILE) {
        // The caption strip sits at the bottom and the icon gets what is above it. With content
        // height 80, font size 14 and gap 8, ch is 20, the icon's area 52 high, and the caption
        // starts 60 down.
        const float ch = parts.caption ? layoutMin(fontSize + 6.0f, content.height) : 0.0f;
        Rect<float> tile = content;
        tile.height = layoutMax(0.0f, content.height - ch - (parts.caption && parts.iconSlot ? gap : 0.0f));
        vek_fitGuiGlyphRect(rects[kGuiItemRectIcon], tile, data.iconSize,
                            tile.x + layoutMax(0.0f, (tile.width - data.iconSize.width) * 0.5f),
                            layoutMin(tile.width, data.iconSize.width));
        caption = Rect<float>(content.x, content.y + content.height - ch, content.width, ch);
    }

    // The natural size, in double.
    const double side = data.disclosureSize;
    const double iconWidth = data.iconSize.width;
    const double iconHeight = data.iconSize.height;
    const double indentRoom = layoutPositivePart(data.indent);
    const double captionHeight = layoutMax(static_cast<double>(extents.height), static_cast<double>(fontSize) + 6.0);
    double contentWidth;
    double contentHeight;
    const bool stacked = data.captionPlacement == VEK_GUI_CAPTION_PLACEMENT_TOP ||
                         data.captionPlacement == VEK_GUI_CAPTION_PLACEMENT_BOTTOM;
    // Only the stacked arrangement needs its own sum; beside the caption, the widths and gaps add
    // up just as in the plain row below. A 16 by 16 icon, text 50 wide and a caption height of 20
    // with gap 8 give 50 by 44.
    if (buttonLike && stacked && !parts.shortcut && !parts.checkColumn && !parts.arrowColumn) {
        double gw = 0.0;
        double gh = 0.0;
        if (parts.iconSlot && parts.glyphSlot) {
            gw = iconWidth + side + gap;
            gh = layoutMax(iconHeight, side);
        } else if (parts.iconSlot) {
            gw = iconWidth;
            gh = layoutMax(iconHeight, 0.0);
        } else if (parts.glyphSlot) {
            gw = side;
            gh = layoutMax(side, 0.0);
        }
        contentWidth = layoutMax(static_cast<double>(captionWidth), gw) + indentRoom;
        if (!parts.caption) {
            contentHeight = gh;
        } else {
            contentHeight = captionHeight + gh + (parts.iconSlot || parts.glyphSlot ? gap : 0.0);
        }
    } else if (data.kind == VEK_GUI_ITEM_ICON_TILE) {
        contentWidth = layoutMax(static_cast<double>(captionWidth), parts.iconSlot ? iconWidth : 0.0) + indentRoom;
        if (parts.caption && parts.iconSlot) {
            contentHeight = iconHeight + captionHeight + gap;
        } else if (parts.iconSlot) {
            contentHeight = iconHeight;
        } else if (parts.caption) {
            contentHeight = captionHeight;
        } else {
            contentHeight = 0.0;
        }
    } else {
        double w = 0.0;
        double h = 0.0;
        uint32_t n = 0;
        if (parts.caption) {
            w = captionWidth;
            h = extents.height > 0.0f ? extents.height : 0.0;
            n = 1;
        }
        // Widths add up, heights take the largest, and n counts the parts so the gaps can be added
        // at the end.
        auto addPart = [&w, &h, &n](double p_width, double p_height) {
            w += p_width;
            h = layoutMax(h, p_height);
            ++n;
        };
        if (parts.iconSlot) {
            addPart(iconWidth, iconHeight);
        }
        if (parts.glyphSlot) {
            addPart(side, side);
        }
        if (parts.checkColumn) {
            addPart(kGuiItemCheckColumnWidth, kGuiItemCheckColumnWidth);
        }
        if (parts.arrowColumn) {
            addPart(kGuiItemArrowColumnWidth, kGuiItemArrowColumnWidth);
        }
        if (parts.shortcut) {
            addPart(getShortcutWidth(), m_shortcutExtents.height);
        }
        // n - 1 gaps lie between n parts: 60 + 16 + 40 with gap 8 gives 116 + 16 = 132. The test
        // for 0 matters because n is unsigned and n - 1 would wrap round.
        contentWidth = w + indentRoom + (n > 0 ? static_cast<double>(n - 1) * gap : 0.0);
        contentHeight = h;
    }
    const GuiEdges borders = tab ? vek_setFloat4(0.0f, 0.0f, 0.0f, 0.0f) : style.borderWidth;
    // The minimum size applies to the whole box, padding and borders included: content 132 with
    // padding 8 and border 1 on both sides makes 150, which a minimum of 200 raises to 200.
    // Negative paddings count as 0.
    const double naturalWidth =
        layoutMax(contentWidth + layoutPositivePart(style.padding.left) + layoutPositivePart(style.padding.right) +
                     layoutPositivePart(borders.left) + layoutPositivePart(borders.right),
                 layoutPositivePart(style.minSize.width));
    const double naturalHeight =
        layoutMax(contentHeight + layoutPositivePart(style.padding.top) + layoutPositivePart(style.padding.bottom) +
                     layoutPositivePart(borders.top) + layoutPositivePart(borders.bottom),
                 layoutPositivePart(style.minSize.height));
    // Must come before the first member is written; it also guarantees that the narrowing to float
    // below stays in range.
    if (!isLayoutFinite(naturalWidth) || !isLayoutFinite(naturalHeight)) {
        return 0;
    }
    for (uint32_t i = 0; i < kGuiItemRectCount; ++i) {
        if (!isLayoutRectFinite(rects[i])) {
            return 0;
        }
    }

    for (uint32_t i = 0; i < kGuiItemRectCount; ++i) {
        m_rects[i] = rects[i];
    }
    ++m_rectsRevision;
    m_naturalSize = RectSize<float>(static_cast<float>(naturalWidth), static_cast<float>(naturalHeight));
    m_layoutValid = 1;
    // The device geometry was built from the old rectangles and has to be made again.
    m_geometryValid = 0;
    // getChangeFlags combines both sets of bits, so the layout bit must be cleared in each; left
    // in one, it would still be reported as pending.
    m_styleState.clearChangeFlags(kGuiItemChangeLayout);
    m_pendingFlags &= ~kGuiItemChangeLayout;
    ++m_layoutRevision;
    return 1;
}

}  // namespace vek

vek::Rect<float> vek_placeGuiDisclosureRect(const vek::Rect<float>& p_rect, float p_offset, float p_side)
{
    // Limiting the offset to the width keeps the room from going negative.
    const float offset = layoutMin(layoutMax(p_offset, 0.0f), p_rect.width);
    const float room = layoutMin(layoutMax(p_side, 0.0f), p_rect.width - offset);
    // p_side is the divisor and must be greater than 0. The scale k is the tighter of width and
    // height: in a rectangle 100 by 9 at (0, 0) with offset 4 and side 12, room is 12 and k is
    // 0.75, giving a 9-unit square at (5.5, 0).
    const float k = layoutMin(room / p_side, p_rect.height / p_side);
    const float side = k <= 1.0f ? p_side * k : p_side;
    return vek::Rect<float>(p_rect.x + offset + (room - side) * 0.5f, p_rect.y + (p_rect.height - side) * 0.5f, side,
                            side);
}

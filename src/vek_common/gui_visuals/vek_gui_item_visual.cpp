// The GUI item visual: update with its change bits, the parameter check,
// text measurement, fitted text, hit parts, children and the disclosure
// rectangle of a style set. The layout is in vek_gui_item_visual_layout.cpp,
// the geometry and drawing in vek_gui_item_drawing.cpp.
#include "vek_common/gui_visuals/vek_gui_item_visual.h"

#include "vek_common/gui_items/vek_gui_item_enums.h"
#include "vek_common/gui_items/vek_gui_item_state_styles.h"
#include "vek_common/gui_items/vek_gui_item_style_set.h"
#include "vek_common/gui_visuals/vek_gui_box_layout.h"
#include "vek_common/gui_visuals/vek_gui_box_outline.h"
#include "vek_common/gui_visuals/vek_gui_same_floats.h"
#include "vek_common/materials/vek_i_drawing_attribute.h"
#include "vek_common/object/vek_counted_reference.h"
#include "vek_common/rendering/vek_i_graphics_context.h"

#include <cstring>
#include <limits>

namespace {

// By value: Rect and RectSize are packed, their members cannot be bound to
// the references std::min and std::max take.
template <typename T>
T visualMin(T p_a, T p_b)
{
    return p_b < p_a ? p_b : p_a;
}

// When either value is NaN the comparison is false and p_a comes back, so callers that need finite
// results test them separately.
template <typename T>
T visualMax(T p_a, T p_b)
{
    return p_a < p_b ? p_b : p_a;
}

const float kVisualLargest = std::numeric_limits<float>::max();
// A new layout also means a new drawing, so the layout bit is set together with the appearance
// bit.
const uint32_t kVisualLayoutBits = vek::kGuiItemChangeLayout | vek::kGuiItemChangeAppearance;
const uint32_t kVisualTextBits = vek::kGuiItemChangeText | vek::kGuiItemChangeLayout | vek::kGuiItemChangeAppearance;
// U+2026 in UTF-8.
const char kVisualEllipsis[] = "\xE2\x80\xA6";

// A NaN fails both comparisons, so this rejects NaN as well as both infinities.
bool isVisualFinite(float p_value) { return p_value >= -kVisualLargest && p_value <= kVisualLargest; }

bool isVisualFiniteDouble(double p_value)
{
    // Two finite floats can add up to more than a float holds. Their sum is formed in double and
    // tested here: 3e38 + 3e38 = 6e38 is an ordinary double but is rejected.
    return p_value >= -static_cast<double>(kVisualLargest) && p_value <= static_cast<double>(kVisualLargest);
}

// The exponent bits plus one exponent step: bit 31 is set only for an
// infinity or a NaN (every exponent bit set), so that many values are
// checked with one OR of these and one test of that bit.
uint32_t visualOverflowBit(float p_value)
{
    // The bytes are copied because reading a float through an integer pointer would break the
    // aliasing rules.
    uint32_t bits;
    std::memcpy(&bits, &p_value, sizeof(bits));
    // The mask drops sign and mantissa. 1.0f (0x3F800000) gives 0x40000000 and the largest finite
    // exponent gives 0x7F800000, both with bit 31 clear, while an infinity or NaN gives
    // 0x80000000.
    return (bits & 0x7F800000u) + 0x00800000u;
}

uint32_t visualEdgesOverflowBits(const vek::GuiEdges& p_edges)
{
    // Only bit 31 of the combined value has a meaning; the lower bits are a mix of exponents.
    return visualOverflowBit(p_edges.left) | visualOverflowBit(p_edges.top) | visualOverflowBit(p_edges.right) |
           visualOverflowBit(p_edges.bottom);
}

uint32_t visualColorOverflowBits(const vek::ColorRGBA<float>& p_color)
{
    return visualOverflowBit(p_color.r) | visualOverflowBit(p_color.g) | visualOverflowBit(p_color.b) |
           visualOverflowBit(p_color.a);
}

// Measured extents that can be used: finite, width and height not negative.
bool areVisualExtentsUsable(const vek::Rect<float>& p_extents, const vek::Vector2<float>& p_advance)
{
    // The origin may be negative, since glyphs can start left of or above the pen position; only
    // negative sizes are refused.
    return isVisualFinite(p_extents.x) && isVisualFinite(p_extents.y) && isVisualFinite(p_extents.width) &&
           isVisualFinite(p_extents.height) && p_extents.width >= 0.0f && p_extents.height >= 0.0f &&
           isVisualFinite(p_advance.x) && isVisualFinite(p_advance.y);
}

float visualTextWidth(const vek::Rect<float>& p_extents, const vek::Vector2<float>& p_advance)
{
    // The width runs from the leftmost of pen origin and ink to the rightmost of ink and advance,
    // so overhanging glyphs are not cut. With x = -1, width 10 and advance 11 it is max(9, 11) -
    // min(-1, 0) = 12.
    const float width = visualMax(p_extents.x + p_extents.width, p_advance.x) - visualMin(p_extents.x, 0.0f);
    // Written as a test for greater than zero so that a NaN also becomes 0.
    return width > 0.0f ? width : 0.0f;
}

// A NaN differs even from itself, so a field holding one is reported as changed on each
// comparison; 0 and -0 count as equal.
bool visualDiffer(float p_a, float p_b) { return !(p_a == p_b); }

bool isVisualIconSlotShown(const vek::GuiItemCaptionData& p_data)
{
    // reserveIcon keeps the space without an image, so an image can arrive later without moving
    // the caption.
    return (p_data.iconImage != nullptr || p_data.reserveIcon) && p_data.iconSize.width > 0.0f &&
           p_data.iconSize.height > 0.0f;
}

bool isVisualGlyphSlotShown(const vek::GuiItemCaptionData& p_data)
{
    // Any disclosure other than none takes up the slot, also one that is neither collapsed nor
    // expanded; hitTestPart does not report such a slot as a glyph.
    return (p_data.glyph != vek::VEK_GUI_GLYPH_NONE || p_data.disclosure != vek::VEK_GUI_DISCLOSURE_NONE) &&
           p_data.disclosureSize > 0.0f;
}

// The layout fields compared by update, in order: any difference needs a
// new layout.
bool visualDiffersInLayout(const vek::GuiItemCaptionData& p_old, const vek::GuiItemCaptionData& p_new)
{
    // The two slots are compared as shown or not shown. Replacing one icon image by another of the
    // same size therefore needs no new layout; the update methods set only the appearance bit for
    // it.
    return isVisualIconSlotShown(p_old) != isVisualIconSlotShown(p_new) || !(p_old.iconSize == p_new.iconSize) ||
           isVisualGlyphSlotShown(p_old) != isVisualGlyphSlotShown(p_new) ||
           visualDiffer(p_old.disclosureSize, p_new.disclosureSize) || p_old.kind != p_new.kind ||
           p_old.glyph != p_new.glyph || visualDiffer(p_old.checkerSize, p_new.checkerSize) ||
           visualDiffer(p_old.progress, p_new.progress) || visualDiffer(p_old.progressOffset, p_new.progressOffset) ||
           p_old.vertical != p_new.vertical || visualDiffer(p_old.headerHeight, p_new.headerHeight) ||
           p_old.captionPlacement != p_new.captionPlacement ||
           visualDiffer(p_old.trailingWidth, p_new.trailingWidth) || p_old.centerCaption != p_new.centerCaption ||
           p_old.captionAtEnd != p_new.captionAtEnd || p_old.showSwatch != p_new.showSwatch ||
           visualDiffer(p_old.indent, p_new.indent) || visualDiffer(p_old.textGap, p_new.textGap);
}

// Equal lengths and bytes.
bool sameVisualText(const vek::String& p_a, const vek::String& p_b)
{
    const uint64_t size = p_a.getSize();
    // The last counted byte, the terminator, is not compared. Sizes 0 and 1 have no characters,
    // and stopping there keeps size - 1 from wrapping around at 0.
    return size == p_b.getSize() && (size <= 1 || std::memcmp(p_a.getData(), p_b.getData(), size - 1) == 0);
}

// Every field but the two texts compares equal (==) in both records.
bool sameVisualCaptionFields(const vek::GuiItemCaptionData& p_a, const vek::GuiItemCaptionData& p_b)
{
    // The bools are joined with & rather than && so that the tests run without a branch for each.
    // A field added to GuiItemCaptionData must be compared here too, or finishUpdateInPlace will
    // take a change of it for no change.
    const bool others = (p_a.kind == p_b.kind) & (p_a.glyph == p_b.glyph) & (p_a.vertical == p_b.vertical) &
                        (p_a.centerCaption == p_b.centerCaption) & (p_a.captionAtEnd == p_b.captionAtEnd) &
                        (p_a.showSwatch == p_b.showSwatch) & (p_a.captionPlacement == p_b.captionPlacement) &
                        (p_a.checkState == p_b.checkState) & (p_a.submenuArrow == p_b.submenuArrow) &
                        (p_a.arrowColumn == p_b.arrowColumn) & (p_a.separator == p_b.separator) &
                        (p_a.separatorVertical == p_b.separatorVertical) & (p_a.iconImage == p_b.iconImage) &
                        (p_a.reserveIcon == p_b.reserveIcon) & (p_a.disclosure == p_b.disclosure) &
                        (p_a.plusMinus == p_b.plusMinus) & (p_a.shortcutPosition == p_b.shortcutPosition);
    // Each call names the first and last float of a run of neighbouring members and its count:
    // progress, progressOffset, headerHeight, trailingWidth and checkerSize make 5. Moving or
    // inserting members inside a run requires changing these calls.
    return others && vek_sameGuiFloatFields<5>(p_a.progress, p_a.checkerSize, p_b.progress) &&
           vek_sameGuiFloatFields<4>(p_a.swatchColor, p_a.swatchColor, p_b.swatchColor) &&
           vek_sameGuiFloatFields<6>(p_a.iconSourceRect, p_a.iconSize, p_b.iconSourceRect) &&
           vek_sameGuiFloatFields<3>(p_a.disclosureSize, p_a.textGap, p_b.disclosureSize);
}

// Every field of p_from but the two texts and the icon image into p_to.
void assignVisualCaptionFields(vek::GuiItemCaptionData& p_to, const vek::GuiItemCaptionData& p_from)
{
    // The icon image is left to the caller because it carries a counted reference, and the texts
    // because they are copied only when they differ. A new field must be added here as well, or
    // in-place updates will not store it.
    p_to.kind = p_from.kind;
    p_to.glyph = p_from.glyph;
    p_to.progress = p_from.progress;
    p_to.progressOffset = p_from.progressOffset;
    p_to.headerHeight = p_from.headerHeight;
    p_to.trailingWidth = p_from.trailingWidth;
    p_to.checkerSize = p_from.checkerSize;
    p_to.vertical = p_from.vertical;
    p_to.centerCaption = p_from.centerCaption;
    p_to.captionAtEnd = p_from.captionAtEnd;
    p_to.showSwatch = p_from.showSwatch;
    p_to.captionPlacement = p_from.captionPlacement;
    p_to.swatchColor = p_from.swatchColor;
    p_to.shortcutPosition = p_from.shortcutPosition;
    p_to.checkState = p_from.checkState;
    p_to.submenuArrow = p_from.submenuArrow;
    p_to.arrowColumn = p_from.arrowColumn;
    p_to.separator = p_from.separator;
    p_to.separatorVertical = p_from.separatorVertical;
    p_to.iconSourceRect = p_from.iconSourceRect;
    p_to.iconSize = p_from.iconSize;
    p_to.reserveIcon = p_from.reserveIcon;
    p_to.disclosure = p_from.disclosure;
    p_to.plusMinus = p_from.plusMinus;
    p_to.disclosureSize = p_from.disclosureSize;
    p_to.indent = p_from.indent;
    p_to.textGap = p_from.textGap;
}

// The byte length of the UTF-8 character at p_position: its lead byte's
// length, cut short at the text's end or at a byte that does not continue it.
size_t utf8CharacterLength(const char* p_text, size_t p_length, size_t p_position)
{
    const uint8_t lead = static_cast<uint8_t>(p_text[p_position]);
    // Continuation bytes and leads below 0xC0 keep a length of 1, so malformed text is stepped
    // through one byte at a time.
    size_t count = 1;
    if (lead >= 0xF0 && lead <= 0xF7) {
        count = 4;
    } else if (lead >= 0xE0) {
        // 0xF0 to 0xF7 were taken by the branch above, so a lead over 0xEF here is 0xF8 or more,
        // which starts no character.
        count = lead <= 0xEF ? 3 : 1;
    } else if (lead >= 0xC0) {
        count = 2;
    }
    size_t end = p_position + 1;
    // E2 80 A6 gives 3, but E2 80 followed by 41 gives 2, so the following character is not
    // swallowed. The result is at least 1, which keeps the loop in getFittedText moving.
    while (end < p_length && end < p_position + count && (static_cast<uint8_t>(p_text[end]) & 0xC0) == 0x80) {
        ++end;
    }
    return end - p_position;
}

// The text width of p_text in p_font; false when the context cannot measure it.
bool measureVisualTextWidth(vek::IGraphicsContext* p_context, const vek::String& p_text,
                            const vek::FontDescription& p_font, float& p_width)
{
    vek::Rect<float> extents(0.0f, 0.0f, 0.0f, 0.0f);
    vek::Vector2<float> advance(0.0f, 0.0f);
    // p_width is left untouched on failure. The width is in the units of p_font's size: a font
    // scaled to display pixels gives display pixels.
    if (!p_context->calculateTextExtents(p_text, p_font, extents, advance)) {
        return false;
    }
    p_width = visualTextWidth(extents, advance);
    return true;
}

// The disclosure rectangle of a row that is not drawn as cells, with the
// given indent and disclosure.
vek::Rect<float> rowDisclosureRect(const vek::GuiItemStyleSet& p_item, const vek::RectSize<float>& p_size,
                                   uint32_t p_stateFlags, float p_indent, uint32_t p_disclosure)
{
    const vek::Rect<float> none(0.0f, 0.0f, 0.0f, 0.0f);
    // The negated comparison also refuses a NaN size. Every refused case returns the zero
    // rectangle, which contains no point.
    if (p_item.kind != vek::VEK_GUI_ITEM_ROW ||
        (p_disclosure != vek::VEK_GUI_DISCLOSURE_COLLAPSED && p_disclosure != vek::VEK_GUI_DISCLOSURE_EXPANDED) ||
        !isVisualFinite(p_item.disclosureSize) || !(p_item.disclosureSize > 0.0f) || !isVisualFinite(p_indent)) {
        return none;
    }
    vek::GuiItemStateStyleSet styles;
    // Padding, corners and border can differ between states, so the style is resolved for the
    // given flags before the content rectangle is derived from it.
    vek_resolveGuiItemStateStyles(p_item, p_stateFlags, styles);
    vek::GuiItemStyle style;
    vek::vek_resolveGuiItemStyle(style, styles, p_stateFlags);
    vek::RectSize<float> size;
    vek::GuiCorners radii;
    vek::GuiEdges widths;
    // The content rectangle is computed from the normalized size and widths, not from the raw
    // arguments, so it must wait for this call to succeed.
    if (!vek_normalizeGuiBoxParameters(p_size, style.corners, style.borderWidth, size, radii, widths)) {
        return none;
    }
    vek::Rect<float> content;
    vek_computeGuiBoxContentRect(content, style, size, widths);
    return vek_placeGuiDisclosureRect(content, p_indent, p_item.disclosureSize);
}

}  // namespace

namespace vek {

GuiItemCaptionData::GuiItemCaptionData()
    : text(), kind(VEK_GUI_ITEM_ROW), glyph(VEK_GUI_GLYPH_NONE), progress(0.0f), progressOffset(0.0f),
      headerHeight(28.0f), trailingWidth(0.0f), checkerSize(16.0f), vertical(0), centerCaption(0), captionAtEnd(0),
      showSwatch(0), captionPlacement(VEK_GUI_CAPTION_PLACEMENT_RIGHT), swatchColor(1.0f, 1.0f, 1.0f, 1.0f),
      shortcutText(), shortcutPosition(0.0f), checkState(0), submenuArrow(0), arrowColumn(0), separator(0),
      separatorVertical(0), iconImage(nullptr), iconSourceRect(0.0f, 0.0f, 16.0f, 16.0f), iconSize(16.0f, 16.0f),
      reserveIcon(0), disclosure(VEK_GUI_DISCLOSURE_NONE), plusMinus(0), disclosureSize(12.0f), indent(0.0f),
      textGap(8.0f)
{
}

// m_hasCaptionData at 0 makes the first update set the layout and appearance bits whatever the
// data holds. m_fitWidth at -1 means that no fitted text is kept, as no positive width equals it.
GuiItemVisual2D::GuiItemVisual2D()
    : m_children(), m_fitSource(), m_fittedText(), m_fitFont(), m_fitWidth(-1.0f), m_fitScale(0.0f),
      m_fitContext(nullptr), m_styleState(), m_captionData(), m_naturalSize(0.0f, 0.0f), m_textRevision(0),
      m_layoutRevision(0), m_geometryRevision(0), m_stateFlags(0), m_pendingFlags(0), m_shortcutMeasured(0),
      m_shortcutExtents(0.0f, 0.0f, 0.0f, 0.0f), m_shortcutAdvance(0.0f, 0.0f), m_hasCaptionData(0), m_parametersChecked(0),
      m_layoutValid(0), m_geometryValid(0), m_builtWithRegions(1), m_measuringContext(nullptr),
      m_measuringScale(0.0f), m_geometryKey(0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f),
      m_rectsRevision(0), m_drawMatrices(), m_drawTransform(), m_drawScale(0.0f), m_drawRectsRevision(0),
      m_drawMatricesValid(0), m_renderResources(nullptr)
{
    // The arrays are filled here because the initializer list does not set them; the pointers must
    // be null before anything can release or reuse them.
    for (uint32_t i = 0; i < kGuiItemRectCount; ++i) {
        m_rects[i] = Rect<float>(0.0f, 0.0f, 0.0f, 0.0f);
    }
    for (uint32_t i = 0; i < kGuiItemBufferCount; ++i) {
        m_pathBuffers[i] = nullptr;
    }
    for (uint32_t i = 0; i < kGuiItemColorCount; ++i) {
        m_attributes[i] = nullptr;
    }
}

GuiItemVisual2D::~GuiItemVisual2D()
{
    // Gives back the reference that the update methods took on the stored icon image.
    vek_releaseCountedReference(m_captionData.iconImage);
    releaseRenderData();
}

uint32_t GuiItemVisual2D::update(const GuiItemStateStyleSet& p_styles, uint32_t p_stateFlags,
                                 const GuiItemCaptionData& p_data, const GuiTheme* p_theme)
{
    // The style state is updated first, as an argument: it compares style and caption text, and
    // its change bits are the starting value to which finishUpdate adds those of the other caption
    // fields.
    return finishUpdate(m_styleState.update(p_styles, p_stateFlags, p_data.text, p_theme), p_stateFlags, p_data);
}

uint32_t GuiItemVisual2D::updateResolved(GuiItemStyle& p_style, uint32_t p_stateFlags,
                                         const GuiItemCaptionData& p_data, const GuiTheme* p_theme)
{
    return finishUpdate(m_styleState.updateResolved(p_style, p_data.text, p_theme), p_stateFlags, p_data);
}

uint32_t GuiItemVisual2D::finishUpdate(uint32_t p_flags, uint32_t p_stateFlags, const GuiItemCaptionData& p_data)
{
    // A reference to the stored record, not a copy: all comparisons with it have to come before
    // m_captionData is overwritten below.
    const GuiItemCaptionData& stored = m_captionData;
    uint32_t flags = p_flags;
    // The caption text is not compared here, because a change of it is already in p_flags.
    const bool shortcutChanged = !(p_data.shortcutText == stored.shortcutText);
    if (shortcutChanged) {
        flags |= kGuiItemChangeText;
    }
    // Without earlier data there is nothing meaningful to compare with, so everything that depends
    // on layout is taken as changed.
    if (!m_hasCaptionData) {
        m_shortcutMeasured = 0;
        flags |= kVisualLayoutBits;
    } else {
        // The shortcut is measured in the same font as the caption, and the text bit also stands
        // for changed font metrics, so its measurement goes as well.
        if ((flags & kGuiItemChangeText) != 0) {
            m_shortcutMeasured = 0;
        }
        // Only whether checkState is zero matters to the layout. Going from 0 to 1 sets the layout
        // bits, while 1 to 2 merely changes what is drawn and gets the appearance bit below.
        if (shortcutChanged || visualDiffer(p_data.shortcutPosition, stored.shortcutPosition) ||
            (p_data.checkState != 0) != (stored.checkState != 0) || p_data.arrowColumn != stored.arrowColumn ||
            p_data.separator != stored.separator || p_data.separatorVertical != stored.separatorVertical) {
            flags |= kVisualLayoutBits;
        }
    }
    if (p_data.checkState != stored.checkState || p_data.submenuArrow != stored.submenuArrow) {
        flags |= kGuiItemChangeAppearance;
    }
    // The exclusive or leaves the bits that changed, so this is true for selecting and for
    // deselecting, and ignores the other states.
    const bool selectionChanged = ((p_stateFlags ^ m_stateFlags) & kGuiItemStateSelected) != 0;
    // Being selected is part of a tab's layout, although it is a state flag and not a caption
    // field, so the caption comparisons would not see it.
    if (p_data.kind == VEK_GUI_ITEM_TAB && selectionChanged) {
        flags |= kGuiItemChangeLayout;
    }
    if (!(p_data.swatchColor == stored.swatchColor)) {
        flags |= kGuiItemChangeAppearance;
    }
    if (p_data.glyph != VEK_GUI_GLYPH_NONE && selectionChanged) {
        flags |= kGuiItemChangeAppearance;
    }
    if (!m_hasCaptionData || visualDiffersInLayout(stored, p_data)) {
        flags |= kVisualLayoutBits;
    }
    if (!m_hasCaptionData || p_data.iconImage != stored.iconImage ||
        !(p_data.iconSourceRect == stored.iconSourceRect) || p_data.disclosure != stored.disclosure ||
        p_data.plusMinus != stored.plusMinus) {
        flags |= kGuiItemChangeAppearance;
    }
    // The reference is exchanged through a local pointer, because the assignment of the whole
    // record overwrites the stored one. The pointer whose reference is held is then put back.
    IDrawingAttribute* image = m_captionData.iconImage;
    if (p_data.iconImage != image) {
        vek_replaceCountedReference(image, p_data.iconImage);
    }
    m_captionData = p_data;
    m_captionData.iconImage = image;
    // Pending bits add up over several updates until they are handled; the return value holds only
    // those of this call.
    m_pendingFlags |= flags;
    m_stateFlags = p_stateFlags;
    m_hasCaptionData = 1;
    // With no change, the checked parameters, layout and geometry all stay usable. A text bit
    // without a layout bit does not clear m_layoutValid here; measureTexts does so when it has to
    // measure again.
    if (flags != 0) {
        m_parametersChecked = 0;
        m_geometryValid = 0;
        if ((flags & kGuiItemChangeLayout) != 0) {
            m_layoutValid = 0;
        }
    }
    return flags;
}

uint32_t GuiItemVisual2D::updateInPlace(GuiItemStyle& p_style, const FontDescription& p_font, uint32_t p_stateFlags,
                                        const GuiItemCaptionData& p_data, const String& p_text,
                                        const String& p_shortcutText, const GuiTheme* p_theme)
{
    return finishUpdateInPlace(m_styleState.updateInPlace(p_style, p_font, p_text, p_theme), p_stateFlags, p_data,
                               p_text, p_shortcutText);
}

uint32_t GuiItemVisual2D::finishUpdateInPlace(uint32_t p_flags, uint32_t p_stateFlags,
                                              const GuiItemCaptionData& p_data, const String& p_text,
                                              const String& p_shortcutText)
{
    // Follows the same rules as finishUpdate and has to give the same bits, so a rule changed in
    // one belongs in the other. The texts come as separate arguments; those inside p_data are not
    // read.
    GuiItemCaptionData& stored = m_captionData;
    uint32_t flags = p_flags;
    const bool shortcutChanged = !sameVisualText(p_shortcutText, stored.shortcutText);
    const bool selectionChanged = ((p_stateFlags ^ m_stateFlags) & kGuiItemStateSelected) != 0;
    // Every field equal: none of the field tests below can hold.
    const bool same = m_hasCaptionData && sameVisualCaptionFields(p_data, stored);
    if (shortcutChanged) {
        flags |= kGuiItemChangeText;
    }
    if (!m_hasCaptionData) {
        m_shortcutMeasured = 0;
        flags |= kVisualLayoutBits;
    } else {
        if ((flags & kGuiItemChangeText) != 0) {
            m_shortcutMeasured = 0;
        }
        if (shortcutChanged ||
            (!same && (visualDiffer(p_data.shortcutPosition, stored.shortcutPosition) ||
                       (p_data.checkState != 0) != (stored.checkState != 0) ||
                       p_data.arrowColumn != stored.arrowColumn || p_data.separator != stored.separator ||
                       p_data.separatorVertical != stored.separatorVertical))) {
            flags |= kVisualLayoutBits;
        }
    }
    // The two selection tests stay outside the check of same, since the state flags can change
    // while every caption field is equal.
    if (p_data.kind == VEK_GUI_ITEM_TAB && selectionChanged) {
        flags |= kGuiItemChangeLayout;
    }
    if (p_data.glyph != VEK_GUI_GLYPH_NONE && selectionChanged) {
        flags |= kGuiItemChangeAppearance;
    }
    // same is false on the first update, so this block also runs then and sets all the bits that
    // depend on missing data.
    if (!same) {
        if (p_data.checkState != stored.checkState || p_data.submenuArrow != stored.submenuArrow) {
            flags |= kGuiItemChangeAppearance;
        }
        if (!(p_data.swatchColor == stored.swatchColor)) {
            flags |= kGuiItemChangeAppearance;
        }
        if (!m_hasCaptionData || visualDiffersInLayout(stored, p_data)) {
            flags |= kVisualLayoutBits;
        }
        if (!m_hasCaptionData || p_data.iconImage != stored.iconImage ||
            !(p_data.iconSourceRect == stored.iconSourceRect) || p_data.disclosure != stored.disclosure ||
            p_data.plusMinus != stored.plusMinus) {
            flags |= kGuiItemChangeAppearance;
        }
    }
    // The exchange is made directly in the stored record, which works because
    // assignVisualCaptionFields leaves the pointer alone. It has to follow the comparison of the
    // images above.
    if (p_data.iconImage != stored.iconImage) {
        vek_replaceCountedReference(stored.iconImage, p_data.iconImage);
    }
    assignVisualCaptionFields(stored, p_data);
    // Copying only a text that differs avoids needless string copies when an item is updated again
    // and again with the same caption.
    if (!sameVisualText(p_text, stored.text)) {
        stored.text = p_text;
    }
    if (shortcutChanged) {
        stored.shortcutText = p_shortcutText;
    }
    m_pendingFlags |= flags;
    m_stateFlags = p_stateFlags;
    m_hasCaptionData = 1;
    if (flags != 0) {
        m_parametersChecked = 0;
        m_geometryValid = 0;
        if ((flags & kGuiItemChangeLayout) != 0) {
            m_layoutValid = 0;
        }
    }
    return flags;
}

void GuiItemVisual2D::invalidate()
{
    // Style and caption data are kept, so a later measureTexts can succeed without another update.
    // The null context matches no later call, because measureTexts refuses null, and so forces a
    // full measurement.
    m_parametersChecked = 0;
    m_fitWidth = -1.0f;
    m_styleState.invalidateText();
    m_pendingFlags |= kVisualTextBits;
    m_shortcutMeasured = 0;
    m_measuringContext = nullptr;
    m_layoutValid = 0;
    m_geometryValid = 0;
}

bool_t GuiItemVisual2D::measureTexts(IGraphicsContext* p_context, float p_scale)
{
    // Values an update found equal check alike: a check passed stands until
    // an update changes something.
    if (!m_hasCaptionData || !(m_parametersChecked || vek_checkGuiItemParameters(m_styleState, m_captionData)) ||
        p_context == nullptr || !(p_scale > 0.0f) || !isVisualFinite(p_scale)) {
        invalidate();
        return 0;
    }
    // Set only after the check has passed; the failure paths below clear it again through
    // invalidate.
    m_parametersChecked = 1;
    // Must be read before measureText, which can turn isTextMeasured true. Despite its name it
    // also tells that the caption needs measuring, as both texts share one context and scale.
    const bool measureShortcut = !(m_styleState.isTextMeasured() && m_shortcutMeasured &&
                                   p_context == m_measuringContext && p_scale == m_measuringScale);
    if (measureShortcut) {
        m_pendingFlags |= kVisualLayoutBits;
        m_layoutValid = 0;
        m_geometryValid = 0;
        // With both texts empty there is no text whose revision could matter, so the counter stays
        // as it is.
        if (!m_captionData.text.isEmpty() || !m_captionData.shortcutText.isEmpty()) {
            ++m_textRevision;
        }
    }
    // Called even when nothing changed, since the style state then returns its kept measurement.
    // Its extents are tested again here because a successful call can still deliver unusable
    // numbers.
    if (!m_styleState.measureText(p_context, p_scale) ||
        !areVisualExtentsUsable(m_styleState.getTextBounds(), m_styleState.getTextAdvance())) {
        invalidate();
        return 0;
    }
    if (measureShortcut) {
        Rect<float> extents(0.0f, 0.0f, 0.0f, 0.0f);
        Vector2<float> advance(0.0f, 0.0f);
        // An empty shortcut is not given to the context; it keeps zero extents and still counts as
        // measured.
        if (!m_captionData.shortcutText.isEmpty()) {
            FontDescription font(m_styleState.getStyle().font);
            font.size = font.size * p_scale;
            // The product can overflow to infinity or shrink to zero even though both factors were
            // valid, so the scaled size is tested again.
            if (!(font.size > 0.0f) || !isVisualFinite(font.size) ||
                !p_context->calculateTextExtents(m_captionData.shortcutText, font, extents, advance)) {
                invalidate();
                return 0;
            }
            // Measured at display size and divided back to units: a font of 12 at scale 1.5 is
            // measured at 18, and a width of 27 pixels is stored as 18.
            extents = Rect<float>(extents.x / p_scale, extents.y / p_scale, extents.width / p_scale,
                                  extents.height / p_scale);
            advance = Vector2<float>(advance.x / p_scale, advance.y / p_scale);
            if (!areVisualExtentsUsable(extents, advance)) {
                invalidate();
                return 0;
            }
        }
        // Stored only after every test has passed, so that no half-valid measurement is kept.
        m_shortcutExtents = extents;
        m_shortcutAdvance = advance;
        m_shortcutMeasured = 1;
    }
    // Recorded last, once both texts have been measured for this context and scale; later calls
    // compare against this pair.
    m_measuringContext = p_context;
    m_measuringScale = p_scale;
    // Only the text bit is handled by measuring. The layout and appearance bits stay pending for
    // the steps that follow.
    m_styleState.clearChangeFlags(kGuiItemChangeText);
    m_pendingFlags &= ~kGuiItemChangeText;
    return 1;
}

float GuiItemVisual2D::getShortcutWidth() const
{
    // Gives 0 until measureTexts succeeds, and again after a change of text or font.
    return m_shortcutMeasured ? visualTextWidth(m_shortcutExtents, m_shortcutAdvance) : 0.0f;
}

const String& GuiItemVisual2D::getFittedText(IGraphicsContext* p_context, const String& p_text,
                                             const FontDescription& p_font, float p_width, float p_scale)
{
    // The result depends on just these five values, so equal ones return the kept text without
    // measuring. The returned reference is to a member that the next call with other values
    // overwrites.
    if (p_context == m_fitContext && p_text == m_fitSource && p_font == m_fitFont && p_width == m_fitWidth &&
        p_scale == m_fitScale) {
        return m_fittedText;
    }
    // The key is stored before the result is known, so each early return below is kept as well; a
    // failed measurement takes it back by setting m_fitWidth to -1.
    m_fitContext = p_context;
    m_fitSource = p_text;
    m_fitFont = p_font;
    m_fitWidth = p_width;
    m_fitScale = p_scale;
    // The whole text is the starting result and also what callers get when the context cannot
    // measure.
    m_fittedText = p_text;
    if (p_text.isEmpty()) {
        return m_fittedText;
    }
    // No room, or no means of measuring, gives an empty text, which unlike a failed measurement is
    // kept for the same arguments.
    if (p_context == nullptr || !(p_width > 0.0f) || !(p_scale > 0.0f)) {
        m_fittedText.clear();
        return m_fittedText;
    }
    FontDescription font(p_font);
    font.size = font.size * p_scale;
    // Font size and width are both brought to display pixels so that they compare directly: a
    // width of 100 at scale 1.5 allows 150.
    const float available = p_width * p_scale;
    float width = 0.0f;
    if (!measureVisualTextWidth(p_context, p_text, font, width)) {
        // Makes the next call with the same arguments try again instead of returning this unfitted
        // text.
        m_fitWidth = -1.0f;
        return m_fittedText;
    }
    if (available >= width) {
        return m_fittedText;
    }
    const String ellipsis(kVisualEllipsis);
    if (!measureVisualTextWidth(p_context, ellipsis, font, width)) {
        m_fitWidth = -1.0f;
        return m_fittedText;
    }
    // If the ellipsis alone is too wide, no shortened text can fit either. Passing this test is
    // also what makes index 0 a valid start for the search below.
    if (width > available) {
        m_fittedText.clear();
        return m_fittedText;
    }
    const char* data = p_text.getData();
    const size_t length = p_text.getLength();
    // Collects the byte lengths at which the text may be cut without splitting a character. For
    // one 1-byte and one 2-byte character these are 0, 1 and 3.
    Array<uint64_t> boundaries;
    boundaries.pushBack(0);
    for (size_t position = 0; position < length;) {
        position += utf8CharacterLength(data, length, position);
        boundaries.pushBack(position);
    }
    const uint64_t* ends = boundaries.getData();
    // Binary search for the longest prefix that fits with the ellipsis. Prefix lo is known to fit,
    // last is the longest still possible and hi stays last + 1. It relies on longer prefixes not
    // being narrower.
    size_t lo = 0;
    size_t hi = boundaries.getSize();
    size_t last = hi - 1;
    while (lo < last) {
        // With lo < last, hi - lo is at least 2, so mid lies above lo and each round makes
        // progress. For five 1-byte characters, hi = 6 gives mid 3; if that fits, mid 4 follows;
        // if that is too wide, last becomes 3 and the search ends.
        const size_t mid = lo + (hi - lo) / 2;
        String candidate;
        candidate.pushBackUTF8SubString(data, static_cast<size_t>(ends[mid]));
        candidate += ellipsis;
        if (!measureVisualTextWidth(p_context, candidate, font, width)) {
            // m_fittedText still holds the whole text here, so a failure in mid-search returns
            // that and not a partial result.
            m_fitWidth = -1.0f;
            return m_fittedText;
        }
        if (available >= width) {
            lo = mid;
        } else {
            last = mid - 1;
            hi = mid;
        }
    }
    // Not String(data, 0): a length of 0 would take the whole text.
    String fitted;
    fitted.pushBackUTF8SubString(data, static_cast<size_t>(ends[lo]));
    fitted += ellipsis;
    m_fittedText = fitted;
    return m_fittedText;
}

int32_t GuiItemVisual2D::hitTestPart(const Vector2<float>& p_point) const
{
    const Rect<float>& box = m_rects[kGuiItemRectBox];
    // Left and top edges belong to the rectangle, right and bottom edges do not, so a point on the
    // border between two neighbours hits only one of them.
    auto inside = [&p_point](const Rect<float>& p_rect) {
        return p_point.x >= p_rect.x && p_point.x < p_rect.x + p_rect.width && p_point.y >= p_rect.y &&
               p_point.y < p_rect.y + p_rect.height;
    };
    // The rectangles are meaningful only while the layout is valid, so m_layoutValid is tested
    // before any part.
    if (!m_layoutValid || !inside(box)) {
        return kGuiItemPartNone;
    }
    const GuiItemCaptionData& data = m_captionData;
    // The sign is tested before the icon and the caption, so it wins where their rectangles
    // overlap.
    const bool hasSign = data.glyph != VEK_GUI_GLYPH_NONE || data.disclosure == VEK_GUI_DISCLOSURE_COLLAPSED ||
                         data.disclosure == VEK_GUI_DISCLOSURE_EXPANDED;
    if (hasSign && inside(m_rects[kGuiItemRectGlyph])) {
        return kGuiItemPartGlyph;
    }
    // A slot that is merely reserved has no icon to hit; a point in it goes on to the caption and
    // box tests.
    if (data.iconImage != nullptr && inside(m_rects[kGuiItemRectIcon])) {
        return kGuiItemPartIcon;
    }
    if (data.text.isEmpty()) {
        return kGuiItemPartBox;
    }
    return inside(m_rects[kGuiItemRectCaption]) ? kGuiItemPartCaption : kGuiItemPartBox;
}

GuiItemVisual2D* GuiItemVisual2D::getChild(uint64_t p_index)
{
    // Missing children are created up to the index: asking for index 3 when there is one child
    // adds three. The array holds pointers, so a returned child stays in place when the array
    // grows.
    while (m_children.getSize() <= p_index) {
        m_children.pushBack(new GuiItemVisual2D());
    }
    return m_children.getData()[p_index];
}

void GuiItemVisual2D::truncateChildren(uint64_t p_count)
{
    // Removes from the end, so children below p_count keep their index and their state. Pointers
    // from getChild to the removed ones become invalid.
    while (m_children.getSize() > p_count) {
        delete m_children.popBack();
    }
}

}  // namespace vek

bool_t vek_checkGuiItemParameters(const vek::GuiItemResolvedStyle& p_style, const vek::GuiItemCaptionData& p_data)
{
    const vek::GuiItemStyle& style = p_style.getStyle();
    const vek::GuiCorners& corners = style.corners;
    const vek::Rect<float>& source = p_data.iconSourceRect;
    // Every number at once, without a branch each.
    const uint32_t overflow =
        visualOverflowBit(style.font.size) | visualEdgesOverflowBits(style.padding) |
        visualEdgesOverflowBits(style.borderWidth) | visualOverflowBit(corners.topLeft) |
        visualOverflowBit(corners.topRight) | visualOverflowBit(corners.bottomRight) |
        visualOverflowBit(corners.bottomLeft) | visualOverflowBit(style.minSize.width) |
        visualOverflowBit(style.minSize.height) | visualOverflowBit(style.focusWidth) |
        visualOverflowBit(style.focusSpacing) | visualOverflowBit(p_data.iconSize.width) |
        visualOverflowBit(p_data.iconSize.height) | visualOverflowBit(p_data.shortcutPosition) |
        visualOverflowBit(p_data.disclosureSize) | visualOverflowBit(p_data.indent) |
        visualOverflowBit(p_data.textGap) |
        visualOverflowBit(source.x) | visualOverflowBit(source.y) | visualOverflowBit(source.width) |
        visualOverflowBit(source.height) | visualOverflowBit(p_data.checkerSize) |
        visualOverflowBit(p_data.progress) |
        visualOverflowBit(p_data.progressOffset) | visualOverflowBit(p_data.headerHeight) |
        visualOverflowBit(p_data.trailingWidth) | visualColorOverflowBits(style.background.color) |
        visualColorOverflowBits(style.foreground.color) | visualColorOverflowBits(style.borderColor.color) |
        visualColorOverflowBits(style.focusColor.color) | visualColorOverflowBits(p_data.swatchColor);
    // One test settles all the numbers above, because a single infinity or NaN among them leaves
    // bit 31 set in the combined value.
    if ((overflow & 0x80000000u) != 0) {
        return 0;
    }
    // These bounds are the largest values accepted. They have to be raised when a larger
    // enumerator is added, or items using it will fail the check.
    if (p_data.glyph > 15u || p_data.kind > 16u || p_data.captionPlacement > 4u || p_data.checkState > 2u ||
        p_data.disclosure > 3u) {
        return 0;
    }
    // The checker size has to be positive only for the kind that uses it; for other kinds being
    // finite is enough.
    if (p_data.kind == vek::VEK_GUI_ITEM_CHECKERBOARD && !(p_data.checkerSize > 0.0f)) {
        return 0;
    }
    if (!(style.font.size > 0.0f)) {
        return 0;
    }
    // The source rectangle matters only with an image. Its far edges are summed in double, as two
    // finite floats can give an edge that no float can hold.
    if (p_data.iconImage != nullptr) {
        if (!(source.width > 0.0f) || !(source.height > 0.0f) ||
            !isVisualFiniteDouble(static_cast<double>(source.x) + static_cast<double>(source.width)) ||
            !isVisualFiniteDouble(static_cast<double>(source.y) + static_cast<double>(source.height))) {
            return 0;
        }
    }
    return 1;
}

vek::Rect<float> vek_getGuiItemDisclosureRect(const vek::GuiItemStyleSet& p_item, const vek::RectSize<float>& p_size,
                                              uint32_t p_stateFlags)
{
    if (p_item.cellsVisible) {
        const size_t count = p_item.cells.getSize();
        // The cast is there to call getData on a const array; the cells are only read.
        const vek::GuiItemCellData* cells = const_cast<vek::Array<vek::GuiItemCellData>&>(p_item.cells).getData();
        for (size_t i = 0; i < count; ++i) {
            const vek::GuiItemCellData& cell = cells[i];
            // The first cell with a disclosure decides, even if its rectangle turns out empty;
            // later cells are not looked at.
            if (cell.disclosure == vek::VEK_GUI_DISCLOSURE_NONE) {
                continue;
            }
            // The cell is treated as a row of its own width and the item's height, with its own
            // indent but the item's style and disclosure size.
            vek::Rect<float> rect = rowDisclosureRect(p_item, vek::RectSize<float>(cell.width, p_size.height),
                                                      p_stateFlags, cell.indent, cell.disclosure);
            // Moves the result from the cell's coordinates to the item's: an x of 4 in a cell at
            // 40 becomes 44. An empty result is moved too, but keeps zero width and height.
            rect.x += cell.x;
            return rect;
        }
        return vek::Rect<float>(0.0f, 0.0f, 0.0f, 0.0f);
    }
    return rowDisclosureRect(p_item, p_size, p_stateFlags, p_item.indent, p_item.disclosure);
}

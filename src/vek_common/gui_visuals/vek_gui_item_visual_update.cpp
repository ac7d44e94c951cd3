/*
 * Turns an item's style set and state bits into a caption record and a resolved style, then passes
 * both to the item's visual. vek_updateGuiItemVisual picks one of three routes from two file-wide
 * switches: compare in place, copy whole records, or go through a full state-style set. The routes
 * are meant to give the same result, so a rule changed in one has to be changed in the others. In
 * each route the caption fields are filled first and the separator and cell rules then overwrite
 * some of them. Scratch styles are kept per thread and rewritten on each update.
 */
#include "vek_common/gui_visuals/vek_gui_item_visual_update.h"

#include "vek_common/base/vek_log.h"
#include "vek_common/gui/vek_gui_item_style.h"
#include "vek_common/gui_items/vek_gui_item_enums.h"
#include "vek_common/gui_items/vek_gui_item_state_styles.h"
#include "vek_common/gui_items/vek_gui_item_style_set.h"
#include "vek_common/gui_visuals/vek_gui_context_theme.h"
#include "vek_common/gui_visuals/vek_gui_item_visual.h"

namespace {

// Compares identifiers only: an icon counts as present when its GUID differs from a default-built
// one, and nothing is loaded here.
bool_t hasUpdateIconImage(const vek::ResourceID& p_icon) { return p_icon.m_guid != GUID_t{}; }

// An icon slot is kept when asked for, for a swatch, or when the state's
// icon image exists (looked up with the selected bit even for menus).
bool_t reservesUpdateIconSpace(const vek::GuiItemStyleSet& p_set, uint32_t p_stateFlags)
{
    // Tested before iconHidden, so a hidden icon still keeps its slot when reserveIcon is set or
    // the swatch is shown.
    if (p_set.reserveIcon || !p_set.swatchHidden) {
        return 1;
    }
    if (p_set.iconHidden) {
        return 0;
    }
    // Asks the set's own icon entry, not the drawing image given to the update, so the slot is
    // kept even when the caller passes a null image.
    return hasUpdateIconImage(p_set.icons[vek_selectGuiItemIconIndex(p_set, p_stateFlags)]);
}

// Everything but the two texts and the separator and cell rules; p_data
// holds its defaults.
void fillUpdateCaptionFields(const vek::GuiItemStyleSet& p_set, uint32_t p_stateFlags,
                             vek::IDrawingAttribute* p_iconImage, const vek::Rect<float>& p_iconSourceRect,
                             const vek::GuiTheme& p_theme, vek::GuiItemCaptionData& p_data)
{
    // Each assignment from here on is unconditional or has a value in both branches. updateInPlace
    // reuses one record per thread, so a field set in only one case would carry over from the item
    // updated before.
    const uint32_t kind = p_set.kind;
    p_data.kind = kind;
    p_data.glyph = p_set.glyph;
    p_data.progress = p_set.progress;
    p_data.progressOffset = p_set.progressOffset;
    p_data.headerHeight = p_set.headerHeight;
    p_data.trailingWidth = p_set.trailingWidth;
    p_data.checkerSize = p_set.checkerSize;
    p_data.vertical = p_set.vertical;
    p_data.centerCaption = p_set.centerCaption;
    // The item's own placement wins; DEFAULT means it has none and the set's general placement is
    // used.
    p_data.captionPlacement = p_set.itemCaptionPlacement != vek::VEK_GUI_CAPTION_PLACEMENT_DEFAULT
                                  ? p_set.itemCaptionPlacement
                                  : p_set.captionPlacement;
    p_data.shortcutPosition = p_set.shortcutOffsetX;
    p_data.showSwatch = !p_set.swatchHidden;
    p_data.swatchColor = p_set.iconColor.resolve(p_theme);
    // Hiding the icon drops the image but not its source rectangle or size, which are still filled
    // in below.
    p_data.iconImage = p_set.iconHidden ? nullptr : p_iconImage;
    p_data.iconSourceRect = p_iconSourceRect;
    p_data.iconSize = vek::RectSize<float>(p_set.iconSize.x, p_set.iconSize.y);
    p_data.disclosure = kind == vek::VEK_GUI_ITEM_ROW ? p_set.disclosure : vek::VEK_GUI_DISCLOSURE_NONE;
    p_data.disclosureSize = p_set.disclosureSize;
    p_data.plusMinus = p_set.disclosurePlusMinus;
    p_data.indent = p_set.indent;
    // The two distances add up: a gap of 4 with a textX of 2 puts 6 between icon and text.
    p_data.textGap = p_set.gap + p_set.textX;

    if (kind == vek::VEK_GUI_ITEM_MENU) {
        // Takes the unreduced flags, since the style state of a menu item has lost its selected
        // bit. An unselected menu item gets 1, a selected one 1 plus the value of that bit, and
        // other kinds get 0.
        p_data.checkState = 1 + (p_stateFlags & vek::kGuiItemStateSelected);
        p_data.submenuArrow = p_set.submenu;
    } else {
        p_data.checkState = 0;
        p_data.submenuArrow = kind == vek::VEK_GUI_ITEM_COMBO;
    }
    p_data.arrowColumn = kind == vek::VEK_GUI_ITEM_MENU || kind == vek::VEK_GUI_ITEM_COMBO;
    p_data.separator = kind == vek::VEK_GUI_ITEM_SEPARATOR;
    p_data.separatorVertical = p_set.separatorVertical;
    p_data.reserveIcon = reservesUpdateIconSpace(p_set, p_stateFlags);
}

// Everything but the separator and cell rules; p_data holds its defaults.
void fillUpdateCaptionData(const vek::GuiItemStyleSet& p_set, uint32_t p_stateFlags,
                           vek::IDrawingAttribute* p_iconImage, const vek::Rect<float>& p_iconSourceRect,
                           const vek::GuiTheme& p_theme, vek::GuiItemCaptionData& p_data)
{
    // A hidden caption leaves the text as it was, so this relies on a freshly built record.
    if (!p_set.captionHidden) {
        p_data.text = p_set.text;
    }
    p_data.shortcutText = p_set.shortcutText;
    fillUpdateCaptionFields(p_set, p_stateFlags, p_iconImage, p_iconSourceRect, p_theme, p_data);
}

// Read by vek_updateGuiItemVisual. This switch outranks s_copyingRecords: with both on, the
// state-set route runs.
bool_t s_throughStateSet = 0;
bool_t s_copyingRecords = 0;

// Clears the background an applied entry set.
void applyUpdateEntry(const vek::GuiItemStyleEntry& p_entry, bool_t p_clearBackground, vek::GuiItemStyle& p_style)
{
    p_entry.applyTo(p_style);
    // Acts only if the entry carries a background; otherwise the colour from the earlier layers
    // stays. When it does act the result is transparent, not the earlier colour: a selected fill
    // followed by a cleared selectedInactive fill ends up transparent.
    if (p_clearBackground && (p_entry.mask & vek::kGuiItemStyleFieldBackground) != 0) {
        p_style.background = vek::GuiColor(0.0f, 0.0f, 0.0f, 0.0f);
    }
}

// The style of p_state straight from the set: what resolving its state
// styles (with the separator's transparent backgrounds) and then the style
// of the state gives, without copying the entries.
void resolveUpdateStyle(const vek::GuiItemStyleSet& p_set, uint32_t p_state, vek::GuiItemStyle& p_out)
{
    const vek::GuiItemStateStyleSet& styles = p_set.styles;
    const bool_t* hidden = p_set.backgroundHidden;
    const bool_t menu = p_set.kind == vek::VEK_GUI_ITEM_MENU || p_set.kind == vek::VEK_GUI_ITEM_MENU_BAR;
    const bool_t separator = p_set.kind == vek::VEK_GUI_ITEM_SEPARATOR;
    const bool_t selected = (p_state & vek::kGuiItemStateSelected) != 0;
    const bool_t inactive = (p_state & vek::kGuiItemStateInactive) != 0;
    const bool_t hover = (p_state & vek::kGuiItemStateHover) != 0;
    const vek::GuiColor transparent(0.0f, 0.0f, 0.0f, 0.0f);

    // Layers go on from weakest to strongest: base, item overrides, selected, inactive, hover,
    // pressed, disabled. A later layer overwrites the fields it carries, so the order decides the
    // result.
    p_out = styles.base;
    if (p_set.customFont) {
        p_out.font = p_set.itemFont;
    }
    if (p_set.customTextColor) {
        p_out.foreground = p_set.itemTextColor;
    }
    // Menu items start without fill or border, so theirs come only from the state layers below.
    if (menu) {
        p_out.background = transparent;
        p_out.borderColor = transparent;
    }
    if (hidden[vek::kGuiItemBackgroundNormal] || separator) {
        p_out.background = transparent;
    }
    if (selected) {
        applyUpdateEntry(styles.selected, hidden[vek::kGuiItemBackgroundSelected] || separator, p_out);
    }
    if (inactive) {
        // The combined entry goes on top of the selected one, so fields it lacks still come from
        // selected. For a selected, inactive item either out-of-focus flag is enough to clear the
        // fill.
        applyUpdateEntry(selected ? p_set.selectedInactive : styles.inactive,
                         menu || separator || hidden[vek::kGuiItemBackgroundOutOfFocus] ||
                             (selected && hidden[vek::kGuiItemBackgroundSelectedOutOfFocus]),
                         p_out);
    }
    // An inactive or disabled item ignores the pointer: with hover and disabled both set, only the
    // disabled entry is applied.
    if ((p_state & (vek::kGuiItemStateInactive | vek::kGuiItemStateDisabled)) == 0) {
        if (hover) {
            applyUpdateEntry(selected ? p_set.selectedHover : styles.hover,
                             separator || hidden[vek::kGuiItemBackgroundMouseOn] ||
                                 (selected && hidden[vek::kGuiItemBackgroundSelectedMouseOn]),
                             p_out);
            // The item's own hover border, also under a selected-hover entry.
            if (menu) {
                p_out.borderColor = styles.hover.style.borderColor;
            }
        }
        if ((p_state & vek::kGuiItemStatePressed) != 0) {
            styles.pressed.applyTo(p_out);
        }
    }
    // Applied last so that it overrides selected and inactive. It follows the normal background's
    // hidden flag, as it has none of its own here.
    if ((p_state & vek::kGuiItemStateDisabled) != 0) {
        applyUpdateEntry(styles.disabled, hidden[vek::kGuiItemBackgroundNormal], p_out);
    }
    // Masks three bits and compares with one, so the focus mark needs focused set and both others
    // clear; focused plus inactive leaves two bits and fails.
    p_out.focusVisible = (p_state & (vek::kGuiItemStateFocused | vek::kGuiItemStateInactive |
                                     vek::kGuiItemStateDisabled)) == vek::kGuiItemStateFocused;
}

// applyUpdateEntry without the font.
void applyUpdateEntryInPlace(const vek::GuiItemStyleEntry& p_entry, bool_t p_clearBackground,
                             vek::GuiItemStyle& p_style, const vek::FontDescription*& p_font)
{
    p_entry.applyTo(p_style, p_font);
    if (p_clearBackground && (p_entry.mask & vek::kGuiItemStyleFieldBackground) != 0) {
        p_style.background = vek::GuiColor(0.0f, 0.0f, 0.0f, 0.0f);
    }
}

// resolveUpdateStyle with the font left where it lies: p_out gets every
// field but the font, p_font the font's source.
void resolveUpdateStyleInPlace(const vek::GuiItemStyleSet& p_set, uint32_t p_state, vek::GuiItemStyle& p_out,
                               const vek::FontDescription*& p_font)
{
    // Mirrors resolveUpdateStyle layer by layer; a change to an order or a clearing condition
    // there belongs here too.
    const vek::GuiItemStateStyleSet& styles = p_set.styles;
    const bool_t* hidden = p_set.backgroundHidden;
    const bool_t menu = p_set.kind == vek::VEK_GUI_ITEM_MENU || p_set.kind == vek::VEK_GUI_ITEM_MENU_BAR;
    const bool_t separator = p_set.kind == vek::VEK_GUI_ITEM_SEPARATOR;
    const bool_t selected = (p_state & vek::kGuiItemStateSelected) != 0;
    const bool_t inactive = (p_state & vek::kGuiItemStateInactive) != 0;
    const bool_t hover = (p_state & vek::kGuiItemStateHover) != 0;
    const vek::GuiColor transparent(0.0f, 0.0f, 0.0f, 0.0f);
    const vek::GuiItemStyle& base = styles.base;

    // The base is copied field by field to avoid copying its font. p_out is reused between items,
    // so a field added to GuiItemStyle needs its own line here or it keeps the previous item's
    // value.
    p_out.background = base.background;
    p_out.foreground = p_set.customTextColor ? p_set.itemTextColor : base.foreground;
    p_out.borderColor = base.borderColor;
    p_out.focusColor = base.focusColor;
    // Points into p_set, so the result is usable only while the set lives and stays unchanged. The
    // entries below receive the pointer by reference and can redirect it.
    p_font = p_set.customFont ? &p_set.itemFont : &base.font;
    p_out.padding = base.padding;
    p_out.borderWidth = base.borderWidth;
    p_out.corners = base.corners;
    p_out.minSize = base.minSize;
    p_out.focusWidth = base.focusWidth;
    p_out.focusSpacing = base.focusSpacing;
    if (menu) {
        p_out.background = transparent;
        p_out.borderColor = transparent;
    }
    if (hidden[vek::kGuiItemBackgroundNormal] || separator) {
        p_out.background = transparent;
    }
    if (selected) {
        applyUpdateEntryInPlace(styles.selected, hidden[vek::kGuiItemBackgroundSelected] || separator, p_out,
                                p_font);
    }
    if (inactive) {
        applyUpdateEntryInPlace(selected ? p_set.selectedInactive : styles.inactive,
                                menu || separator || hidden[vek::kGuiItemBackgroundOutOfFocus] ||
                                    (selected && hidden[vek::kGuiItemBackgroundSelectedOutOfFocus]),
                                p_out, p_font);
    }
    if ((p_state & (vek::kGuiItemStateInactive | vek::kGuiItemStateDisabled)) == 0) {
        if (hover) {
            applyUpdateEntryInPlace(selected ? p_set.selectedHover : styles.hover,
                                    separator || hidden[vek::kGuiItemBackgroundMouseOn] ||
                                        (selected && hidden[vek::kGuiItemBackgroundSelectedMouseOn]),
                                    p_out, p_font);
            // The item's own hover border, also under a selected-hover entry.
            if (menu) {
                p_out.borderColor = styles.hover.style.borderColor;
            }
        }
        if ((p_state & vek::kGuiItemStatePressed) != 0) {
            styles.pressed.applyTo(p_out, p_font);
        }
    }
    if ((p_state & vek::kGuiItemStateDisabled) != 0) {
        applyUpdateEntryInPlace(styles.disabled, hidden[vek::kGuiItemBackgroundNormal], p_out, p_font);
    }
    p_out.focusVisible = (p_state & (vek::kGuiItemStateFocused | vek::kGuiItemStateInactive |
                                     vek::kGuiItemStateDisabled)) == vek::kGuiItemStateFocused;
}

// The update without whole records: the caption data but its two texts and
// the style but its font, which stay in the set for the visual to compare.
void updateInPlace(const vek::GuiItemStyleSet& p_set, vek::GuiItemVisual2D* p_visual, uint32_t p_stateFlags,
                   uint32_t p_styleState, vek::IDrawingAttribute* p_iconImage,
                   const vek::Rect<float>& p_iconSourceRect, const vek::GuiTheme& p_theme)
{
    // A thread's records, made once: every field but the texts is set below.
    static thread_local vek::GuiItemCaptionData t_data;
    // Shared by all updates on this thread, so a nested update would overwrite both records while
    // they are in use. The font in t_style is not filled here; the visual gets it separately.
    static thread_local vek::GuiItemStyle t_style;
    static const vek::String s_empty;
    vek::GuiItemCaptionData& data = t_data;
    fillUpdateCaptionFields(p_set, p_stateFlags, p_iconImage, p_iconSourceRect, p_theme, data);
    // Texts are passed as pointers to the set's strings or to one shared empty string, so no text
    // is copied here.
    const vek::String* text = p_set.captionHidden ? &s_empty : &p_set.text;
    const vek::String* shortcut = &p_set.shortcutText;
    // Has to follow the fill, which has already set the icon and slot fields being overridden.
    if (p_set.kind == vek::VEK_GUI_ITEM_SEPARATOR) {
        text = &s_empty;
        shortcut = &s_empty;
        data.iconImage = nullptr;
        data.reserveIcon = 0;
        data.disclosure = vek::VEK_GUI_DISCLOSURE_NONE;
    }
    // The shortcut text is left alone, unlike for a separator.
    if (p_set.cellsVisible) {
        text = &s_empty;
        data.reserveIcon = 0;
        data.iconImage = nullptr;
        data.iconSize = vek::RectSize<float>(0.0f, 0.0f);
        data.disclosure = vek::VEK_GUI_DISCLOSURE_NONE;
    }
    const vek::FontDescription* font = nullptr;
    // Sets font to the item's or the base font before any entry is applied, which the dereference
    // below depends on.
    resolveUpdateStyleInPlace(p_set, p_styleState, t_style, font);
    p_visual->updateInPlace(t_style, *font, p_styleState, data, *text, *shortcut, &p_theme);
}

}  // namespace

void vek_setGuiItemVisualUpdateCopyingRecords(bool_t p_on) { s_copyingRecords = p_on; }

void vek_setGuiItemVisualUpdateThroughStateSet(bool_t p_on) { s_throughStateSet = p_on; }

void vek_updateGuiItemVisual(const vek::GuiItemStyleSet& p_set, vek::GuiItemVisual2D* p_visual, uint32_t p_stateFlags,
                             vek::IDrawingAttribute* p_iconImage, const vek::Rect<float>& p_iconSourceRect,
                             const vek::GuiTheme* p_theme)
{
    if (p_visual == nullptr) {
        VEK_LOG_ERROR("The argument visual is NULL. Unable to update a GUI item visual");
        return;
    }
    // Re-enters once with the default theme's address, so the code below can dereference p_theme.
    if (p_theme == nullptr) {
        vek_updateGuiItemVisual(p_set, p_visual, p_stateFlags, p_iconImage, p_iconSourceRect,
                                &vek_getDefaultGuiTheme());
        return;
    }

    uint32_t styleState = p_stateFlags;
    if (p_set.kind == vek::VEK_GUI_ITEM_MENU) {
        // Example: a selected, hovered menu item is styled as hovered only, taking styles.hover
        // rather than selectedHover. Menu bar items keep the bit.
        styleState &= ~vek::kGuiItemStateSelected;
    }

    if (!s_throughStateSet && !s_copyingRecords) {
        updateInPlace(p_set, p_visual, p_stateFlags, styleState, p_iconImage, p_iconSourceRect, *p_theme);
        return;
    }

    vek::GuiItemCaptionData data;
    // Gets p_stateFlags, not styleState, because the check mark and the icon choice need the
    // selected bit.
    fillUpdateCaptionData(p_set, p_stateFlags, p_iconImage, p_iconSourceRect, *p_theme, data);

    if (p_set.kind == vek::VEK_GUI_ITEM_SEPARATOR) {
        // The record owns its strings, so clearing them leaves the set's texts untouched.
        data.text.clear();
        data.shortcutText.clear();
        data.iconImage = nullptr;
        data.reserveIcon = 0;
        data.disclosure = vek::VEK_GUI_DISCLOSURE_NONE;
    }
    if (p_set.cellsVisible) {
        data.text.clear();
        data.reserveIcon = 0;
        data.iconImage = nullptr;
        // Set to zero as well, since the fill copied the set's icon size whether or not an image
        // is shown.
        data.iconSize = vek::RectSize<float>(0.0f, 0.0f);
        data.disclosure = vek::VEK_GUI_DISCLOSURE_NONE;
    }

    if (!s_throughStateSet) {
        // A thread's style, made once: its font is assigned, not made anew.
        static thread_local vek::GuiItemStyle t_style;
        // Starts by assigning the whole base style, so nothing of the previous item remains in the
        // reused record.
        resolveUpdateStyle(p_set, styleState, t_style);
        p_visual->updateResolved(t_style, styleState, data, p_theme);
        return;
    }
    // The whole state-style set, kept per thread, then its state's style.
    static thread_local vek::GuiItemStateStyleSet t_styles;
    vek::GuiItemStateStyleSet& styles = t_styles;
    vek_resolveGuiItemStateStyles(p_set, styleState, styles);
    // Must come after the resolve call, which fills the reused set. The layers cleared are those
    // with a separator condition in resolveUpdateStyle; the entries' masks are not changed.
    if (p_set.kind == vek::VEK_GUI_ITEM_SEPARATOR) {
        const vek::GuiColor transparent(0.0f, 0.0f, 0.0f, 0.0f);
        styles.base.background = transparent;
        styles.selected.style.background = transparent;
        styles.hover.style.background = transparent;
        styles.inactive.style.background = transparent;
    }
    p_visual->update(styles, styleState, data, p_theme);
}

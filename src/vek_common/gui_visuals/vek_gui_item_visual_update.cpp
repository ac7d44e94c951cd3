#include "vek_common/gui_visuals/vek_gui_item_visual_update.h"

#include "vek_common/base/vek_log.h"
#include "vek_common/gui/vek_gui_item_style.h"
#include "vek_common/gui_items/vek_gui_item_enums.h"
#include "vek_common/gui_items/vek_gui_item_state_styles.h"
#include "vek_common/gui_items/vek_gui_item_style_set.h"
#include "vek_common/gui_visuals/vek_gui_context_theme.h"
#include "vek_common/gui_visuals/vek_gui_item_visual.h"

namespace {

bool_t hasUpdateIconImage(const vek::ResourceID& p_icon) { return p_icon.m_guid != GUID_t{}; }

// An icon slot is kept when asked for, for a swatch, or when the state's
// icon image exists (looked up with the selected bit even for menus).
bool_t reservesUpdateIconSpace(const vek::GuiItemStyleSet& p_set, uint32_t p_stateFlags)
{
    if (p_set.reserveIcon || !p_set.swatchHidden) {
        return 1;
    }
    if (p_set.iconHidden) {
        return 0;
    }
    return hasUpdateIconImage(p_set.icons[vek_selectGuiItemIconIndex(p_set, p_stateFlags)]);
}

// Everything but the separator and cell rules; p_data holds its defaults.
void fillUpdateCaptionData(const vek::GuiItemStyleSet& p_set, uint32_t p_stateFlags,
                           vek::IDrawingAttribute* p_iconImage, const vek::Rect<float>& p_iconSourceRect,
                           const vek::GuiTheme& p_theme, vek::GuiItemCaptionData& p_data)
{
    const uint32_t kind = p_set.kind;
    if (!p_set.captionHidden) {
        p_data.text = p_set.text;
    }
    p_data.kind = kind;
    p_data.glyph = p_set.glyph;
    p_data.progress = p_set.progress;
    p_data.progressOffset = p_set.progressOffset;
    p_data.headerHeight = p_set.headerHeight;
    p_data.trailingWidth = p_set.trailingWidth;
    p_data.checkerSize = p_set.checkerSize;
    p_data.vertical = p_set.vertical;
    p_data.centerCaption = p_set.centerCaption;
    p_data.captionPlacement = p_set.itemCaptionPlacement != vek::VEK_GUI_CAPTION_PLACEMENT_DEFAULT
                                  ? p_set.itemCaptionPlacement
                                  : p_set.captionPlacement;
    p_data.shortcutText = p_set.shortcutText;
    p_data.shortcutPosition = p_set.shortcutOffsetX;
    p_data.showSwatch = !p_set.swatchHidden;
    p_data.swatchColor = p_set.iconColor.resolve(p_theme);
    p_data.iconImage = p_set.iconHidden ? nullptr : p_iconImage;
    p_data.iconSourceRect = p_iconSourceRect;
    p_data.iconSize = vek::RectSize<float>(p_set.iconSize.x, p_set.iconSize.y);
    p_data.disclosure = kind == vek::VEK_GUI_ITEM_ROW ? p_set.disclosure : vek::VEK_GUI_DISCLOSURE_NONE;
    p_data.disclosureSize = p_set.disclosureSize;
    p_data.plusMinus = p_set.disclosurePlusMinus;
    p_data.indent = p_set.indent;
    p_data.textGap = p_set.gap + p_set.textX;

    if (kind == vek::VEK_GUI_ITEM_MENU) {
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

}  // namespace

void vek_updateGuiItemVisual(const vek::GuiItemStyleSet& p_set, vek::GuiItemVisual2D* p_visual, uint32_t p_stateFlags,
                             vek::IDrawingAttribute* p_iconImage, const vek::Rect<float>& p_iconSourceRect,
                             const vek::GuiTheme* p_theme)
{
    if (p_visual == nullptr) {
        VEK_LOG_ERROR("The argument visual is NULL. Unable to update a GUI item visual");
        return;
    }
    if (p_theme == nullptr) {
        vek_updateGuiItemVisual(p_set, p_visual, p_stateFlags, p_iconImage, p_iconSourceRect,
                                &vek_getDefaultGuiTheme());
        return;
    }

    // The resolution assigns every style: a thread's set is made once and
    // reused instead of six styles (with their fonts) made and freed per call.
    static thread_local vek::GuiItemStateStyleSet t_styles;
    vek::GuiItemStateStyleSet& styles = t_styles;
    uint32_t styleState = p_stateFlags;
    if (p_set.kind == vek::VEK_GUI_ITEM_MENU) {
        styleState &= ~vek::kGuiItemStateSelected;
    }
    vek_resolveGuiItemStateStyles(p_set, styleState, styles);

    vek::GuiItemCaptionData data;
    fillUpdateCaptionData(p_set, p_stateFlags, p_iconImage, p_iconSourceRect, *p_theme, data);

    if (p_set.kind == vek::VEK_GUI_ITEM_SEPARATOR) {
        data.text.clear();
        data.shortcutText.clear();
        data.iconImage = nullptr;
        data.reserveIcon = 0;
        data.disclosure = vek::VEK_GUI_DISCLOSURE_NONE;
        const vek::GuiColor transparent(0.0f, 0.0f, 0.0f, 0.0f);
        styles.base.background = transparent;
        styles.selected.style.background = transparent;
        styles.hover.style.background = transparent;
        styles.inactive.style.background = transparent;
    }
    if (p_set.cellsVisible) {
        data.text.clear();
        data.reserveIcon = 0;
        data.iconImage = nullptr;
        data.iconSize = vek::RectSize<float>(0.0f, 0.0f);
        data.disclosure = vek::VEK_GUI_DISCLOSURE_NONE;
    }

    p_visual->update(styles, styleState, data, p_theme);
}

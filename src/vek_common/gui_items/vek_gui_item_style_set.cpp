#include "vek_common/gui_items/vek_gui_item_style_set.h"

#include "vek_common/gui_items/vek_gui_item_state_styles.h"

#include <new>

namespace vek {

// Every style is reset by its own constructor (entries with mask 0); the
// item's fields take their defaults here, in declaration order.
GuiItemStyleSet::GuiItemStyleSet()
    : styles(),
      clientInsets(vek_setFloat4(0.0f, 0.0f, 0.0f, 0.0f)),
      selectedInactive(),
      selectedHover(),
      text(),
      captionHidden(0),
      itemCaptionPlacement(VEK_GUI_CAPTION_PLACEMENT_DEFAULT),
      kind(VEK_GUI_ITEM_ROW),
      glyph(VEK_GUI_GLYPH_NONE),
      progress(0.0f),
      progressOffset(0.0f),
      headerHeight(28.0f),
      trailingWidth(0.0f),
      checkerSize(16.0f),
      vertical(0),
      centerCaption(0),
      captionPlacement(VEK_GUI_CAPTION_PLACEMENT_RIGHT),
      shortcutText(),
      shortcutOffsetX(0.0f),
      submenu(0),
      separatorVertical(0),
      shortcutWidth(0.0f),
      iconSize(16.0f, 16.0f),
      iconColor(1.0f, 1.0f, 1.0f, 1.0f),
      iconHidden(0),
      swatchHidden(1),
      icons(),
      backgroundHidden(),
      indent(0.0f),
      gap(6.0f),
      textX(0.0f),
      reserveIcon(1),
      disclosure(VEK_GUI_DISCLOSURE_NONE),
      disclosureSize(10.0f),
      disclosurePlusMinus(0),
      customFont(0),
      customTextColor(0),
      itemFont(),
      itemTextColor(),
      state(0),
      focused(0),
      contentRect(),
      cellsVisible(0),
      cellSeparators(0),
      cells(),
      treeDepth(0),
      treeConnector(0),
      treeContinuesBelow(0),
      treeChildLine(0),
      treeLineLevels()
{
    // The base style of an item; the entries copy it below.
    GuiItemStyle& base = styles.base;
    base.font.size = 12.0f;
    base.padding = vek_setFloat4(6.0f, 3.0f, 6.0f, 3.0f);
    base.corners = vek_setFloat4B(5.0f, 5.0f, 5.0f, 5.0f);
    base.focusWidth = 1.0f;
    base.focusSpacing = -3.0f;

    vek_applyGuiItemThemeDefaults(*this);
}

// Member-wise: strings and fonts copied deeply, both arrays by value.
GuiItemStyleSet::GuiItemStyleSet(const GuiItemStyleSet& p_source) = default;
GuiItemStyleSet& GuiItemStyleSet::operator=(const GuiItemStyleSet& p_source) = default;
GuiItemStyleSet::~GuiItemStyleSet() = default;

}  // namespace vek

vek::GuiItemStyleSet* vek_resetGuiItemStyleSet(void* p_storage) { return new (p_storage) vek::GuiItemStyleSet(); }

// Drawing one GUI item element: its registration as drawn, its state, the
// item icon on its fill attribute, its visual, and for a row its cells (grid
// lines, expanders, icons, progress bars, check boxes, fitted texts, sort
// arrows, column separators); tree lines and the expression graph.
#include "vek_graphics/engines/vek_graphics_engine.h"

#include "vek_common/elements/vek_i_element.h"
#include "vek_common/elements/vek_i_element_2d.h"
#include "vek_common/gui/vek_gui_glyph.h"
#include "vek_common/gui_items/vek_gui_item_enums.h"
#include "vek_common/gui_items/vek_gui_item_state_styles.h"
#include "vek_common/gui_items/vek_gui_item_style_set.h"
#include "vek_common/gui_visuals/vek_gui_item_visual.h"
#include "vek_common/gui_visuals/vek_gui_item_visual_update.h"
#include "vek_common/materials/vek_i_drawing_attribute.h"
#include "vek_common/rendering/vek_i_graphics_context.h"
#include "vek_common/rendering/vek_i_uniform_buffer.h"
#include "vek_common/shapes/vek_i_item_element_2d.h"
#include "vek_common/values/vek_variable_value.h"
#include "vek_graphics/engines/vek_element_drawing_2d.h"
#include "vek_graphics/engines/vek_gui_item_engine_steps.h"
#include "vek_project/elements2d/vek_gui_item_state_flags.h"

#include <algorithm>

namespace vek {

namespace {

// Tree levels are indented this much.
constexpr float kItemTreeIndent = 12.0f;
// Icon tiles of a strip: 24 units, or the icon width and 8 from 16 up.
constexpr float kCellTile = 24.0f;
// Also the amount by which a strip icon is smaller than its tile: an icon width of 20 gives a tile
// of 28, while 12 gives the tile of 24 and is drawn at 16.
constexpr float kCellTileMargin = 8.0f;
constexpr float kCellGap = 6.0f;
// Width taken from a header's text for the sort arrow. The arrow itself is 14 wide, which leaves 4
// units to the cell's right edge.
constexpr float kSortArrowRoom = 18.0f;
constexpr float kSortArrowSide = 14.0f;
constexpr float kToggleGlyphSize = 18.0f;
// The left and right padding of 6 that cellPartStyles sets, taken off before text is fitted. The
// two have to change together.
constexpr float kTextRoom = 12.0f;

// A cell part's style: the row's current style without background, border
// and focus frame, padded (6, 1, 6, 1); the state entries stay off.
GuiItemStateStyleSet cellPartStyles(GuiItemVisual2D& p_row)
{
    GuiItemStateStyleSet styles;
    // Starting from the row's current style lets fonts and text colours follow the row's state
    // without giving the part that state.
    styles.base = p_row.getStyleState()->getStyle();
    styles.base.background = GuiColor(0.0f, 0.0f, 0.0f, 0.0f);
    styles.base.borderWidth = vek_setFloat4(0.0f, 0.0f, 0.0f, 0.0f);
    styles.base.padding = vek_setFloat4(6.0f, 1.0f, 6.0f, 1.0f);
    styles.base.focusWidth = 0.0f;
    return styles;
}

// What one cell's drawing needs of the row.
struct RowDrawing {
    // The members are borrowed from the running drawItem call, so a RowDrawing must not outlive
    // it. Sizes and positions are in item units, with the display scaling already in m_matrix.
    GraphicsEngine& m_engine;
    GuiItemStyleSet& m_data;
    GuiItemVisual2D* m_visual;
    // Can be null, in which case the cells show no icons, since there is nothing to clone.
    IDrawingAttribute* m_fill;
    uint32_t m_state;
    const Matrix3x3<float>& m_matrix;
    float m_height;
    float m_scale;
    const GuiTheme& m_theme;

    // Not null while a row is drawn: drawItem returns before it builds the row when there is no
    // context.
    IGraphicsContext* context() const { return m_engine.m_graphicsContext; }

    // p_visual drawn with p_size at p_matrix moved by (p_x, p_y), clipped to p_clip.
    void drawClipped(GuiItemVisual2D& p_visual, const Rect<float>& p_clip, const RectSize<float>& p_size, float p_x,
                     float p_y) const
    {
        // The clip is given in row coordinates under the unmoved matrix, while the visual has its
        // own offset. Set and restore take the same pair.
        context()->cmdDraw2DSetClipRect(p_clip, m_matrix);
        vek_drawGuiItemVisual2D(m_engine.m_guiItemRendering, p_visual, p_size,
                                vek_translateGuiItemMatrix(m_matrix, p_x, p_y), 1, m_scale);
        context()->cmdDraw2DRestoreClipRect(p_clip, m_matrix);
    }
};

// Where one content part of a cell goes.
struct CellContent {
    const GuiItemCellData& m_cell;
    // The cell's own visual, or for an icon strip the child that belongs to the tile.
    GuiItemVisual2D* m_target;
    uint64_t m_index;
    float m_tile;
    float m_x;
    float m_width;
    bool m_arrow;
    // Set when the expander is drawn as a visual of its own; the content then leaves out its
    // disclosure and indent.
    bool m_expander;
};

// The icon colour into the first material input of a cloned or held icon
// attribute, when that input is a colour.
void setIconColor(IDrawingAttribute* p_attribute, const GuiColor& p_color, const GuiTheme& p_theme)
{
    VariableValue* input = p_attribute->getMaterialUniform(0);
    if (input == nullptr) {
        return;
    }
    bool changed = false;
    // An input of the GUI colour type keeps the colour unresolved. A plain RGBA input gets the
    // value under the current theme, so a change of theme shows up as a difference and is written.
    // Inputs of other types are left alone.
    if (input->getType() == VEK_VARIABLE_GUI_COLOR) {
        changed = input->getValueGuiColor() != p_color;
        if (changed) {
            input->setValueGuiColor(p_color);
        }
    } else if (input->getType() == VEK_VARIABLE_COLOR_RGBA_FLOAT) {
        const ColorRGBA<float> resolved = p_color.resolve(p_theme);
        changed = !(input->getValueColorRGBAFloat() == resolved);
        if (changed) {
            input->setValueColorRGBAFloat(resolved);
        }
    }
    // The buffer is marked only after a real change, so redrawing with the same colour does not
    // flag the uniforms again.
    if (changed) {
        if (IUniformBuffer* uniforms = p_attribute->getMutableMaterialUniforms(0)) {
            uniforms->setChanged(1);
        }
    }
}

// The icon attribute of a cell part showing p_image: the one its visual
// holds, else a clone of the fill (*p_owned set: the caller releases it).
// Null, with a clone released, when it cannot show the image; p_rect then
// stays as it is.
IDrawingAttribute* cellIconAttribute(const RowDrawing& p_row, GuiItemVisual2D* p_target, const ResourceID& p_image,
                                     const GuiColor& p_color, Rect<float>& p_rect, bool* p_owned)
{
    *p_owned = false;
    if (!vek_hasGuiItemImage(p_image) || p_row.m_fill == nullptr) {
        return nullptr;
    }
    // The visual's attribute from an earlier draw is used again. Without one the row's fill is
    // cloned and not used directly, because several cells of one row can show different images and
    // colours.
    IDrawingAttribute* attribute = p_target->getMutableCaptionData()->iconImage;
    if (attribute == nullptr) {
        IObject* clone = p_row.m_fill->clone();
        attribute = dynamic_cast<IDrawingAttribute*>(clone);
        if (attribute == nullptr) {
            // A clone of some other type still carries a reference and is released here.
            if (clone != nullptr) {
                clone->release();
            }
            return nullptr;
        }
        *p_owned = true;
    }
    // Image and colour are set before the material is updated, and the image's rectangle is asked
    // for only after that update has succeeded.
    vek_setGuiItemAttributeImage(attribute, p_image);
    setIconColor(attribute, p_color, p_row.m_theme);
    if (p_row.m_engine.updateMaterialAssociatedToAttribute(attribute, "cell icon") &&
        vek_getGuiItemImageRect(p_row.context(), attribute, p_rect)) {
        return attribute;
    }
    // An attribute held by the visual stays with it; only a fresh clone is released. Clearing the
    // flag keeps the caller from releasing it a second time.
    if (*p_owned) {
        attribute->release();
        *p_owned = false;
    }
    return nullptr;
}

// Content part p_content.m_index of a cell: its style, icon and caption, by
// cell kind, placed, fitted and drawn clipped to the cell.
void drawCellContent(const RowDrawing& p_row, const CellContent& p_content)
{
    const GuiItemCellData& cell = p_content.m_cell;
    const GuiItemStyleSet& data = p_row.m_data;
    const bool strip = cell.kind == kGuiCellKindIconStrip;
    GuiItemVisual2D* target = p_content.m_target;

    // The part starts from the cell's own state. Of the row's flags only the disabled one is
    // passed down, so a hovered row does not make its check boxes look hovered.
    uint32_t state = cell.state;
    if (!cell.enabled || (p_row.m_state & kGuiItemStateDisabled) != 0) {
        state |= kGuiItemStateDisabled;
    }
    if (cell.checked) {
        state |= kGuiItemStateSelected;
    }

    GuiItemStateStyleSet styles = cellPartStyles(*p_row.m_visual);
    GuiItemStyle& style = styles.base;
    style.corners = vek_setFloat4B(0.0f, 0.0f, 0.0f, 0.0f);
    style.minSize = RectSize<float>(0.0f, 0.0f);
    if (cell.customFont) {
        style.font = cell.font;
    }
    if (cell.customTextColor) {
        style.foreground = cell.textColor;
    }
    // Comes after the custom text colour, so a disabled cell shows the disabled colour even when
    // it has one of its own.
    if (!cell.enabled) {
        style.foreground = GuiColor(VEK_GUI_COLOR_TYPE_BUTTON_DISABLED_TEXT);
    }

    ResourceID image;
    if (strip) {
        image = cell.images.m_data[p_content.m_index];
    } else {
        // The icon follows the row's state, not the cell's. A state without an image of its own
        // falls back to the cell's first icon.
        const uint32_t index = vek_selectGuiItemIconIndex(data, p_row.m_state);
        image = vek_hasGuiItemImage(cell.icons[index]) ? cell.icons[index] : cell.icons[0];
    }
    const bool hasImage = vek_hasGuiItemImage(image);
    Rect<float> iconRect(0.0f, 0.0f, 16.0f, 16.0f);
    bool owned = false;
    // A progress bar shows no icon.
    IDrawingAttribute* icon = cell.kind == kGuiCellKindProgress
                                  ? nullptr
                                  : cellIconAttribute(p_row, target, image, cell.iconColor, iconRect, &owned);

    GuiItemCaptionData caption;
    caption.iconImage = icon;
    caption.iconSourceRect = iconRect;
    caption.iconSize = cell.iconSize;
    // Follows whether an image is named, not whether it could be prepared, so the text does not
    // jump sideways when the icon becomes available.
    caption.reserveIcon = hasImage;
    caption.disclosure = cell.disclosure;
    caption.indent = cell.indent;
    caption.disclosureSize = data.disclosureSize;
    caption.plusMinus = data.disclosurePlusMinus;
    caption.textGap = kCellGap;
    // The expander's own visual shows the indent and disclosure, and the content has already been
    // moved past them by drawCell.
    if (p_content.m_expander) {
        caption.indent = 0.0f;
        caption.disclosure = VEK_GUI_DISCLOSURE_NONE;
    }
    caption.centerCaption = cell.alignment == kGuiColumnAlignCenter;
    caption.captionAtEnd = cell.alignment == kGuiColumnAlignRight;

    float x = p_content.m_x;
    float width = p_content.m_width;
    float y = 0.0f;
    float height = p_row.m_height;
    if (strip) {
        // The icon fills the tile but for the margin, 16 in a tile of 24, whatever size the cell
        // asks for.
        caption.iconSize = RectSize<float>(p_content.m_tile - kCellTileMargin, p_content.m_tile - kCellTileMargin);
        caption.centerCaption = 1;
    } else if (cell.kind == kGuiCellKindProgress) {
        caption.progress = cell.progress;
        caption.kind = VEK_GUI_ITEM_PROGRESS;
        caption.reserveIcon = 0;
        caption.centerCaption = 1;
        style.background = GuiColor(VEK_GUI_COLOR_TYPE_PROGRESS_BACKGROUND);
        style.foreground = GuiColor(VEK_GUI_COLOR_TYPE_PROGRESS_TEXT);
        // The colour of the bar's filled part travels in the style's focus colour; the focus frame
        // itself has no width.
        style.focusColor = GuiColor(VEK_GUI_COLOR_TYPE_PROGRESS_FILL);
        style.corners = vek_setFloat4B(3.0f, 3.0f, 3.0f, 3.0f);
        style.padding = vek_setFloat4(2.0f, 2.0f, 2.0f, 2.0f);
        // The bar is inset by 6 at the sides and 5 above and below: a cell of 100 by 24 has a bar
        // of 88 by 14. Small cells end at 0, not below.
        x += 6.0f;
        width = std::max(width - 12.0f, 0.0f);
        y = 5.0f;
        height = std::max(p_row.m_height - 10.0f, 0.0f);
    } else if (cell.kind == kGuiCellKindCheckbox || cell.kind == kGuiCellKindIconButton) {
        caption.kind = VEK_GUI_ITEM_TOGGLE;
        caption.disclosureSize = kToggleGlyphSize;
        caption.glyph = cell.kind == kGuiCellKindCheckbox ? static_cast<uint32_t>(VEK_GUI_GLYPH_CHECK)
                                                          : static_cast<uint32_t>(cell.glyph);
        caption.centerCaption = cell.text.isEmpty() || cell.alignment == kGuiColumnAlignCenter;
        style.corners = vek_setFloat4B(3.0f, 3.0f, 3.0f, 3.0f);
        // Pressed wins over hover. Below, the disabled colour is set after the selected one, so a
        // checked but disabled box looks disabled.
        if ((state & kGuiItemStatePressed) != 0) {
            style.background = GuiColor(VEK_GUI_COLOR_TYPE_BUTTON_PRESSED_BACKGROUND);
        } else if ((state & kGuiItemStateHover) != 0) {
            style.background = GuiColor(VEK_GUI_COLOR_TYPE_BUTTON_HOVER_BACKGROUND);
        }
        if ((state & kGuiItemStateSelected) != 0) {
            style.foreground = GuiColor(VEK_GUI_COLOR_TYPE_ACCENT);
        }
        if ((state & kGuiItemStateDisabled) != 0) {
            style.foreground = GuiColor(VEK_GUI_COLOR_TYPE_BUTTON_DISABLED_TEXT);
        }
        if ((state & kGuiItemStateFocused) != 0) {
            style.borderWidth = vek_setFloat4(1.0f, 1.0f, 1.0f, 1.0f);
            style.borderColor = GuiColor(VEK_GUI_COLOR_TYPE_ACCENT);
        }
        // The button is inset by 3 on all sides, which keeps its hover background and focus border
        // off the cell's edges.
        x += 3.0f;
        width = std::max(width - 6.0f, 0.0f);
        y = 3.0f;
        height = std::max(p_row.m_height - 6.0f, 0.0f);
    }

    float fitWidth = width - kTextRoom;
    if (p_content.m_arrow) {
        // A part 100 wide keeps 82 beside the arrow and fits its text to 70. One narrower than 18
        // gets width 0 and a negative fit, which the next step raises to 0.
        if (width - kSortArrowRoom < 0.0f) {
            width = 0.0f;
            fitWidth = -kTextRoom;
        } else {
            width -= kSortArrowRoom;
            fitWidth = width - kTextRoom;
        }
    }
    // What is left for the text. In a text cell 120 wide without an arrow the start is 108; an
    // indent of 12 leaves 96, an icon of 16 with its gap 74, an expander of 10 with its gap 58.
    float textWidth = std::max(fitWidth - cell.indent, 0.0f);
    if (caption.reserveIcon) {
        textWidth -= cell.iconSize.width + caption.textGap;
    }
    if (cell.disclosure != VEK_GUI_DISCLOSURE_NONE) {
        textWidth -= caption.disclosureSize + caption.textGap;
    }
    // Fitted with the font chosen above, so cell fonts must be settled before this point. The
    // tiles of a strip carry no cell text.
    caption.text =
        target->getFittedText(p_row.context(), strip ? String() : cell.text, style.font, textWidth, p_row.m_scale);

    target->update(styles, state, caption, &p_row.m_theme);
    // The clip is the whole cell, not the inset part, so anything too wide is cut at the cell's
    // edge and cannot run into its neighbour.
    p_row.drawClipped(*target, Rect<float>(cell.x, 0.0f, cell.width, p_row.m_height),
                      RectSize<float>(width, height), x, y);
    // A clone is needed until the visual has been updated and drawn; after that this function
    // gives back its own reference.
    if (owned) {
        icon->release();
    }
}

// The cell's separate expander (cell kinds other than TEXT with a
// disclosure): transparent, over the whole cell.
void drawCellExpander(const RowDrawing& p_row, const GuiItemCellData& p_cell, GuiItemVisual2D* p_expander)
{
    GuiItemStateStyleSet styles = cellPartStyles(*p_row.m_visual);
    GuiItemCaptionData caption;
    caption.reserveIcon = 0;
    caption.disclosure = p_cell.disclosure;
    caption.indent = p_cell.indent;
    caption.disclosureSize = p_row.m_data.disclosureSize;
    caption.plusMinus = p_row.m_data.disclosurePlusMinus;
    // State 0 keeps the expander free of the cell's hover and selection.
    p_expander->update(styles, 0, caption, &p_row.m_theme);
    p_row.drawClipped(*p_expander, Rect<float>(p_cell.x, 0.0f, p_cell.width, p_row.m_height),
                      RectSize<float>(p_cell.width, p_row.m_height), p_cell.x, 0.0f);
}

// A column header's sort arrow at the right of the cell: UP for sort
// order 1, DOWN for any other.
void drawCellSortArrow(const RowDrawing& p_row, const GuiItemCellData& p_cell, GuiItemVisual2D* p_arrow)
{
    GuiItemStateStyleSet styles = cellPartStyles(*p_row.m_visual);
    styles.base.foreground = GuiColor(VEK_GUI_COLOR_TYPE_ACCENT);
    styles.base.padding = vek_setFloat4(0.0f, 0.0f, 0.0f, 0.0f);
    styles.base.minSize = RectSize<float>(0.0f, 0.0f);
    GuiItemCaptionData caption;
    caption.reserveIcon = 0;
    caption.kind = VEK_GUI_ITEM_TOGGLE;
    caption.centerCaption = 1;
    caption.disclosureSize = 12.0f;
    caption.glyph = p_cell.sortOrder == 1 ? VEK_GUI_GLYPH_UP : VEK_GUI_GLYPH_DOWN;
    p_arrow->update(styles, 0, caption, &p_row.m_theme);
    // In a cell at 100 with a width of 80 the arrow starts at 162 and ends at 176; in a row 24
    // high it starts at 5. A cell narrower than 18 puts it at its left edge, where the clip cuts
    // it.
    p_row.drawClipped(*p_arrow, Rect<float>(p_cell.x, 0.0f, p_cell.width, p_row.m_height),
                      RectSize<float>(kSortArrowSide, kSortArrowSide),
                      p_cell.x + std::max(p_cell.width - kSortArrowRoom, 0.0f),
                      std::max((p_row.m_height - kSortArrowSide) * 0.5f, 0.0f));
}

// Cell p_index of the row, when its width is above 0: tree lines, expander,
// contents, sort arrow; a column header's separator.
void drawCell(const RowDrawing& p_row, uint64_t p_index)
{
    const GuiItemCellData& cell = p_row.m_data.cells.m_data[p_index];
    // The negated test also skips a width that is NaN. A skipped cell keeps its visual, as the
    // index still belongs to it.
    if (!(cell.width > 0.0f)) {
        return;
    }
    const GuiItemStyleSet& data = p_row.m_data;
    GuiItemVisual2D* cellVisual = p_row.m_visual->getChild(p_index);
    const float height = p_row.m_height;
    const uint32_t disclosure = cell.disclosure;
    // The tree lines go first and lie under the content. Their connector is the expander's centre:
    // 6 of padding, the indent and half the expander, so 23 for a cell at 0 with an indent of 12
    // and an expander of 10.
    if (disclosure != VEK_GUI_DISCLOSURE_NONE) {
        GraphicsEngine::drawTreeLines(p_row.context(), data, Rect<float>(cell.x, 0.0f, cell.width, height),
                                      static_cast<int32_t>(disclosure), &p_row.m_matrix,
                                      cell.x + 6.0f + cell.indent + 0.5f * data.disclosureSize, p_row.m_scale);
    }
    const bool strip = cell.kind == kGuiCellKindIconStrip;
    const float tile = cell.iconSize.width >= 16.0f ? cell.iconSize.width + kCellTileMargin : kCellTile;
    uint64_t count = 1;
    if (strip) {
        const float fits = cell.width / tile;
        // Only whole tiles count: a cell 100 wide holds 4 tiles of 24, so a fifth image is left
        // out.
        count = fits < 0.0f ? 0 : std::min<uint64_t>(cell.images.getSize(), static_cast<uint64_t>(fits));
    }
    // A text cell shows its expander as part of its caption; the other kinds need a separate
    // visual for it.
    const bool expander = cell.kind != kGuiCellKindText && disclosure != VEK_GUI_DISCLOSURE_NONE;
    const float contentX = expander ? cell.indent + data.disclosureSize + 6.0f : 0.0f;
    const bool arrow = data.kind == VEK_GUI_ITEM_COLUMN_HEADER && cell.sortOrder != 0;
    // A strip's children are its icons, then its expander, then its arrow;
    // other kinds have the arrow at 0 and the expander at 1.
    const uint64_t expanderIndex = strip ? count : 1;
    const uint64_t arrowIndex = strip ? count + (expander ? 1 : 0) : 0;
    if (strip) {
        // The tail is cut before children are fetched, since in a strip the places of expander and
        // arrow shift with the number of icons.
        cellVisual->truncateChildren(count + (expander ? 1 : 0) + (arrow ? 1 : 0));
    } else {
        // An expander sits at 1, so two children are kept even when there is no arrow at 0.
        cellVisual->truncateChildren(expander ? 2 : (arrow ? 1 : 0));
    }
    if (expander) {
        drawCellExpander(p_row, cell, cellVisual->getChild(expanderIndex));
    }
    // A widget cell gets tree lines and an expander but no content of its own here.
    if (cell.kind != kGuiCellKindWidget) {
        for (uint64_t index = 0; index < count; ++index) {
            CellContent content{cell, strip ? cellVisual->getChild(index) : cellVisual, index, tile,
                                0.0f, 0.0f, arrow, expander};
            if (strip) {
                // With tiles of 24, a content start of 28 and a cell at 100, the icon with index 2
                // lies at 176.
                content.m_x = static_cast<float>(index) * tile + contentX + cell.x;
                content.m_width = tile;
            } else {
                content.m_x = contentX + cell.x;
                content.m_width = cell.width - contentX;
            }
            // An expander that takes more than the cell's width leaves a content width of 0
            // instead of a negative one.
            content.m_width = std::max(content.m_width, 0.0f);
            drawCellContent(p_row, content);
        }
        if (arrow) {
            drawCellSortArrow(p_row, cell, cellVisual->getChild(arrowIndex));
        }
    }
    // The separator is drawn after the content and whatever the cell's kind is, 1 unit wide and 5
    // short of the row's top and bottom.
    if (data.kind == VEK_GUI_ITEM_COLUMN_HEADER) {
        ColorRGBA<float> border = GuiColor(VEK_GUI_COLOR_TYPE_BORDER).resolve(p_row.m_theme);
        p_row.context()->cmdDraw2DRectColor(
            Rect<float>(cell.x + cell.width - 1.0f, 5.0f, 1.0f, std::max(height - 10.0f, 0.0f)), &p_row.m_matrix,
            nullptr, &border, nullptr, 0.0f, 0);
    }
}

// The row's grid lines, at the right and bottom edge of every cell (width
// 0 included), in the border colour at 60 % of its alpha.
void drawGridLines(const RowDrawing& p_row)
{
    ColorRGBA<float> color = GuiColor(VEK_GUI_COLOR_TYPE_BORDER).resolve(p_row.m_theme);
    color.a *= 0.6f;
    const float height = p_row.m_height;
    // The lines are plain rectangles of 1 unit inside the cell's right and bottom edges, so they
    // take no extra room. They go through the cells directly and do not depend on what drawCell
    // skips.
    for (uint64_t index = 0; index < p_row.m_data.cells.getSize(); ++index) {
        const GuiItemCellData& cell = p_row.m_data.cells.m_data[index];
        p_row.context()->cmdDraw2DRectColor(Rect<float>(cell.x + cell.width - 1.0f, 0.0f, 1.0f, height),
                                            &p_row.m_matrix, nullptr, &color, nullptr, 0.0f, 0);
        p_row.context()->cmdDraw2DRectColor(Rect<float>(cell.x, std::max(height - 1.0f, 0.0f), cell.width, 1.0f),
                                            &p_row.m_matrix, nullptr, &color, nullptr, 0.0f, 0);
    }
}

}  // namespace

// Both overloads lead to the same template. T matters for the item's interfaces and for the matrix
// and rectangle read from it; the drawing itself is done in float.
void GraphicsEngine::drawItemElement2D(IElement2D<float>* p_element, IElement* p_owner)
{
    drawItem(p_element, p_owner);
}

void GraphicsEngine::drawItemElement2D(IElement2D<double>* p_element, IElement* p_owner)
{
    drawItem(p_element, p_owner);
}

// Registers the item, works out its state and icon, updates and draws its visual, then adds what
// lies on top: a graph, a row's cells or tree lines. The visual's children serve either cells or
// graph nodes, so each path trims them for its own use.
template <typename T>
void GraphicsEngine::drawItem(IElement2D<T>* p_element, IElement* p_owner)
{
    ElementReserved* reserved = p_element != nullptr ? p_element->getElementReserved() : nullptr;
    if (reserved == nullptr || !reserved->isEffectivelyVisible()) {
        return;
    }
    IItemElement2D<T>* item = dynamic_cast<IItemElement2D<T>*>(p_element);
    Element2DReserved<T>* reserved2D = p_element->getElement2DReserved();
    GuiItemStyleSet* data = item != nullptr ? item->getMutableItemStyle() : nullptr;
    GuiItemVisual2D* visual = item != nullptr ? item->getItemVisual() : nullptr;
    if (data == nullptr || visual == nullptr || reserved2D == nullptr) {
        return;
    }

    IObject* key = p_element;
    // The map takes one reference per element, on the first insert; later draws only set the flag
    // back to 1. Whoever removes an entry has that reference to release. Items that are not
    // visible have already returned and are not marked.
    auto entry = m_drawnItemElements.find(key);
    if (entry != m_drawnItemElements.end()) {
        entry->m_second = 1;
    } else {
        key->addRef();
        m_drawnItemElements.insert(key, 1);
    }

    uint32_t state =
        vek_computeGuiItemStateFlags<T>(p_element, p_owner, data->state | (data->focused ? kGuiItemStateFocused : 0u));
    // A graph fills its whole item, and without this the entire view would change its look
    // whenever the pointer is over it.
    if (data->kind == VEK_GUI_ITEM_EXPRESSION_GRAPH) {
        state &= ~(kGuiItemStateHover | kGuiItemStatePressed);
    }

    Rect<float> iconRect(0.0f, 0.0f, 16.0f, 16.0f);
    const uint32_t imageIndex = vek_selectGuiItemIconIndex(*data, state);
    IDrawingAttribute* fill = vek_getGuiItemDrawingAttribute(p_element->getGraphicsAttribute(0));
    IDrawingAttribute* icon = nullptr;
    // Only an item without cells puts the image on its own fill. In a row the fill is what the
    // cells clone for their icons. If the image cannot be prepared, the visual is updated without
    // an icon.
    if (!data->cellsVisible && vek_hasGuiItemImage(data->icons[imageIndex]) && fill != nullptr) {
        vek_setGuiItemAttributeImage(fill, data->icons[imageIndex]);
        if (updateMaterialAssociatedToAttribute(fill, "item icon") &&
            vek_getGuiItemImageRect(m_graphicsContext, fill, iconRect)) {
            icon = fill;
        }
    }

    const GuiTheme theme = currentGuiTheme();
    vek_updateGuiItemVisual(*data, visual, state, icon, iconRect, &theme);

    // The visual is already up to date when this returns, so only the drawing is skipped. The
    // scaling is divided by below and must be above 0; the negated test turns away NaN too.
    const float scale = static_cast<float>(reserved2D->getSolvedDisplayScaling());
    if (!(scale > 0.0f) || m_graphicsContext == nullptr) {
        return;
    }
    Matrix3x3<float> matrix = vek_toFloatMatrix(reserved2D->getSolvedRenderMatrix());
    // With the scaling in the matrix, everything after this works in unscaled units: a rectangle
    // 300 wide at a scaling of 1.5 is drawn as 200.
    matrix.scale(Vector2<float>(scale, scale));
    const Rect<T>& rect = reserved2D->getResourceRect();
    const RectSize<float> size(static_cast<float>(rect.width) / scale, static_cast<float>(rect.height) / scale);

    vek_drawGuiItemVisual2D(m_guiItemRendering, *visual, size, matrix, 1, scale);

    if (data->cellsVisible && data->kind == VEK_GUI_ITEM_EXPRESSION_GRAPH) {
        // Returns before the trimming below, which goes by the number of cells and would cut away
        // the visuals of the graph's nodes.
        drawExpressionGraph(p_element, p_owner, visual, &matrix, &size, scale);
        return;
    }
    if (data->cellsVisible) {
        visual->truncateChildren(data->cells.getSize());
        // The values follow the order in which RowDrawing declares its members. The theme and
        // matrix are locals of this call.
        const RowDrawing row{*this, *data, visual, fill, state, matrix, size.height, scale, theme};
        // Drawn before the cells, so that their content lies over the lines.
        if (data->cellSeparators) {
            drawGridLines(row);
        }
        // The count and the flag are read again after each cell.
        for (uint64_t index = 0; data->cellsVisible && index < data->cells.getSize(); ++index) {
            drawCell(row, index);
        }
        return;
    }
    if (data->disclosure != VEK_GUI_DISCLOSURE_NONE &&
        (data->treeConnector || data->treeChildLine || data->treeLineLevels.getSize() != 0)) {
        // The area starts left of the item by its indent, because the lines of outer levels run
        // there: depth 2 makes it begin at -24 and adds 24 to its width.
        const float depth = kItemTreeIndent * static_cast<float>(data->treeDepth);
        // The expander's centre, taken from the visual's layout and therefore asked for after the
        // visual has been drawn at this size. Content at 6, no indent and an expander of 10 give
        // 11.
        const float connectorX =
            visual->getLayoutRect(kGuiItemRectContent).x + data->indent + 0.5f * data->disclosureSize;
        drawTreeLines(m_graphicsContext, *data, Rect<float>(-depth, 0.0f, size.width + depth, size.height),
                      static_cast<int32_t>(data->disclosure), &matrix, connectorX, scale);
    }
    if (data->kind == VEK_GUI_ITEM_EXPRESSION_GRAPH) {
        drawExpressionGraph(p_element, p_owner, visual, &matrix, &size, scale);
    } else {
        // An item that showed cells or a graph earlier gives up those visuals once it shows
        // neither.
        visual->truncateChildren(0);
    }
}

}  // namespace vek

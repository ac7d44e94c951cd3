/*
 * Brings a GUI item's visual up to date with its style, state and solved rectangle, and gives the
 * layout two answers about the item: its natural size and the rectangle left for its children. The
 * refresh writes the shortcut width and content rectangle back into the item's style, while the
 * other two functions only read. The natural size comes from the visual as it stands, so a refresh
 * has to come first for it to reflect the current texts. The visual works in float, so values are
 * converted on the way in and out for a double canvas.
 */
#include "vek_engine/compositor/vek_compositor_item_elements.h"

#include "vek_common/gui/vek_gui_item_style.h"
#include "vek_common/gui/vek_gui_theme.h"
#include "vek_common/gui_items/vek_gui_item_enums.h"
#include "vek_common/gui_visuals/vek_gui_context_theme.h"
#include "vek_common/gui_visuals/vek_gui_item_visual.h"
#include "vek_common/gui_visuals/vek_gui_item_visual_update.h"
#include "vek_common/rendering/vek_i_graphics_context.h"
#include "vek_project/elements2d/vek_gui_item_state_flags.h"

namespace vek {

namespace {

// The lowest top inset of a GROUP beyond its font size.
constexpr float kGroupTopInsetBeyondFont = 10.0f;

// A NaN fails the comparison and so also becomes zero.
template <typename T>
T itemAtLeastZero(T p_value)
{
    return p_value > T(0) ? p_value : T(0);
}

}  // namespace

// Without a style or a visual nothing is touched. Otherwise the steps depend on their order: state
// flags, visual update, text measuring, layout in the solved box, then the write-back to the
// style.
template <typename T>
void vek_refreshCompositorItem(IItemElement2D<T>* p_item, IElement2D<T>* p_parent, IGraphicsContext* p_context,
                               T p_scale)
{
    GuiItemStyleSet* style = p_item->getMutableItemStyle();
    GuiItemVisual2D* visual = p_item->getItemVisual();
    if (style == nullptr || visual == nullptr) {
        return;
    }
    const uint32_t own = style->state | (style->focused ? kGuiItemStateFocused : 0u);
    const uint32_t flags = vek_computeGuiItemStateFlags<T>(p_item, p_parent, own);
    const GuiTheme theme = vek_getGuiThemeOfContext(p_context);
    // The icon the drawing chose last stays until it chooses again.
    IDrawingAttribute* icon = visual->getCaptionData().iconImage;
    const Rect<float> iconSource = visual->getCaptionData().iconSourceRect;
    // Taken before the update, so that text or layout changes from any of the steps below show up
    // in the comparison.
    const GuiItemRevisions before = visual->getRevisions();
    vek_updateGuiItemVisual(*style, visual, flags, icon, iconSource, &theme);

    const Rect<T> solved = p_item->getElement2DReserved()->getSolvedRect();
    const RectSize<float> box(static_cast<float>(itemAtLeastZero(solved.width)),
                              static_cast<float>(itemAtLeastZero(solved.height)));
    // Layout runs only once measuring has succeeded; if either fails, the style keeps its previous
    // shortcut width and content rectangle.
    if (!visual->measureTexts(p_context, static_cast<float>(p_scale)) || !visual->layout(box)) {
        return;
    }
    const GuiItemRevisions after = visual->getRevisions();
    // With both revisions unchanged the style already goes with this layout and is left unwritten.
    if (after.text == before.text && after.layout == before.layout) {
        return;
    }
    const float shortcutWidth = visual->getShortcutWidth();
    style->shortcutWidth = shortcutWidth;
    const RectSize<float> natural = visual->getNaturalSize();
    const float naturalWidth = natural.width;
    const float naturalHeight = natural.height;
    // The shortcut's share of the natural width is taken off the content: gap 4, textX 6 and a
    // shortcut 30 wide give 40, so a natural width of 120 leaves 80. A negative sum of gap and
    // textX counts as zero.
    const float inset = visual->getCaptionData().shortcutText.isEmpty()
                            ? 0.0f
                            : itemAtLeastZero(style->gap + style->textX) + shortcutWidth;
    style->contentRect = Rect<float>(0.0f, 0.0f, itemAtLeastZero(naturalWidth - inset), naturalHeight);
}

// Measures nothing itself; an item without a visual or caption data has size zero.
template <typename T>
RectSize<T> vek_measureCompositorItem(IItemElement2D<T>* p_item)
{
    GuiItemVisual2D* visual = p_item->getItemVisual();
    if (visual == nullptr || !visual->hasCaptionData()) {
        return RectSize<T>(T(0), T(0));
    }
    // By value: the size is packed.
    const RectSize<float> natural = visual->getNaturalSize();
    const float width = natural.width;
    const float height = natural.height;
    return RectSize<T>(static_cast<T>(width), static_cast<T>(height));
}

// An item without a style passes the rectangle through unchanged. Negative insets count as zero,
// so the result does not grow beyond p_childRect.
template <typename T>
Rect<T> vek_insetCompositorItemChildRect(IItemElement2D<T>* p_item, const Rect<T>& p_childRect)
{
    const GuiItemStyleSet* style = p_item->getItemStyle();
    if (style == nullptr) {
        return p_childRect;
    }
    const GuiEdges& insets = style->clientInsets;
    const T left = static_cast<T>(itemAtLeastZero(insets.left));
    T top = static_cast<T>(itemAtLeastZero(insets.top));
    const T right = static_cast<T>(itemAtLeastZero(insets.right));
    const T bottom = static_cast<T>(itemAtLeastZero(insets.bottom));
    // A group's top inset has a floor that follows the font in use: at size 12 it is 22, so an
    // inset of 8 becomes 22 and one of 30 stays.
    if (style->kind == VEK_GUI_ITEM_GROUP) {
        const float fontSize = style->customFont ? style->itemFont.size : style->styles.base.font.size;
        const T lowest = static_cast<T>(kGroupTopInsetBeyondFont + itemAtLeastZero(fontSize));
        top = top > lowest ? top : lowest;
    }
    // Insets larger than the rectangle collapse the size to zero, yet the origin still moves by
    // the full left and top: width 100 with 60 on each side gives width 0 at x + 60.
    return Rect<T>(p_childRect.x + left, p_childRect.y + top, itemAtLeastZero(p_childRect.width - left - right),
                   itemAtLeastZero(p_childRect.height - top - bottom));
}

// The template bodies live in this source file, so each number type used elsewhere needs its
// instantiation here to link.
#define VEK_INSTANTIATE_COMPOSITOR_ITEM(T)                                                                      \
    template void vek_refreshCompositorItem<T>(IItemElement2D<T>*, IElement2D<T>*, IGraphicsContext*, T);      \
    template RectSize<T> vek_measureCompositorItem<T>(IItemElement2D<T>*);                                     \
    template Rect<T> vek_insetCompositorItemChildRect<T>(IItemElement2D<T>*, const Rect<T>&);
VEK_INSTANTIATE_COMPOSITOR_ITEM(float)
VEK_INSTANTIATE_COMPOSITOR_ITEM(double)
#undef VEK_INSTANTIATE_COMPOSITOR_ITEM

}  // namespace vek

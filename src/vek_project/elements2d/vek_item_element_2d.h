// The 2D element of one GUI item: its style set, stored and copied, and the
// visual the drawing engines build from it.
#ifndef VEK_PROJECT_ELEMENTS2D_VEK_ITEM_ELEMENT_2D_H
#define VEK_PROJECT_ELEMENTS2D_VEK_ITEM_ELEMENT_2D_H

#include "vek_common/gui_items/vek_gui_item_style_set.h"
#include "vek_common/gui_visuals/vek_gui_item_visual.h"
#include "vek_common/shapes/vek_i_item_element_2d.h"
#include "vek_project/elements/vek_element_2d.h"
#include "vek_project/elements2d/vek_element_2d_kind_members.h"

namespace vek {

// T is float or double. A new or cleared element has the default style set
// and a fresh visual. Copies take the whole style set (cells included) with
// its focused flag cleared and leave the visual alone. The ten state icons
// are reported and remapped as "Textures" resources.
template <typename T>
class ItemElement2D : public Element2D<T>, public virtual IItemElement2D<T> {
public:
    VEK_ELEMENT_2D_KIND_MEMBERS(ItemElement2D)
    VEK_I_ELEMENT_2D_KIND_ATTRIBUTE_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)
    VEK_I_ITEM_ELEMENT_2D_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

protected:
    GuiItemStyleSet m_itemStyle;
    GuiItemVisual2D m_itemVisual;

private:
    // The visual made anew: its caption data, children and drawing resources
    // are given up.
    void resetItemVisual();
};

// Compiled once (vek_item_element_2d.cpp).
extern template class ItemElement2D<float>;
extern template class ItemElement2D<double>;

}  // namespace vek

#endif

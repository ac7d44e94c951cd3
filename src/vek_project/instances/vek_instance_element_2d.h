// A 2D element that shows a 2D template: its own molded copy of the
// template's content, adapted by an aspect selection and aspect variables,
// or the content itself, shared.
#ifndef VEK_PROJECT_INSTANCES_VEK_INSTANCE_ELEMENT_2D_H
#define VEK_PROJECT_INSTANCES_VEK_INSTANCE_ELEMENT_2D_H

#include "vek_common/base/vek_types.h"
#include "vek_common/elements/vek_i_instance_element_2d.h"
#include "vek_common/elements/vek_i_template_2d.h"
#include "vek_common/elements/vek_i_view_item.h"
#include "vek_common/project/vek_aspect_value_types.h"
#include "vek_project/elements/vek_element_2d.h"
#include "vek_project/instances/vek_instance_element_core.h"
#include "vek_project/instances/vek_instance_element_level_members.h"

namespace vek {

// T is float or double. A new instance has an empty reference (relocation
// flag set), no variables, the selections "Normal", is molded and shows
// nothing. Stored after the 2D element's fields: "reference", the three
// selections, "aspectVariables" and "moldedAspect" (an attribute in the text
// encodings). A copy takes the template's GUID (to be relocated), the
// selections, the molded flag and the variables that hold a value; never
// the unfolded aspect or the bound view item.
template <typename T>
class InstanceElement2D : public Element2D<T>, public virtual IInstanceElement2D<T> {
public:
    VEK_INSTANCE_ELEMENT_LEVEL_MEMBERS(InstanceElement2D, 2D)

    // The private part's view item (one reference held).
    IViewItem<T>* getBoundViewItemOf(bool_t p_addRef);
    void setBoundViewItemOf(IViewItem<T>* p_item);

protected:
    InstanceElementCore<IElement2D<T>, ITemplate2D<T>> m_instance;
    IViewItem<T>* m_boundViewItem;

private:
    bool_t selectAspect(InstanceSelectionEnum p_which, const String& p_name, String& p_member);

    InstanceElement2DReserved<T>* m_reservedInstanceElement2D;
};

// Compiled once (vek_instance_element_2d.cpp).
extern template class InstanceElement2D<float>;
extern template class InstanceElement2D<double>;

}  // namespace vek

#endif

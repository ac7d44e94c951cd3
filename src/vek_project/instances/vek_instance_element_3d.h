// A 3D element that shows a 3D template: its own molded copy of the
// template's content, adapted by an aspect selection and aspect variables,
// or the content itself, shared.
#ifndef VEK_PROJECT_INSTANCES_VEK_INSTANCE_ELEMENT_3D_H
#define VEK_PROJECT_INSTANCES_VEK_INSTANCE_ELEMENT_3D_H

#include "vek_common/base/vek_types.h"
#include "vek_common/elements/vek_i_instance_element_3d.h"
#include "vek_common/elements/vek_i_template_3d.h"
#include "vek_common/project/vek_aspect_value_types.h"
#include "vek_project/elements/vek_element_3d.h"
#include "vek_project/instances/vek_instance_element_core.h"
#include "vek_project/instances/vek_instance_element_level_members.h"

namespace vek {

// T is float or double. A new instance has an empty reference (relocation
// flag set), no variables, the selections "Normal", is molded and shows
// nothing. Stored after the 3D element's fields: "reference", the three
// selections, "aspectVariables" and "moldedAspect" (an attribute in the text
// encodings). A copy takes the template's GUID (to be relocated), the
// selections, the molded flag and the variables that hold a value; never
// the unfolded aspect or the remembered template.
template <typename T>
class InstanceElement3D : public Element3D<T>, public virtual IInstanceElement3D<T> {
public:
    VEK_INSTANCE_ELEMENT_LEVEL_MEMBERS(InstanceElement3D, 3D)

    // The private part's remembered template.
    bool_t isUpToDateWithTemplateOf(ITemplate3D<T>* p_template);
    void rememberTemplateOf(ITemplate3D<T>* p_template);

protected:
    InstanceElementCore<IElement3D<T>, ITemplate3D<T>> m_instance;
    // The template the 3D geometry engine unfolded last.
    GUID_t m_unfoldedTemplateGUID;
    uint64_t m_unfoldedTemplateVersion;

private:
    bool_t selectAspect(InstanceSelectionEnum p_which, const String& p_name, String& p_member);

    InstanceElement3DReserved<T>* m_reservedInstanceElement3D;
};

// Compiled once (vek_instance_element_3d.cpp).
extern template class InstanceElement3D<float>;
extern template class InstanceElement3D<double>;

}  // namespace vek

#endif

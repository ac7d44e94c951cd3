// The template 2D instance elements refer to: a template with the item
// boundary it suggests for the items made from it.
#ifndef VEK_PROJECT_TEMPLATES_VEK_TEMPLATE_2D_H
#define VEK_PROJECT_TEMPLATES_VEK_TEMPLATE_2D_H

#include "vek_common/elements/vek_i_template_2d.h"
#include "vek_common/project/vek_item_boundary.h"
#include "vek_project/templates/vek_template.h"
#include "vek_project/templates/vek_template_level_members.h"

namespace vek {

// T is float or double. Stored as the template, then
// "suggestedItemBoundary" (never an attribute).
template <typename T>
class Template2D : public Template, public virtual ITemplate2D<T> {
public:
    VEK_TEMPLATE_LEVEL_MEMBERS(Template2D)
    VEK_I_TEMPLATE_2D_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

protected:
    ItemBoundary<T> m_suggestedItemBoundary;

private:
    Template2DReserved<T>* m_reservedTemplate2D;
};

// Compiled once, in vek_template_2d.cpp.
extern template class Template2D<float>;
extern template class Template2D<double>;

}  // namespace vek

#endif

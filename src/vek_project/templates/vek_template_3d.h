// The template 3D instance elements refer to: a template whose content
// version advances with each replacement of its content.
#ifndef VEK_PROJECT_TEMPLATES_VEK_TEMPLATE_3D_H
#define VEK_PROJECT_TEMPLATES_VEK_TEMPLATE_3D_H

#include "vek_common/elements/vek_i_template_3d.h"
#include "vek_project/templates/vek_template.h"
#include "vek_project/templates/vek_template_level_members.h"

#include <cstdint>

namespace vek {

// T is float or double. Stored exactly as the template. The content version
// is run-time state: 1 after construction, clear, reading and copying.
template <typename T>
class Template3D : public Template, public virtual ITemplate3D<T> {
public:
    VEK_TEMPLATE_LEVEL_MEMBERS(Template3D)
    VEK_I_TEMPLATE_3D_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

    // A replacement of the content, null included, advances the version.
    void setContent(IElement* p_content) override;

private:
    Template3DReserved<T>* m_reservedTemplate3D;
    uint64_t m_contentVersion;
};

// Compiled once, in vek_template_3d.cpp.
extern template class Template3D<float>;
extern template class Template3D<double>;

}  // namespace vek

#endif

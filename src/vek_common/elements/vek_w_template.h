// The public wrapper of ITemplate, the base of the 2D and 3D template
// wrappers.
#ifndef VEK_COMMON_ELEMENTS_VEK_W_TEMPLATE_H
#define VEK_COMMON_ELEMENTS_VEK_W_TEMPLATE_H

#include "vek_common/elements/vek_i_template.h"
#include "vek_common/object/vek_wrapper_members.h"
#include "vek_common/resources/vek_w_resource.h"

namespace vek {

// Forwards every operation ITemplate declares, the redeclared ones
// included; the resource operations are WResource's.
class WTemplate : public WResource, public virtual ITemplate {
    VEK_WRAPPER_CLASS(WTemplate, ITemplate, Template)

public:
    VEK_I_TEMPLATE_REDECLARED_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)
    VEK_I_TEMPLATE_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

    VEK_WRAPPER_STATE_STEPS
    VEK_WRAPPER_COPY_STEP(WTemplate)
    VEK_WRAPPER_SERIALIZATION_STEPS
};

}  // namespace vek

#endif

/*
 * Generates WTemplate's out-of-line members: both ITemplate operation lists forward to
 * m_interfaceTemplate, and the state, copy and serialization steps work on getTemplateReserved().
 * Serialization takes the plain form, not the tree-node form used by WElement.
 */
#include "vek_common/elements/vek_w_template.h"

namespace vek {

VEK_DEFINE_WRAPPER_CLASS(WTemplate, WResource, ITemplate, Template, interfaceTemplate)

#define VEK_FORWARD(p_ret, p_name, p_params, p_args, p_qual) \
    VEK_DEFINE_WRAPPER_FORWARDER(WTemplate, ITemplate, m_interfaceTemplate, p_ret, p_name, p_params, p_args, p_qual)
VEK_I_TEMPLATE_REDECLARED_OPERATIONS(VEK_FORWARD)
VEK_I_TEMPLATE_OPERATIONS(VEK_FORWARD)
#undef VEK_FORWARD

VEK_DEFINE_WRAPPER_STATE_STEPS(WTemplate, m_interfaceTemplate->getTemplateReserved())
VEK_DEFINE_WRAPPER_COPY_STEP(WTemplate, m_interfaceTemplate->getTemplateReserved())
VEK_DEFINE_WRAPPER_SERIALIZATION_STEPS(WTemplate, m_interfaceTemplate->getTemplateReserved())

}  // namespace vek

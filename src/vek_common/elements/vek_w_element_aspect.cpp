/*
 * Generates WElementAspect's out-of-line members from the operation lists, with calls going to
 * m_interfaceElementAspect. The typed setters are described by type only:
 * VEK_FORWARD_ASPECT_SETTER turns each type into a full operation for VEK_FORWARD and ignores the
 * suffix. Both macros must therefore stay defined until the lists have expanded.
 */
#include "vek_common/elements/vek_w_element_aspect.h"

namespace vek {

VEK_DEFINE_WRAPPER_CLASS(WElementAspect, WObject, IElementAspect, ElementAspect, interfaceElementAspect)

#define VEK_FORWARD(p_ret, p_name, p_params, p_args, p_qual)                                                    \
    VEK_DEFINE_WRAPPER_FORWARDER(WElementAspect, IElementAspect, m_interfaceElementAspect, p_ret, p_name, p_params, \
                                 p_args, p_qual)
#define VEK_FORWARD_ASPECT_SETTER(p_type, p_suffix) VEK_ASPECT_SETTER_OPERATION(VEK_FORWARD, p_type)
VEK_I_ELEMENT_ASPECT_REDECLARED_OPERATIONS(VEK_FORWARD)
VEK_I_ELEMENT_ASPECT_OPERATIONS(VEK_FORWARD)
#undef VEK_FORWARD_ASPECT_SETTER
#undef VEK_FORWARD

VEK_DEFINE_WRAPPER_STATE_STEPS(WElementAspect, m_interfaceElementAspect->getElementAspectReserved())
VEK_DEFINE_WRAPPER_COPY_STEP(WElementAspect, m_interfaceElementAspect->getElementAspectReserved())
VEK_DEFINE_WRAPPER_SERIALIZATION_STEPS(WElementAspect, m_interfaceElementAspect->getElementAspectReserved())

}  // namespace vek

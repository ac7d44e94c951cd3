/*
 * Generates WElement's out-of-line members: both IElement operation lists expand through one
 * forwarder onto m_interfaceElement, and the state, copy and tree-node serialization steps all
 * work on the result of getElementReserved().
 */
#include "vek_common/elements/vek_w_element.h"

namespace vek {

VEK_DEFINE_WRAPPER_CLASS(WElement, WTreeNodeListOfObjects, IElement, Element, interfaceElement)

#define VEK_FORWARD(p_ret, p_name, p_params, p_args, p_qual) \
    VEK_DEFINE_WRAPPER_FORWARDER(WElement, IElement, m_interfaceElement, p_ret, p_name, p_params, p_args, p_qual)
VEK_I_ELEMENT_REDECLARED_OPERATIONS(VEK_FORWARD)
VEK_I_ELEMENT_OPERATIONS(VEK_FORWARD)
#undef VEK_FORWARD

VEK_DEFINE_WRAPPER_STATE_STEPS(WElement, m_interfaceElement->getElementReserved())
VEK_DEFINE_WRAPPER_COPY_STEP(WElement, m_interfaceElement->getElementReserved())
VEK_DEFINE_WRAPPER_TREE_NODE_SERIALIZATION_STEPS(WElement, m_interfaceElement->getElementReserved())

}  // namespace vek

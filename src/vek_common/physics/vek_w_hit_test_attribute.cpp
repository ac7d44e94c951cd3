/*
 * Gives the hit-test attribute its class name and defines its wrapper's members, which pass each
 * listed operation on to the implementation held in m_interfaceHitTestAttribute. The state, copy
 * and serialization steps work on that implementation's private part, fetched through
 * getHitTestAttributeReserved.
 */
#include "vek_common/physics/vek_w_hit_test_attribute.h"

const vek::String& vek_getVariableTypeName(const vek::IHitTestAttribute*)
{
    // Built on the first call; concurrent first callers wait until it is ready.
    static const vek::String s_className("HitTestAttribute");
    return s_className;
}

namespace vek {

VEK_DEFINE_WRAPPER_CLASS(WHitTestAttribute, WPhysicsAttribute, IHitTestAttribute, HitTestAttribute,
                         interfaceHitTestAttribute)

#define VEK_FORWARD(p_ret, p_name, p_params, p_args, p_qual)                                                      \
    VEK_DEFINE_WRAPPER_FORWARDER(WHitTestAttribute, IHitTestAttribute, m_interfaceHitTestAttribute, p_ret, p_name, \
                                 p_params, p_args, p_qual)
VEK_I_HIT_TEST_ATTRIBUTE_OPERATIONS(VEK_FORWARD)
#undef VEK_FORWARD

VEK_DEFINE_WRAPPER_STATE_STEPS(WHitTestAttribute, m_interfaceHitTestAttribute->getHitTestAttributeReserved())
VEK_DEFINE_WRAPPER_COPY_STEP(WHitTestAttribute, m_interfaceHitTestAttribute->getHitTestAttributeReserved())
VEK_DEFINE_WRAPPER_SERIALIZATION_STEPS(WHitTestAttribute, m_interfaceHitTestAttribute->getHitTestAttributeReserved())

}  // namespace vek

/*
 * Implements WDynamicResource by expanding the IDynamicResource operation list into forwarders
 * that call m_interfaceDynamicResource. The state, copy and serialization steps instead work on
 * the private part returned by getDynamicResourceReserved.
 */
#include "vek_common/resources/vek_w_dynamic_resource.h"

namespace vek {

// WResource must stay the base here as in the class declaration; its own file defines the
// forwarders for the IResource operations.
VEK_DEFINE_WRAPPER_CLASS(WDynamicResource, WResource, IDynamicResource, DynamicResource, interfaceDynamicResource)

#define VEK_FORWARD(p_ret, p_name, p_params, p_args, p_qual)                                                    \
    VEK_DEFINE_WRAPPER_FORWARDER(WDynamicResource, IDynamicResource, m_interfaceDynamicResource, p_ret, p_name, \
                                 p_params, p_args, p_qual)
VEK_I_DYNAMIC_RESOURCE_OPERATIONS(VEK_FORWARD)
#undef VEK_FORWARD

VEK_DEFINE_WRAPPER_STATE_STEPS(WDynamicResource, m_interfaceDynamicResource->getDynamicResourceReserved())
VEK_DEFINE_WRAPPER_COPY_STEP(WDynamicResource, m_interfaceDynamicResource->getDynamicResourceReserved())
VEK_DEFINE_WRAPPER_SERIALIZATION_STEPS(WDynamicResource, m_interfaceDynamicResource->getDynamicResourceReserved())

}  // namespace vek

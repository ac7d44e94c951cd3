/*
 * Implements WResource: each entry of the IResource operation list becomes a forwarder to
 * m_interfaceResource, while the state, copy and serialization steps go to the private part from
 * getResourceReserved.
 */
#include "vek_common/resources/vek_w_resource.h"

namespace vek {

// WDynamicResource names this class as its base in the same position where WObject stands here.
VEK_DEFINE_WRAPPER_CLASS(WResource, WObject, IResource, Resource, interfaceResource)

#define VEK_FORWARD(p_ret, p_name, p_params, p_args, p_qual)                                                         \
    VEK_DEFINE_WRAPPER_FORWARDER(WResource, IResource, m_interfaceResource, p_ret, p_name, p_params, p_args, p_qual)
VEK_I_RESOURCE_OPERATIONS(VEK_FORWARD)
#undef VEK_FORWARD

VEK_DEFINE_WRAPPER_STATE_STEPS(WResource, m_interfaceResource->getResourceReserved())
VEK_DEFINE_WRAPPER_COPY_STEP(WResource, m_interfaceResource->getResourceReserved())
VEK_DEFINE_WRAPPER_SERIALIZATION_STEPS(WResource, m_interfaceResource->getResourceReserved())

}  // namespace vek

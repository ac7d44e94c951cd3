/*
 * Implements WResourcesPack: the operation list expands into forwarders to
 * m_interfaceResourcesPack, and the state, copy and serialization steps act on the private part
 * from getResourcesPackReserved.
 */
#include "vek_common/resources/vek_w_resources_pack.h"

namespace vek {

// Categories and the digest table are reached through the wrapped interface, so the pack's rules
// on names and duplicates are not repeated here.
VEK_DEFINE_WRAPPER_CLASS(WResourcesPack, WObject, IResourcesPack, ResourcesPack, interfaceResourcesPack)

#define VEK_FORWARD(p_ret, p_name, p_params, p_args, p_qual)                                              \
    VEK_DEFINE_WRAPPER_FORWARDER(WResourcesPack, IResourcesPack, m_interfaceResourcesPack, p_ret, p_name, \
                                 p_params, p_args, p_qual)
VEK_I_RESOURCES_PACK_OPERATIONS(VEK_FORWARD)
#undef VEK_FORWARD

VEK_DEFINE_WRAPPER_STATE_STEPS(WResourcesPack, m_interfaceResourcesPack->getResourcesPackReserved())
VEK_DEFINE_WRAPPER_COPY_STEP(WResourcesPack, m_interfaceResourcesPack->getResourcesPackReserved())
VEK_DEFINE_WRAPPER_SERIALIZATION_STEPS(WResourcesPack, m_interfaceResourcesPack->getResourcesPackReserved())

}  // namespace vek

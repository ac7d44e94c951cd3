#include "vek_common/transport/vek_w_agent_description.h"

namespace vek {

VEK_DEFINE_WRAPPER_CLASS(WAgentDescription, WObject, IAgentDescription, AgentDescription, interfaceAgentDescription)

#define VEK_FORWARD(p_ret, p_name, p_params, p_args, p_qual)                                                       \
    VEK_DEFINE_WRAPPER_FORWARDER(WAgentDescription, IAgentDescription, m_interfaceAgentDescription, p_ret, p_name, \
                                 p_params, p_args, p_qual)
VEK_I_AGENT_DESCRIPTION_OPERATIONS(VEK_FORWARD)
#undef VEK_FORWARD

VEK_DEFINE_WRAPPER_STATE_STEPS(WAgentDescription, m_interfaceAgentDescription->getAgentDescriptionReserved())
VEK_DEFINE_WRAPPER_COPY_STEP(WAgentDescription, m_interfaceAgentDescription->getAgentDescriptionReserved())
VEK_DEFINE_WRAPPER_SERIALIZATION_STEPS(WAgentDescription, m_interfaceAgentDescription->getAgentDescriptionReserved())

}  // namespace vek

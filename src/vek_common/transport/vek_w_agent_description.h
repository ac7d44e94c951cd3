// The public wrapper of IAgentDescription.
#ifndef VEK_COMMON_TRANSPORT_VEK_W_AGENT_DESCRIPTION_H
#define VEK_COMMON_TRANSPORT_VEK_W_AGENT_DESCRIPTION_H

#include "vek_common/object/vek_w_object.h"
#include "vek_common/object/vek_wrapper_members.h"
#include "vek_common/transport/vek_i_agent_description.h"

namespace vek {

class WAgentDescription : public WObject, public virtual IAgentDescription {
    VEK_WRAPPER_CLASS(WAgentDescription, IAgentDescription, AgentDescription)

    VEK_I_AGENT_DESCRIPTION_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

    VEK_WRAPPER_STATE_STEPS
    VEK_WRAPPER_COPY_STEP(WAgentDescription)
    VEK_WRAPPER_SERIALIZATION_STEPS
};

}  // namespace vek

#endif

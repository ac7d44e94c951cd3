// A small record describing a remote agent: its token, process, session and
// whether it runs as the system.
#ifndef VEK_COMMON_TRANSPORT_VEK_I_AGENT_DESCRIPTION_H
#define VEK_COMMON_TRANSPORT_VEK_I_AGENT_DESCRIPTION_H

#include "vek_common/base/vek_types.h"
#include "vek_common/guids/vek_class_guids_core.h"
#include "vek_common/object/vek_core_object_factory.h"
#include "vek_common/object/vek_create_object.h"
#include "vek_common/object/vek_i_object.h"
#include "vek_common/object/vek_operation_lists.h"
#include "vek_common/object/vek_private_part_steps.h"

#include <cstdint>

// The operations of IAgentDescription, in order (vek_operation_lists.h).
#define VEK_I_AGENT_DESCRIPTION_OPERATIONS(X)                           \
    /* "tokenGUID", all zero when there is none. */                     \
    X(const GUID_t&, getTokenGUID, (), (), const)                       \
    X(void, setTokenGUID, (const GUID_t& p_tokenGUID), (p_tokenGUID), ) \
    /* "pid", the process id. */                                        \
    X(uint32_t, getPid, (), (), const)                                  \
    X(void, setPid, (uint32_t p_pid), (p_pid), )                        \
    /* "sid", the session id. */                                        \
    X(uint32_t, getSid, (), (), const)                                  \
    X(void, setSid, (uint32_t p_sid), (p_sid), )                        \
    /* "system". */                                                     \
    X(bool_t, isSystem, (), (), const)                                  \
    X(void, setSystem, (bool_t p_system), (p_system), )                 \
    X(AgentDescriptionReserved*, getAgentDescriptionReserved, (), (), )

namespace vek {

VEK_DECLARE_PRIVATE_PART(AgentDescriptionReserved, AgentDescription, SerializablePartSteps)

class IAgentDescription : public virtual IObject {
public:
    static const GUID_t& getClassGUIDStatic() { return VEK_AGENT_DESCRIPTION_CLASS_GUID; }

    VEK_I_AGENT_DESCRIPTION_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
};

}  // namespace vek

template <>
inline vek::IAgentDescription* vek_createObject<vek::IAgentDescription>()
{
    return vek_createCoreObjectFromSlot<vek::IAgentDescription>(__PRETTY_FUNCTION__,
                                                                vek::VEK_CORE_SLOT_AGENT_DESCRIPTION,
                                                                "AgentDescription");
}

#endif

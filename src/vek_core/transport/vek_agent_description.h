// AgentDescription: a remote agent's token, process id, session id and
// whether it runs as the system.
#ifndef VEK_CORE_TRANSPORT_VEK_AGENT_DESCRIPTION_H
#define VEK_CORE_TRANSPORT_VEK_AGENT_DESCRIPTION_H

#include "vek_common/base/vek_types.h"
#include "vek_common/transport/vek_i_agent_description.h"
#include "vek_core/object/vek_object.h"
#include "vek_core/object/vek_object_class.h"

#include <cstdint>

namespace vek {

class AgentDescription;

class AgentDescriptionCoreReserved final
    : public SerializableObjectPartReserved<AgentDescription, AgentDescriptionReserved> {
public:
    using SerializableObjectPartReserved::SerializableObjectPartReserved;
};

// Stored after the Object fields: "tokenGUID" as a string (the GUID's text
// form, empty for the zero GUID), then "pid", "sid" and "system" as
// attributes (the first pass of a text encoding; "tokenGUID" goes with the
// second). Reading clears first; a "tokenGUID" that is neither empty nor a
// GUID's text fails the read.
class AgentDescription : public Object, public virtual IAgentDescription {
public:
    AgentDescription();
    ~AgentDescription() override;

    VEK_OBJECT_IDENTITY(AgentDescription)
    VEK_OBJECT_CLEARING(AgentDescription)
    VEK_OBJECT_COPYING(AgentDescription)
    VEK_OBJECT_SERIALIZING(AgentDescription)

    // IAgentDescription.
    const GUID_t& getTokenGUID() const override;
    void setTokenGUID(const GUID_t& p_tokenGUID) override;
    uint32_t getPid() const override;
    void setPid(uint32_t p_pid) override;
    uint32_t getSid() const override;
    void setSid(uint32_t p_sid) override;
    bool_t isSystem() const override;
    void setSystem(bool_t p_system) override;
    AgentDescriptionReserved* getAgentDescriptionReserved() override;

protected:
    GUID_t m_tokenGUID;
    uint32_t m_pid;
    uint32_t m_sid;
    bool_t m_system;
    AgentDescriptionReserved* m_agentDescriptionReserved;
};

}  // namespace vek

#endif

#include "vek_core/transport/vek_agent_description.h"

#include "vek_common/base/vek_log.h"
#include "vek_common/guids/vek_guid.h"
#include "vek_common/serialization/vek_i_deserializer.h"
#include "vek_common/serialization/vek_i_serializer.h"
#include "vek_common/text/vek_string.h"

namespace vek {

namespace {

const String& fieldAgentTokenGUID()
{
    static const String s_name("tokenGUID");
    return s_name;
}

const String& fieldAgentPid()
{
    static const String s_name("pid");
    return s_name;
}

const String& fieldAgentSid()
{
    static const String s_name("sid");
    return s_name;
}

const String& fieldAgentSystem()
{
    static const String s_name("system");
    return s_name;
}

const GUID_t kNoAgentToken = {};

// The stored text of a token: empty for none.
String agentTokenText(const GUID_t& p_token)
{
    return p_token == kNoAgentToken ? String() : vek_convertGUIDToString(p_token);
}

}  // namespace

AgentDescription::AgentDescription()
    : Object(), m_tokenGUID(), m_pid(0), m_sid(0), m_system(0), m_agentDescriptionReserved(nullptr)
{
    m_agentDescriptionReserved = new AgentDescriptionCoreReserved(this);
    init_Backwards();
}

AgentDescription::~AgentDescription()
{
    release_Backwards();
    m_agentDescriptionReserved->destroy();
    m_agentDescriptionReserved = nullptr;
}

VEK_DEFINE_OBJECT_IDENTITY(AgentDescription, Object, IAgentDescription, VEK_AGENT_DESCRIPTION_CLASS_GUID)
VEK_DEFINE_OBJECT_CLEARING(AgentDescription, Object)
VEK_DEFINE_OBJECT_COPYING(AgentDescription)
VEK_DEFINE_OBJECT_SERIALIZING(AgentDescription)

const GUID_t& AgentDescription::getTokenGUID() const
{
    return m_tokenGUID;
}

void AgentDescription::setTokenGUID(const GUID_t& p_tokenGUID)
{
    m_tokenGUID = p_tokenGUID;
}

uint32_t AgentDescription::getPid() const
{
    return m_pid;
}

void AgentDescription::setPid(uint32_t p_pid)
{
    m_pid = p_pid;
}

uint32_t AgentDescription::getSid() const
{
    return m_sid;
}

void AgentDescription::setSid(uint32_t p_sid)
{
    m_sid = p_sid;
}

bool_t AgentDescription::isSystem() const
{
    return m_system;
}

void AgentDescription::setSystem(bool_t p_system)
{
    m_system = p_system ? 1 : 0;
}

AgentDescriptionReserved* AgentDescription::getAgentDescriptionReserved()
{
    return m_agentDescriptionReserved;
}

void AgentDescription::init_Backwards()
{
    m_pid = 0;
    m_sid = 0;
    m_system = 0;
}

void AgentDescription::release_Backwards()
{
    m_tokenGUID = kNoAgentToken;
}

void AgentDescription::copy_Backwards(const AgentDescription* p_src)
{
    VEK_ASSERT(p_src != NULL);
    Object::copy_This(p_src);
    m_tokenGUID = p_src->m_tokenGUID;
    m_pid = p_src->m_pid;
    m_sid = p_src->m_sid;
    m_system = p_src->m_system;
}

bool_t AgentDescription::readSerialized_Backwards(IDeserializer* p_deserializer)
{
    if (!Object::readSerialized_Backwards(p_deserializer)) {
        return 0;
    }
    bool_t exists = 0;
    String token;
    if (!p_deserializer->readSingleStringVariable(fieldAgentTokenGUID(), exists, token, nullptr)) {
        return 0;
    }
    if (!token.isEmpty()) {
        GUID_t parsed = kNoAgentToken;
        if (!vek_parseGUID(parsed, token.getData())) {
            VEK_LOG_WARN("The agent's tokenGUID is not a GUID: \"%.64s\"", token.getData());
            return 0;
        }
        m_tokenGUID = parsed;
    }
    if (!p_deserializer->readSingleUInt32Variable(fieldAgentPid(), exists, m_pid, nullptr)) {
        return 0;
    }
    if (!p_deserializer->readSingleUInt32Variable(fieldAgentSid(), exists, m_sid, nullptr)) {
        return 0;
    }
    if (!p_deserializer->readSingleBooleanVariable(fieldAgentSystem(), exists, m_system, nullptr)) {
        return 0;
    }
    m_system = m_system ? 1 : 0;
    return 1;
}

bool_t AgentDescription::writeSerialized_Backwards(ISerializer* p_serializer, bool_t p_firstPass, bool_t p_header,
                                                   bool_t& p_hasObjectMembers)
{
    if (!Object::writeSerialized_Backwards(p_serializer, p_firstPass, p_header, p_hasObjectMembers)) {
        return 0;
    }
    const String token = agentTokenText(m_tokenGUID);
    if (p_header) {
        return p_serializer->writeHeaderSingleStringVariable(fieldAgentTokenGUID(), token, p_hasObjectMembers) &&
               p_serializer->writeHeaderSingleUInt32Variable(fieldAgentPid(), m_pid, p_hasObjectMembers) &&
               p_serializer->writeHeaderSingleUInt32Variable(fieldAgentSid(), m_sid, p_hasObjectMembers) &&
               p_serializer->writeHeaderSingleBooleanVariable(fieldAgentSystem(), m_system, p_hasObjectMembers);
    }
    // A binary encoding has one pass (p_firstPass clear) in the stored order;
    // a text encoding writes the attributes in the first pass and the token
    // in the second.
    const bool_t binary = p_serializer->isBinaryFormat();
    if (!p_firstPass && !p_serializer->writeSingleStringVariable(fieldAgentTokenGUID(), token, 0, nullptr)) {
        return 0;
    }
    if (binary || p_firstPass) {
        return p_serializer->writeSingleUInt32Variable(fieldAgentPid(), m_pid, 0, 1, nullptr) &&
               p_serializer->writeSingleUInt32Variable(fieldAgentSid(), m_sid, 0, 1, nullptr) &&
               p_serializer->writeSingleBooleanVariable(fieldAgentSystem(), m_system, 1, nullptr);
    }
    return 1;
}

}  // namespace vek

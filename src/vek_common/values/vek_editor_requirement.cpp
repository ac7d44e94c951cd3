#include "vek_common/values/vek_editor_requirement.h"

#include "vek_common/guids/vek_guid.h"

namespace vek {

namespace {

const String& requirementFieldName()
{
    static const String s_name("name");
    return s_name;
}
const String& fieldIndex()
{
    static const String s_name("index");
    return s_name;
}
const String& fieldClassGUID()
{
    static const String s_name("classGUID");
    return s_name;
}
const String& fieldRequired()
{
    static const String s_name("required");
    return s_name;
}

}  // namespace

// An empty GUID text leaves the GUID as it was; one that does not parse
// fails the read.
bool_t EditorRequirement::readSerialized_This(IDeserializer* p_deserializer)
{
    bool_t exists = 0;
    if (!p_deserializer->readSingleStringVariable(requirementFieldName(), exists, m_name, nullptr)) {
        return 0;
    }
    if (!p_deserializer->readSingleUInt32Variable(fieldIndex(), exists, m_index, nullptr)) {
        return 0;
    }
    String guidText;
    if (!p_deserializer->readSingleStringVariable(fieldClassGUID(), exists, guidText, nullptr)) {
        return 0;
    }
    if (!guidText.isEmpty() && !vek_parseGUID(m_classGUID, guidText.getData())) {
        return 0;
    }
    return p_deserializer->readSingleBooleanVariable(fieldRequired(), exists, m_required, nullptr);
}

bool_t EditorRequirement::writeSerialized_This(ISerializer* p_serializer, bool_t p_headerPass, bool_t& p_flag)
{
    const String guidText = vek_convertGUIDToString(m_classGUID);
    if (p_headerPass) {
        return p_serializer->writeHeaderSingleStringVariable(requirementFieldName(), m_name, p_flag) &&
               p_serializer->writeHeaderSingleUInt32Variable(fieldIndex(), m_index, p_flag) &&
               p_serializer->writeHeaderSingleStringVariable(fieldClassGUID(), guidText, p_flag) &&
               p_serializer->writeHeaderSingleBooleanVariable(fieldRequired(), m_required, p_flag);
    }
    return p_serializer->writeSingleStringVariable(requirementFieldName(), m_name, 1, nullptr) &&
           p_serializer->writeSingleUInt32Variable(fieldIndex(), m_index, 0, 1, nullptr) &&
           p_serializer->writeSingleStringVariable(fieldClassGUID(), guidText, 1, nullptr) &&
           p_serializer->writeSingleBooleanVariable(fieldRequired(), m_required, 1, nullptr);
}

const String& EditorRequirement::getClassNameStatic()
{
    static const String s_name("EditorRequirement");
    return s_name;
}

}  // namespace vek

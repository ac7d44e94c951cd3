#include "vek_core/object/vek_object.h"

#include "vek_common/guids/vek_guid.h"
#include "vek_common/serialization/vek_i_deserializer.h"
#include "vek_common/serialization/vek_i_serializer.h"
#include "vek_common/text/vek_string.h"

namespace vek {

namespace {

const String& getGUIDFieldName()
{
    static const String s_name("guid");
    return s_name;
}

}  // namespace

bool_t Object::readSerialized(IDeserializer* p_deserializer)
{
    release_Backwards();
    init_Backwards();
    return readSerialized_Backwards(p_deserializer);
}

// Text formats run the field writer twice (plain values first, nested
// objects and arrays second), binary formats once.
bool_t Object::writeSerialized(ISerializer* p_serializer, bool_t p_header, bool_t& p_hasObjectMembers)
{
    const bool_t twoPasses = p_serializer->isBinaryFormat() ? 0 : 1;
    if (!writeSerialized_Backwards(p_serializer, twoPasses, p_header, p_hasObjectMembers)) {
        return 0;
    }
    if (twoPasses) {
        return writeSerialized_Backwards(p_serializer, 0, p_header, p_hasObjectMembers);
    }
    return 1;
}

// "guid": the GUID's text form, or empty for the zero GUID, which leaves the
// GUID as clearing left it. A text that is not a GUID fails the read.
bool_t Object::readSerialized_Backwards(IDeserializer* p_deserializer)
{
    String text;
    bool_t exists = 0;
    if (!p_deserializer->readSingleStringVariable(getGUIDFieldName(), exists, text, nullptr)) {
        return 0;
    }
    if (text.isEmpty()) {
        return 1;
    }
    return vek_parseGUID(m_guid, text.getData());
}

bool_t Object::writeSerialized_Backwards(ISerializer* p_serializer, bool_t p_firstPass, bool_t p_header,
                                         bool_t& p_hasObjectMembers)
{
    const String text = m_guid == GUID_t{} ? String() : vek_convertGUIDToString(m_guid);
    if (p_header) {
        return p_serializer->writeHeaderSingleStringVariable(getGUIDFieldName(), text, p_hasObjectMembers);
    }
    if (p_firstPass || p_serializer->isBinaryFormat()) {
        return p_serializer->writeSingleStringVariable(getGUIDFieldName(), text, 1, nullptr);
    }
    return 1;
}

}  // namespace vek

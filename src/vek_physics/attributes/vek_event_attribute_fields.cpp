/*
 * Reads and writes an event parent and an event string under fixed keys, in the same order both
 * ways, so the attributes that use it share one stored form.
 */
#include "vek_physics/attributes/vek_event_attribute_fields.h"

#include "vek_common/math/vek_value_type.h"
#include "vek_common/system/vek_system_record_fields.h"

namespace vek {

namespace {

const String& eventParentKey()
{
    // Built on the first call, so it does not depend on the order in which global objects are
    // initialised.
    static const String s_key("eventParent");
    return s_key;
}

const String& eventStringKey()
{
    static const String s_key("eventString");
    return s_key;
}

}  // namespace

bool_t vek_readEventAttributeFields(IDeserializer* p_deserializer, uint32_t& p_eventParent, String& p_eventString)
{
    // When the string read fails, p_eventParent may already hold the value just read.
    return vek_readValueMember(p_deserializer, eventParentKey(), p_eventParent) &&
           vek_readValueMember(p_deserializer, eventStringKey(), p_eventString);
}

bool_t vek_writeEventAttributeFields(ISerializer* p_serializer, uint32_t p_eventParent, const String& p_eventString,
                                     bool_t p_firstPass, bool_t p_header, bool_t& p_hasObjectMembers)
{
    return vek_writeSystemRecordField(p_serializer, eventParentKey(), p_eventParent, 0, p_firstPass, p_header,
                                      p_hasObjectMembers) &&
           vek_writeSystemRecordField(p_serializer, eventStringKey(), p_eventString, 0, p_firstPass, p_header,
                                      p_hasObjectMembers);
}

}  // namespace vek

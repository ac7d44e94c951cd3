// The two stored fields the collision and hit-test attributes share:
// "eventParent" (unsigned 32 bits) and "eventString", after the physics
// attribute's own, both in the value run (the second run of the text
// encodings).
#ifndef VEK_PHYSICS_ATTRIBUTES_VEK_EVENT_ATTRIBUTE_FIELDS_H
#define VEK_PHYSICS_ATTRIBUTES_VEK_EVENT_ATTRIBUTE_FIELDS_H

#include "vek_common/base/vek_types.h"
#include "vek_common/serialization/vek_i_deserializer.h"
#include "vek_common/serialization/vek_i_serializer.h"
#include "vek_common/text/vek_string.h"

#include <cstdint>

namespace vek {

// A field the data lacks keeps its value; false at the first failing read.
bool_t vek_readEventAttributeFields(IDeserializer* p_deserializer, uint32_t& p_eventParent, String& p_eventString);

bool_t vek_writeEventAttributeFields(ISerializer* p_serializer, uint32_t p_eventParent, const String& p_eventString,
                                     bool_t p_firstPass, bool_t p_header, bool_t& p_hasObjectMembers);

}  // namespace vek

#endif

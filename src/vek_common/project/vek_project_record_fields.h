// Shared steps of the project value records: member name tables, attribute
// members written in the binary pass or the first text pass, and 8-bit
// enumerations read as 0 when absent.
#ifndef VEK_COMMON_PROJECT_VEK_PROJECT_RECORD_FIELDS_H
#define VEK_COMMON_PROJECT_VEK_PROJECT_RECORD_FIELDS_H

#include "vek_common/base/vek_types.h"
#include "vek_common/containers/vek_hash_map.h"
#include "vek_common/math/vek_value_type.h"
#include "vek_common/serialization/vek_i_deserializer.h"
#include "vek_common/serialization/vek_i_serializer.h"
#include "vek_common/serialization/vek_record_fields.h"
#include "vek_common/text/vek_string.h"

#include <cstdint>

// A record's member names: as Strings for the serializers and as the
// name-to-index map of its paths. Built once, kept for the whole process.
namespace vek {
struct ProjectRecordNames {
    const String* m_names;
    const HashMap<String, uint32_t>* m_map;
};
}  // namespace vek
vek::ProjectRecordNames vek_createProjectRecordNames(uint32_t p_count, const char* const p_names[]);

// One attribute member (bool_t, uint32_t, float, double, String): declared
// in the header pass, written in a binary encoding or a text encoding's
// first pass.
template <typename V>
inline bool_t vek_writeProjectAttribute(vek::ISerializer* p_serializer, const vek::String& p_name, const V& p_value,
                                        bool_t p_firstPass, bool_t p_header, bool_t& p_flag)
{
    if (p_header) {
        return vek_writeValueMemberHeader(p_serializer, p_name, p_value, p_flag);
    }
    if (!vek_isSimpleValueRun(p_serializer, p_firstPass)) {
        return 1;
    }
    return vek_writeValueMember(p_serializer, p_name, p_value, 1);
}

// An 8-bit enumeration attribute, by name through p_converter in the text
// encodings.
inline bool_t vek_writeProjectEnumAttribute(vek::ISerializer* p_serializer, const vek::String& p_name,
                                            uint8_t p_value, vek::ValueTextConverter<uint8_t> p_converter,
                                            bool_t p_firstPass, bool_t p_header, bool_t& p_flag)
{
    if (p_header) {
        return p_serializer->writeHeaderSingleUInt8Variable(p_name, p_value, p_flag);
    }
    if (!vek_isSimpleValueRun(p_serializer, p_firstPass)) {
        return 1;
    }
    return p_serializer->writeSingleUInt8Variable(p_name, p_value, 0, 1, p_converter);
}

// Reads an 8-bit enumeration into a byte preset to 0: an absent member
// becomes 0; a failing read leaves p_value alone.
inline bool_t vek_readProjectEnum(vek::IDeserializer* p_deserializer, const vek::String& p_name, uint8_t& p_value,
                                  vek::ValueTextConverter<uint8_t> p_converter)
{
    bool_t exists = 0;
    uint8_t value = 0;
    if (!p_deserializer->readSingleUInt8Variable(p_name, exists, value, p_converter)) {
        return 0;
    }
    p_value = value;
    return 1;
}

#endif

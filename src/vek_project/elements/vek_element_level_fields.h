// The plain stored fields of Element2D<T> and Element3D<T>: written in the
// header pass and the value pass, none of them in a text encoding's
// attribute pass; read with a missing field keeping the member.
#ifndef VEK_PROJECT_ELEMENTS_VEK_ELEMENT_LEVEL_FIELDS_H
#define VEK_PROJECT_ELEMENTS_VEK_ELEMENT_LEVEL_FIELDS_H

#include "vek_common/base/vek_types.h"
#include "vek_common/serialization/vek_i_deserializer.h"
#include "vek_common/serialization/vek_i_serializer.h"
#include "vek_common/text/vek_string.h"

#include <cstdint>

namespace vek {

// The plain fields of one pass: declared in the header pass, written in the
// value pass unless it is a text encoding's attribute pass.
class ElementLevelFieldWriter {
public:
    ElementLevelFieldWriter(ISerializer* p_serializer, bool_t p_firstPass, bool_t p_header, bool_t& p_flag)
        : m_serializer(p_serializer),
          m_header(p_header),
          m_skipValues(p_firstPass && !p_serializer->isBinaryFormat()),
          m_flag(p_flag)
    {
    }

    bool_t boolean(const String& p_key, bool_t p_value)
    {
        if (m_header) {
            return m_serializer->writeHeaderSingleBooleanVariable(p_key, p_value, m_flag);
        }
        return m_skipValues || m_serializer->writeSingleBooleanVariable(p_key, p_value, 0);
    }
    bool_t real(const String& p_key, float p_value)
    {
        if (m_header) {
            return m_serializer->writeHeaderSingleFloatVariable(p_key, p_value, m_flag);
        }
        return m_skipValues || m_serializer->writeSingleFloatVariable(p_key, p_value, 0);
    }
    // An enumeration member as one byte, by name in the text encodings.
    bool_t byteEnum(const String& p_key, uint32_t p_value, ValueTextConverter<uint8_t> p_names)
    {
        const uint8_t value = static_cast<uint8_t>(p_value);
        if (m_header) {
            return m_serializer->writeHeaderSingleUInt8Variable(p_key, value, m_flag);
        }
        return m_skipValues || m_serializer->writeSingleUInt8Variable(p_key, value, 0, 0, p_names);
    }
    bool_t wordEnum(const String& p_key, uint32_t p_value, ValueTextConverter<uint32_t> p_names)
    {
        if (m_header) {
            return m_serializer->writeHeaderSingleUInt32Variable(p_key, p_value, m_flag);
        }
        return m_skipValues || m_serializer->writeSingleUInt32Variable(p_key, p_value, 0, 0, p_names);
    }

private:
    ISerializer* m_serializer;
    bool_t m_header;
    bool_t m_skipValues;
    bool_t& m_flag;
};

inline bool_t vek_readElementLevelBoolean(IDeserializer* p_deserializer, const String& p_key, bool_t& p_value)
{
    bool_t exists = 0;
    return p_deserializer->readSingleBooleanVariable(p_key, exists, p_value);
}

inline bool_t vek_readElementLevelFloat(IDeserializer* p_deserializer, const String& p_key, float& p_value)
{
    bool_t exists = 0;
    return p_deserializer->readSingleFloatVariable(p_key, exists, p_value);
}

// An enumeration stored in one byte, into a temporary starting at p_initial:
// a missing field gives p_initial, a failing read leaves p_value alone.
inline bool_t vek_readElementLevelByteEnum(IDeserializer* p_deserializer, const String& p_key, uint32_t p_initial,
                                           ValueTextConverter<uint8_t> p_names, uint32_t& p_value)
{
    bool_t exists = 0;
    uint8_t value = static_cast<uint8_t>(p_initial);
    if (!p_deserializer->readSingleUInt8Variable(p_key, exists, value, p_names)) {
        return 0;
    }
    p_value = value;
    return 1;
}

}  // namespace vek

#endif

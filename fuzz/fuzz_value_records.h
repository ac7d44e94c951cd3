// Value records read from and written to a stream as its member "value", in
// one of the four encodings (bits 0-1 of p_encoding: raw, vbf, XML, JSON).
#ifndef VEK_FUZZ_VALUE_RECORDS_H
#define VEK_FUZZ_VALUE_RECORDS_H

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "fuzz_basics.h"
#include "vek_common/text/vek_double_text.h"
#include "vek_common/text/vek_string.h"
#include "vek_common/typeinfo/vek_raw_type.h"
#include "vek_core/serialization/vek_json_deserializer.h"
#include "vek_core/serialization/vek_json_serializer.h"
#include "vek_core/serialization/vek_raw_deserializer.h"
#include "vek_core/serialization/vek_raw_serializer.h"
#include "vek_core/serialization/vek_vbf_deserializer.h"
#include "vek_core/serialization/vek_vbf_serializer.h"
#include "vek_core/serialization/vek_xml_deserializer.h"
#include "vek_core/serialization/vek_xml_serializer.h"

namespace vek_fuzz {

inline const vek::String& valueName()
{
    static const vek::String s_name("value");
    return s_name;
}

inline vek::IDeserializer* newDeserializer(uint8_t p_encoding)
{
    switch (p_encoding & 3) {
        case 0:
            return new vek::RawDeserializer();
        case 1:
            return new vek::VbfDeserializer();
        case 2:
            return new vek::XmlDeserializer();
        default:
            return new vek::JsonDeserializer();
    }
}

inline vek::ISerializer* newSerializer(uint8_t p_encoding)
{
    switch (p_encoding & 3) {
        case 0:
            return new vek::RawSerializer();
        case 1:
            return new vek::VbfSerializer();
        case 2:
            return new vek::XmlSerializer();
        default:
            return new vek::JsonSerializer();
    }
}

// Whether the stream's member "value" reads whole into p_record.
template <typename Record>
bool readValueRecord(uint8_t p_encoding, const uint8_t* p_data, size_t p_size, Record& p_record)
{
    vek::IDeserializer* deserializer = newDeserializer(p_encoding);
    bool_t exists = 0;
    bool read = false;
    if (deserializer->begin(p_data, p_size) && deserializer->beginReadSingleVariable(valueName(), exists) &&
        exists && p_record.readSerialized(deserializer)) {
        deserializer->endReadSingleVariable();
        read = true;
    }
    deserializer->end();
    deserializer->release();
    return read;
}

// The record as the member "value" of a whole stream; every step must
// succeed.
template <typename Record>
std::vector<uint8_t> writeValueRecord(uint8_t p_encoding, Record& p_record)
{
    vek::ISerializer* serializer = newSerializer(p_encoding);
    const vek::String& typeName = Record::getClassNameStatic();
    bool_t flag = 0;
    check(serializer->begin() == 1);
    if (serializer->isHeaderPassRequired()) {
        check(serializer->beginWriteHeader() == 1);
        check(serializer->beginWriteHeaderStructure(typeName) == 1);
        check(p_record.writeSerialized(serializer, 1, flag) == 1);
        serializer->endWriteHeaderStructure();
        check(serializer->writeHeaderSingleVariable(valueName(), vek::VEK_RAW_TYPE_STRUCTURE, 0, typeName) == 1);
        serializer->endWriteHeader();
    }
    check(serializer->beginWriteSingleVariable(valueName(), 0) == 1);
    check(p_record.writeSerialized(serializer, 0, flag) == 1);
    serializer->endWriteSingleVariable();
    std::vector<uint8_t> bytes(serializer->getData(), serializer->getData() + serializer->getDataSize());
    check(serializer->end() == 1);
    serializer->release();
    return bytes;
}

// Strings the serializers do not keep: a NUL byte ends a string in the vbf
// and text encodings, and the text encodings write carriage returns as line
// breaks. Such strings are not compared.
inline bool isKeptString(const vek::String& p_text, uint8_t p_encoding)
{
    const char* data = p_text.getData();
    const size_t length = p_text.getLength();
    return (p_encoding & 3) == 0 ||
           (std::memchr(data, 0, length) == nullptr && ((p_encoding & 3) < 2 || std::memchr(data, '\r', length) == nullptr));
}

// The float a serializer reads back for p_value: the text encodings keep at
// most 9 fraction digits and six in the "%e" form beyond the 32-bit range;
// their readers take "nan", "inf" and "-inf" back as they were.
inline float keptFloat(float p_value, uint8_t p_encoding)
{
    if ((p_encoding & 3) < 2 || !std::isfinite(p_value)) {
        return p_value;
    }
    char text[64];
    vek_convertDoubleToText(text, 9, p_value);
    return static_cast<float>(vek_parseDouble(text));
}

}  // namespace vek_fuzz

#endif

// The field runs of value records: small classes embedded by value in others
// that read and write themselves as named fields (the file headers, the
// object references and ids).
//
// Writing follows the objects' rule: with the header switch on the fields
// are declared; otherwise a binary encoding gets every field once in field
// order, and a text encoding gets two runs, the simple values ("first"
// fields) in the first and the rest in the second.
#ifndef VEK_COMMON_SERIALIZATION_VEK_RECORD_FIELDS_H
#define VEK_COMMON_SERIALIZATION_VEK_RECORD_FIELDS_H

#include "vek_common/base/vek_types.h"
#include "vek_common/serialization/vek_i_deserializer.h"
#include "vek_common/serialization/vek_i_serializer.h"
#include "vek_common/text/vek_string.h"
#include "vek_common/typeinfo/vek_raw_type.h"

// Whether the simple values are written in this run: every run of a binary
// encoding (there is one), the first run of a text encoding.
inline bool_t vek_isSimpleValueRun(vek::ISerializer* p_serializer, bool_t p_firstRun)
{
    return p_firstRun || p_serializer->isBinaryFormat();
}

// Runs a record's field writer (writeSerialized_This(serializer, firstRun,
// header, flag)) once for binary encodings, twice for text encodings, and
// once in the declaration pass.
template <typename R>
bool_t vek_writeRecordFields(R& p_record, vek::ISerializer* p_serializer, bool_t p_header, bool_t& p_flag)
{
    if (p_header) {
        return p_record.writeSerialized_This(p_serializer, 1, 1, p_flag);
    }
    if (p_serializer->isBinaryFormat()) {
        return p_record.writeSerialized_This(p_serializer, 0, 0, p_flag);
    }
    if (!p_record.writeSerialized_This(p_serializer, 1, 0, p_flag)) {
        return 0;
    }
    return p_record.writeSerialized_This(p_serializer, 0, 0, p_flag);
}

// One text field; an absent field leaves the value and reads as success.
inline bool_t vek_readRecordStringField(vek::IDeserializer* p_deserializer, const vek::String& p_name,
                                        vek::String& p_value)
{
    bool_t exists = 0;
    return p_deserializer->readSingleStringVariable(p_name, exists, p_value, nullptr);
}

// One 32-bit unsigned field, through p_converter when the encoding is text.
inline bool_t vek_readRecordUInt32Field(vek::IDeserializer* p_deserializer, const vek::String& p_name,
                                        uint32_t& p_value, vek::ValueTextConverter<uint32_t> p_converter)
{
    bool_t exists = 0;
    return p_deserializer->readSingleUInt32Variable(p_name, exists, p_value, p_converter);
}

// One write run of the nested value p_name (an element field) of type name
// p_typeName: in the header run its structure (when the serializer asks for
// it) and its declaration; otherwise the value, except in a text encoding's
// first run. A failing nested write still closes the field. V may be const
// (records whose writer is not const, as the object references, are not).
template <typename V>
inline bool_t vek_writeNestedValueField(vek::ISerializer* p_serializer, const vek::String& p_name,
                                        const vek::String& p_typeName, V& p_value, bool_t p_firstRun,
                                        bool_t p_header, bool_t& p_flag)
{
    if (p_header) {
        if (p_serializer->beginWriteHeaderStructure(p_typeName)) {
            p_value.writeSerialized(p_serializer, 1, p_flag);
            p_serializer->endWriteHeaderStructure();
        }
        return p_serializer->writeHeaderSingleVariable(p_name, vek::VEK_RAW_TYPE_STRUCTURE, 0, p_typeName);
    }
    if (p_firstRun && !p_serializer->isBinaryFormat()) {
        return 1;
    }
    if (!p_serializer->beginWriteSingleVariable(p_name, 0)) {
        return 0;
    }
    const bool_t written = p_value.writeSerialized(p_serializer, 0, p_flag);
    p_serializer->endWriteSingleVariable();
    return written;
}

// Reads the nested value p_name; an absent field keeps the value.
template <typename V>
inline bool_t vek_readNestedValueField(vek::IDeserializer* p_deserializer, const vek::String& p_name, V& p_value)
{
    bool_t exists = 0;
    if (!p_deserializer->beginReadSingleVariable(p_name, exists)) {
        return 0;
    }
    if (!exists) {
        return 1;
    }
    if (!p_value.readSerialized(p_deserializer)) {
        return 0;
    }
    p_deserializer->endReadSingleVariable();
    return 1;
}

#endif

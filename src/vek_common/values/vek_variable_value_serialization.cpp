// VariableValue's stored record: "name", "type" and one value field whose
// name and shape follow from the type code. Numbers travel as a Scalar,
// vectors, matrices, sizes, rectangles, boxes, anchored values, colours and
// GUID references as their own nested structure, strings and GUIDs as text,
// a string reference as an optional string.
#include "vek_common/guids/vek_guid.h"
#include "vek_common/math/vek_scalar.h"
#include "vek_common/serialization/vek_i_deserializer.h"
#include "vek_common/serialization/vek_i_serializer.h"
#include "vek_common/typeinfo/vek_raw_type.h"
#include "vek_common/values/vek_variable_value.h"

#include <type_traits>

namespace {

// The record's field names, built once: "name", "type" and per code
// "value<kind>" (empty for codes without a value field).
struct VariableValueFieldNames {
    static constexpr uint32_t kCodeCount = 83;

    vek::String m_name;
    vek::String m_type;
    vek::String m_values[kCodeCount];

    VariableValueFieldNames() : m_name("name"), m_type("type")
    {
#define VEK_VARIABLE_VALUE_NUMBER_FIELD(p_suffix, p_type, p_field, p_code, p_otherCode) \
    m_values[vek::p_code] = "value" #p_suffix;
        VEK_VARIABLE_VALUE_NUMBER_KINDS(VEK_VARIABLE_VALUE_NUMBER_FIELD)
#undef VEK_VARIABLE_VALUE_NUMBER_FIELD
#define VEK_VARIABLE_VALUE_OWNED_FIELD(p_suffix, p_type, p_code) m_values[vek::p_code] = "value" #p_suffix;
        VEK_VARIABLE_VALUE_OWNED_KINDS(VEK_VARIABLE_VALUE_OWNED_FIELD)
#undef VEK_VARIABLE_VALUE_OWNED_FIELD
        m_values[vek::VEK_VARIABLE_STRING_REFERENCE] = "valueStringRef";
        m_values[vek::VEK_VARIABLE_ENUM] = "valueEnum";
    }

    // Only called for codes that have a value field.
    const vek::String& valueField(vek::VariableTypeEnum p_type) const { return m_values[p_type]; }
};

const VariableValueFieldNames& getVariableValueFieldNames()
{
    static const VariableValueFieldNames s_names;
    return s_names;
}

// The empty text for the zero GUID, else the lower-case 8-4-4-4-12 form.
vek::String getVariableValueGUIDText(const GUID_t& p_guid)
{
    if (p_guid == GUID_t{}) {
        return vek::String();
    }
    return vek_convertGUIDToString(p_guid);
}

// Reads the 8-4-4-4-12 form as far as it fits: bytes after the first
// character that does not fit keep their value.
void readVariableValueGUIDText(GUID_t& p_guid, const char* p_text)
{
    size_t position = 0;
    for (size_t index = 0; index < 16; ++index) {
        if (index == 4 || index == 6 || index == 8 || index == 10) {
            if (p_text[position] != '-') {
                return;
            }
            ++position;
        }
        const int high = vek_getHexDigitValue(p_text[position]);
        if (high < 0) {
            return;
        }
        const int low = vek_getHexDigitValue(p_text[position + 1]);
        if (low < 0) {
            return;
        }
        p_guid.m_bytes[index] = static_cast<uint8_t>((high << 4) | low);
        position += 2;
    }
}

// The structure type name of a nested value ("Vector3{float}", "Rect{int32}").
template <typename T>
const vek::String& getVariableValueNestedTypeName()
{
    if constexpr (requires { T::getClassNameStatic(); }) {
        return T::getClassNameStatic();
    } else {
        return vek_getVariableTypeName(static_cast<const T*>(nullptr));
    }
}

// A nested value field: in a header pass its structure (when the serializer
// asks for it) and the field declaration; in a value pass, when p_write, the
// value as a structure named after the field.
template <typename T>
bool_t writeVariableValueNestedField(vek::ISerializer* p_serializer, const vek::String& p_field, T&& p_value,
                                     bool_t p_headerPass, bool_t p_write, bool_t& p_flag)
{
    const vek::String& typeName = getVariableValueNestedTypeName<std::remove_cvref_t<T>>();
    if (p_headerPass) {
        if (p_serializer->beginWriteHeaderStructure(typeName)) {
            p_value.writeSerialized(p_serializer, 1, p_flag);
            p_serializer->endWriteHeaderStructure();
        }
        return p_serializer->writeHeaderSingleVariable(p_field, vek::VEK_RAW_TYPE_STRUCTURE, 0, typeName);
    }
    if (!p_write) {
        return 1;
    }
    if (!p_serializer->beginWriteSingleVariable(p_field, 0)) {
        return 0;
    }
    bool_t nestedFlag = 0;
    bool_t written = p_value.writeSerialized(p_serializer, 0, nestedFlag);
    p_serializer->endWriteSingleVariable();
    return written;
}

// Reads a nested value field into p_value; a field the data lacks leaves it.
template <typename T>
bool_t readVariableValueNestedField(vek::IDeserializer* p_deserializer, const vek::String& p_field, T& p_value)
{
    bool_t exists = 0;
    if (!p_deserializer->beginReadSingleVariable(p_field, exists)) {
        return 0;
    }
    if (exists) {
        if (!p_value.readSerialized(p_deserializer)) {
            return 0;
        }
        p_deserializer->endReadSingleVariable();
    }
    return 1;
}

}  // namespace

namespace vek {

bool_t VariableValue::readSerialized(IDeserializer* p_deserializer) { return readSerialized_This(p_deserializer); }

bool_t VariableValue::readSerialized_This(IDeserializer* p_deserializer)
{
    const VariableValueFieldNames& names = getVariableValueFieldNames();
    // The value held so far goes first. Until a new code is read the value
    // is one of code NONE, so a failing read leaves it usable.
    if (m_type == VEK_VARIABLE_STRING_REFERENCE && m_value.m_string != nullptr) {
        m_value.m_string->release();
    } else if (m_type == VEK_VARIABLE_OBJECT_REFERENCE && m_value.m_object != nullptr) {
        m_value.m_object->release();
    }
    freeValueStorage();
    m_type = VEK_VARIABLE_NONE;
    m_value.m_uint64 = 0;

    bool_t exists = 0;
    if (!p_deserializer->readSingleStringVariable(names.m_name, exists, m_name, nullptr)) {
        return 0;
    }
    uint8_t code = 0;
    if (!p_deserializer->readSingleUInt8Variable(names.m_type, exists, code, vek_convertVariableTypeEnum)) {
        return 0;
    }
    // A stored NONE (or no "type") reads as a value of code NONE.
    m_type = static_cast<VariableTypeEnum>(code);
    allocateValueStorage();

    switch (m_type) {
    case VEK_VARIABLE_BOOL: {
        Scalar<uint32_t> scalar(0);
        if (!readVariableValueNestedField(p_deserializer, names.valueField(m_type), scalar)) {
            return 0;
        }
        m_value.m_uint8 = scalar.v != 0 ? 1 : 0;
        return 1;
    }
    case VEK_VARIABLE_INT8:
    case VEK_VARIABLE_INT16:
    case VEK_VARIABLE_INT32:
    case VEK_VARIABLE_ENUM: {
        Scalar<int32_t> scalar(0);
        if (!readVariableValueNestedField(p_deserializer, names.valueField(m_type), scalar)) {
            return 0;
        }
        if (m_type == VEK_VARIABLE_INT8) {
            m_value.m_int8 = static_cast<int8_t>(static_cast<uint8_t>(scalar.v));
        } else if (m_type == VEK_VARIABLE_INT16) {
            m_value.m_int16 = static_cast<int16_t>(static_cast<uint16_t>(scalar.v));
        } else {
            m_value.m_int32 = scalar.v;
        }
        return 1;
    }
    case VEK_VARIABLE_UINT8:
    case VEK_VARIABLE_UINT16:
    case VEK_VARIABLE_UINT32: {
        Scalar<uint32_t> scalar(0);
        if (!readVariableValueNestedField(p_deserializer, names.valueField(m_type), scalar)) {
            return 0;
        }
        if (m_type == VEK_VARIABLE_UINT8) {
            m_value.m_uint8 = static_cast<uint8_t>(scalar.v);
        } else if (m_type == VEK_VARIABLE_UINT16) {
            m_value.m_uint16 = static_cast<uint16_t>(scalar.v);
        } else {
            m_value.m_uint32 = scalar.v;
        }
        return 1;
    }
    case VEK_VARIABLE_INT64: {
        Scalar<int64_t> scalar(0);
        if (!readVariableValueNestedField(p_deserializer, names.valueField(m_type), scalar)) {
            return 0;
        }
        m_value.m_int64 = scalar.v;
        return 1;
    }
    case VEK_VARIABLE_UINT64: {
        Scalar<uint64_t> scalar(0);
        if (!readVariableValueNestedField(p_deserializer, names.valueField(m_type), scalar)) {
            return 0;
        }
        m_value.m_uint64 = scalar.v;
        return 1;
    }
    case VEK_VARIABLE_FLOAT: {
        Scalar<float> scalar(0);
        if (!readVariableValueNestedField(p_deserializer, names.valueField(m_type), scalar)) {
            return 0;
        }
        m_value.m_float = scalar.v;
        return 1;
    }
    case VEK_VARIABLE_DOUBLE: {
        Scalar<double> scalar(0);
        if (!readVariableValueNestedField(p_deserializer, names.valueField(m_type), scalar)) {
            return 0;
        }
        m_value.m_double = scalar.v;
        return 1;
    }
#define VEK_VARIABLE_VALUE_READ_NESTED(p_suffix, p_type, p_code)                                              \
    case p_code:                                                                                             \
        return readVariableValueNestedField(p_deserializer, names.valueField(m_type),                        \
                                            *static_cast<p_type*>(m_value.m_pointer));
        VEK_VARIABLE_VALUE_NESTED_KINDS(VEK_VARIABLE_VALUE_READ_NESTED)
        VEK_VARIABLE_VALUE_READ_NESTED(ObjectGUIDReference, ObjectGUIDReference, VEK_VARIABLE_GUID_OBJECT_REFERENCE)
#undef VEK_VARIABLE_VALUE_READ_NESTED
    case VEK_VARIABLE_STRING:
        return p_deserializer->readSingleStringVariable(names.valueField(m_type), exists, *m_value.m_string, nullptr);
    case VEK_VARIABLE_GUID: {
        String text;
        if (!p_deserializer->readSingleStringVariable(names.valueField(m_type), exists, text, nullptr)) {
            return 0;
        }
        if (!text.isEmpty()) {
            readVariableValueGUIDText(*static_cast<GUID_t*>(m_value.m_pointer), text.getData());
        }
        return 1;
    }
    case VEK_VARIABLE_STRING_REFERENCE:
        return p_deserializer->readSingleOptionalStringVariable(names.valueField(m_type), exists, m_value.m_string,
                                                                nullptr);
    default:
        return 1;
    }
}

bool_t VariableValue::writeSerialized(ISerializer* p_serializer, bool_t p_headerPass, bool_t& p_flag) const
{
    if (p_serializer->isBinaryFormat()) {
        return writeSerialized_This(p_serializer, 0, p_headerPass, p_flag);
    }
    if (!writeSerialized_This(p_serializer, 1, p_headerPass, p_flag)) {
        return 0;
    }
    return writeSerialized_This(p_serializer, 0, p_headerPass, p_flag);
}

bool_t VariableValue::writeSerialized_This(ISerializer* p_serializer, bool_t p_attributesPass, bool_t p_headerPass,
                                           bool_t& p_flag) const
{
    const VariableValueFieldNames& names = getVariableValueFieldNames();
    const uint8_t code = static_cast<uint8_t>(m_type);
    const bool_t binary = p_headerPass ? 0 : p_serializer->isBinaryFormat();
    const bool_t attributes = p_headerPass || binary || p_attributesPass;
    const bool_t elements = p_headerPass || binary || !p_attributesPass;

    if (p_headerPass) {
        if (!p_serializer->writeHeaderSingleStringVariable(names.m_name, m_name, p_flag) ||
            !p_serializer->writeHeaderSingleUInt8Variable(names.m_type, code, p_flag)) {
            return 0;
        }
    } else if (attributes) {
        if (!p_serializer->writeSingleStringVariable(names.m_name, m_name, 1, nullptr) ||
            !p_serializer->writeSingleUInt8Variable(names.m_type, code, 0, 1, vek_convertVariableTypeEnum)) {
            return 0;
        }
    }

    switch (m_type) {
    case VEK_VARIABLE_BOOL:
        return writeVariableValueNestedField(p_serializer, names.valueField(m_type),
                                             Scalar<uint32_t>(m_value.m_uint8 != 0 ? 1 : 0), p_headerPass, elements,
                                             p_flag);
    case VEK_VARIABLE_INT8:
        return writeVariableValueNestedField(p_serializer, names.valueField(m_type), Scalar<int32_t>(m_value.m_int8),
                                             p_headerPass, elements, p_flag);
    case VEK_VARIABLE_UINT8:
        return writeVariableValueNestedField(p_serializer, names.valueField(m_type),
                                             Scalar<uint32_t>(m_value.m_uint8), p_headerPass, elements, p_flag);
    case VEK_VARIABLE_INT16:
        return writeVariableValueNestedField(p_serializer, names.valueField(m_type),
                                             Scalar<int32_t>(m_value.m_int16), p_headerPass, elements, p_flag);
    case VEK_VARIABLE_UINT16:
        return writeVariableValueNestedField(p_serializer, names.valueField(m_type),
                                             Scalar<uint32_t>(m_value.m_uint16), p_headerPass, elements, p_flag);
    case VEK_VARIABLE_INT32:
    case VEK_VARIABLE_ENUM:
        return writeVariableValueNestedField(p_serializer, names.valueField(m_type),
                                             Scalar<int32_t>(m_value.m_int32), p_headerPass, elements, p_flag);
    case VEK_VARIABLE_UINT32:
        return writeVariableValueNestedField(p_serializer, names.valueField(m_type),
                                             Scalar<uint32_t>(m_value.m_uint32), p_headerPass, elements, p_flag);
    case VEK_VARIABLE_INT64:
        return writeVariableValueNestedField(p_serializer, names.valueField(m_type),
                                             Scalar<int64_t>(m_value.m_int64), p_headerPass, elements, p_flag);
    case VEK_VARIABLE_UINT64:
        return writeVariableValueNestedField(p_serializer, names.valueField(m_type),
                                             Scalar<uint64_t>(m_value.m_uint64), p_headerPass, elements, p_flag);
    case VEK_VARIABLE_FLOAT:
        return writeVariableValueNestedField(p_serializer, names.valueField(m_type), Scalar<float>(m_value.m_float),
                                             p_headerPass, elements, p_flag);
    case VEK_VARIABLE_DOUBLE:
        return writeVariableValueNestedField(p_serializer, names.valueField(m_type),
                                             Scalar<double>(m_value.m_double), p_headerPass, elements, p_flag);
#define VEK_VARIABLE_VALUE_WRITE_NESTED(p_suffix, p_type, p_code)                                             \
    case p_code:                                                                                             \
        return writeVariableValueNestedField(p_serializer, names.valueField(m_type),                         \
                                             *static_cast<p_type*>(m_value.m_pointer), p_headerPass,         \
                                             elements, p_flag);
        VEK_VARIABLE_VALUE_NESTED_KINDS(VEK_VARIABLE_VALUE_WRITE_NESTED)
        VEK_VARIABLE_VALUE_WRITE_NESTED(ObjectGUIDReference, ObjectGUIDReference, VEK_VARIABLE_GUID_OBJECT_REFERENCE)
#undef VEK_VARIABLE_VALUE_WRITE_NESTED
    case VEK_VARIABLE_STRING:
        if (p_headerPass) {
            return p_serializer->writeHeaderSingleStringVariable(names.valueField(m_type), *m_value.m_string, p_flag);
        }
        return !elements || p_serializer->writeSingleStringVariable(names.valueField(m_type), *m_value.m_string, 0,
                                                                    nullptr);
    case VEK_VARIABLE_GUID: {
        const String text = getVariableValueGUIDText(*static_cast<const GUID_t*>(m_value.m_pointer));
        if (p_headerPass) {
            return p_serializer->writeHeaderSingleStringVariable(names.valueField(m_type), text, p_flag);
        }
        return !elements || p_serializer->writeSingleStringVariable(names.valueField(m_type), text, 0, nullptr);
    }
    case VEK_VARIABLE_STRING_REFERENCE:
        if (p_headerPass) {
            return p_serializer->writeHeaderSingleOptionalStringVariable(names.valueField(m_type), m_value.m_string,
                                                                         p_flag);
        }
        return !attributes ||
               p_serializer->writeSingleOptionalStringVariable(names.valueField(m_type), m_value.m_string, 1, nullptr);
    default:
        return 1;
    }
}

}  // namespace vek

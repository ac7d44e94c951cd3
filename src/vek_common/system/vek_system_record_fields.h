// Fields of the system module's value records, for their writeSerialized_This
// (the runs come from vek_writeRecordFields): in a text encoding attribute
// fields go out in the first run and element fields (nested values, arrays,
// maps) in the second; a binary encoding gets every field in its one run; the
// header run declares them. Readers leave a field the stream lacks as it was.
// Other names of the serializer calls: isSinglePassFormat (isBinaryFormat),
// beginHeaderStructure (beginWriteHeaderStructure), writeHeaderField
// (writeHeaderSingleVariable), getMultipleVariablesCount (getNumberOfItems).
#ifndef VEK_COMMON_SYSTEM_VEK_SYSTEM_RECORD_FIELDS_H
#define VEK_COMMON_SYSTEM_VEK_SYSTEM_RECORD_FIELDS_H

#include "vek_common/base/vek_types.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/containers/vek_hash_map.h"
#include "vek_common/containers/vek_list.h"
#include "vek_common/geometry/vek_rect.h"
#include "vek_common/math/vek_rational.h"
#include "vek_common/math/vek_value_type.h"
#include "vek_common/serialization/vek_i_deserializer.h"
#include "vek_common/serialization/vek_i_serializer.h"
#include "vek_common/serialization/vek_record_array_serialization.h"
#include "vek_common/serialization/vek_record_fields.h"
#include "vek_common/system/vek_system_type_names.h"
#include "vek_common/text/vek_string.h"
#include "vek_common/typeinfo/vek_raw_type.h"

#include <cstdint>

// Whether a field of this kind is written in this run.
inline bool_t vek_isSystemRecordFieldRun(vek::ISerializer* p_serializer, bool_t p_asAttribute, bool_t p_firstRun)
{
    return p_serializer->isBinaryFormat() || p_firstRun == p_asAttribute;
}

// A simple field (string, integer, double, boolean); integers in decimal,
// no converter.
template <typename T>
inline bool_t vek_writeSystemRecordField(vek::ISerializer* p_serializer, const vek::String& p_name, const T& p_value,
                                         bool_t p_asAttribute, bool_t p_firstRun, bool_t p_header, bool_t& p_flag)
{
    if (p_header) {
        return vek_writeValueMemberHeader(p_serializer, p_name, p_value, p_flag);
    }
    if (!vek_isSystemRecordFieldRun(p_serializer, p_asAttribute, p_firstRun)) {
        return 1;
    }
    return vek_writeValueMember(p_serializer, p_name, p_value, p_asAttribute);
}

// A nested value (an element field), declared as a structure under its type
// name (the overloads of the nested types are included above); read with
// vek_readNestedValueField.
template <typename V>
inline bool_t vek_writeSystemRecordValueField(vek::ISerializer* p_serializer, const vek::String& p_name, V& p_value,
                                              bool_t p_firstRun, bool_t p_header, bool_t& p_flag)
{
    return vek_writeNestedValueField(p_serializer, p_name, vek_getVariableTypeName(static_cast<const V*>(nullptr)),
                                     p_value, p_firstRun, p_header, p_flag);
}

// An array of records (an element field): items declared as structures of
// their type name (none for an empty array), each item written with its own
// runs.
template <typename T>
inline bool_t vek_writeSystemRecordArrayField(vek::ISerializer* p_serializer, const vek::String& p_name,
                                              vek::Array<T>& p_items, bool_t p_firstRun, bool_t p_header,
                                              bool_t& p_flag)
{
    const uint32_t count = static_cast<uint32_t>(p_items.getSize());
    if (p_header) {
        return p_serializer->writeHeaderMultipleRecords(p_name, count, p_items.getData(), p_flag);
    }
    if (!vek_isSystemRecordFieldRun(p_serializer, 0, p_firstRun)) {
        return 1;
    }
    return p_serializer->writeMultipleRecords(p_name, count, p_items.getData());
}

// Reads into the array itself: it ends up holding the items read, also after
// a failure.
template <typename T>
inline bool_t vek_readSystemRecordArrayField(vek::IDeserializer* p_deserializer, const vek::String& p_name,
                                             vek::Array<T>& p_items)
{
    bool_t exists = 0;
    return p_deserializer->readMultipleRecords(p_name, exists, p_items);
}

// A map of records, stored as the array of its values in insertion order
// (the key is a member of the value).
template <typename K, typename V>
inline bool_t vek_writeSystemRecordMapField(vek::ISerializer* p_serializer, const vek::String& p_name,
                                            const vek::HashMap<K, V>& p_map, bool_t p_firstRun, bool_t p_header,
                                            bool_t& p_flag)
{
    if (!p_header && !vek_isSystemRecordFieldRun(p_serializer, 0, p_firstRun)) {
        return 1;
    }
    vek::Array<V> values;
    for (typename vek::HashMap<K, V>::const_iterator it = p_map.begin(); it != p_map.end(); ++it) {
        values.pushBack(it->m_second);
    }
    return vek_writeSystemRecordArrayField(p_serializer, p_name, values, p_firstRun, p_header, p_flag);
}

// Only a wholly read array reaches the map, in stream order and under the
// key member p_key; a key already in the map keeps its value. The map is not
// emptied first.
template <typename K, typename V>
inline bool_t vek_readSystemRecordMapField(vek::IDeserializer* p_deserializer, const vek::String& p_name,
                                           vek::HashMap<K, V>& p_map, K V::*p_key)
{
    vek::Array<V> values;
    if (!vek_readSystemRecordArrayField(p_deserializer, p_name, values)) {
        return 0;
    }
    V* data = values.getData();
    for (size_t index = 0; index < values.getSize(); ++index) {
        p_map.insert(data[index].*p_key, data[index]);
    }
    return 1;
}

// A list of records, stored as an array in list order.
template <typename T>
inline bool_t vek_writeSystemRecordListField(vek::ISerializer* p_serializer, const vek::String& p_name,
                                             const vek::List<T>& p_list, bool_t p_firstRun, bool_t p_header,
                                             bool_t& p_flag)
{
    if (!p_header && !vek_isSystemRecordFieldRun(p_serializer, 0, p_firstRun)) {
        return 1;
    }
    vek::Array<T> items;
    for (typename vek::List<T>::const_iterator it = p_list.begin(); it != p_list.end(); ++it) {
        items.pushBack(*it);
    }
    return vek_writeSystemRecordArrayField(p_serializer, p_name, items, p_firstRun, p_header, p_flag);
}

// Appends the items of a wholly read array to the list, which is not emptied
// first.
template <typename T>
inline bool_t vek_readSystemRecordListField(vek::IDeserializer* p_deserializer, const vek::String& p_name,
                                            vek::List<T>& p_list)
{
    vek::Array<T> items;
    if (!vek_readSystemRecordArrayField(p_deserializer, p_name, items)) {
        return 0;
    }
    T* data = items.getData();
    for (size_t index = 0; index < items.getSize(); ++index) {
        p_list.pushBack(data[index]);
    }
    return 1;
}

#endif

// Array fields of counted records held by pointer (aspect variables,
// variable descriptors): each item is a structure tagged with the record's
// type name (empty for a null record), declared once as the structure
// "<type name>*". Reading creates every item again by its stored type name.
//
// What T provides: static const String& getClassNameStatic(), a default
// constructor (count 0), bool_t writeSerialized(ISerializer*, bool_t
// headerPass, bool_t& flag), bool_t readSerialized(IDeserializer*) and
// release(). Each unit compiles the instances it needs; their warnings go
// under that unit's module.
#ifndef VEK_COMMON_SERIALIZATION_VEK_RECORD_POINTER_ARRAY_SERIALIZATION_H
#define VEK_COMMON_SERIALIZATION_VEK_RECORD_POINTER_ARRAY_SERIALIZATION_H

#include "vek_common/base/vek_log.h"
#include "vek_common/base/vek_types.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/object/vek_object_creation.h"
#include "vek_common/serialization/vek_i_deserializer.h"
#include "vek_common/serialization/vek_i_serializer.h"
#include "vek_common/serialization/vek_object_serialization_helpers.h"
#include "vek_common/text/vek_string.h"
#include "vek_common/typeinfo/vek_raw_type.h"

#include <cstdint>

namespace vek {

// "<type name>*", the declared structure of the items.
template <typename T>
const String& vek_getRecordPointerStructName()
{
    static const String s_name(T::getClassNameStatic() + String("*"));
    return s_name;
}

// Header pass: lets every record declare its structure when the top-level
// serializer asks for it (a null record is skipped: it has no fields), then
// declares the field on p_serializer, whose result is the answer. The
// record's own header result is not looked at: an encoding that refuses a
// declaration refuses the field after it. Null p_records is an empty array.
template <typename T>
bool_t vek_writeHeaderRecordPointers(ISerializer* p_serializer, const String& p_name, uint32_t p_count,
                                     T* const* p_records, bool_t& p_flag)
{
    ISerializer* top = vek_getTopLevelSerializer(p_serializer);
    const String& structName = vek_getRecordPointerStructName<T>();
    const uint32_t count = p_records != nullptr ? p_count : 0;
    for (uint32_t index = 0; index < count; ++index) {
        if (p_records[index] != nullptr && top->beginWriteHeaderStructure(structName)) {
            p_records[index]->writeSerialized(p_serializer, 1, p_flag);
            top->endWriteHeaderStructure();
        }
    }
    return p_serializer->writeHeaderSingleVariable(p_name, VEK_RAW_TYPE_ARRAY, VEK_RAW_TYPE_STRUCTURE, structName);
}

// Data pass, on the top-level serializer: one item per record, tagged with
// T's type name; a null record is an item with an empty type name and no
// fields. A failing item closes itself and the array before the result.
// Null p_records writes an array of 0 items.
template <typename T>
bool_t vek_writeRecordPointers(ISerializer* p_serializer, const String& p_name, uint32_t p_count,
                               T* const* p_records)
{
    ISerializer* top = vek_getTopLevelSerializer(p_serializer);
    const uint32_t count = p_records != nullptr ? p_count : 0;
    if (!top->beginWriteMultipleVariables(p_name, count, VEK_RAW_TYPE_STRUCTURE)) {
        return 0;
    }
    static const String s_noType;
    for (uint32_t index = 0; index < count; ++index) {
        T* record = p_records[index];
        if (!top->beginWriteUnknownSingleVariableItem(index, record != nullptr ? T::getClassNameStatic() : s_noType)) {
            top->endWriteMultipleVariables();
            return 0;
        }
        bool_t flag = 0;
        const bool_t written = record == nullptr || record->writeSerialized(p_serializer, 0, flag);
        top->endWriteSingleVariableItem();
        if (!written) {
            top->endWriteMultipleVariables();
            return 0;
        }
    }
    top->endWriteMultipleVariables();
    return 1;
}

// A new record for a stored item of type p_typeName: from the registry under
// T's own name, a plain T for a name nobody registered; null, with a warning
// naming the field p_name, for a name registered for another type.
template <typename T>
T* vek_createStoredRecordPointer(const String& p_name, const String& p_typeName)
{
    if (p_typeName == T::getClassNameStatic()) {
        T* created = static_cast<T*>(vek_createUnknownVariableFromName(p_typeName));
        return created != nullptr ? created : new T();
    }
    if (vek_isUnknownVariableTypeRegistered(p_typeName)) {
        VEK_LOG_WARN("%s: the item type %s is not %s, cannot read it", p_name.getData(), p_typeName.getData(),
                     T::getClassNameStatic().getData());
        return nullptr;
    }
    return new T();
}

// Appends the stored items to p_records (empty at the call) in item order, a null entry for an
// item without a type name. An absent field answers true with exists 0. On
// failure (an item that cannot be begun, created or read) every record read
// is released and p_records emptied. The array grows with the items
// actually read.
template <typename T>
bool_t vek_readRecordPointers(IDeserializer* p_deserializer, const String& p_name, bool_t& p_exists,
                              Array<T*>& p_records)
{
    IDeserializer* top = vek_getTopLevelDeserializer(p_deserializer);
    bool_t found = 0;
    if (!top->beginReadMultipleVariables(p_name, found, nullptr)) {
        return 0;
    }
    if (!found) {
        p_exists = 0;
        return 1;
    }
    auto fail = [&]() {
        top->endReadMultipleVariables(VEK_RAW_TYPE_STRUCTURE);
        for (size_t index = 0; index < p_records.getSize(); ++index) {
            if (p_records.m_data[index] != nullptr) {
                p_records.m_data[index]->release();
            }
        }
        p_records.clear();
        return static_cast<bool_t>(0);
    };
    const uint32_t count = p_deserializer->getNumberOfItems();
    for (uint32_t index = 0; index < count; ++index) {
        String typeName;
        if (!top->beginReadUnknownSingleVariableItem(index, typeName)) {
            return fail();
        }
        // An item without a type name is left already.
        if (typeName.isEmpty()) {
            p_records.pushBack(nullptr);
            continue;
        }
        T* record = vek_createStoredRecordPointer<T>(p_name, typeName);
        if (record == nullptr || !record->readSerialized(p_deserializer)) {
            if (record != nullptr) {
                record->release();
            }
            top->endReadSingleVariableItem();
            return fail();
        }
        top->endReadSingleVariableItem();
        p_records.pushBack(record);
    }
    top->endReadMultipleVariables(VEK_RAW_TYPE_STRUCTURE);
    p_exists = 1;
    return 1;
}

}  // namespace vek

#endif

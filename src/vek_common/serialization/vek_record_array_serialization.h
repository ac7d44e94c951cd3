// Array fields of value records: plain records held by value (not framework
// objects) that write and read themselves. The items are declared as
// structures (element code 254) named after the record class.
//
// What T provides: static const String& getClassNameStatic(),
// bool_t writeSerialized(ISerializer*, bool_t headerPass, bool_t& flag),
// bool_t readSerialized(IDeserializer*), and what Array<T> asks of its
// elements.
#ifndef VEK_COMMON_SERIALIZATION_VEK_RECORD_ARRAY_SERIALIZATION_H
#define VEK_COMMON_SERIALIZATION_VEK_RECORD_ARRAY_SERIALIZATION_H

#include "vek_common/base/vek_types.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/serialization/vek_i_deserializer.h"
#include "vek_common/serialization/vek_i_serializer.h"
#include "vek_common/text/vek_string.h"
#include "vek_common/typeinfo/vek_raw_type.h"

namespace vek {

// The structure and field declarations go to the top-level interface (a
// wrapper, when there is one); the records declare their fields on this
// serializer. A refused structure skips that record's declaration.
template <typename T>
bool_t ISerializer::writeHeaderMultipleRecords(const String& p_name, uint32_t p_count, T* p_records,
                                               bool_t& p_hasObjectMembers)
{
    ISerializer* topLevel = dynamic_cast<ISerializer*>(getTopLevelInterface());
    if (topLevel == nullptr) {
        topLevel = this;
    }
    const String& className = T::getClassNameStatic();
    if (p_records != nullptr) {
        for (uint32_t index = 0; index < p_count; ++index) {
            if (topLevel->beginWriteHeaderStructure(className)) {
                p_records[index].writeSerialized(this, 1, p_hasObjectMembers);
                topLevel->endWriteHeaderStructure();
            }
        }
    }
    return topLevel->writeHeaderSingleVariable(p_name, VEK_RAW_TYPE_ARRAY, VEK_RAW_TYPE_STRUCTURE, className);
}

// Null records write an empty array field. A failing item closes itself and
// the array before the result.
template <typename T>
bool_t ISerializer::writeMultipleRecords(const String& p_name, uint32_t p_count, T* p_records)
{
    if (p_records == nullptr) {
        if (!beginWriteMultipleVariables(p_name, 0, VEK_RAW_TYPE_STRUCTURE)) {
            return 0;
        }
        endWriteMultipleVariables();
        return 1;
    }
    if (!beginWriteMultipleVariables(p_name, p_count, VEK_RAW_TYPE_STRUCTURE)) {
        return 0;
    }
    for (uint32_t index = 0; index < p_count; ++index) {
        if (!beginWriteSingleVariableItem(index)) {
            endWriteMultipleVariables();
            return 0;
        }
        bool_t hasObjectMembers = 0;
        if (!p_records[index].writeSerialized(this, 0, hasObjectMembers)) {
            endWriteSingleVariableItem();
            endWriteMultipleVariables();
            return 0;
        }
        endWriteSingleVariableItem();
    }
    endWriteMultipleVariables();
    return 1;
}

// An absent field answers true with exists 0 and leaves the array alone.
// Otherwise the array ends up holding the records read, in item order,
// packed to the front (absent items leave no slot); exists becomes 1 on
// success only. An array that refuses the room for the records (external
// storage too small) fails the read.
template <typename T>
bool_t IDeserializer::readMultipleRecords(const String& p_name, bool_t& p_exists, Array<T>& p_records)
{
    bool_t found = 0;
    if (!beginReadMultipleVariables(p_name, found, nullptr)) {
        return 0;
    }
    if (!found) {
        p_exists = 0;
        return 1;
    }
    const uint32_t count = getNumberOfItems();
    // The room grows with the records actually read, so that a stored count
    // no data backs allocates nothing ahead; records already held are read
    // over, as the stored count would have kept them.
    const size_t kFirstRoom = 4096;
    size_t room = p_records.getSize() > kFirstRoom ? p_records.getSize() : kFirstRoom;
    if (!p_records.resize(room < count ? room : count)) {
        endReadMultipleVariables(VEK_RAW_TYPE_STRUCTURE);
        return 0;
    }
    uint32_t read = 0;
    bool_t success = 1;
    for (uint32_t index = 0; index < count; ++index) {
        bool_t itemFound = 0;
        if (!beginReadSingleVariableItem(index, itemFound)) {
            success = 0;
            break;
        }
        if (!itemFound) {
            continue;
        }
        if (read == p_records.getSize()) {
            room = 2 * p_records.getSize();
            if (!p_records.resize(room < count ? room : count)) {
                endReadSingleVariableItem();
                success = 0;
                break;
            }
        }
        if (!p_records.getData()[read].readSerialized(this)) {
            endReadSingleVariableItem();
            success = 0;
            break;
        }
        ++read;
        endReadSingleVariableItem();
    }
    p_records.resize(read);
    endReadMultipleVariables(VEK_RAW_TYPE_STRUCTURE);
    if (success) {
        p_exists = 1;
    }
    return success;
}

}  // namespace vek

#endif

// Slot arrays of the graphics attributes: storing a value at a slot (the
// array grown with default entries) and reading and writing arrays of value
// records by slot.
#ifndef VEK_GRAPHICS_ATTRIBUTES_VEK_ATTRIBUTE_SLOT_FIELDS_H
#define VEK_GRAPHICS_ATTRIBUTES_VEK_ATTRIBUTE_SLOT_FIELDS_H

#include "vek_common/base/vek_log.h"
#include "vek_common/base/vek_types.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/materials/vek_i_material_graphics_attribute.h"
#include "vek_common/serialization/vek_i_deserializer.h"
#include "vek_common/serialization/vek_i_serializer.h"
#include "vek_common/text/vek_string.h"
#include "vek_common/values/vek_object_references.h"
#include "vek_common/typeinfo/vek_raw_type.h"

namespace vek {

inline bool_t vek_isAcceptedAttributeSlot(uint32_t p_slot)
{
    return p_slot < VEK_MATERIAL_ATTRIBUTE_SLOT_LIMIT ? 1 : 0;
}

// Replaces the entry at p_slot, or appends default entries up to it and
// then the value. The value is copied first: it may be an entry of the
// array itself.
template <typename T>
void vek_storeAttributeSlot(Array<T>& p_slots, uint32_t p_slot, const T& p_value)
{
    const T value = p_value;
    if (p_slot < p_slots.getSize()) {
        p_slots.getData()[p_slot] = value;
        return;
    }
    while (p_slots.getSize() < p_slot) {
        p_slots.pushBack(T());
    }
    p_slots.pushBack(value);
}

// One write run of a GUID reference field (its writer is not const): the
// structure and declaration in the header run, otherwise the value, except
// in a text encoding's first run. A failing nested write still closes it.
inline bool_t vek_writeGUIDReferenceField(ISerializer* p_serializer, const String& p_name, const String& p_typeName,
                                          ObjectGUIDReference& p_reference, bool_t p_firstPass, bool_t p_header,
                                          bool_t& p_flag)
{
    if (p_header) {
        if (p_serializer->beginWriteHeaderStructure(p_typeName)) {
            p_reference.writeSerialized(p_serializer, 1, p_flag);
            p_serializer->endWriteHeaderStructure();
        }
        return p_serializer->writeHeaderSingleVariable(p_name, VEK_RAW_TYPE_STRUCTURE, 0, p_typeName);
    }
    if (p_firstPass && !p_serializer->isBinaryFormat()) {
        return 1;
    }
    if (!p_serializer->beginWriteSingleVariable(p_name, 0)) {
        return 0;
    }
    const bool_t written = p_reference.writeSerialized(p_serializer, 0, p_flag);
    p_serializer->endWriteSingleVariable();
    return written;
}

// The header declares the structure p_typeName once from the first entry
// the serializer has not described yet, then the array.
template <typename T>
bool_t vek_writeHeaderSlotRecords(ISerializer* p_serializer, const String& p_name, const String& p_typeName,
                                  Array<T>& p_slots, bool_t& p_flag)
{
    for (size_t index = 0; index < p_slots.getSize(); ++index) {
        if (p_serializer->beginWriteHeaderStructure(p_typeName)) {
            p_slots.getData()[index].writeSerialized(p_serializer, 1, p_flag);
            p_serializer->endWriteHeaderStructure();
        }
    }
    return p_serializer->writeHeaderSingleVariable(p_name, VEK_RAW_TYPE_ARRAY, VEK_RAW_TYPE_STRUCTURE, p_typeName);
}

template <typename T>
bool_t vek_writeSlotRecords(ISerializer* p_serializer, const String& p_name, Array<T>& p_slots)
{
    const uint32_t count = static_cast<uint32_t>(p_slots.getSize());
    return p_serializer->writeMultipleRecords(p_name, count, count == 0 ? static_cast<T*>(nullptr) : p_slots.getData());
}

// An absent field leaves the array as it is. An absent item keeps its
// position as a default entry. More items than the slot limit are refused.
// A failing item leaves the entries read before it.
template <typename T>
bool_t vek_readSlotRecords(IDeserializer* p_deserializer, const String& p_name, Array<T>& p_slots)
{
    bool_t found = 0;
    if (!p_deserializer->beginReadMultipleVariables(p_name, found, nullptr)) {
        return 0;
    }
    if (!found) {
        return 1;
    }
    const uint32_t count = p_deserializer->getNumberOfItems();
    if (count > VEK_MATERIAL_ATTRIBUTE_SLOT_LIMIT) {
        VEK_LOG_WARN("Too many items in %s: %u (at most %u slots)", p_name.getData(), count,
                     VEK_MATERIAL_ATTRIBUTE_SLOT_LIMIT);
        p_deserializer->endReadMultipleVariables(VEK_RAW_TYPE_STRUCTURE);
        return 0;
    }
    p_slots.clear();
    for (uint32_t index = 0; index < count; ++index) {
        bool_t itemFound = 0;
        if (!p_deserializer->beginReadSingleVariableItem(index, itemFound)) {
            p_deserializer->endReadMultipleVariables(VEK_RAW_TYPE_STRUCTURE);
            return 0;
        }
        p_slots.pushBack(T());
        if (!itemFound) {
            continue;
        }
        if (!p_slots.getData()[index].readSerialized(p_deserializer)) {
            p_slots.resize(index);
            p_deserializer->endReadSingleVariableItem();
            p_deserializer->endReadMultipleVariables(VEK_RAW_TYPE_STRUCTURE);
            return 0;
        }
        p_deserializer->endReadSingleVariableItem();
    }
    p_deserializer->endReadMultipleVariables(VEK_RAW_TYPE_STRUCTURE);
    return 1;
}

}  // namespace vek

#endif

// A stored field holding an array of owned value pointers (typed values,
// variable descriptors): one item per position, each carrying its type name,
// an empty one for a null position.
//
// What T provides: clone() returning T*, release(), getClassNameStatic(),
// writeSerialized(ISerializer*, bool_t headerPass, bool_t& flag) const and
// readSerialized(IDeserializer*).
#ifndef VEK_GRAPHICS_BUFFERS_VEK_VALUE_POINTER_FIELDS_H
#define VEK_GRAPHICS_BUFFERS_VEK_VALUE_POINTER_FIELDS_H

#include "vek_common/base/vek_types.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/object/vek_object_creation.h"
#include "vek_common/serialization/vek_i_deserializer.h"
#include "vek_common/serialization/vek_i_serializer.h"
#include "vek_common/serialization/vek_object_serialization_helpers.h"
#include "vek_common/text/vek_string.h"
#include "vek_common/typeinfo/vek_raw_type.h"

namespace vek {

// Releases every non-null pointer and returns the array to its initial state.
template <typename T>
void vek_releaseValuePointers(Array<T*>& p_values)
{
    for (size_t index = 0; index < p_values.getSize(); ++index) {
        if (p_values.m_data[index] != nullptr) {
            p_values.m_data[index]->release();
        }
    }
    p_values.clear();
}

// Appends a clone of every source position (null stays null).
template <typename T>
void vek_cloneValuePointers(Array<T*>& p_target, const Array<T*>& p_source)
{
    for (size_t index = 0; index < p_source.getSize(); ++index) {
        const T* value = p_source.m_data[index];
        p_target.pushBack(value != nullptr ? value->clone() : nullptr);
    }
}

// Declares the field and, once, the structure of the values (named after
// the value class with a '*'). Null positions declare nothing, so a null
// first position cannot leave the structure declared without its fields.
template <typename T>
bool_t vek_writeHeaderValuePointers(ISerializer* p_serializer, const String& p_name, const Array<T*>& p_values,
                                    bool_t& p_flag)
{
    static const String s_structName = [] {
        String name(T::getClassNameStatic());
        name += "*";
        return name;
    }();
    ISerializer* top = vek_getTopLevelSerializer(p_serializer);
    for (size_t index = 0; index < p_values.getSize(); ++index) {
        const T* value = p_values.m_data[index];
        if (value == nullptr) {
            continue;
        }
        if (top->beginWriteHeaderStructure(s_structName)) {
            value->writeSerialized(p_serializer, 1, p_flag);
            top->endWriteHeaderStructure();
        }
    }
    return top->writeHeaderSingleVariable(p_name, VEK_RAW_TYPE_ARRAY, VEK_RAW_TYPE_STRUCTURE, s_structName);
}

template <typename T>
bool_t vek_writeValuePointers(ISerializer* p_serializer, const String& p_name, const Array<T*>& p_values)
{
    static const String s_none;
    ISerializer* top = vek_getTopLevelSerializer(p_serializer);
    const uint32_t count = static_cast<uint32_t>(p_values.getSize());
    if (!top->beginWriteMultipleVariables(p_name, count, VEK_RAW_TYPE_STRUCTURE)) {
        return 0;
    }
    for (uint32_t index = 0; index < count; ++index) {
        const T* value = p_values.m_data[index];
        if (!top->beginWriteUnknownSingleVariableItem(index, value != nullptr ? T::getClassNameStatic() : s_none)) {
            top->endWriteMultipleVariables();
            return 0;
        }
        bool_t flag = 0;
        const bool_t written = value == nullptr || value->writeSerialized(top, 0, flag);
        top->endWriteSingleVariableItem();
        if (!written) {
            top->endWriteMultipleVariables();
            return 0;
        }
    }
    top->endWriteMultipleVariables();
    return 1;
}

// Appends the stored positions in order; an absent field appends nothing and
// succeeds. A failing item ends the read with the positions before it kept.
// The array grows with the items read, so a stored count no data backs
// allocates nothing ahead.
template <typename T>
bool_t vek_readValuePointers(IDeserializer* p_deserializer, const String& p_name, Array<T*>& p_values)
{
    IDeserializer* top = vek_getTopLevelDeserializer(p_deserializer);
    bool_t present = 0;
    if (!top->beginReadMultipleVariables(p_name, present, nullptr)) {
        return 0;
    }
    if (!present) {
        return 1;
    }
    const uint32_t count = top->getNumberOfItems();
    for (uint32_t index = 0; index < count; ++index) {
        String typeName;
        if (!top->beginReadUnknownSingleVariableItem(index, typeName)) {
            top->endReadMultipleVariables(VEK_RAW_TYPE_STRUCTURE);
            return 0;
        }
        if (typeName.isEmpty()) {
            p_values.pushBack(nullptr);
            continue;
        }
        // Only T's own name goes to the registry: what it makes for another
        // name is no T.
        T* value = nullptr;
        if (typeName == T::getClassNameStatic()) {
            value = static_cast<T*>(vek_createUnknownVariableFromName(typeName));
        }
        if (value == nullptr) {
            value = new T();
        }
        if (!value->readSerialized(top)) {
            value->release();
            top->endReadSingleVariableItem();
            top->endReadMultipleVariables(VEK_RAW_TYPE_STRUCTURE);
            return 0;
        }
        p_values.pushBack(value);
        top->endReadSingleVariableItem();
    }
    top->endReadMultipleVariables(VEK_RAW_TYPE_STRUCTURE);
    return 1;
}

}  // namespace vek

#endif

/*
 * Turns GUID references, ResourceID arrays and aspect variable arrays into nested begin and end
 * calls on a serializer or deserializer. The header functions run an item's own writeSerialized
 * with 1 as the header argument and the value functions run it with 0, so the item's member list
 * is kept in one place. References and ResourceIDs are handled here step by step, while aspect
 * variables go straight to the shared record pointer helpers.
 */
#include "vek_common/project/vek_reference_array_fields.h"

#include "vek_common/serialization/vek_object_serialization_helpers.h"
#include "vek_common/serialization/vek_record_pointer_array_serialization.h"
#include "vek_common/typeinfo/vek_raw_type.h"

using vek::AspectVariable;
using vek::IDeserializer;
using vek::ISerializer;
using vek::ObjectGUIDReference;
using vek::ResourceID;
using vek::String;

bool_t vek_writeStructureFieldHeader(ISerializer* p_serializer, const String& p_name, ObjectGUIDReference& p_reference,
                                     bool_t& p_flag)
{
    const String& typeName = ObjectGUIDReference::getClassNameStatic();
    // The declaration's own result is not looked at: an encoding that
    // refuses it refuses the field declaration after it.
    if (p_serializer->beginWriteHeaderStructure(typeName)) {
        p_reference.writeSerialized(p_serializer, 1, p_flag);
        // Called only when the matching begin succeeded; a refused structure has nothing open to
        // close.
        p_serializer->endWriteHeaderStructure();
    }
    // The third argument is the item type, 0 here because the field is a single structure; the
    // ResourceID header passes VEK_RAW_TYPE_STRUCTURE there and VEK_RAW_TYPE_ARRAY before it.
    return p_serializer->writeHeaderSingleVariable(p_name, vek::VEK_RAW_TYPE_STRUCTURE, 0, typeName);
}

bool_t vek_writeStructureField(ISerializer* p_serializer, const String& p_name, ObjectGUIDReference& p_reference)
{
    if (!p_serializer->beginWriteSingleVariable(p_name, 0)) {
        return 0;
    }
    // Only fills the parameter: the flag matters to the header pass, and its value is dropped
    // here.
    bool_t flag = 0;
    // The result is held back so that the field is closed even when writing the reference failed.
    const bool_t written = p_reference.writeSerialized(p_serializer, 0, flag);
    p_serializer->endWriteSingleVariable();
    return written;
}

bool_t vek_readStructureField(IDeserializer* p_deserializer, const String& p_name, bool_t& p_exists,
                              ObjectGUIDReference& p_reference)
{
    // A local takes the answer so that p_exists is set only on the paths that return 1; after a
    // failure it still has the caller's value.
    bool_t found = 0;
    if (!p_deserializer->beginReadSingleVariable(p_name, found)) {
        return 0;
    }
    if (!found) {
        p_exists = 0;
        return 1;
    }
    if (!p_reference.readSerialized(p_deserializer)) {
        return 0;
    }
    p_deserializer->endReadSingleVariable();
    p_exists = 1;
    return 1;
}

bool_t vek_writeResourceIDArrayHeader(ISerializer* p_serializer, const String& p_name, uint32_t p_count,
                                      const ResourceID* p_items, bool_t& p_flag)
{
    ISerializer* top = vek_getTopLevelSerializer(p_serializer);
    const String& typeName = ResourceID::getClassNameStatic();
    // A null pointer overrides the count: p_count 5 with null items declares and writes 0 items.
    // The value pass applies the same rule, so the two passes agree.
    const uint32_t count = p_items != nullptr ? p_count : 0;
    for (uint32_t index = 0; index < count; ++index) {
        // A refusal skips the item without failing the call, as for a single structure. With 0
        // items no structure is declared here, only the array field that names its type.
        if (top->beginWriteHeaderStructure(typeName)) {
            // Its writer is not const but changes nothing.
            const_cast<ResourceID&>(p_items[index]).writeSerialized(p_serializer, 1, p_flag);
            top->endWriteHeaderStructure();
        }
    }
    return top->writeHeaderSingleVariable(p_name, vek::VEK_RAW_TYPE_ARRAY, vek::VEK_RAW_TYPE_STRUCTURE, typeName);
}

bool_t vek_writeResourceIDArray(ISerializer* p_serializer, const String& p_name, uint32_t p_count,
                                const ResourceID* p_items)
{
    const uint32_t count = p_items != nullptr ? p_count : 0;
    // The count is announced before the items, so the loop has to deliver exactly that many unless
    // it fails.
    if (!p_serializer->beginWriteMultipleVariables(p_name, count, vek::VEK_RAW_TYPE_STRUCTURE)) {
        return 0;
    }
    for (uint32_t index = 0; index < count; ++index) {
        if (!p_serializer->beginWriteSingleVariableItem(index)) {
            p_serializer->endWriteMultipleVariables();
            return 0;
        }
        bool_t flag = 0;
        const bool_t written = const_cast<ResourceID&>(p_items[index]).writeSerialized(p_serializer, 0, flag);
        // Closed before the result is tested; a failure then closes the array as well, innermost
        // first.
        p_serializer->endWriteSingleVariableItem();
        if (!written) {
            p_serializer->endWriteMultipleVariables();
            return 0;
        }
    }
    p_serializer->endWriteMultipleVariables();
    return 1;
}

// The array grows with the items met rather than by the stored count, so a
// damaged count costs nothing before the items run out.
bool_t vek_readResourceIDs(IDeserializer* p_deserializer, const String& p_name, bool_t& p_exists,
                           vek::Array<ResourceID>& p_items)
{
    bool_t found = 0;
    if (!p_deserializer->beginReadMultipleVariables(p_name, found, nullptr)) {
        return 0;
    }
    if (!found) {
        p_exists = 0;
        return 1;
    }
    // Reached only when the field exists, so an absent field leaves the caller's items in place.
    p_items.clear();
    const uint32_t count = p_deserializer->getNumberOfItems();
    for (uint32_t index = 0; index < count; ++index) {
        bool_t present = 0;
        if (!p_deserializer->beginReadSingleVariableItem(index, present)) {
            p_deserializer->endReadMultipleVariables(vek::VEK_RAW_TYPE_STRUCTURE);
            return 0;
        }
        // Added before the presence test so that the array size stays index + 1 and m_data[index]
        // below is valid. With items 0 and 2 stored and 1 absent, item 2 still lands at position
        // 2.
        p_items.pushBack(ResourceID());
        if (!present) {
            continue;
        }
        if (!p_items.m_data[index].readSerialized(p_deserializer)) {
            p_deserializer->endReadSingleVariableItem();
            // Drops the half-read item: a failure at index 3 leaves items 0 to 2. A failing begin
            // above needs no such step, as nothing was added for that index yet.
            p_items.resize(index);
            p_deserializer->endReadMultipleVariables(vek::VEK_RAW_TYPE_STRUCTURE);
            return 0;
        }
        p_deserializer->endReadSingleVariableItem();
    }
    p_deserializer->endReadMultipleVariables(vek::VEK_RAW_TYPE_STRUCTURE);
    p_exists = 1;
    return 1;
}

bool_t vek_writeAspectVariablesHeader(ISerializer* p_serializer, const String& p_name, uint32_t p_count,
                                      AspectVariable* const* p_items, bool_t& p_flag)
{
    return vek::vek_writeHeaderRecordPointers(p_serializer, p_name, p_count, p_items, p_flag);
}

bool_t vek_writeAspectVariables(ISerializer* p_serializer, const String& p_name, uint32_t p_count,
                                AspectVariable* const* p_items)
{
    return vek::vek_writeRecordPointers(p_serializer, p_name, p_count, p_items);
}

bool_t vek_readAspectVariables(IDeserializer* p_deserializer, const String& p_name, bool_t& p_exists,
                               vek::Array<AspectVariable*>& p_items)
{
    // Unlike the ResourceID reader, nothing is cleared before this call, so the caller has to pass
    // an empty array.
    return vek::vek_readRecordPointers(p_deserializer, p_name, p_exists, p_items);
}

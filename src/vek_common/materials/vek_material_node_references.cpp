#include "vek_common/materials/vek_material_node_references.h"

#include "vek_common/serialization/vek_record_array_serialization.h"
#include "vek_common/serialization/vek_record_fields.h"
#include "vek_common/typeinfo/vek_raw_type.h"

namespace vek {

bool_t vek_writeMaterialNodeReferenceField(ISerializer* p_serializer, const String& p_name,
                                           const ObjectInputGUIDReference& p_reference, bool_t p_firstPass,
                                           bool_t p_header, bool_t& p_hasObjectMembers)
{
    // The reference's writer does not change it; it is only not declared const.
    ObjectInputGUIDReference& reference = const_cast<ObjectInputGUIDReference&>(p_reference);
    const String& typeName = ObjectInputGUIDReference::getClassNameStatic();
    if (p_header) {
        if (p_serializer->beginWriteHeaderStructure(typeName)) {
            reference.writeSerialized(p_serializer, 1, p_hasObjectMembers);
            p_serializer->endWriteHeaderStructure();
        }
        return p_serializer->writeHeaderSingleVariable(p_name, VEK_RAW_TYPE_STRUCTURE, 0, typeName);
    }
    if (p_firstPass && !p_serializer->isBinaryFormat()) {
        return 1;
    }
    if (!p_serializer->beginWriteSingleVariable(p_name, 0)) {
        return 0;
    }
    const bool_t written = reference.writeSerialized(p_serializer, 0, p_hasObjectMembers);
    p_serializer->endWriteSingleVariable();
    return written;
}

bool_t vek_readMaterialNodeReferenceField(IDeserializer* p_deserializer, const String& p_name,
                                          ObjectInputGUIDReference& p_reference)
{
    return vek_readNestedValueField(p_deserializer, p_name, p_reference);
}

bool_t vek_writeMaterialNodeInputsField(ISerializer* p_serializer, const String& p_name,
                                        const MaterialNodeInputs& p_inputs, bool_t p_firstPass, bool_t p_header,
                                        bool_t& p_hasObjectMembers)
{
    ObjectInputGUIDReference* inputs = const_cast<ObjectInputGUIDReference*>(p_inputs.m_data);
    const uint32_t count = static_cast<uint32_t>(p_inputs.getSize());
    if (p_header) {
        return p_serializer->writeHeaderMultipleRecords(p_name, count, inputs, p_hasObjectMembers);
    }
    if (p_firstPass && !p_serializer->isBinaryFormat()) {
        return 1;
    }
    return p_serializer->writeMultipleRecords(p_name, count, inputs);
}

bool_t vek_readMaterialNodeInputsField(IDeserializer* p_deserializer, const String& p_name,
                                       MaterialNodeInputs& p_inputs)
{
    bool_t exists = 0;
    return p_deserializer->readMultipleRecords(p_name, exists, p_inputs);
}

void vek_assignMaterialNodeInputs(MaterialNodeInputs& p_target, const MaterialNodeInputs& p_source)
{
    p_target.copy(p_source);
}

void vek_replaceMaterialNodeInputGUIDs(MaterialNodeInputs& p_inputs, HashMap<GUID_t, GUID_t>& p_guids)
{
    const GUID_t zero{};
    for (size_t index = 0; index < p_inputs.getSize(); ++index) {
        ObjectInputGUIDReference& input = p_inputs.m_data[index];
        if (input.getGUID() == zero) {
            continue;
        }
        HashMap<GUID_t, GUID_t>::iterator found = p_guids.find(input.getGUID());
        if (found != p_guids.end()) {
            input.setGUID(found->m_second);
        }
    }
}

}  // namespace vek

// The field runs of the stage classes: node references as nested fields
// written in the second run of the text encodings, Booleans as attributes in
// the first run, numbers as child fields in the second run. Binary encodings
// take every field in their one run.
#ifndef VEK_GRAPHICS_MATERIALS_VEK_MATERIAL_STAGE_FIELDS_H
#define VEK_GRAPHICS_MATERIALS_VEK_MATERIAL_STAGE_FIELDS_H

#include "vek_common/base/vek_types.h"
#include "vek_common/serialization/vek_i_deserializer.h"
#include "vek_common/serialization/vek_i_serializer.h"
#include "vek_common/serialization/vek_record_fields.h"
#include "vek_common/text/vek_string.h"
#include "vek_common/values/vek_object_references.h"

// One run of the node reference p_name: in the header run its structure
// (when the serializer asks for it) and its declaration; otherwise a nested
// field, except in a text encoding's first run. A failing reference write
// still closes the field.
inline bool_t vek_writeStageReferenceField(vek::ISerializer* p_serializer, const vek::String& p_name,
                                           vek::ObjectInputGUIDReference& p_reference, bool_t p_firstPass,
                                           bool_t p_header, bool_t& p_hasObjectMembers)
{
    const vek::String& typeName = vek::ObjectInputGUIDReference::getClassNameStatic();
    if (p_header) {
        if (p_serializer->beginWriteHeaderStructure(typeName)) {
            p_reference.writeSerialized(p_serializer, 1, p_hasObjectMembers);
            p_serializer->endWriteHeaderStructure();
        }
        return p_serializer->writeHeaderSingleVariable(p_name, vek::VEK_RAW_TYPE_STRUCTURE, 0, typeName);
    }
    if (p_firstPass && !p_serializer->isBinaryFormat()) {
        return 1;
    }
    if (!p_serializer->beginWriteSingleVariable(p_name, 0)) {
        return 0;
    }
    const bool_t written = p_reference.writeSerialized(p_serializer, 0, p_hasObjectMembers);
    p_serializer->endWriteSingleVariable();
    return written;
}

// One run of the Boolean p_name, an attribute in XML.
inline bool_t vek_writeStageBooleanField(vek::ISerializer* p_serializer, const vek::String& p_name, bool_t p_value,
                                         bool_t p_firstPass, bool_t p_header, bool_t& p_hasObjectMembers)
{
    if (p_header) {
        return p_serializer->writeHeaderSingleBooleanVariable(p_name, p_value, p_hasObjectMembers);
    }
    if (!vek_isSimpleValueRun(p_serializer, p_firstPass)) {
        return 1;
    }
    return p_serializer->writeSingleBooleanVariable(p_name, p_value, 1, nullptr);
}

// One run of the float p_name, a child field in XML, written with the
// structured fields.
inline bool_t vek_writeStageFloatField(vek::ISerializer* p_serializer, const vek::String& p_name, float p_value,
                                       bool_t p_firstPass, bool_t p_header, bool_t& p_hasObjectMembers)
{
    if (p_header) {
        return p_serializer->writeHeaderSingleFloatVariable(p_name, p_value, p_hasObjectMembers);
    }
    if (p_firstPass && !p_serializer->isBinaryFormat()) {
        return 1;
    }
    return p_serializer->writeSingleFloatVariable(p_name, p_value, 0, nullptr);
}

// Reading: an absent field keeps the value of the preceding clear.
inline bool_t vek_readStageBooleanField(vek::IDeserializer* p_deserializer, const vek::String& p_name,
                                        bool_t& p_value)
{
    bool_t exists = 0;
    return p_deserializer->readSingleBooleanVariable(p_name, exists, p_value, nullptr);
}

inline bool_t vek_readStageFloatField(vek::IDeserializer* p_deserializer, const vek::String& p_name, float& p_value)
{
    bool_t exists = 0;
    return p_deserializer->readSingleFloatVariable(p_name, exists, p_value, nullptr);
}

#endif

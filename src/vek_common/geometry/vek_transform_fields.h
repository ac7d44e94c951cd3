// Vector and matrix fields of the transform and orientation values: member
// access by path, reading, and writing as element-form nested structures.
// The field types come first: their type-code overloads must be declared
// before the helpers that call them.
#ifndef VEK_COMMON_GEOMETRY_VEK_TRANSFORM_FIELDS_H
#define VEK_COMMON_GEOMETRY_VEK_TRANSFORM_FIELDS_H

#include "vek_common/math/vek_matrix3x3.h"
#include "vek_common/math/vek_matrix4x4.h"
#include "vek_common/math/vek_value_type.h"
#include "vek_common/math/vek_vector2.h"
#include "vek_common/math/vek_vector3.h"
#include "vek_common/typeinfo/vek_raw_type.h"

// The field as a whole for an empty p_rest, else the field's own member
// named by p_rest; null for a name the field's type lacks.
template <typename F>
inline vek::VariableReference* vek_getTransformFieldReference(F& p_field, const vek::String& p_rest)
{
    if (p_rest.isEmpty()) {
        return vek_createMemberReference(vek_getVariableType(static_cast<const F*>(nullptr)), &p_field);
    }
    return p_field.getVariableReferenceByPath(p_rest);
}

// Reads the nested field p_name; a field the stream lacks keeps its value.
template <typename F>
inline bool_t vek_readTransformField(vek::IDeserializer* p_deserializer, const vek::String& p_name, F& p_field)
{
    bool_t exists = 0;
    if (!p_deserializer->beginReadSingleVariable(p_name, exists)) {
        return 0;
    }
    if (!exists) {
        return 1;
    }
    if (!p_field.readSerialized(p_deserializer)) {
        return 0;
    }
    p_deserializer->endReadSingleVariable();
    return 1;
}

// One write pass of the nested field p_name, in element form: in a header
// pass the field type's structure (when the serializer asks for it) and the
// field declaration; otherwise the value, except in a text encoding's
// attribute pass.
template <typename F>
inline bool_t vek_writeTransformField(vek::ISerializer* p_serializer, const vek::String& p_name, const F& p_field,
                                      bool_t p_attributesPass, bool_t p_headerPass, bool_t& p_flag)
{
    const vek::String& typeName = F::getClassNameStatic();
    if (p_headerPass) {
        if (p_serializer->beginWriteHeaderStructure(typeName)) {
            p_field.writeSerialized(p_serializer, 1, p_flag);
            p_serializer->endWriteHeaderStructure();
        }
        return p_serializer->writeHeaderSingleVariable(p_name, vek::VEK_RAW_TYPE_STRUCTURE, 0, typeName);
    }
    if (p_attributesPass && !p_serializer->isBinaryFormat()) {
        return 1;
    }
    if (!p_serializer->beginWriteSingleVariable(p_name, 0)) {
        return 0;
    }
    bool_t nestedFlag = 0;
    bool_t written = p_field.writeSerialized(p_serializer, 0, nestedFlag);
    p_serializer->endWriteSingleVariable();
    return written;
}

#endif

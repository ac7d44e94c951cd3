// Vector and matrix fields of the transform and orientation values: member
// access by path and writing as element-form nested structures (read with
// vek_readNestedValueField).
// The field types come first: their type-code overloads must be declared
// before the helpers that call them.
#ifndef VEK_COMMON_GEOMETRY_VEK_TRANSFORM_FIELDS_H
#define VEK_COMMON_GEOMETRY_VEK_TRANSFORM_FIELDS_H

#include "vek_common/geometry/vek_geometry_variable_types.h"
#include "vek_common/math/vek_matrix3x3.h"
#include "vek_common/math/vek_matrix4x4.h"
#include "vek_common/math/vek_value_type.h"
#include "vek_common/math/vek_vector2.h"
#include "vek_common/math/vek_vector3.h"
#include "vek_common/serialization/vek_record_fields.h"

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

// One write pass of the nested field p_name in element form, declared under
// its type's name.
template <typename F>
inline bool_t vek_writeTransformField(vek::ISerializer* p_serializer, const vek::String& p_name, const F& p_field,
                                      bool_t p_attributesPass, bool_t p_headerPass, bool_t& p_flag)
{
    return vek_writeNestedValueField(p_serializer, p_name, F::getClassNameStatic(), p_field, p_attributesPass,
                                     p_headerPass, p_flag);
}

#endif

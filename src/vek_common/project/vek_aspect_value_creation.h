// The value a typed setAspectVariableValue hands on to the general one: a
// new value named p_name holding p_value, made by the creation function of
// its kind (vek_createVariableValue<suffix>, see vek_aspect_value_types.h).
#ifndef VEK_COMMON_PROJECT_VEK_ASPECT_VALUE_CREATION_H
#define VEK_COMMON_PROJECT_VEK_ASPECT_VALUE_CREATION_H

#include "vek_common/object/vek_i_object.h"
#include "vek_common/text/vek_string.h"
#include "vek_common/values/vek_typed_value_creation.h"
#include "vek_common/values/vek_variable_value.h"

namespace vek {

template <typename A, typename F>
VariableValue* vek_createAspectSetterValue(const String& p_name, const A& p_value, F p_create)
{
    return p_create(p_name, p_value);
}

// The constant object: the value does not share it (applying the value
// stores a clone).
inline VariableValue* vek_createAspectSetterValue(const String& p_name, const IObject* p_value,
                                                  VariableValue* (*p_create)(const String&, IObject* const&))
{
    VariableValue* value = p_create(p_name, const_cast<IObject*>(p_value));
    value->setObjectShared(0);
    return value;
}

}  // namespace vek

#endif

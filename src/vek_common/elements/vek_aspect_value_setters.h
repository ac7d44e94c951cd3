// The typed setAspectVariableValue overloads as entries of an operation
// list (vek_operation_lists.h), one per aspect value type, in the order of
// vek_aspect_value_types.h. A list writes VEK_ASPECT_VALUE_SETTER_OPERATIONS(X)
// where the overloads stand; every expander X used with such a list has a
// companion X_ASPECT_SETTER(type, suffix) that applies X to the overload of
// that type (VEK_ASPECT_VALUE_SETTER_ENTRY). The companions of the shared
// expanders are below.
#ifndef VEK_COMMON_ELEMENTS_VEK_ASPECT_VALUE_SETTERS_H
#define VEK_COMMON_ELEMENTS_VEK_ASPECT_VALUE_SETTERS_H

#include "vek_common/base/vek_types.h"
#include "vek_common/containers/vek_hash_map.h"
#include "vek_common/geometry/vek_box.h"
#include "vek_common/geometry/vek_ext_box.h"
#include "vek_common/geometry/vek_ext_dimension.h"
#include "vek_common/geometry/vek_ext_position.h"
#include "vek_common/geometry/vek_ext_rect.h"
#include "vek_common/geometry/vek_ext_vector2.h"
#include "vek_common/geometry/vek_ext_vector3.h"
#include "vek_common/geometry/vek_rect.h"
#include "vek_common/graphics/vek_color.h"
#include "vek_common/gui/vek_gui_color.h"
#include "vek_common/math/vek_matrix3x3.h"
#include "vek_common/math/vek_matrix4x4.h"
#include "vek_common/math/vek_vector2.h"
#include "vek_common/math/vek_vector3.h"
#include "vek_common/math/vek_vector4.h"
#include "vek_common/object/vek_operation_lists.h"
#include "vek_common/project/vek_aspect_value_types.h"
#include "vek_common/project/vek_aspect_variable.h"
#include "vek_common/text/vek_string.h"
#include "vek_common/values/vek_object_references.h"
#include "vek_common/values/vek_variable_value.h"

#include <cstdint>

namespace vek {

// The aspect variables of an element, view item or column by name.
typedef HashMap<String, AspectVariable*> AspectVariableMap;

}  // namespace vek

#define VEK_ASPECT_VALUE_SETTER_OPERATIONS(X) VEK_ASPECT_VALUE_TYPES(X##_ASPECT_SETTER)

// The overload taking a value of p_type, as an entry for X. bool_t and
// uint8_t are one type, so the UInt8 entry names the Bool entry's overload
// again and adds none: 63 overloads, a UINT8 value goes through the
// VariableValue* one.
#define VEK_ASPECT_VALUE_SETTER_ENTRY(X, p_type, p_suffix)                                                  \
    VEK_ASPECT_VALUE_SETTER_APPLY(                                                                         \
        VEK_ASPECT_VALUE_SETTER_SECOND(VEK_ASPECT_VALUE_SETTER_OMITS_##p_suffix, VEK_ASPECT_VALUE_SETTER_DECLARED, ~), \
        X, p_type)

#define VEK_ASPECT_VALUE_SETTER_OMITS_UInt8 ~, VEK_ASPECT_VALUE_SETTER_OMITTED
#define VEK_ASPECT_VALUE_SETTER_SECOND(...) VEK_ASPECT_VALUE_SETTER_SECOND_OF(__VA_ARGS__)
#define VEK_ASPECT_VALUE_SETTER_SECOND_OF(p_first, p_second, ...) p_second
#define VEK_ASPECT_VALUE_SETTER_APPLY(p_chosen, X, p_type) p_chosen(X, p_type)
#define VEK_ASPECT_VALUE_SETTER_DECLARED(X, p_type) \
    X(bool_t, setAspectVariableValue, (const String& p_name, p_type p_value), (p_name, p_value), )
#define VEK_ASPECT_VALUE_SETTER_OMITTED(X, p_type)

#define VEK_DECLARE_PURE_OPERATION_ASPECT_SETTER(p_type, p_suffix) \
    VEK_ASPECT_VALUE_SETTER_ENTRY(VEK_DECLARE_PURE_OPERATION, p_type, p_suffix)

#define VEK_DECLARE_OVERRIDE_OPERATION_ASPECT_SETTER(p_type, p_suffix) \
    VEK_ASPECT_VALUE_SETTER_ENTRY(VEK_DECLARE_OVERRIDE_OPERATION, p_type, p_suffix)

#endif

// The aspect-variable map of a view item or a view column: variables are
// declared by the record's resolved 2D aspect template and handed on to the
// instance elements made for the record. The map holds one reference on
// each variable; the record holds one on the map.
#ifndef VEK_PROJECT_VIEWS_VEK_VIEW_ASPECT_VARIABLES_H
#define VEK_PROJECT_VIEWS_VEK_VIEW_ASPECT_VARIABLES_H

#include "vek_common/base/vek_types.h"
#include "vek_common/elements/vek_i_element_2d.h"
#include "vek_common/elements/vek_i_element_aspect.h"
#include "vek_common/serialization/vek_i_deserializer.h"
#include "vek_common/text/vek_string.h"
#include "vek_common/values/vek_object_references.h"

#include <cstdint>

namespace vek {

class VariableValue;

// What becomes of a variable already stored under the name being set.
enum ViewAspectReplaceEnum : uint32_t {
    // Released; the new one goes to the end of the map.
    VEK_VIEW_ASPECT_REPLACE_AT_END,
    // Takes the new declaration and value where it stands.
    VEK_VIEW_ASPECT_REPLACE_IN_PLACE
};

// Stores p_value under p_name when p_template is resolved, is a 2D template
// of T and declares the name with the value's type; the map is made by the
// first accepted value. p_value is taken over on every path: kept, or
// released on refusal (null refused).
template <typename T>
bool_t vek_setViewAspectVariable(AspectVariableMap*& p_variables, const ObjectGUIDReference& p_template,
                                 const String& p_name, VariableValue* p_value, ViewAspectReplaceEnum p_replace);

// Releases every variable and the map, and nulls p_variables. A holder
// that kept the map finds it empty, not full of released variables.
void vek_releaseViewAspectVariables(AspectVariableMap*& p_variables);

// A new map of copies (descriptors shared) of the variables of p_source that
// have a value, under their value's name, the first of a name winning.
AspectVariableMap* vek_copyValuedViewAspectVariables(const AspectVariableMap& p_source);

// Reads the stored variables under p_key: each with a value is kept under
// its value's name (the first of a name wins, also against those held);
// with p_releaseHeld, the held ones are released first when any was read.
bool_t vek_readViewAspectVariables(IDeserializer* p_deserializer, const String& p_key,
                                   AspectVariableMap*& p_variables, bool_t p_releaseHeld);

// Hands each variable with a value to p_element when it is an instance
// element of T: the value takes one more reference, which the element's
// setter takes over; a refusal does not stop the walk and answers false.
// Anything else (no map, no instance element) answers true.
template <typename T>
bool_t vek_copyViewAspectVariablesToInstance(const AspectVariableMap* p_variables, IElement2D<T>* p_element);

extern template bool_t vek_setViewAspectVariable<float>(AspectVariableMap*&, const ObjectGUIDReference&,
                                                        const String&, VariableValue*, ViewAspectReplaceEnum);
extern template bool_t vek_setViewAspectVariable<double>(AspectVariableMap*&, const ObjectGUIDReference&,
                                                         const String&, VariableValue*, ViewAspectReplaceEnum);
extern template bool_t vek_copyViewAspectVariablesToInstance<float>(const AspectVariableMap*, IElement2D<float>*);
extern template bool_t vek_copyViewAspectVariablesToInstance<double>(const AspectVariableMap*, IElement2D<double>*);

}  // namespace vek

#endif

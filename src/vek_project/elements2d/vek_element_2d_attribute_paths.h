// The attribute heads of the 2D drawing elements' member paths:
// "graphicsAttributes[fill]", "graphicsAttributes[stroke]" and, for the text
// element, "graphicsAttributes[cursor]" and "graphicsAttributes[selection]",
// naming graphics slots 0 to 3. The rest of the path, further dots
// included, goes to the attribute in the slot.
#ifndef VEK_PROJECT_ELEMENTS2D_VEK_ELEMENT_2D_ATTRIBUTE_PATHS_H
#define VEK_PROJECT_ELEMENTS2D_VEK_ELEMENT_2D_ATTRIBUTE_PATHS_H

#include "vek_common/base/vek_types.h"
#include "vek_common/elements/vek_i_element.h"
#include "vek_common/text/vek_string.h"
#include "vek_common/typeinfo/vek_name_index_map.h"
#include "vek_common/values/vek_variable_reference.h"
#include "vek_common/values/vek_variable_value.h"

#include <cstdint>

namespace vek {

// The slot that the head of p_path names among the first p_heads attribute
// heads (exact names), with the text after the head's dot in p_rest; 
// VEK_NAME_INDEX_NOT_FOUND for any other head.
uint32_t vek_findElement2DAttributeHead(const String& p_path, uint32_t p_heads, String& p_rest);

// The reference the attribute in graphics slot p_slot of p_element gives
// for p_rest (a new one the caller deletes), or null. Without an attribute
// there: null, after the warning "Unable to find '<name>' attribute" for
// p_function when p_warn is set.
VariableReference* vek_getElement2DAttributeReference(IElement* p_element, uint32_t p_slot, const String& p_rest,
                                                      bool_t p_warn, const char* p_function);

// The attribute in graphics slot p_slot of p_element sets p_rest to
// p_value; without an attribute there, false after the warning.
bool_t vek_setElement2DAttributeValue(IElement* p_element, uint32_t p_slot, const String& p_rest,
                                      VariableValue* p_value, const char* p_function);

}  // namespace vek

// The member paths of the shape, line, rect and framed-rect elements: the
// fill and stroke attribute heads, then p_base's paths with the whole path.
// A missing attribute gives null from the getter (no message) and false
// with a warning from the setter.
#define VEK_DEFINE_ELEMENT_2D_FILL_AND_STROKE_PATHS(p_class, p_base)                           \
    template <typename T>                                                                      \
    VariableReference* p_class<T>::getVariableReferenceByPath(const String& p_path)            \
    {                                                                                          \
        String rest;                                                                           \
        const uint32_t slot = vek_findElement2DAttributeHead(p_path, 2, rest);                 \
        if (slot == VEK_NAME_INDEX_NOT_FOUND) {                                                \
            return p_base<T>::getVariableReferenceByPath(p_path);                              \
        }                                                                                      \
        return vek_getElement2DAttributeReference(this, slot, rest, 0, __PRETTY_FUNCTION__);   \
    }                                                                                          \
    template <typename T>                                                                      \
    bool_t p_class<T>::setVariableValueByPath(const String& p_path, VariableValue* p_value)    \
    {                                                                                          \
        String rest;                                                                           \
        const uint32_t slot = vek_findElement2DAttributeHead(p_path, 2, rest);                 \
        if (slot == VEK_NAME_INDEX_NOT_FOUND) {                                                \
            return p_base<T>::setVariableValueByPath(p_path, p_value);                         \
        }                                                                                      \
        return vek_setElement2DAttributeValue(this, slot, rest, p_value, __PRETTY_FUNCTION__); \
    }

#endif

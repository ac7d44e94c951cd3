// One look of a multi-aspect element, chosen by feature, state and action:
// the element layers it shows and the variable values it sets.
#ifndef VEK_COMMON_ELEMENTS_VEK_I_ELEMENT_ASPECT_H
#define VEK_COMMON_ELEMENTS_VEK_I_ELEMENT_ASPECT_H

#include "vek_common/app/vek_project_factory_slots.h"
#include "vek_common/base/vek_types.h"
#include "vek_common/containers/vek_array.h"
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
#include "vek_common/guids/vek_class_guids_project.h"
#include "vek_common/math/vek_matrix3x3.h"
#include "vek_common/math/vek_matrix4x4.h"
#include "vek_common/math/vek_vector2.h"
#include "vek_common/math/vek_vector3.h"
#include "vek_common/math/vek_vector4.h"
#include "vek_common/object/vek_create_object.h"
#include "vek_common/object/vek_i_object.h"
#include "vek_common/object/vek_i_object_operations.h"
#include "vek_common/object/vek_operation_lists.h"
#include "vek_common/object/vek_private_part_steps.h"
#include "vek_common/object/vek_project_object_factory.h"
#include "vek_common/project/vek_aspect_value_types.h"
#include "vek_common/text/vek_string.h"
#include "vek_common/values/vek_object_references.h"

#include <cstdint>

// The IObject operations IElementAspect declares again (the attributes'
// without the two by-path operations).
#define VEK_I_ELEMENT_ASPECT_REDECLARED_OPERATIONS(X) \
    VEK_I_OBJECT_SAME_CLASS_COPY_OPERATIONS(X)        \
    VEK_I_OBJECT_CLASS_NAME_OPERATIONS(X)             \
    VEK_I_OBJECT_CLASS_IDENTITY_OPERATIONS(X)         \
    VEK_I_OBJECT_GUID_WALK_OPERATIONS(X)              \
    VEK_I_OBJECT_SERIALIZATION_OPERATIONS(X)

// The operations of IElementAspect after those of IObject, in order
// (vek_operation_lists.h); the typed setters come from the one list of
// vek_aspect_value_types.h, so an expander X needs its companion
// X##_ASPECT_SETTER.
#define VEK_I_ELEMENT_ASPECT_OPERATIONS(X)                                                                 \
    X(const String&, getFeature, (), (), const)                                                            \
    X(void, setFeature, (const String& p_feature), (p_feature), )                                          \
    /* "Normal" by default. */                                                                             \
    X(const String&, getState, (), (), const)                                                              \
    X(void, setState, (const String& p_state), (p_state), )                                                \
    X(const String&, getAction, (), (), const)                                                             \
    X(void, setAction, (const String& p_action), (p_action), )                                             \
    /* The element layers, by GUID. A removal moves the later ones down;                                   \
       false for an index not below the count. */                                                          \
    X(void, addElementLayer, (const GUID_t& p_guid), (p_guid), )                                           \
    X(bool_t, removeElementLayer, (uint32_t p_index), (p_index), )                                         \
    X(void, clearElementLayers, (), (), )                                                                  \
    X(const Array<ObjectGUIDReference>&, getElementLayers, (), (), )                                       \
    X(Array<ObjectGUIDReference>&, getMutableElementLayers, (), (), )                                      \
    /* The owning multi-aspect element's descriptors, kept with a reference                                \
       (the previous map's given up). */                                                                   \
    X(void, setVariableDescriptors, (HashMap<String, VariableDescriptor*>* p_descriptors), (p_descriptors), ) \
    /* The values set on this aspect by name; null before the first. */                                    \
    X(AspectVariableMap*, getAspectVariables, (bool_t p_addRef), (p_addRef), )                             \
    /* Each wraps its value in a new VariableValue named p_name and passes                                 \
       it to the general overload. */                                                                      \
    VEK_ASPECT_SETTER_OPERATIONS(X)                                                                        \
    /* Stores the value (then the aspect's) when a descriptor of that name                                 \
       and of the value's type exists; otherwise releases it, false. */                                    \
    X(bool_t, setAspectVariableValue, (const String& p_name, VariableValue* p_value), (p_name, p_value), ) \
    X(ElementAspectReserved*, getElementAspectReserved, (), (), )

namespace vek {

class AspectVariable;
class VariableDescriptor;
class VariableValue;

// The aspect variables of an aspect by variable name.
typedef HashMap<String, AspectVariable*> AspectVariableMap;

VEK_DECLARE_PRIVATE_PART(ElementAspectReserved, ElementAspect, SerializablePartSteps)

// Stored as "feature", "state", "action", "elementLayers" and
// "aspectVariables".
class IElementAspect : public virtual IObject {
public:
    static const GUID_t& getClassGUIDStatic() { return VEK_ELEMENT_ASPECT_CLASS_GUID; }

    virtual ~IElementAspect() = 0;

    VEK_I_ELEMENT_ASPECT_REDECLARED_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
    VEK_I_ELEMENT_ASPECT_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
    VEK_ASPECT_SETTER_TEXT_GUARD
};

inline IElementAspect::~IElementAspect()
{
}

}  // namespace vek

template <>
inline vek::IElementAspect* vek_createObject<vek::IElementAspect>()
{
    return vek_createProjectObjectFromSlot<vek::IElementAspect>(__PRETTY_FUNCTION__,
                                                                vek::VEK_PROJECT_SLOT_ELEMENT_ASPECT, "ElementAspect");
}

#endif

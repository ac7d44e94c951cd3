// The operation lists the 2D and 3D multi-aspect element interfaces share
// (vek_operation_lists.h).
#ifndef VEK_COMMON_ELEMENTS_VEK_MULTI_ASPECT_ELEMENT_OPERATIONS_H
#define VEK_COMMON_ELEMENTS_VEK_MULTI_ASPECT_ELEMENT_OPERATIONS_H

#include "vek_common/base/vek_types.h"
#include "vek_common/collections/vek_i_hash_map_of_objects.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/containers/vek_hash_map.h"
#include "vek_common/elements/vek_i_element_aspect.h"
#include "vek_common/object/vek_i_object_operations.h"
#include "vek_common/text/vek_string.h"
#include "vek_common/values/vek_object_references.h"

namespace vek {

class VariableDescriptor;

// The variable descriptors of a multi-aspect element by name.
typedef HashMap<String, VariableDescriptor*> VariableDescriptorMap;

}  // namespace vek

// The IObject operations a multi-aspect interface declares again.
#define VEK_I_MULTI_ASPECT_ELEMENT_REDECLARED_OPERATIONS(X) \
    VEK_I_OBJECT_SAME_CLASS_COPY_OPERATIONS(X)              \
    VEK_I_OBJECT_CLASS_NAME_OPERATIONS(X)                   \
    VEK_I_OBJECT_TYPE_OPERATIONS(X)                         \
    VEK_I_OBJECT_CLASS_IDENTITY_OPERATIONS(X)               \
    VEK_I_OBJECT_GUID_WALK_OPERATIONS(X)                    \
    VEK_I_OBJECT_GET_VARIABLE_OPERATIONS(X)                 \
    VEK_I_OBJECT_SET_VARIABLE_OPERATIONS(X)                 \
    VEK_I_OBJECT_SERIALIZATION_OPERATIONS(X)

// The first operations of both interfaces, up to the selection setters. An
// aspect is filed under "action|state|feature"; an empty selected name
// counts as "Normal".
#define VEK_I_MULTI_ASPECT_ELEMENT_LEADING_OPERATIONS(X)                                            \
    /* A shared empty map while there is none. */                                                   \
    X(const VariableDescriptorMap&, getVariableDescriptors, (), (), const)                          \
    /* Stored under its own name with a reference added; the map's answer. */                      \
    X(bool_t, addVariableDescriptor, (VariableDescriptor * p_descriptor), (p_descriptor), )        \
    /* False without one of that name; the last one takes the map along. */                         \
    X(bool_t, removeVariableDescriptor, (const String& p_name), (p_name), )                         \
    X(void, clearAllVariableDescriptors, (), (), )                                                  \
    /* The selected aspect's element layers, each pointed at the child its                          \
       GUID names; null without a selected aspect. */                                               \
    X(Array<ObjectGUIDReference>*, getSelectedElementLayers, (), (), )                              \
    /* Hands the descriptors to the aspect and files it under its key. */                           \
    X(bool_t, pushBackAspect, (IElementAspect * p_aspect), (p_aspect), )                            \
    /* False when not held; a selected aspect is forgotten. */                                      \
    X(bool_t, removeAspect, (IElementAspect * p_aspect), (p_aspect), )                              \
    X(void, releaseAspects, (), (), )                                                               \
    /* A setter fills the other two empty names with "Normal", then selects                         \
       the aspect of the new key; false, its own name unchanged, when there                         \
       is none. */                                                                                  \
    X(const String&, getSelectedAspectFeature, (), (), const)                                       \
    X(bool_t, setSelectedAspectFeature, (const String& p_feature), (p_feature), )                   \
    X(const String&, getSelectedAspectState, (), (), const)                                         \
    X(bool_t, setSelectedAspectState, (const String& p_state), (p_state), )                         \
    X(const String&, getSelectedAspectAction, (), (), const)                                        \
    X(bool_t, setSelectedAspectAction, (const String& p_action), (p_action), )

// The operations after the selection, p_reserved the accessor's part type
// and p_accessor its name.
#define VEK_I_MULTI_ASPECT_ELEMENT_TRAILING_OPERATIONS(X, p_reserved, p_accessor)                   \
    /* Null when none. */                                                                           \
    X(IElementAspect*, getSelectedAspect, (), (), const)                                            \
    X(p_reserved*, p_accessor, (), (), )                                                            \
    /* Null while no aspect was pushed; p_addRef adds a reference to an                             \
       existing map for the caller. */                                                              \
    X(IHashMapOfObjects<String>*, getAspects, (bool_t p_addRef), (p_addRef), const)

#endif

// One look of a multi-aspect element: its feature, state and action keys,
// its element layers (children of the element, by GUID) and the values of
// its aspect variables, each declared by a descriptor of the element's map.
#ifndef VEK_PROJECT_ASPECTS_VEK_ELEMENT_ASPECT_H
#define VEK_PROJECT_ASPECTS_VEK_ELEMENT_ASPECT_H

#include "vek_common/base/vek_types.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/containers/vek_hash_map.h"
#include "vek_common/elements/vek_i_element_aspect.h"
#include "vek_common/elements/vek_multi_aspect_element_operations.h"
#include "vek_common/object/vek_class_macros.h"
#include "vek_common/object/vek_w_object.h"
#include "vek_common/project/vek_aspect_value_types.h"
#include "vek_common/text/vek_string.h"
#include "vek_common/values/vek_object_references.h"

namespace vek {

// A new aspect has the keys "Normal", no layers, no descriptor map and no
// variables. The descriptor map is the owning element's, held with one
// reference and never changed here; the aspect owns its variable map (made
// by the first value stored), one reference per variable, in insertion
// order, keyed by the variable's name.
//
// Stored after the object base's fields: "feature", "state" and "action"
// (attributes in the text encodings), "elementLayers" (GUIDs only) and
// "aspectVariables" (the variables with a value whose descriptor is not
// temporary). A read keeps every variable with a value; it has no
// descriptor until a map is handed over. A copy takes the keys, the layers'
// GUIDs and clones of the variables with a value (sharing their
// descriptors), never the descriptor map.
class ElementAspect : public WObject, public virtual IElementAspect {
    VEK_STORED_CLASS_MEMBERS(ElementAspect)

public:
    // The object base's walks; the replacement also renames the layers'
    // GUIDs (their objects stay).
    VEK_I_OBJECT_GUID_WALK_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)
    // The reference into the value of the variable named by the whole text;
    // the object base's answer (null) otherwise.
    VEK_I_OBJECT_GET_VARIABLE_BY_PATH_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)
    // setVariableDescriptors also binds every variable to the map's
    // descriptor of its name and type: one without such a descriptor is
    // dropped with a warning (a null map binds and drops nothing).
    VEK_I_ELEMENT_ASPECT_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)
    VEK_ASPECT_SETTER_TEXT_GUARD

private:
    void bindVariables();

    String m_feature;
    String m_state;
    String m_action;
    Array<ObjectGUIDReference> m_elementLayers;
    VariableDescriptorMap* m_variableDescriptors;
    AspectVariableMap* m_aspectVariables;
    ElementAspectReserved* m_reservedElementAspect;
};

}  // namespace vek

#endif

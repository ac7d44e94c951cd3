// Describes an editor: a name, the "enabled" and "readOnly" flags and the
// requirements (named, indexed slots for objects); at run time it also holds
// a target object and the object bound to each requirement.
#ifndef VEK_COMMON_EDITOR_VEK_I_EDITOR_H
#define VEK_COMMON_EDITOR_VEK_I_EDITOR_H

#include "vek_common/base/vek_types.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/guids/vek_class_guids_core.h"
#include "vek_common/object/vek_core_object_factory.h"
#include "vek_common/object/vek_create_object.h"
#include "vek_common/object/vek_i_object.h"
#include "vek_common/object/vek_operation_lists.h"
#include "vek_common/object/vek_private_part_steps.h"
#include "vek_common/text/vek_string.h"
#include "vek_common/values/vek_editor_requirement.h"

#include <cstdint>

// The operations of IEditor, in order (vek_operation_lists.h).
#define VEK_I_EDITOR_OPERATIONS(X)                                                                   \
    X(const String&, getName, (), (), const)                                                         \
    X(void, setName, (const String& p_name), (p_name), )                                             \
    X(bool_t, isEnabled, (), (), const)                                                              \
    /* The byte is stored as given. */                                                               \
    X(void, setEnabled, (bool_t p_enabled), (p_enabled), )                                           \
    X(bool_t, isEditorReadOnly, (), (), const)                                                       \
    /* The byte is stored as given. */                                                               \
    X(void, setEditorReadOnly, (bool_t p_readOnly), (p_readOnly), )                                  \
                                                                                                     \
    /* Null when none is held or it is marked deleted; with p_addRef the                             \
       caller receives a reference of its own. */                                                    \
    X(IObject*, getTargetObject, (bool_t p_addRef), (p_addRef), )                                    \
    /* Null releases the target. False, nothing changed, when the object's                           \
       top-level interface is null, deleted, or the editor's own. */                                 \
    X(bool_t, setTargetObject, (IObject* p_object), (p_object), )                                    \
                                                                                                     \
    X(const Array<EditorRequirement>&, getRequirements, (), (), const)                               \
    /* False, nothing changed, for more than MAX_REQUIREMENTS entries, an                            \
       empty name, or a name and index that come twice. Bound objects whose                          \
       name and index stay and that the new entry still accepts stay bound. */                       \
    X(bool_t, setRequirements, (const Array<EditorRequirement>& p_requirements), (p_requirements), ) \
    /* Null when the name and index are not listed or the bound object is                            \
       absent, deleted or not of the required class. */                                              \
    X(IObject*, getRequirementObject, (const String& p_name, uint32_t p_index, bool_t p_addRef),     \
      (p_name, p_index, p_addRef), )                                                                 \
    /* Null clears the binding. False, nothing changed, when the name and                            \
       index are not listed or the requirement refuses the object. */                                \
    X(bool_t, setRequirementObject, (const String& p_name, uint32_t p_index, IObject* p_object),     \
      (p_name, p_index, p_object), )                                                                 \
    /* Releases every bound object; the requirements stay. */                                        \
    X(void, releaseRequirementObjects, (), (), )                                                     \
    /* True when every required requirement holds a valid object; otherwise                          \
       false and p_message names the first one that does not                                         \
       ("Missing or unavailable editor requirement: name[index]"). */                                \
    X(bool_t, checkRequirements, (String& p_message), (p_message), )                                 \
                                                                                                     \
    X(EditorReserved*, getEditorReserved, (), (), )

namespace vek {

VEK_DECLARE_PRIVATE_PART(EditorReserved, Editor, SerializablePartSteps)

// The editor's "readOnly" flag is named isEditorReadOnly here: isReadOnly
// and setReadOnly of IObject are the object's own deferred-file flag.
//
// Other names met for the same operations:
//   isReadOnly / setReadOnly     isEditorReadOnly / setEditorReadOnly
//
// Held objects (target, bound objects) are the top-level interfaces of what
// was handed in, each with one reference of the editor's; never the editor's
// own top-level interface. A held object marked deleted (isFlagged) counts
// as absent until it is replaced or released.
class IEditor : public virtual IObject {
public:
    static const GUID_t& getClassGUIDStatic() { return VEK_EDITOR_CLASS_GUID; }

    // Most requirements one editor holds.
    static constexpr size_t MAX_REQUIREMENTS = 1024;

    VEK_I_EDITOR_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
};

}  // namespace vek

template <>
inline vek::IEditor* vek_createObject<vek::IEditor>()
{
    return vek_createCoreObjectFromSlot<vek::IEditor>(__PRETTY_FUNCTION__, vek::VEK_CORE_SLOT_EDITOR, "Editor");
}

#endif

// A resource holding an element tree to be instanced: its content, the
// variable descriptors its instances set, and the classes of elements and
// items it may be used for.
#ifndef VEK_COMMON_ELEMENTS_VEK_I_TEMPLATE_H
#define VEK_COMMON_ELEMENTS_VEK_I_TEMPLATE_H

#include "vek_common/app/vek_project_factory_slots.h"
#include "vek_common/base/vek_types.h"
#include "vek_common/containers/vek_hash_map.h"
#include "vek_common/guids/vek_class_guids_project.h"
#include "vek_common/object/vek_create_object.h"
#include "vek_common/object/vek_i_object_operations.h"
#include "vek_common/object/vek_operation_lists.h"
#include "vek_common/object/vek_private_part_steps.h"
#include "vek_common/object/vek_project_object_factory.h"
#include "vek_common/resources/vek_i_resource.h"
#include "vek_common/text/vek_string.h"

// The IObject operations ITemplate declares again.
#define VEK_I_TEMPLATE_REDECLARED_OPERATIONS(X) \
    VEK_I_OBJECT_SAME_CLASS_COPY_OPERATIONS(X)  \
    VEK_I_OBJECT_CLASS_NAME_OPERATIONS(X)       \
    VEK_I_OBJECT_CLASS_IDENTITY_OPERATIONS(X)   \
    VEK_I_OBJECT_GUID_WALK_OPERATIONS(X)        \
    VEK_I_OBJECT_SERIALIZATION_OPERATIONS(X)

// The operations of ITemplate after those of IResource, in order
// (vek_operation_lists.h).
#define VEK_I_TEMPLATE_OPERATIONS(X)                                                                 \
    X(const GUID_t&, getCompatibleClassGUID, (), (), const)                                          \
    X(void, setCompatibleClassGUID, (const GUID_t& p_guid), (p_guid), )                              \
    X(const GUID_t&, getCompatibleItemClassGUID, (), (), const)                                      \
    X(void, setCompatibleItemClassGUID, (const GUID_t& p_guid), (p_guid), )                          \
    /* The map itself, not a copy. */                                                                \
    X(const VariableDescriptorMap*, getVariableDescriptors, (), (), )                                \
    /* Adds a reference and inserts under the descriptor's name; false                               \
       when the name is taken. */                                                                    \
    X(bool_t, insertVariableDescriptor, (VariableDescriptor* p_descriptor), (p_descriptor), )        \
    X(bool_t, removeVariableDescriptor, (const String& p_name), (p_name), )                          \
    X(void, clearAllVariableDescriptors, (), (), )                                                   \
    /* The element tree, or null; p_addRef set adds a reference for the                              \
       caller. */                                                                                    \
    X(IElement*, getContent, (bool_t p_addRef), (p_addRef), )                                        \
    /* Releases the previous content, keeps a reference on the new one and                          \
       flags it as template source. */                                                               \
    X(void, setContent, (IElement* p_content), (p_content), )                                        \
    X(TemplateReserved*, getTemplateReserved, (), (), )

// The IObject operations ITemplate2D<T> and ITemplate3D<T> declare again.
#define VEK_I_TEMPLATE_LEVEL_REDECLARED_OPERATIONS(X) \
    VEK_I_OBJECT_SAME_CLASS_COPY_OPERATIONS(X)        \
    VEK_I_OBJECT_CLASS_NAME_OPERATIONS(X)             \
    VEK_I_OBJECT_TYPE_OPERATIONS(X)                   \
    VEK_I_OBJECT_CLASS_IDENTITY_OPERATIONS(X)         \
    VEK_I_OBJECT_GUID_WALK_OPERATIONS(X)              \
    VEK_I_OBJECT_SERIALIZATION_OPERATIONS(X)

namespace vek {

class IElement;
class VariableDescriptor;

// A template's variable descriptors by name.
typedef HashMap<String, VariableDescriptor*> VariableDescriptorMap;

VEK_DECLARE_PRIVATE_PART(TemplateReserved, Template, SerializablePartSteps)

// Stored after the resource's fields as "content", "variableDescriptors",
// "compatibleClassGUID" and "compatibleItemClassGUID".
//
// Other names met for the same operations:
//   insertVariableDescriptor       addVariableDescriptor
//   getTemplateReserved            getReserved
class ITemplate : public virtual IResource {
public:
    static const GUID_t& getClassGUIDStatic() { return VEK_TEMPLATE_CLASS_GUID; }

    virtual ~ITemplate() = 0;

    VEK_I_TEMPLATE_REDECLARED_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
    VEK_I_TEMPLATE_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
};

inline ITemplate::~ITemplate()
{
}

}  // namespace vek

template <>
inline vek::ITemplate* vek_createObject<vek::ITemplate>()
{
    return vek_createProjectObjectFromSlot<vek::ITemplate>(__PRETTY_FUNCTION__, vek::VEK_PROJECT_SLOT_TEMPLATE,
                                                           "Template");
}

#endif

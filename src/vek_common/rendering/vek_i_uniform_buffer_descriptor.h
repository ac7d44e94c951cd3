// One uniform block's description: instance name, type name, binding point
// and the block's entries in order. Entry i describes value i of the
// uniform buffer uploaded with it.
#ifndef VEK_COMMON_RENDERING_VEK_I_UNIFORM_BUFFER_DESCRIPTOR_H
#define VEK_COMMON_RENDERING_VEK_I_UNIFORM_BUFFER_DESCRIPTOR_H

#include "vek_common/app/vek_graphics_factory_slots.h"
#include "vek_common/base/vek_types.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/guids/vek_class_guids_graphics.h"
#include "vek_common/object/vek_create_object.h"
#include "vek_common/object/vek_graphics_object_factory.h"
#include "vek_common/object/vek_i_object.h"
#include "vek_common/object/vek_operation_lists.h"
#include "vek_common/object/vek_private_part_steps.h"
#include "vek_common/text/vek_string.h"

#include <cstddef>
#include <cstdint>

// The operations of IUniformBufferDescriptor, in order (vek_operation_lists.h).
// The descriptor owns one reference on every non-null entry.
#define VEK_I_UNIFORM_BUFFER_DESCRIPTOR_OPERATIONS(X)                                                               \
    /* The block's instance name. */                                                                                \
    X(const String&, getName, (), (), const)                                                                        \
    X(void, setName, (const String& p_name), (p_name), )                                                            \
    X(const String&, getTypeName, (), (), const)                                                                    \
    X(void, setTypeName, (const String& p_typeName), (p_typeName), )                                                \
    X(uint32_t, getBindingPoint, (), (), const)                                                                     \
    X(void, setBindingPoint, (uint32_t p_bindingPoint), (p_bindingPoint), )                                         \
    /* Takes over the caller's reference (null allowed) and marks the object changed. */                            \
    X(void, appendDescriptor, (VariableDescriptor * p_descriptor), (p_descriptor), )                                \
    /* False at or past the count (the entry is not taken); otherwise releases the old entry. */                    \
    X(bool_t, setDescriptor, (uint32_t p_index, VariableDescriptor * p_descriptor), (p_index, p_descriptor), )      \
    /* No reference added; null past the count. */                                                                  \
    X(VariableDescriptor*, getDescriptor, (uint32_t p_index), (p_index), const)                                     \
    /* Releases every entry; the changed flag stays. */                                                             \
    X(void, clearDescriptors, (), (), )                                                                             \
    X(const Array<VariableDescriptor*>&, getDescriptors, (), (), const)                                             \
    /* The tight byte sum of the non-null entries' types. */                                                        \
    X(size_t, getDataSize, (), (), const)                                                                           \
    X(UniformBufferDescriptorReserved*, getUniformBufferDescriptorReserved, (), (), )

namespace vek {

class VariableDescriptor;

VEK_DECLARE_PRIVATE_PART(UniformBufferDescriptorReserved, UniformBufferDescriptor, SerializablePartSteps)

class IUniformBufferDescriptor : public virtual IObject {
public:
    static const GUID_t& getClassGUIDStatic() { return VEK_UNIFORM_BUFFER_DESCRIPTOR_CLASS_GUID; }

    VEK_I_UNIFORM_BUFFER_DESCRIPTOR_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
};

}  // namespace vek

template <>
inline vek::IUniformBufferDescriptor* vek_createObject<vek::IUniformBufferDescriptor>()
{
    return vek_createGraphicsObjectFromSlot<vek::IUniformBufferDescriptor>(__PRETTY_FUNCTION__, vek::VEK_GRAPHICS_SLOT_UNIFORM_BUFFER_DESCRIPTOR, "UniformBufferDescriptor");
}

#endif

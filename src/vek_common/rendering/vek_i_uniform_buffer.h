// The host-side values of one uniform block, by position: value i goes with
// entry i of the descriptor it is uploaded with. A position may be null.
#ifndef VEK_COMMON_RENDERING_VEK_I_UNIFORM_BUFFER_H
#define VEK_COMMON_RENDERING_VEK_I_UNIFORM_BUFFER_H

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

#include <cstdint>

// The operations of IUniformBuffer, in order (vek_operation_lists.h). The
// buffer owns one reference on every non-null value.
#define VEK_I_UNIFORM_BUFFER_OPERATIONS(X)                                                                    \
    X(const String&, getName, (), (), const)                                                                  \
    X(void, setName, (const String& p_name), (p_name), )                                                      \
    /* Takes over the caller's reference (null allowed); a position past the count grows the buffer   */     \
    /* with null positions up to it; the value replaced is released. Marks the object changed; true. */       \
    X(bool_t, insertUniform, (uint32_t p_index, VariableValue * p_value), (p_index, p_value), )               \
    /* No reference added; null past the count. */                                                            \
    X(VariableValue*, getUniform, (uint32_t p_index), (p_index), const)                                       \
    /* Releases every value; the changed flag stays. */                                                       \
    X(void, clearUniforms, (), (), )                                                                          \
    X(const Array<VariableValue*>&, getUniforms, (), (), const)                                               \
    X(UniformBufferReserved*, getUniformBufferReserved, (), (), )

namespace vek {

class VariableValue;

VEK_DECLARE_PRIVATE_PART(UniformBufferReserved, UniformBuffer, SerializablePartSteps)

class IUniformBuffer : public virtual IObject {
public:
    static const GUID_t& getClassGUIDStatic() { return VEK_UNIFORM_BUFFER_CLASS_GUID; }

    VEK_I_UNIFORM_BUFFER_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
};

}  // namespace vek

template <>
inline vek::IUniformBuffer* vek_createObject<vek::IUniformBuffer>()
{
    return vek_createGraphicsObjectFromSlot<vek::IUniformBuffer>(__PRETTY_FUNCTION__, vek::VEK_GRAPHICS_SLOT_UNIFORM_BUFFER, "UniformBuffer");
}

#endif

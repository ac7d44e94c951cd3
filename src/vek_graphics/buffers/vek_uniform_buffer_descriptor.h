// A uniform block's description over the core module's object base, which it
// reuses through WObject. Stored fields: "name", "typeName", "bindingPoint"
// and "descriptors" (one item per position, null positions kept).
#ifndef VEK_GRAPHICS_BUFFERS_VEK_UNIFORM_BUFFER_DESCRIPTOR_H
#define VEK_GRAPHICS_BUFFERS_VEK_UNIFORM_BUFFER_DESCRIPTOR_H

#include "vek_common/base/vek_types.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/object/vek_class_macros.h"
#include "vek_common/object/vek_w_object.h"
#include "vek_common/rendering/vek_i_uniform_buffer_descriptor.h"

namespace vek {

class UniformBufferDescriptor : public WObject, public virtual IUniformBufferDescriptor {
public:
    UniformBufferDescriptor();
    ~UniformBufferDescriptor() override;

    VEK_CLASS_IDENTITY
    VEK_CLASS_CLEARING_AND_COPYING(UniformBufferDescriptor)
    bool_t readSerialized(IDeserializer* p_deserializer) override;
    bool_t writeSerialized(ISerializer* p_serializer, bool_t p_header, bool_t& p_hasObjectMembers) override;
    bool_t readSerialized_Backwards(IDeserializer* p_deserializer);
    bool_t writeSerialized_Backwards(ISerializer* p_serializer, bool_t p_firstPass, bool_t p_header,
                                     bool_t& p_hasObjectMembers);

    VEK_I_UNIFORM_BUFFER_DESCRIPTOR_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

private:
    String m_name;
    String m_typeName;
    uint32_t m_bindingPoint;
    Array<VariableDescriptor*> m_descriptors;
    UniformBufferDescriptorReserved* m_reservedUniformBufferDescriptor;
};

}  // namespace vek

#endif

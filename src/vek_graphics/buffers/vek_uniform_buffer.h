// The values of a uniform block over the core module's object base, which it
// reuses through WObject. Stored fields: "name" and "uniforms" (one item per
// position, null positions kept).
#ifndef VEK_GRAPHICS_BUFFERS_VEK_UNIFORM_BUFFER_H
#define VEK_GRAPHICS_BUFFERS_VEK_UNIFORM_BUFFER_H

#include "vek_common/base/vek_types.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/object/vek_class_macros.h"
#include "vek_common/object/vek_w_object.h"
#include "vek_common/rendering/vek_i_uniform_buffer.h"

namespace vek {

class UniformBuffer : public WObject, public virtual IUniformBuffer {
public:
    UniformBuffer();
    ~UniformBuffer() override;

    VEK_CLASS_IDENTITY
    VEK_CLASS_CLEARING_AND_COPYING(UniformBuffer)
    bool_t readSerialized(IDeserializer* p_deserializer) override;
    bool_t writeSerialized(ISerializer* p_serializer, bool_t p_header, bool_t& p_hasObjectMembers) override;
    bool_t readSerialized_Backwards(IDeserializer* p_deserializer);
    bool_t writeSerialized_Backwards(ISerializer* p_serializer, bool_t p_firstPass, bool_t p_header,
                                     bool_t& p_hasObjectMembers);

    VEK_I_UNIFORM_BUFFER_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

private:
    String m_name;
    Array<VariableValue*> m_uniforms;
    UniformBufferReserved* m_reservedUniformBuffer;
};

}  // namespace vek

#endif

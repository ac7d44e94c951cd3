// The device-independent half of a device's vertex buffer over the core
// module's object base, which it reuses through WObject. Copies, clears and
// saves act on the base state only.
#ifndef VEK_GRAPHICS_BUFFERS_VEK_DEVICE_VERTEX_BUFFER_H
#define VEK_GRAPHICS_BUFFERS_VEK_DEVICE_VERTEX_BUFFER_H

#include "vek_common/base/vek_types.h"
#include "vek_common/object/vek_class_macros.h"
#include "vek_common/object/vek_w_object.h"
#include "vek_common/rendering/vek_i_device_vertex_buffer.h"

namespace vek {

class DeviceVertexBuffer : public WObject, public virtual IDeviceVertexBuffer {
public:
    DeviceVertexBuffer();
    ~DeviceVertexBuffer() override;

    VEK_CLASS_IDENTITY
    VEK_CLASS_STATE_STEPS

    VEK_I_DEVICE_VERTEX_BUFFER_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

private:
    VertexAttributesMap m_attributes;
    IObject* m_graphicsDevice;
    DeviceVertexBufferReserved* m_reservedDeviceVertexBuffer;
};

}  // namespace vek

#endif

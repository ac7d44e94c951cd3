// The device-independent half of a device's uniform buffer over the core
// module's object base, which it reuses through WObject. Copies, clears and
// saves act on the base state only.
#ifndef VEK_GRAPHICS_BUFFERS_VEK_DEVICE_UNIFORM_BUFFER_H
#define VEK_GRAPHICS_BUFFERS_VEK_DEVICE_UNIFORM_BUFFER_H

#include "vek_common/base/vek_types.h"
#include "vek_common/object/vek_class_macros.h"
#include "vek_common/object/vek_w_object.h"
#include "vek_common/rendering/vek_i_device_uniform_buffer.h"

namespace vek {

class DeviceUniformBuffer : public WObject, public virtual IDeviceUniformBuffer {
public:
    DeviceUniformBuffer();
    ~DeviceUniformBuffer() override;

    VEK_CLASS_IDENTITY
    VEK_CLASS_STATE_STEPS

    VEK_I_DEVICE_UNIFORM_BUFFER_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

private:
    IObject* m_graphicsDevice;
    IUniformBuffer* m_uniformBuffer;
    DeviceUniformBufferReserved* m_reservedDeviceUniformBuffer;
};

}  // namespace vek

#endif

// The device-independent half of a device's path buffer over the core
// module's object base, which it reuses through WObject. It holds the device
// that made it; copies, clears and saves act on the base state only.
#ifndef VEK_GRAPHICS_BUFFERS_VEK_DEVICE_PATH_BUFFER_H
#define VEK_GRAPHICS_BUFFERS_VEK_DEVICE_PATH_BUFFER_H

#include "vek_common/base/vek_types.h"
#include "vek_common/object/vek_class_macros.h"
#include "vek_common/object/vek_w_object.h"
#include "vek_common/rendering/vek_i_device_path_buffer.h"

namespace vek {

class DevicePathBuffer : public WObject, public virtual IDevicePathBuffer {
public:
    DevicePathBuffer();
    ~DevicePathBuffer() override;

    VEK_CLASS_IDENTITY
    VEK_CLASS_STATE_STEPS

    VEK_I_DEVICE_PATH_BUFFER_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

private:
    IGraphicsDevice* m_graphicsDevice;
    DevicePathBufferReserved* m_reservedDevicePathBuffer;
};

}  // namespace vek

#endif

// The device-independent half of a device's 2D command buffer over the core
// module's object base, which it reuses through WObject. Copies, clears and
// saves act on the base state only.
#ifndef VEK_GRAPHICS_BUFFERS_VEK_DEVICE_COMMAND_BUFFER_2D_H
#define VEK_GRAPHICS_BUFFERS_VEK_DEVICE_COMMAND_BUFFER_2D_H

#include "vek_common/base/vek_types.h"
#include "vek_common/object/vek_class_macros.h"
#include "vek_common/object/vek_w_object.h"
#include "vek_common/rendering/vek_i_device_command_buffer_2d.h"

namespace vek {

class DeviceCommandBuffer2D : public WObject, public virtual IDeviceCommandBuffer2D {
public:
    DeviceCommandBuffer2D();
    ~DeviceCommandBuffer2D() override;

    VEK_CLASS_IDENTITY
    VEK_CLASS_STATE_STEPS

    VEK_I_DEVICE_COMMAND_BUFFER_2D_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

private:
    Matrix3x3<float> m_worldViewMatrix;
    DeviceDraw2DCommandList m_drawCommands;
    IObject* m_graphicsDevice;
    DeviceCommandBuffer2DReserved* m_reservedDeviceCommandBuffer2D;
};

}  // namespace vek

#endif

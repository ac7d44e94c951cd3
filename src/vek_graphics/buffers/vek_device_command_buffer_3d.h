// The device-independent half of a device's 3D command buffer over the core
// module's object base, which it reuses through WObject. Copies, clears and
// saves act on the base state only.
#ifndef VEK_GRAPHICS_BUFFERS_VEK_DEVICE_COMMAND_BUFFER_3D_H
#define VEK_GRAPHICS_BUFFERS_VEK_DEVICE_COMMAND_BUFFER_3D_H

#include "vek_common/base/vek_types.h"
#include "vek_common/object/vek_class_macros.h"
#include "vek_common/object/vek_w_object.h"
#include "vek_common/rendering/vek_i_device_command_buffer_3d.h"

namespace vek {

class DeviceCommandBuffer3D : public WObject, public virtual IDeviceCommandBuffer3D {
public:
    DeviceCommandBuffer3D();
    ~DeviceCommandBuffer3D() override;

    VEK_CLASS_IDENTITY
    VEK_CLASS_STATE_STEPS

    VEK_I_DEVICE_COMMAND_BUFFER_3D_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

private:
    Matrix4x4<float> m_worldViewMatrix;
    Matrix4x4<float> m_projectionMatrix;
    IListOfObjects* m_materials;
    IListOfObjects* m_lights;
    DeviceDraw3DCommandList m_drawCommands;
    IObject* m_graphicsDevice;
    DeviceCommandBuffer3DReserved* m_reservedDeviceCommandBuffer3D;
};

}  // namespace vek

#endif

// The base of the graphics devices: every operation answers as a device that
// supports nothing, without a message.
#ifndef VEK_GRAPHICS_DEVICE_VEK_GRAPHICS_DEVICE_H
#define VEK_GRAPHICS_DEVICE_VEK_GRAPHICS_DEVICE_H

#include "vek_common/object/vek_class_macros.h"
#include "vek_common/object/vek_w_object.h"
#include "vek_common/rendering/vek_i_graphics_device.h"

namespace vek {

class GraphicsDevice : public WObject, public virtual IGraphicsDevice {
public:
    GraphicsDevice();
    ~GraphicsDevice() override;

    VEK_CLASS_IDENTITY
    void clear() override;
    VEK_CLASS_STATE_STEPS

    VEK_I_GRAPHICS_DEVICE_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

    GraphicsDeviceReserved* m_reservedGraphicsDevice;
};

}  // namespace vek

#endif

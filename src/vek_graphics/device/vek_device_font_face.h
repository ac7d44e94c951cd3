// The state every device's font face shares: used since the last sweep
// (true when made), the size metrics and the creating device (one
// reference). A device's own face derives from the public wrapper and adds
// its glyph storage.
#ifndef VEK_GRAPHICS_DEVICE_VEK_DEVICE_FONT_FACE_H
#define VEK_GRAPHICS_DEVICE_VEK_DEVICE_FONT_FACE_H

#include "vek_common/object/vek_w_object.h"
#include "vek_common/rendering/vek_i_device_font_face.h"
#include "vek_graphics/textures/vek_device_texture.h"

namespace vek {

class DeviceFontFace : public WObject, public virtual IDeviceFontFace {
    VEK_DEVICE_RESOURCE_CLASS_MEMBERS(DeviceFontFace)
    VEK_I_DEVICE_FONT_FACE_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

private:
    bool_t m_usedForRendering;
    FontSizeMetrics m_fontSizeMetrics;
    IGraphicsDevice* m_graphicsDevice;
    DeviceFontFaceReserved* m_reservedDeviceFontFace;
};

}  // namespace vek

#endif

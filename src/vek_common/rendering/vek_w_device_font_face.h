// The public wrapper of IDeviceFontFace; device back-ends derive their font
// faces from it.
#ifndef VEK_COMMON_RENDERING_VEK_W_DEVICE_FONT_FACE_H
#define VEK_COMMON_RENDERING_VEK_W_DEVICE_FONT_FACE_H

#include "vek_common/object/vek_w_object.h"
#include "vek_common/object/vek_wrapper_members.h"
#include "vek_common/rendering/vek_i_device_font_face.h"

namespace vek {

class WDeviceFontFace : public WObject, public virtual IDeviceFontFace {
    VEK_WRAPPER_CLASS(WDeviceFontFace, IDeviceFontFace, DeviceFontFace)

    VEK_I_DEVICE_FONT_FACE_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

    VEK_WRAPPER_STATE_STEPS
};

}  // namespace vek

#endif

// The public wrappers of the device image textures; device back-ends derive
// their textures from them.
#ifndef VEK_COMMON_RENDERING_VEK_W_DEVICE_IMAGE_TEXTURES_H
#define VEK_COMMON_RENDERING_VEK_W_DEVICE_IMAGE_TEXTURES_H

#include "vek_common/object/vek_wrapper_members.h"
#include "vek_common/rendering/vek_i_device_image_textures.h"
#include "vek_common/rendering/vek_w_device_texture.h"

namespace vek {

// Takes the plain 1D texture's implementation from WDeviceTexture1D and overrides the image
// operations on top of it.
class WDeviceImageTexture1D : public WDeviceTexture1D, public virtual IDeviceImageTexture1D {
    VEK_WRAPPER_CLASS(WDeviceImageTexture1D, IDeviceImageTexture1D, DeviceImageTexture1D)

    VEK_I_DEVICE_IMAGE_TEXTURE_1D_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

    VEK_WRAPPER_STATE_STEPS
};

// The base must match the one given to VEK_DEFINE_WRAPPER_CLASS in the source file, here
// WDeviceTexture2D.
class WDeviceImageTexture2D : public WDeviceTexture2D, public virtual IDeviceImageTexture2D {
    VEK_WRAPPER_CLASS(WDeviceImageTexture2D, IDeviceImageTexture2D, DeviceImageTexture2D)

    VEK_I_DEVICE_IMAGE_TEXTURE_2D_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

    VEK_WRAPPER_STATE_STEPS
};

// Being a virtual base, IDeviceImageTexture3D stays a single subobject when a derived class also
// inherits it virtually through another path.
class WDeviceImageTexture3D : public WDeviceTexture3D, public virtual IDeviceImageTexture3D {
    VEK_WRAPPER_CLASS(WDeviceImageTexture3D, IDeviceImageTexture3D, DeviceImageTexture3D)

    VEK_I_DEVICE_IMAGE_TEXTURE_3D_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

    VEK_WRAPPER_STATE_STEPS
};

}  // namespace vek

#endif

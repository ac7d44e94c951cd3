// The device-independent half of every device texture: the creating device
// and the system texture, each a counted reference. Back-ends add their own
// storage beside it through the public wrappers.
#ifndef VEK_GRAPHICS_TEXTURES_VEK_DEVICE_TEXTURE_H
#define VEK_GRAPHICS_TEXTURES_VEK_DEVICE_TEXTURE_H

#include "vek_common/object/vek_class_macros.h"
#include "vek_common/object/vek_w_object.h"
#include "vek_common/rendering/vek_i_device_texture.h"

namespace vek {

// A device resource class: not copied, not stored.
#define VEK_DEVICE_RESOURCE_CLASS_MEMBERS(p_class)     \
public:                                                \
    p_class();                                         \
    ~p_class() override;                               \
    p_class(const p_class&) = delete;                  \
    p_class& operator=(const p_class&) = delete;       \
                                                       \
    VEK_CLASS_IDENTITY                                 \
    VEK_CLASS_STATE_STEPS

class DeviceTexture : public WObject, public virtual IDeviceTexture {
    VEK_DEVICE_RESOURCE_CLASS_MEMBERS(DeviceTexture)
    VEK_I_DEVICE_TEXTURE_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

private:
    IObject* m_graphicsDevice;
    ITexture* m_texture;
    DeviceTextureReserved* m_reservedDeviceTexture;
};

class DeviceTexture1D : public DeviceTexture, public virtual IDeviceTexture1D {
    VEK_DEVICE_RESOURCE_CLASS_MEMBERS(DeviceTexture1D)
    VEK_I_DEVICE_TEXTURE_1D_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

private:
    DeviceTexture1DReserved* m_reservedDeviceTexture1D;
};

class DeviceTexture2D : public DeviceTexture, public virtual IDeviceTexture2D {
    VEK_DEVICE_RESOURCE_CLASS_MEMBERS(DeviceTexture2D)
    VEK_I_DEVICE_TEXTURE_2D_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

private:
    DeviceTexture2DReserved* m_reservedDeviceTexture2D;
};

class DeviceTexture3D : public DeviceTexture, public virtual IDeviceTexture3D {
    VEK_DEVICE_RESOURCE_CLASS_MEMBERS(DeviceTexture3D)
    VEK_I_DEVICE_TEXTURE_3D_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

private:
    DeviceTexture3DReserved* m_reservedDeviceTexture3D;
};

}  // namespace vek

// In the source file, inside namespace vek: the part (state steps only) and
// the lifetime of p_class.
#define VEK_DEFINE_DEVICE_RESOURCE_CLASS(p_class, p_base, p_part, p_accessor, p_guid, p_attach)             \
    namespace {                                                                                             \
    class p_class##Part : public StepsClassPart<p_class, p_part> {                                          \
    public:                                                                                                 \
        using StepsClassPart<p_class, p_part>::StepsClassPart;                                              \
    };                                                                                                      \
    }                                                                                                       \
    VEK_DEFINE_CLASS_LIFETIME(p_class, p_base, p_class##Part, p_part, p_accessor, p_guid, p_attach)

#endif

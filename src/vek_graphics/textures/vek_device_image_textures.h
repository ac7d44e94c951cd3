// The device image textures: sizes and pixel format as a device stored
// them; the 2D one keeps the device sub textures of its atlas.
#ifndef VEK_GRAPHICS_TEXTURES_VEK_DEVICE_IMAGE_TEXTURES_H
#define VEK_GRAPHICS_TEXTURES_VEK_DEVICE_IMAGE_TEXTURES_H

#include "vek_common/rendering/vek_i_device_image_textures.h"
#include "vek_graphics/textures/vek_device_texture.h"

#include <cstdint>

namespace vek {

// Both values are cleared by init_Backwards and then follow the setters.
class DeviceImageTexture1D : public DeviceTexture1D, public virtual IDeviceImageTexture1D {
    VEK_DEVICE_RESOURCE_CLASS_MEMBERS(DeviceImageTexture1D)
    VEK_I_DEVICE_IMAGE_TEXTURE_1D_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

private:
    uint32_t m_width;
    // Starts as VEK_PIXEL_FORMAT_LUMINANCE_8 and not as a none value, so a format that was never
    // set looks like a real one.
    PixelFormatEnum m_pixelFormat;
    DeviceImageTexture1DReserved* m_reservedDeviceImageTexture1D;
};

class DeviceImageTexture2D : public DeviceTexture2D, public virtual IDeviceImageTexture2D {
    VEK_DEVICE_RESOURCE_CLASS_MEMBERS(DeviceImageTexture2D)
    VEK_I_DEVICE_IMAGE_TEXTURE_2D_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

private:
    uint32_t m_width;
    uint32_t m_height;
    PixelFormatEnum m_pixelFormat;
    // Counted reference, null until getMutableTextureAtlas creates the array. A const reader must
    // therefore expect null from getTextureAtlas.
    IArrayOfObjects* m_textureAtlas;
    DeviceImageTexture2DReserved* m_reservedDeviceImageTexture2D;
};

class DeviceImageTexture3D : public DeviceTexture3D, public virtual IDeviceImageTexture3D {
    VEK_DEVICE_RESOURCE_CLASS_MEMBERS(DeviceImageTexture3D)
    VEK_I_DEVICE_IMAGE_TEXTURE_3D_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

private:
    uint32_t m_width;
    uint32_t m_height;
    // Zero until set, like the width and height; a depth of 0 means no setter call or an explicit
    // 0, which cannot be told apart.
    uint32_t m_depth;
    PixelFormatEnum m_pixelFormat;
    DeviceImageTexture3DReserved* m_reservedDeviceImageTexture3D;
};

}  // namespace vek

#endif

// Device image textures: sizes in texels and the pixel format a device
// uploaded (stored as given, never checked here); the 2D one also keeps
// the device sub textures of its atlas.
#ifndef VEK_COMMON_RENDERING_VEK_I_DEVICE_IMAGE_TEXTURES_H
#define VEK_COMMON_RENDERING_VEK_I_DEVICE_IMAGE_TEXTURES_H

#include "vek_common/collections/vek_i_array_of_objects.h"
#include "vek_common/graphics/vek_pixel_format.h"
#include "vek_common/rendering/vek_i_device_texture.h"

#include <cstdint>

#define VEK_I_DEVICE_IMAGE_TEXTURE_1D_OPERATIONS(X)                        \
    X(uint32_t, getWidth, (), (), const)                                   \
    X(void, setWidth, (uint32_t p_width), (p_width), )                     \
    X(PixelFormatEnum, getPixelFormat, (), (), const)                      \
    X(void, setPixelFormat, (PixelFormatEnum p_format), (p_format), )      \
    X(DeviceImageTexture1DReserved*, getDeviceImageTexture1DReserved, (), (), )

#define VEK_I_DEVICE_IMAGE_TEXTURE_2D_OPERATIONS(X)                                         \
    X(uint32_t, getWidth, (), (), const)                                                    \
    X(void, setWidth, (uint32_t p_width), (p_width), )                                      \
    X(uint32_t, getHeight, (), (), const)                                                   \
    X(void, setHeight, (uint32_t p_height), (p_height), )                                   \
    X(PixelFormatEnum, getPixelFormat, (), (), const)                                       \
    X(void, setPixelFormat, (PixelFormatEnum p_format), (p_format), )                       \
    /* The atlas as it is (no reference added), null until created. */                    \
    X(IArrayOfObjects*, getTextureAtlas, (), (), const)                                     \
    /* Creates the atlas on first use. */                                                   \
    X(IArrayOfObjects*, getMutableTextureAtlas, (bool_t p_addRef), (p_addRef), )            \
    X(void, deleteTextureAtlas, (), (), )                                                   \
    X(DeviceImageTexture2DReserved*, getDeviceImageTexture2DReserved, (), (), )

#define VEK_I_DEVICE_IMAGE_TEXTURE_3D_OPERATIONS(X)                        \
    X(uint32_t, getWidth, (), (), const)                                   \
    X(void, setWidth, (uint32_t p_width), (p_width), )                     \
    X(uint32_t, getHeight, (), (), const)                                  \
    X(void, setHeight, (uint32_t p_height), (p_height), )                  \
    X(uint32_t, getDepth, (), (), const)                                   \
    X(void, setDepth, (uint32_t p_depth), (p_depth), )                     \
    X(PixelFormatEnum, getPixelFormat, (), (), const)                      \
    X(void, setPixelFormat, (PixelFormatEnum p_format), (p_format), )      \
    X(DeviceImageTexture3DReserved*, getDeviceImageTexture3DReserved, (), (), )

namespace vek {

VEK_DECLARE_PRIVATE_PART(DeviceImageTexture1DReserved, DeviceImageTexture1D, StatePartSteps)
VEK_DECLARE_PRIVATE_PART(DeviceImageTexture2DReserved, DeviceImageTexture2D, StatePartSteps)
VEK_DECLARE_PRIVATE_PART(DeviceImageTexture3DReserved, DeviceImageTexture3D, StatePartSteps)

class IDeviceImageTexture1D : public virtual IDeviceTexture1D {
public:
    static const GUID_t& getClassGUIDStatic() { return VEK_DEVICE_IMAGE_TEXTURE_1D_CLASS_GUID; }

    VEK_I_DEVICE_IMAGE_TEXTURE_1D_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
};

class IDeviceImageTexture2D : public virtual IDeviceTexture2D {
public:
    static const GUID_t& getClassGUIDStatic() { return VEK_DEVICE_IMAGE_TEXTURE_2D_CLASS_GUID; }

    VEK_I_DEVICE_IMAGE_TEXTURE_2D_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
};

class IDeviceImageTexture3D : public virtual IDeviceTexture3D {
public:
    static const GUID_t& getClassGUIDStatic() { return VEK_DEVICE_IMAGE_TEXTURE_3D_CLASS_GUID; }

    VEK_I_DEVICE_IMAGE_TEXTURE_3D_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
};

}  // namespace vek

template <>
inline vek::IDeviceImageTexture1D* vek_createObject<vek::IDeviceImageTexture1D>()
{
    return vek_createGraphicsObjectFromSlot<vek::IDeviceImageTexture1D>(
        __PRETTY_FUNCTION__, vek::VEK_GRAPHICS_SLOT_DEVICE_IMAGE_TEXTURE_1D, "DeviceImageTexture1D");
}

template <>
inline vek::IDeviceImageTexture2D* vek_createObject<vek::IDeviceImageTexture2D>()
{
    return vek_createGraphicsObjectFromSlot<vek::IDeviceImageTexture2D>(
        __PRETTY_FUNCTION__, vek::VEK_GRAPHICS_SLOT_DEVICE_IMAGE_TEXTURE_2D, "DeviceImageTexture2D");
}

template <>
inline vek::IDeviceImageTexture3D* vek_createObject<vek::IDeviceImageTexture3D>()
{
    return vek_createGraphicsObjectFromSlot<vek::IDeviceImageTexture3D>(
        __PRETTY_FUNCTION__, vek::VEK_GRAPHICS_SLOT_DEVICE_IMAGE_TEXTURE_3D, "DeviceImageTexture3D");
}

#endif

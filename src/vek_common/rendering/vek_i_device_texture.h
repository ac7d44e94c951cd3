// The device side of a texture: what a graphics device made it from and
// which device made it. IDeviceTexture1D, IDeviceTexture2D and
// IDeviceTexture3D only add the accessor of their private part. Getters with
// p_addRef set add a reference for the caller first; setters take a
// reference on the new object, then release the previous one (null empties).
#ifndef VEK_COMMON_RENDERING_VEK_I_DEVICE_TEXTURE_H
#define VEK_COMMON_RENDERING_VEK_I_DEVICE_TEXTURE_H

#include "vek_common/guids/vek_class_guids_graphics.h"
#include "vek_common/object/vek_create_object.h"
#include "vek_common/object/vek_graphics_object_factory.h"
#include "vek_common/object/vek_i_object.h"
#include "vek_common/object/vek_operation_lists.h"
#include "vek_common/object/vek_private_part_steps.h"
#include "vek_common/rendering/vek_i_texture.h"

#define VEK_I_DEVICE_TEXTURE_OPERATIONS(X)                                                   \
    /* The top-level interface object of the device that created the texture. */         \
    X(IObject*, getGraphicsDevice, (bool_t p_addRef), (p_addRef), const)                     \
    X(void, setGraphicsDevice, (IObject * p_device), (p_device), )                           \
    /* The system texture it was made from; null when made from raw image data. */        \
    X(ITexture*, getTexture, (bool_t p_addRef), (p_addRef), const)                           \
    X(void, setTexture, (ITexture * p_texture), (p_texture), )                               \
    X(DeviceTextureReserved*, getDeviceTextureReserved, (), (), )
#define VEK_I_DEVICE_TEXTURE_1D_OPERATIONS(X) X(DeviceTexture1DReserved*, getDeviceTexture1DReserved, (), (), )
#define VEK_I_DEVICE_TEXTURE_2D_OPERATIONS(X) X(DeviceTexture2DReserved*, getDeviceTexture2DReserved, (), (), )
#define VEK_I_DEVICE_TEXTURE_3D_OPERATIONS(X) X(DeviceTexture3DReserved*, getDeviceTexture3DReserved, (), (), )

namespace vek {

VEK_DECLARE_PRIVATE_PART(DeviceTextureReserved, DeviceTexture, StatePartSteps)
VEK_DECLARE_PRIVATE_PART(DeviceTexture1DReserved, DeviceTexture1D, StatePartSteps)
VEK_DECLARE_PRIVATE_PART(DeviceTexture2DReserved, DeviceTexture2D, StatePartSteps)
VEK_DECLARE_PRIVATE_PART(DeviceTexture3DReserved, DeviceTexture3D, StatePartSteps)

class IDeviceTexture : public virtual IObject {
public:
    static const GUID_t& getClassGUIDStatic() { return VEK_DEVICE_TEXTURE_CLASS_GUID; }

    VEK_I_DEVICE_TEXTURE_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
};

class IDeviceTexture1D : public virtual IDeviceTexture {
public:
    static const GUID_t& getClassGUIDStatic() { return VEK_DEVICE_TEXTURE_1D_CLASS_GUID; }

    VEK_I_DEVICE_TEXTURE_1D_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
};

class IDeviceTexture2D : public virtual IDeviceTexture {
public:
    static const GUID_t& getClassGUIDStatic() { return VEK_DEVICE_TEXTURE_2D_CLASS_GUID; }

    VEK_I_DEVICE_TEXTURE_2D_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
};

class IDeviceTexture3D : public virtual IDeviceTexture {
public:
    static const GUID_t& getClassGUIDStatic() { return VEK_DEVICE_TEXTURE_3D_CLASS_GUID; }

    VEK_I_DEVICE_TEXTURE_3D_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
};

}  // namespace vek

template <>
inline vek::IDeviceTexture* vek_createObject<vek::IDeviceTexture>()
{
    return vek_createGraphicsObjectFromSlot<vek::IDeviceTexture>(
        __PRETTY_FUNCTION__, vek::VEK_GRAPHICS_SLOT_DEVICE_TEXTURE, "DeviceTexture");
}

template <>
inline vek::IDeviceTexture1D* vek_createObject<vek::IDeviceTexture1D>()
{
    return vek_createGraphicsObjectFromSlot<vek::IDeviceTexture1D>(
        __PRETTY_FUNCTION__, vek::VEK_GRAPHICS_SLOT_DEVICE_TEXTURE_1D, "DeviceTexture1D");
}

template <>
inline vek::IDeviceTexture2D* vek_createObject<vek::IDeviceTexture2D>()
{
    return vek_createGraphicsObjectFromSlot<vek::IDeviceTexture2D>(
        __PRETTY_FUNCTION__, vek::VEK_GRAPHICS_SLOT_DEVICE_TEXTURE_2D, "DeviceTexture2D");
}

template <>
inline vek::IDeviceTexture3D* vek_createObject<vek::IDeviceTexture3D>()
{
    return vek_createGraphicsObjectFromSlot<vek::IDeviceTexture3D>(
        __PRETTY_FUNCTION__, vek::VEK_GRAPHICS_SLOT_DEVICE_TEXTURE_3D, "DeviceTexture3D");
}

#endif

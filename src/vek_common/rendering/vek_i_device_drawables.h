// What a device renders into: a window's surface or an offscreen image. The
// base drawable keeps the device that made it (one reference); a window
// drawable answers its window, an offscreen one its size. Getters with
// p_addRef set add a reference for the caller first; setters take a
// reference on the new object, then release the previous one (null empties).
#ifndef VEK_COMMON_RENDERING_VEK_I_DEVICE_DRAWABLES_H
#define VEK_COMMON_RENDERING_VEK_I_DEVICE_DRAWABLES_H

#include "vek_common/app/vek_graphics_factory_slots.h"
#include "vek_common/base/vek_types.h"
#include "vek_common/guids/vek_class_guids_graphics.h"
#include "vek_common/object/vek_create_object.h"
#include "vek_common/object/vek_graphics_object_factory.h"
#include "vek_common/object/vek_i_object.h"
#include "vek_common/object/vek_operation_lists.h"
#include "vek_common/object/vek_private_part_steps.h"

#include <cstdint>

// The operations of IDeviceDrawable and its two kinds, in order
// (vek_operation_lists.h).
#define VEK_I_DEVICE_DRAWABLE_OPERATIONS(X)                                                       \
    X(IGraphicsDevice*, getGraphicsDevice, (bool_t p_addRef), (p_addRef), )                       \
    X(void, setGraphicsDevice, (IGraphicsDevice * p_device), (p_device), )                        \
    X(DeviceDrawableReserved*, getDeviceDrawableReserved, (), (), )

#define VEK_I_DEVICE_WINDOW_DRAWABLE_OPERATIONS(X)                                                \
    /* The base drawable keeps no window: null; a device's own answers the one it was made for. */ \
    X(IWindow*, getWindow, (bool_t p_addRef), (p_addRef), )                                       \
    X(DeviceWindowDrawableReserved*, getDeviceWindowDrawableReserved, (), (), )

#define VEK_I_DEVICE_OFFSCREEN_DRAWABLE_OPERATIONS(X)                                             \
    /* Pixels, stored as given (negative values too). */                                          \
    X(int32_t, getWidth, (), (), const)                                                           \
    X(void, setWidth, (int32_t p_width), (p_width), )                                             \
    X(int32_t, getHeight, (), (), const)                                                          \
    X(void, setHeight, (int32_t p_height), (p_height), )                                          \
    X(DeviceOffscreenDrawableReserved*, getDeviceOffscreenDrawableReserved, (), (), )

namespace vek {

class IGraphicsDevice;
class IWindow;

VEK_DECLARE_PRIVATE_PART(DeviceDrawableReserved, DeviceDrawable, StatePartSteps)
VEK_DECLARE_PRIVATE_PART(DeviceWindowDrawableReserved, DeviceWindowDrawable, StatePartSteps)
VEK_DECLARE_PRIVATE_PART(DeviceOffscreenDrawableReserved, DeviceOffscreenDrawable, StatePartSteps)

class IDeviceDrawable : public virtual IObject {
public:
    static const GUID_t& getClassGUIDStatic() { return VEK_DEVICE_DRAWABLE_CLASS_GUID; }

    VEK_I_DEVICE_DRAWABLE_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
};

class IDeviceWindowDrawable : public virtual IDeviceDrawable {
public:
    static const GUID_t& getClassGUIDStatic() { return VEK_DEVICE_WINDOW_DRAWABLE_CLASS_GUID; }

    VEK_I_DEVICE_WINDOW_DRAWABLE_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
};

class IDeviceOffscreenDrawable : public virtual IDeviceDrawable {
public:
    static const GUID_t& getClassGUIDStatic() { return VEK_DEVICE_OFFSCREEN_DRAWABLE_CLASS_GUID; }

    VEK_I_DEVICE_OFFSCREEN_DRAWABLE_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
};

}  // namespace vek

template <>
inline vek::IDeviceDrawable* vek_createObject<vek::IDeviceDrawable>()
{
    return vek_createGraphicsObjectFromSlot<vek::IDeviceDrawable>(
        __PRETTY_FUNCTION__, vek::VEK_GRAPHICS_SLOT_DEVICE_DRAWABLE, "DeviceDrawable");
}

template <>
inline vek::IDeviceWindowDrawable* vek_createObject<vek::IDeviceWindowDrawable>()
{
    return vek_createGraphicsObjectFromSlot<vek::IDeviceWindowDrawable>(
        __PRETTY_FUNCTION__, vek::VEK_GRAPHICS_SLOT_DEVICE_WINDOW_DRAWABLE, "DeviceWindowDrawable");
}

template <>
inline vek::IDeviceOffscreenDrawable* vek_createObject<vek::IDeviceOffscreenDrawable>()
{
    return vek_createGraphicsObjectFromSlot<vek::IDeviceOffscreenDrawable>(
        __PRETTY_FUNCTION__, vek::VEK_GRAPHICS_SLOT_DEVICE_OFFSCREEN_DRAWABLE, "DeviceOffscreenDrawable");
}

#endif

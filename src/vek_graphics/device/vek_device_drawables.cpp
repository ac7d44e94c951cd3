/*
 * Keeps the state drawables share through three classes: the base holds the counted device
 * reference, and the window and offscreen classes build on it. The offscreen class only records
 * its size; its setters allocate nothing.
 */
#include "vek_graphics/device/vek_device_drawables.h"

#include "vek_common/object/vek_counted_reference.h"
#include "vek_common/rendering/vek_i_graphics_device.h"

namespace vek {

VEK_DEFINE_DEVICE_RESOURCE_CLASS(DeviceDrawable, WObject, DeviceDrawableReserved, getDeviceDrawableReserved,
                                 VEK_DEVICE_DRAWABLE_CLASS_GUID, WObject::initObjectInterface())

void DeviceDrawable::init_Backwards()
{
    // Null marks that no reference is held yet, which the later replace and release start from.
    m_graphicsDevice = nullptr;
}

void DeviceDrawable::release_Backwards()
{
    vek_releaseCountedReference(m_graphicsDevice);
}

IGraphicsDevice* DeviceDrawable::getGraphicsDevice(bool_t p_addRef)
{
    return vek_getCountedReference(m_graphicsDevice, p_addRef);
}

void DeviceDrawable::setGraphicsDevice(IGraphicsDevice* p_device)
{
    // Goes through the counted helper, since a plain assignment would leave the old device's count
    // unbalanced.
    vek_replaceCountedReference(m_graphicsDevice, p_device);
}

// The last argument is a no-op here; DeviceDrawable, which derives from WObject directly, passes
// the object interface step.
VEK_DEFINE_DEVICE_RESOURCE_CLASS(DeviceWindowDrawable, DeviceDrawable, DeviceWindowDrawableReserved,
                                 getDeviceWindowDrawableReserved, VEK_DEVICE_WINDOW_DRAWABLE_CLASS_GUID, (void)0)

void DeviceWindowDrawable::init_Backwards()
{
}

void DeviceWindowDrawable::release_Backwards()
{
}

// The window belongs to the device's own drawable, which overrides this.
IWindow* DeviceWindowDrawable::getWindow(bool_t p_addRef)
{
    (void)p_addRef;
    // With no window there is nothing to count, so p_addRef has no effect.
    return nullptr;
}

VEK_DEFINE_DEVICE_RESOURCE_CLASS(DeviceOffscreenDrawable, DeviceDrawable, DeviceOffscreenDrawableReserved,
                                 getDeviceOffscreenDrawableReserved, VEK_DEVICE_OFFSCREEN_DRAWABLE_CLASS_GUID, (void)0)

void DeviceOffscreenDrawable::init_Backwards()
{
    m_width = 0;
    m_height = 0;
}

void DeviceOffscreenDrawable::release_Backwards()
{
}

int32_t DeviceOffscreenDrawable::getWidth() const
{
    return m_width;
}

void DeviceOffscreenDrawable::setWidth(int32_t p_width)
{
    m_width = p_width;
}

int32_t DeviceOffscreenDrawable::getHeight() const
{
    return m_height;
}

void DeviceOffscreenDrawable::setHeight(int32_t p_height)
{
    m_height = p_height;
}

}  // namespace vek

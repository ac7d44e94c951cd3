/*
 * Manages the two counted references shared by the device textures, the graphics device and the
 * texture, and defines the 1D, 2D and 3D levels on top. The setters replace a reference through
 * the helper, the getters pass on whether the caller wants one of its own, and release_Backwards
 * gives both up. The dimension levels inherit all of this and leave their own state steps empty.
 */
#include "vek_graphics/textures/vek_device_texture.h"

#include "vek_common/object/vek_counted_reference.h"

namespace vek {

VEK_DEFINE_DEVICE_RESOURCE_CLASS(DeviceTexture, WObject, DeviceTextureReserved, getDeviceTextureReserved,
                                 VEK_DEVICE_TEXTURE_CLASS_GUID, WObject::initObjectInterface())

void DeviceTexture::init_Backwards()
{
    // Both pointers must be null before a setter runs, because replacing a reference deals with
    // the old value too.
    m_graphicsDevice = nullptr;
    m_texture = nullptr;
}

void DeviceTexture::release_Backwards()
{
    vek_releaseCountedReference(m_graphicsDevice);
    vek_releaseCountedReference(m_texture);
}

IObject* DeviceTexture::getGraphicsDevice(bool_t p_addRef) const
{
    return vek_getCountedReference(m_graphicsDevice, p_addRef);
}

// Goes through the helper because the member holds a counted reference; a bare assignment would
// lose the count on the old device.
void DeviceTexture::setGraphicsDevice(IObject* p_device)
{
    vek_replaceCountedReference(m_graphicsDevice, p_device);
}

ITexture* DeviceTexture::getTexture(bool_t p_addRef) const
{
    return vek_getCountedReference(m_texture, p_addRef);
}

void DeviceTexture::setTexture(ITexture* p_texture)
{
    vek_replaceCountedReference(m_texture, p_texture);
}

// The three dimension levels add nothing but their private part.
#define VEK_DEFINE_DEVICE_TEXTURE_LEVEL(p_class, p_part, p_accessor, p_guid)                     \
    VEK_DEFINE_DEVICE_RESOURCE_CLASS(p_class, DeviceTexture, p_part, p_accessor, p_guid, (void)0) \
    void p_class::init_Backwards()                                                               \
    {                                                                                            \
    }                                                                                            \
    void p_class::release_Backwards()                                                            \
    {                                                                                            \
    }

// The empty steps are enough because the device and texture references belong to DeviceTexture,
// whose own steps handle them.
VEK_DEFINE_DEVICE_TEXTURE_LEVEL(DeviceTexture1D, DeviceTexture1DReserved, getDeviceTexture1DReserved,
                                VEK_DEVICE_TEXTURE_1D_CLASS_GUID)
VEK_DEFINE_DEVICE_TEXTURE_LEVEL(DeviceTexture2D, DeviceTexture2DReserved, getDeviceTexture2DReserved,
                                VEK_DEVICE_TEXTURE_2D_CLASS_GUID)
VEK_DEFINE_DEVICE_TEXTURE_LEVEL(DeviceTexture3D, DeviceTexture3DReserved, getDeviceTexture3DReserved,
                                VEK_DEVICE_TEXTURE_3D_CLASS_GUID)

#undef VEK_DEFINE_DEVICE_TEXTURE_LEVEL

}  // namespace vek

/*
 * Keeps the size and pixel format of 1D, 2D and 3D device image textures as plain values that the
 * getters return just as the setters stored them. Setting a size or format here allocates nothing
 * and does not check the value; the fields are independent of each other. The 2D texture also owns
 * an array of objects for its atlas, created on first mutable access and given up by
 * deleteTextureAtlas or release_Backwards.
 */
#include "vek_graphics/textures/vek_device_image_textures.h"

#include "vek_common/object/vek_counted_reference.h"

namespace vek {

// The attach argument is a no-op here, as in the other classes built on DeviceTexture; the classes
// directly on WObject pass WObject::initObjectInterface() instead.
VEK_DEFINE_DEVICE_RESOURCE_CLASS(DeviceImageTexture1D, DeviceTexture1D, DeviceImageTexture1DReserved,
                                 getDeviceImageTexture1DReserved, VEK_DEVICE_IMAGE_TEXTURE_1D_CLASS_GUID, (void)0)

void DeviceImageTexture1D::init_Backwards()
{
    m_width = 0;
    m_pixelFormat = VEK_PIXEL_FORMAT_LUMINANCE_8;
}

void DeviceImageTexture1D::release_Backwards()
{
}

uint32_t DeviceImageTexture1D::getWidth() const
{
    return m_width;
}

void DeviceImageTexture1D::setWidth(uint32_t p_width)
{
    m_width = p_width;
}

PixelFormatEnum DeviceImageTexture1D::getPixelFormat() const
{
    return m_pixelFormat;
}

void DeviceImageTexture1D::setPixelFormat(PixelFormatEnum p_format)
{
    m_pixelFormat = p_format;
}

VEK_DEFINE_DEVICE_RESOURCE_CLASS(DeviceImageTexture2D, DeviceTexture2D, DeviceImageTexture2DReserved,
                                 getDeviceImageTexture2DReserved, VEK_DEVICE_IMAGE_TEXTURE_2D_CLASS_GUID, (void)0)

void DeviceImageTexture2D::init_Backwards()
{
    m_width = 0;
    m_height = 0;
    m_pixelFormat = VEK_PIXEL_FORMAT_LUMINANCE_8;
    // No array is made up front, so a texture without an atlas carries only a null pointer.
    m_textureAtlas = nullptr;
}

void DeviceImageTexture2D::release_Backwards()
{
    vek_releaseCountedReference(m_textureAtlas);
}

uint32_t DeviceImageTexture2D::getWidth() const
{
    return m_width;
}

void DeviceImageTexture2D::setWidth(uint32_t p_width)
{
    m_width = p_width;
}

uint32_t DeviceImageTexture2D::getHeight() const
{
    return m_height;
}

void DeviceImageTexture2D::setHeight(uint32_t p_height)
{
    m_height = p_height;
}

PixelFormatEnum DeviceImageTexture2D::getPixelFormat() const
{
    return m_pixelFormat;
}

void DeviceImageTexture2D::setPixelFormat(PixelFormatEnum p_format)
{
    m_pixelFormat = p_format;
}

// Plain look at the member: it creates nothing and adds no reference, so the result is null until
// getMutableTextureAtlas has run.
IArrayOfObjects* DeviceImageTexture2D::getTextureAtlas() const
{
    return m_textureAtlas;
}

// Creates the array on the first call and returns that same array on later ones. The member keeps
// the creation reference; p_addRef concerns only the pointer handed to the caller.
IArrayOfObjects* DeviceImageTexture2D::getMutableTextureAtlas(bool_t p_addRef)
{
    if (m_textureAtlas == nullptr) {
        m_textureAtlas = vek_createObject<IArrayOfObjects>();
        VEK_ASSERT(m_textureAtlas != NULL);
    }
    return vek_getCountedReference(m_textureAtlas, p_addRef);
}

void DeviceImageTexture2D::deleteTextureAtlas()
{
    vek_releaseCountedReference(m_textureAtlas);
}

VEK_DEFINE_DEVICE_RESOURCE_CLASS(DeviceImageTexture3D, DeviceTexture3D, DeviceImageTexture3DReserved,
                                 getDeviceImageTexture3DReserved, VEK_DEVICE_IMAGE_TEXTURE_3D_CLASS_GUID, (void)0)

void DeviceImageTexture3D::init_Backwards()
{
    m_width = 0;
    m_height = 0;
    m_depth = 0;
    m_pixelFormat = VEK_PIXEL_FORMAT_LUMINANCE_8;
}

// Nothing to give back: this level holds only numbers and a format.
void DeviceImageTexture3D::release_Backwards()
{
}

uint32_t DeviceImageTexture3D::getWidth() const
{
    return m_width;
}

void DeviceImageTexture3D::setWidth(uint32_t p_width)
{
    m_width = p_width;
}

uint32_t DeviceImageTexture3D::getHeight() const
{
    return m_height;
}

void DeviceImageTexture3D::setHeight(uint32_t p_height)
{
    m_height = p_height;
}

uint32_t DeviceImageTexture3D::getDepth() const
{
    return m_depth;
}

void DeviceImageTexture3D::setDepth(uint32_t p_depth)
{
    m_depth = p_depth;
}

PixelFormatEnum DeviceImageTexture3D::getPixelFormat() const
{
    return m_pixelFormat;
}

void DeviceImageTexture3D::setPixelFormat(PixelFormatEnum p_format)
{
    m_pixelFormat = p_format;
}

}  // namespace vek

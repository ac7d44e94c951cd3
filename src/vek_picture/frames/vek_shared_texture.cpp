#include "vek_picture/frames/vek_shared_texture.h"

namespace vek {

namespace {

class SharedTexturePart : public StepsClassPart<SharedTexture, SharedTextureReserved> {
public:
    using StepsClassPart<SharedTexture, SharedTextureReserved>::StepsClassPart;

    void setWidth(uint32_t p_width) override { m_object->m_width = p_width; }
    void setHeight(uint32_t p_height) override { m_object->m_height = p_height; }
    void setFormat(uint32_t p_format) override { m_object->m_format = p_format; }
};

}  // namespace

VEK_DEFINE_CLASS_LIFETIME(SharedTexture, WObject, SharedTexturePart, SharedTextureReserved, getSharedTextureReserved,
                          VEK_SHARED_TEXTURE_CLASS_GUID, WObject::initObjectInterface())

void SharedTexture::init_Backwards()
{
    m_width = 0;
    m_height = 0;
    m_format = 0;
}

void SharedTexture::release_Backwards()
{
}

uint32_t SharedTexture::getWidth() const
{
    return m_width;
}

uint32_t SharedTexture::getHeight() const
{
    return m_height;
}

uint32_t SharedTexture::getFormat() const
{
    return m_format;
}

bool_t SharedTexture::acquireAccess(bool_t)
{
    return 0;
}

void SharedTexture::releaseAccess()
{
}

uint64_t SharedTexture::getNativeHandle() const
{
    return 0;
}

void SharedTexture::setNativeHandle(uint64_t)
{
}

const void* SharedTexture::getNativeDescriptor() const
{
    return nullptr;
}

void SharedTexture::setNativeDescriptor(const void*)
{
}

// This class holds no texture to read back.
IImage* SharedTexture::copyToSystemMemory(IImage*) const
{
    return nullptr;
}

int32_t SharedTexture::getGraphicsApi(int32_t* p_major, int32_t* p_minor)
{
    if (p_major != nullptr) {
        *p_major = 0;
    }
    if (p_minor != nullptr) {
        *p_minor = 0;
    }
    return 0;
}

}  // namespace vek

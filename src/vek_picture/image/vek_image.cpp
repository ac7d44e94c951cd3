#include "vek_picture/image/vek_image.h"

#include "vek_common/graphics/vek_color.h"
#include "vek_common/graphics/vek_pixel_format.h"
#include "vek_common/picture/vek_i_palette.h"
#include "vek_common/storage/vek_i_native_format_info.h"
#include "vek_picture/image/vek_qoix_transfer.h"
#include "vek_picture/qoix/vek_qoix_layout.h"
#include "vek_picture/qoix/vek_qoix_ops.h"

#include <cstring>

namespace vek {

namespace {

// The qoi library refuses images of this many pixels or more.
constexpr uint32_t kQoiLibraryMostPixels = 400000000u;

template <typename T>
void releaseMember(T*& p_member)
{
    if (p_member != nullptr) {
        p_member->release();
        p_member = nullptr;
    }
}

// A clone of p_object as a T, or null.
template <typename T>
T* cloneAs(T* p_object)
{
    if (p_object == nullptr) {
        return nullptr;
    }
    IObject* copy = p_object->clone();
    T* typed = dynamic_cast<T*>(copy);
    if (typed == nullptr && copy != nullptr) {
        copy->release();
    }
    return typed;
}

}  // namespace

VEK_DEFINE_SERIALIZABLE_CLASS_WITH_PART(Image, WObject, ImageReserved, getImageReserved, VEK_IMAGE_CLASS_GUID,
                                        WObject::initObjectInterface())

void Image::init_Backwards()
{
    m_width = 0;
    m_height = 0;
    m_pitch = 0;
    m_format = VEK_PIXEL_FORMAT_LUMINANCE_8;
    m_colorSpace = VEK_COLOR_SPACE_RGB;
    m_useDefaultColorDataFormatInfo = 1;
}

// A bound buffer is let go, never freed.
void Image::release_Backwards()
{
    releaseMember(m_palette);
    releaseMember(m_colorDataFormatInfo);
    releaseMember(m_alphaDataFormatInfo);
    m_data.clear();
}

void Image::copy_Backwards(const Image* p_src)
{
    VEK_ASSERT(p_src != NULL);
    WObject::copy_This(p_src);
    m_width = p_src->m_width;
    m_height = p_src->m_height;
    m_pitch = p_src->m_pitch;
    m_format = p_src->m_format;
    m_colorSpace = p_src->m_colorSpace;
    m_data.clear();
    if (p_src->m_data.m_data != nullptr && m_data.resize(p_src->m_data.m_size)) {
        std::memcpy(m_data.m_data, p_src->m_data.m_data, p_src->m_data.m_size);
    }
    m_palette = cloneAs(p_src->m_palette);
    m_colorDataFormatInfo = cloneAs(p_src->m_colorDataFormatInfo);
    m_alphaDataFormatInfo = cloneAs(p_src->m_alphaDataFormatInfo);
    m_useDefaultColorDataFormatInfo = p_src->m_useDefaultColorDataFormatInfo;
}

void Image::setFormatAndPalette(PixelFormatEnum p_format, ColorSpaceEnum p_colorSpace,
                                const PixelFormatDescriptor& p_descriptor, PixelFormatEnum p_paletteFormat,
                                uint32_t p_paletteSize)
{
    m_format = p_format;
    m_colorSpace = p_colorSpace;
    if (!p_descriptor.m_hasPalette) {
        releaseMember(m_palette);
        return;
    }
    if (p_paletteFormat == VEK_PIXEL_FORMAT_NONE || p_descriptor.m_bitsPerPixel > 16) {
        return;
    }
    if (m_palette == nullptr) {
        m_palette = vek_createObject<IPalette>();
        VEK_ASSERT(m_palette != NULL);
    }
    const uint32_t count = p_paletteSize != 0 ? p_paletteSize : (1u << p_descriptor.m_bitsPerPixel);
    m_palette->init(count, p_paletteFormat);
}

void Image::init(uint32_t p_width, uint32_t p_height, uint32_t p_pitch, PixelFormatEnum p_format,
                 ColorSpaceEnum p_colorSpace, PixelFormatEnum p_paletteFormat, uint32_t p_paletteSize)
{
    PixelFormatDescriptor descriptor = {};
    if (!vek_getPixelFormatDescriptor(p_format, descriptor)) {
        VEK_LOG_WARN("Unable to init: format has invalid descriptor");
        return;
    }
    uint64_t pitch = p_pitch;
    if (pitch == 0) {
        const uint64_t rowBits = uint64_t(p_width) * descriptor.m_bitsPerPixel;
        pitch = (((rowBits + 7) >> 3) + 15) & ~uint64_t(15);
        if (pitch == 0) {
            pitch = 1;
        }
    }
    uint32_t byteSize = 0;
    if (pitch > UINT32_MAX || uint64_t(p_width) * descriptor.m_bitsPerPixel > UINT32_MAX ||
        !vek_getImageByteSize(descriptor, p_height, static_cast<uint32_t>(pitch), byteSize)) {
        VEK_LOG_WARN("Unable to init: layout of %ux%u exceeds 32 bits", p_width, p_height);
        return;
    }
    // A bound buffer keeps its size.
    if (!m_data.isExternal() && !m_data.resize(byteSize)) {
        VEK_LOG_WARN("Unable to init: cannot allocate %u bytes", byteSize);
        return;
    }
    setFormatAndPalette(p_format, p_colorSpace, descriptor, p_paletteFormat, p_paletteSize);
    m_width = p_width;
    m_height = p_height;
    m_pitch = static_cast<uint32_t>(pitch);
    updateDefaultColorDataFormatInfo();
}

void Image::bindFixedSizeData(void* p_data, uint32_t p_width, uint32_t p_height, uint32_t p_pitch,
                              PixelFormatEnum p_format, ColorSpaceEnum p_colorSpace, PixelFormatEnum p_paletteFormat,
                              uint32_t p_paletteSize)
{
    PixelFormatDescriptor descriptor = {};
    if (!vek_getPixelFormatDescriptor(p_format, descriptor)) {
        VEK_LOG_WARN("Unable to bind fixed data: format has invalid descriptor");
        return;
    }
    const uint64_t byteSize = uint64_t(p_height) * p_pitch;
    if (byteSize > UINT32_MAX) {
        VEK_LOG_WARN("Unable to bind fixed data: layout of %u rows of %u bytes exceeds 32 bits", p_height, p_pitch);
        return;
    }
    setFormatAndPalette(p_format, p_colorSpace, descriptor, p_paletteFormat, p_paletteSize);
    m_width = p_width;
    m_height = p_height;
    m_pitch = p_pitch;
    m_data.attachExternal(static_cast<unsigned char*>(p_data), static_cast<size_t>(byteSize));
    updateDefaultColorDataFormatInfo();
}

void Image::dropColorDataFormatInfo()
{
    releaseMember(m_colorDataFormatInfo);
}

void Image::updateDefaultColorDataFormatInfo()
{
    if (!m_useDefaultColorDataFormatInfo) {
        return;
    }
    if (m_colorDataFormatInfo != nullptr && !vek_isDefaultQoiDataFormatInfo(m_colorDataFormatInfo)) {
        m_useDefaultColorDataFormatInfo = 0;
        return;
    }
    const IImage* self = dynamic_cast<const IImage*>(getTopLevelInterface());
    if (self == nullptr || self->getColorSpace() != VEK_COLOR_SPACE_RGB) {
        dropColorDataFormatInfo();
        return;
    }
    QoixLayout layout = {};
    if (!vek_getImageQoixLayout(self->getFormat(), layout) || !vek_holdsQoixRows(self, layout) ||
        !vek_qoixWithinSizeLimit(self->getWidth(), self->getHeight(),
                                 layout.m_outputBits / 8 * layout.m_outputChannels)) {
        dropColorDataFormatInfo();
        return;
    }
    // The codec choice is the image's own: "qoi" only when the qoix layout is
    // already 8-bit RGB or RGBA (the QOI saver instead widens any 8-bit
    // format to 3 or 4 channels), and past the qoi library's pixel cap no
    // codec rather than "qoix".
    const bool_t qoi = layout.m_outputBits == 8 && (layout.m_outputChannels == 3 || layout.m_outputChannels == 4);
    if (qoi && self->getHeight() >= kQoiLibraryMostPixels / self->getWidth()) {
        dropColorDataFormatInfo();
        return;
    }
    dropColorDataFormatInfo();
    INativeFormatInfo* info = vek_createObject<INativeFormatInfo>();
    VEK_ASSERT(info != NULL);
    info->setFormatName(String(qoi ? "qoi" : "qoix"));
    info->setAccessType(VEK_NATIVE_FORMAT_ACCESS_DATA);
    info->setKeepNative(0);
    m_colorDataFormatInfo = info;
}

void Image::clearWithColor(const ColorRGBA<float>& p_color)
{
    vek_clearImageDataWithColorRGBA(m_width, m_height, m_pitch, m_format, m_data.m_data, p_color);
}

void Image::setDataStorageMode(uint32_t p_mode, uint32_t p_growthPolicy)
{
    m_data.setStorageMode(p_mode, p_growthPolicy);
}

uint32_t Image::getWidth() const
{
    return m_width;
}

uint32_t Image::getHeight() const
{
    return m_height;
}

uint32_t Image::getPitch() const
{
    return m_pitch;
}

PixelFormatEnum Image::getFormat() const
{
    return m_format;
}

ColorSpaceEnum Image::getColorSpace() const
{
    return m_colorSpace;
}

uint32_t Image::getBitsPerPixel() const
{
    PixelFormatDescriptor descriptor = {};
    if (!vek_getPixelFormatDescriptor(m_format, descriptor)) {
        VEK_LOG_WARN("Unable to get bits per pixel: format has invalid descriptor");
        return 0;
    }
    return descriptor.m_bitsPerPixel;
}

const void* Image::getData() const
{
    return m_data.m_data;
}

size_t Image::getDataSize() const
{
    return m_data.m_size;
}

IPalette* Image::getPalette() const
{
    return m_palette;
}

IDataFormatInfo* Image::getColorDataFormatInfo(bool_t p_addReference) const
{
    if (p_addReference && m_colorDataFormatInfo != nullptr) {
        m_colorDataFormatInfo->addRef();
    }
    return m_colorDataFormatInfo;
}

void Image::setColorDataFormatInfo(IDataFormatInfo* p_info)
{
    if (p_info != nullptr) {
        p_info->addRef();
    }
    releaseMember(m_colorDataFormatInfo);
    m_colorDataFormatInfo = p_info;
    m_useDefaultColorDataFormatInfo = 0;
}

IDataFormatInfo* Image::getAlphaDataFormatInfo(bool_t p_addReference) const
{
    if (p_addReference && m_alphaDataFormatInfo != nullptr) {
        m_alphaDataFormatInfo->addRef();
    }
    return m_alphaDataFormatInfo;
}

void Image::setAlphaDataFormatInfo(IDataFormatInfo* p_info)
{
    if (p_info != nullptr) {
        p_info->addRef();
    }
    releaseMember(m_alphaDataFormatInfo);
    m_alphaDataFormatInfo = p_info;
}

}  // namespace vek

bool_t vek_isDefaultQoiDataFormatInfo(const vek::IDataFormatInfo* p_info)
{
    if (p_info == nullptr || !p_info->findClassGUID(vek::INativeFormatInfo::getClassGUIDStatic())) {
        return 0;
    }
    const vek::INativeFormatInfo* info = dynamic_cast<const vek::INativeFormatInfo*>(p_info);
    if (info == nullptr) {
        return 0;
    }
    const vek::String& name = info->getFormatName();
    if (!(name == vek::String("qoi")) && !(name == vek::String("qoix"))) {
        return 0;
    }
    return info->getAccessType() == vek::VEK_NATIVE_FORMAT_ACCESS_DATA && !info->getKeepNative() &&
           !info->isContentReadOnly() && info->getContentFilePath().getLength() == 0 &&
           info->getOriginalFile().m_size == 0;
}

bool_t vek_getImageByteSize(const vek::PixelFormatDescriptor& p_descriptor, uint32_t p_height, uint32_t p_pitch,
                            uint32_t& p_size)
{
    uint64_t total = 0;
    for (uint32_t plane = 0; plane < 4; ++plane) {
        const uint32_t widthDivisor = p_descriptor.m_planeWidthDivisors[plane];
        const uint32_t heightDivisor = p_descriptor.m_planeHeightDivisors[plane];
        if (widthDivisor == 0 || heightDivisor == 0) {
            continue;
        }
        total += uint64_t(p_height / heightDivisor) * (p_pitch / widthDivisor);
    }
    if (total > UINT32_MAX) {
        return 0;
    }
    p_size = total == 0 ? 1u : static_cast<uint32_t>(total);
    return 1;
}

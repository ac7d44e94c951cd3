// What the writer and the reader of a serialized image share: the field
// names, the kinds of data format info and the layout an image is read into.
#ifndef VEK_PICTURE_IMAGE_VEK_IMAGE_STORED_FORM_H
#define VEK_PICTURE_IMAGE_VEK_IMAGE_STORED_FORM_H

#include "vek_common/base/vek_types.h"
#include "vek_common/graphics/vek_pixel_format.h"
#include "vek_common/storage/vek_i_compression_info.h"
#include "vek_common/storage/vek_i_native_format_info.h"
#include "vek_common/text/vek_string.h"
#include "vek_picture/image/vek_image.h"

#include <cstdint>

namespace vek {

#define VEK_IMAGE_FIELD(p_function, p_name)      \
    inline const String& p_function()            \
    {                                            \
        static const String s_name(p_name);      \
        return s_name;                           \
    }

VEK_IMAGE_FIELD(imageWidthField, "width")
VEK_IMAGE_FIELD(imageHeightField, "height")
VEK_IMAGE_FIELD(imageFormatField, "format")
VEK_IMAGE_FIELD(imageColorSpaceField, "colorSpace")
VEK_IMAGE_FIELD(imagePaletteField, "palette")
VEK_IMAGE_FIELD(imageColorInfoField, "colorDataFormatInfo")
VEK_IMAGE_FIELD(imageAlphaInfoField, "alphaDataFormatInfo")
VEK_IMAGE_FIELD(imageDataField, "data")
VEK_IMAGE_FIELD(imageAlphaDataField, "alphaData")

#undef VEK_IMAGE_FIELD

// The operation whose warnings the reading steps log under.
inline const char* vek_getImageReadSignature()
{
    return "bool_t vek::Image::readSerialized_Backwards(vek::IDeserializer*)";
}

// How a data format info says the pixel bytes travel.
enum ImageDataFormEnum : uint32_t {
    VEK_IMAGE_DATA_PACKED = 0,       // no info: the packed rows
    VEK_IMAGE_DATA_COMPRESSED = 1,   // a compression info: the packed rows compressed
    VEK_IMAGE_DATA_NATIVE = 2,       // a native format info: an image file
    VEK_IMAGE_DATA_UNSUPPORTED = 3,  // any other info
};

// The form, and the info as the interface of its kind.
inline ImageDataFormEnum vek_getImageDataForm(IDataFormatInfo* p_info, ICompressionInfo*& p_compression,
                                              INativeFormatInfo*& p_native)
{
    p_compression = nullptr;
    p_native = nullptr;
    if (p_info == nullptr) {
        return VEK_IMAGE_DATA_PACKED;
    }
    if (p_info->findClassGUID(ICompressionInfo::getClassGUIDStatic())) {
        p_compression = dynamic_cast<ICompressionInfo*>(p_info);
    }
    if (p_compression != nullptr) {
        return VEK_IMAGE_DATA_COMPRESSED;
    }
    if (p_info->findClassGUID(INativeFormatInfo::getClassGUIDStatic())) {
        p_native = dynamic_cast<INativeFormatInfo*>(p_info);
    }
    return p_native != nullptr ? VEK_IMAGE_DATA_NATIVE : VEK_IMAGE_DATA_UNSUPPORTED;
}

// The pitch and byte size that init gives an image of the format with the
// default pitch. False when that layout does not fit in 32 bits.
inline bool_t vek_getDefaultImageLayout(const PixelFormatDescriptor& p_descriptor, uint32_t p_width,
                                        uint32_t p_height, uint32_t& p_pitch, uint32_t& p_size)
{
    const uint64_t rowBits = uint64_t(p_width) * p_descriptor.m_bitsPerPixel;
    uint64_t pitch = (((rowBits + 7) >> 3) + 15) & ~uint64_t(15);
    if (pitch == 0) {
        pitch = 1;
    }
    if (pitch > UINT32_MAX || rowBits > UINT32_MAX ||
        !vek_getImageByteSize(p_descriptor, p_height, static_cast<uint32_t>(pitch), p_size)) {
        return 0;
    }
    p_pitch = static_cast<uint32_t>(pitch);
    return 1;
}

}  // namespace vek

#endif

// The framework's raster image over the core module's object base, which it
// reuses through WObject.
#ifndef VEK_PICTURE_IMAGE_VEK_IMAGE_H
#define VEK_PICTURE_IMAGE_VEK_IMAGE_H

#include "vek_common/base/vek_types.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/object/vek_class_macros.h"
#include "vek_common/object/vek_w_object.h"
#include "vek_common/picture/vek_i_image.h"

#include <cstdint>

namespace vek {

class INativeFormatInfo;
class LoadBudget;
struct PackedPlanes;

// Plane p of the format holds (height / its height divisor) rows of
// (pitch / its width divisor) bytes; the planes follow one another in m_data.
// A new image is empty: 0 x 0, LUMINANCE_8, RGB, no data. While
// m_useDefaultColorDataFormatInfo is set, the image keeps a "qoi" or "qoix"
// native format description of its own as its colour data format info.
class Image : public WObject, public virtual IImage {
public:
    Image();
    ~Image() override;

    VEK_CLASS_IDENTITY
    // copy_Backwards expects a cleared image; the copy's storage is always
    // owned.
    VEK_CLASS_CLEARING_AND_COPYING(Image)
    bool_t readSerialized(IDeserializer* p_deserializer) override;
    bool_t writeSerialized(ISerializer* p_serializer, bool_t p_header, bool_t& p_hasObjectMembers) override;

    // Chooses the default colour data format info (see the class comment).
    void updateDefaultColorDataFormatInfo();
    // The stored fields without clearing the image first, and one pass of
    // writing them (the attribute pass holds the scalars of text encodings).
    bool_t readSerialized_Backwards(IDeserializer* p_deserializer);
    bool_t writeSerialized_Backwards(ISerializer* p_serializer, bool_t p_attributePass, bool_t p_header,
                                     bool_t& p_hasObjectMembers);

    VEK_I_IMAGE_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

private:
    // Sets format, colour space and palette for init and bindFixedSizeData.
    void setFormatAndPalette(PixelFormatEnum p_format, ColorSpaceEnum p_colorSpace, const PixelFormatDescriptor& p_descriptor,
                             PixelFormatEnum p_paletteFormat, uint32_t p_paletteSize);
    void dropColorDataFormatInfo();
    // convert between packed RGB and a 4:2:0 YUV layout.
    // Steps of readSerialized_Backwards.
    bool_t readColorData(IDeserializer* p_deserializer, const PackedPlanes& p_planes, uint32_t p_byteSize,
                         LoadBudget& p_budget);
    bool_t readNativeColorData(IDeserializer* p_deserializer, INativeFormatInfo* p_info, const Array<uint8_t>& p_data,
                               uint32_t p_byteSize, LoadBudget& p_budget);
    bool_t readAlphaData(IDeserializer* p_deserializer, LoadBudget& p_budget);
    bool_t layOutForRead(uint32_t p_byteSize, uint64_t p_storedBytes, LoadBudget& p_budget);
    bool_t takeNativeContent(const IImage* p_imported);
    void decideDefaultColorDataFormatInfo();
    bool_t convertYuv420(size_t p_srcOffset, const PixelFormatDescriptor& p_srcFormat, IImage* p_dstImage,
                         size_t p_dstOffset, const PixelFormatDescriptor& p_dstFormat) const;

    uint32_t m_width;
    uint32_t m_height;
    uint32_t m_pitch;
    PixelFormatEnum m_format;
    ColorSpaceEnum m_colorSpace;
    Array<unsigned char> m_data;
    IPalette* m_palette = nullptr;
    IDataFormatInfo* m_colorDataFormatInfo = nullptr;
    IDataFormatInfo* m_alphaDataFormatInfo = nullptr;
    bool_t m_useDefaultColorDataFormatInfo;
    ImageReserved* m_reservedImage;
};

}  // namespace vek

// True when p_info is the module's own default colour data format info: a
// native format description named "qoi" or "qoix", held as data, neither
// kept native nor read-only, without file path or original file.
bool_t vek_isDefaultQoiDataFormatInfo(const vek::IDataFormatInfo* p_info);

// The byte size of an image laid out with the descriptor: the sum over its
// planes of (height / height divisor) x (pitch / width divisor), at least 1.
// False when it does not fit in 32 bits.
bool_t vek_getImageByteSize(const vek::PixelFormatDescriptor& p_descriptor, uint32_t p_height, uint32_t p_pitch,
                            uint32_t& p_size);

#endif

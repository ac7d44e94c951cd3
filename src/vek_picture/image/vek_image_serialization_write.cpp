// Writing an image: size, format, colour space, palette, the two data format
// infos, then its colour and alpha bytes in the form those infos choose.
#include "vek_picture/image/vek_image.h"

#include "vek_common/graphics/vek_pixel_format.h"
#include "vek_common/object/vek_class_macros.h"
#include "vek_common/object/vek_object_creation.h"
#include "vek_common/picture/vek_pixel_format_names.h"
#include "vek_common/serialization/vek_data_callbacks.h"
#include "vek_common/serialization/vek_object_serialization_helpers.h"
#include "vek_picture/image/vek_image_stored_form.h"
#include "vek_picture/image/vek_native_image_data.h"
#include "vek_picture/image/vek_packed_planes.h"

#include <cmath>
#include <cstring>

// Takes the signature as an argument so that the helpers below can log under the name of the
// writing method instead of their own.
#define VEK_WARN_AS(p_signature, ...) vek_log(VEK_MODULE_NAME, 0, 2, (p_signature), __VA_ARGS__)

namespace vek {

namespace {

// One pass of the writer over the byte fields.
struct BytesPass {
    ISerializer* m_serializer;
    bool_t m_attributePass;
    bool_t m_header;
    // Refers to the caller's flag, which the header calls are given to update, so a BytesPass must
    // not outlive the call that made it.
    bool_t& m_hasObjectMembers;
    const char* m_signature;

    // True in the one pass that stores bytes. Costly work such as packing or encoding pixels is
    // left to this pass.
    bool_t isPlain() const { return !m_header && !m_attributePass; }

    // Declares the field in the header pass, writes it in the plain pass.
    bool_t writeBytes(const String& p_name, const uint8_t* p_bytes, size_t p_count, uint32_t p_itemsPerLine) const
    {
        // The header flag is tested first, so it wins should both flags be set. The count and
        // bytes are not needed for a declaration, which is why callers may pass empty arrays here.
        if (m_header) {
            return m_serializer->writeHeaderMultipleUInt8Variables(p_name, 0, nullptr, m_hasObjectMembers);
        }
        // A byte array is not written as an attribute, so this pass has nothing to do and reports
        // success.
        if (m_attributePass) {
            return 1;
        }
        // The field's count has 32 bits. Without this check 4294967296 bytes would be cast to a
        // count of 0.
        if (p_count > UINT32_MAX) {
            VEK_WARN_AS(m_signature, "Unable to serialize: %zu bytes exceed one array field", p_count);
            return 0;
        }
        return m_serializer->writeMultipleUInt8Variables(p_name, static_cast<uint32_t>(p_count), p_bytes,
                                                         p_itemsPerLine, 0);
    }
};

// Gives a text form about as many lines as items in a line: 10000 bytes make 100 a line, 10 bytes
// make 3, and none make 0.
uint32_t squareItemsPerLine(size_t p_count)
{
    return static_cast<uint32_t>(std::sqrt(static_cast<double>(p_count)));
}

// Releases the object it holds when it goes.
struct HeldImageObject {
    // Holds one reference, which the destructor gives back on each way out of the writer. Copying
    // the struct would release the object twice, since no count is added.
    IObject* m_object;
    ~HeldImageObject()
    {
        if (m_object != nullptr) {
            m_object->release();
        }
    }
};

// The alpha channel of p_image as an image of one byte a pixel and its
// size: ALPHA_8, or LUMINANCE_8 to go into an image file, whose savers keep
// a single grey channel but not always an alpha-only one (PNG loses it).
IImage* createAlphaImage(IImage* p_image, PixelFormatEnum p_format)
{
    // The caller owns the reference this creates and has to release the returned image.
    IObject* object = vek_createObjectFromGUIDAndTypeName(IImage::getClassGUIDStatic(), String());
    IImage* alphaImage = object != nullptr ? dynamic_cast<IImage*>(object) : nullptr;
    VEK_ASSERT(alphaImage != NULL);
    alphaImage->init(p_image->getWidth(), p_image->getHeight(), 0, p_format, VEK_COLOR_SPACE_RGB,
                     VEK_PIXEL_FORMAT_NONE, 0);
    // Pixels the channel copy leaves, and the pitch surplus, are stored too.
    if (alphaImage->getData() != nullptr) {
        std::memset(const_cast<void*>(alphaImage->getData()), 0, alphaImage->getDataSize());
    }
    // The result is not checked: an image from which no alpha can be copied yields the zeros
    // filled in above.
    p_image->getChannel(alphaImage, 3);
    return alphaImage;
}

// Compresses p_bytes and hands the result to writeBytes. With p_size 0 the compressor is not
// called and an empty array goes out, which is also how colour bytes arrive outside the plain
// pass.
bool_t compressBytes(const BytesPass& p_pass, const String& p_name, ICompressionInfo* p_info, const uint8_t* p_bytes,
                     size_t p_size, const char* p_role)
{
    Array<uint8_t> compressed;
    size_t count = 0;
    if (p_size != 0) {
        count = vek_compressData(p_info->getFormatName(), p_bytes, p_size, compressed, 0);
        // Since p_size is not 0 here, a count of 0 can only mean that the compressor failed.
        if (count == 0) {
            VEK_WARN_AS(p_pass.m_signature, "Unable to compress %s image data with %s", p_role,
                        p_info->getFormatName().getData());
            return 0;
        }
    }
    return p_pass.writeBytes(p_name, compressed.m_data, count, squareItemsPerLine(count));
}

// Encodes the image in the info's native format in the plain pass alone. The other passes go on
// with an empty array, which is enough to declare the field or skip it.
bool_t writeNativeBytes(const BytesPass& p_pass, const String& p_name, IImage* p_image, INativeFormatInfo* p_info,
                        const char* p_role)
{
    Array<uint8_t> bytes;
    if (p_pass.isPlain() &&
        !vek_writeNativeImageData(p_pass.m_serializer, p_image, p_info, bytes, p_role, p_pass.m_signature)) {
        return 0;
    }
    return p_pass.writeBytes(p_name, bytes.m_data, bytes.m_size, squareItemsPerLine(bytes.m_size));
}

}  // namespace

VEK_DEFINE_CLASS_WRITE(Image)

bool_t Image::writeSerialized_Backwards(ISerializer* p_serializer, bool_t p_attributePass, bool_t p_header,
                                        bool_t& p_hasObjectMembers)
{
    if (!WObject::writeSerialized_This(p_serializer, p_attributePass, p_header, p_hasObjectMembers)) {
        return 0;
    }
    uint16_t format = static_cast<uint16_t>(m_format);
    uint8_t colorSpace = static_cast<uint8_t>(m_colorSpace);
    if (p_header) {
        if (!p_serializer->writeHeaderSingleUInt32Variable(imageWidthField(), m_width, p_hasObjectMembers) ||
            !p_serializer->writeHeaderSingleUInt32Variable(imageHeightField(), m_height, p_hasObjectMembers) ||
            !p_serializer->writeHeaderSingleUInt16Variable(imageFormatField(), format, p_hasObjectMembers) ||
            !p_serializer->writeHeaderSingleUInt8Variable(imageColorSpaceField(), colorSpace, p_hasObjectMembers)) {
            return 0;
        }
    } else if (p_attributePass || p_serializer->isBinaryFormat()) {
        // Reached in the attribute pass and for a binary serializer. The plain pass of a text
        // serializer leaves these four fields out, as they belong to its attributes.
        if (!p_serializer->writeSingleUInt32Variable(imageWidthField(), m_width, 0, 1, nullptr) ||
            !p_serializer->writeSingleUInt32Variable(imageHeightField(), m_height, 0, 1, nullptr) ||
            !p_serializer->writeSingleUInt16Variable(imageFormatField(), format, 0, 1, &vek_convertPixelFormatEnum) ||
            !p_serializer->writeSingleUInt8Variable(imageColorSpaceField(), colorSpace, 0, 1,
                                                    &vek_convertColorSpaceEnum)) {
            return 0;
        }
    }
    if (p_header) {
        // Set before the palette is declared and whether or not there is one, because the palette
        // and info fields are written as objects even when they are null.
        p_hasObjectMembers = 1;
        if (!p_serializer->writeHeaderSingleObject<IPalette>(imagePaletteField(), m_palette, p_hasObjectMembers)) {
            return 0;
        }
    } else if (!p_attributePass && !p_serializer->writeSingleObject<IPalette>(imagePaletteField(), m_palette)) {
        return 0;
    }

    // Channel copies and native encoding go through the top-level interface where that is an
    // IImage, and through this object otherwise.
    IImage* self = dynamic_cast<IImage*>(getTopLevelInterface());
    if (self == nullptr) {
        self = this;
    }
    ICompressionInfo* colorCompression = nullptr;
    INativeFormatInfo* colorNative = nullptr;
    const ImageDataFormEnum colorForm = vek_getImageDataForm(m_colorDataFormatInfo, colorCompression, colorNative);
    PackedPlanes planes = {};
    // The other forms do not take their bytes from m_data through planes, so they need no
    // descriptor and leave planes zeroed.
    if (colorForm == VEK_IMAGE_DATA_PACKED || colorForm == VEK_IMAGE_DATA_COMPRESSED) {
        PixelFormatDescriptor descriptor = {};
        if (!vek_getPixelFormatDescriptor(m_format, descriptor)) {
            VEK_LOG_WARN("Unable to serialize: format has invalid descriptor");
            return 0;
        }
        // Built from the image's actual pitch, while the reader builds its planes from the default
        // one. The packed size must therefore not depend on the pitch, or the reader's comparison
        // would refuse the data.
        planes = vek_getPackedPlanes(descriptor, m_width, m_height, m_pitch);
    }
    if (colorCompression != nullptr) {
        // Has to happen before the info is written below, since the reader compares this stored
        // size with the packed size it works out itself.
        colorCompression->setDecompressSize(planes.m_packedSize);
    }
    ICompressionInfo* alphaCompression = nullptr;
    INativeFormatInfo* alphaNative = nullptr;
    const ImageDataFormEnum alphaForm = vek_getImageDataForm(m_alphaDataFormatInfo, alphaCompression, alphaNative);
    const PixelFormatEnum alphaFormat =
        alphaForm == VEK_IMAGE_DATA_NATIVE ? VEK_PIXEL_FORMAT_LUMINANCE_8 : VEK_PIXEL_FORMAT_ALPHA_8;
    // Built in each pass when there is an alpha info, not just in the plain one, because a
    // compressing info needs the image's data size before it is written. The holder releases it on
    // each return below.
    HeldImageObject alphaImage = {m_alphaDataFormatInfo != nullptr ? createAlphaImage(self, alphaFormat) : nullptr};
    // Null when there is no alpha info. The branches that use alpha without a test are those whose
    // form an info has chosen.
    IImage* alpha = alphaImage.m_object != nullptr ? dynamic_cast<IImage*>(alphaImage.m_object) : nullptr;
    if (alphaCompression != nullptr) {
        // The whole buffer is compressed, pitch surplus included, so this is the data size and not
        // width times height.
        alphaCompression->setDecompressSize(alpha->getDataSize());
    }
    // The infos go out ahead of the byte fields because the reader needs them to choose how to
    // read those bytes.
    if (p_header) {
        if (!p_serializer->writeHeaderSingleObject<IDataFormatInfo>(imageColorInfoField(), m_colorDataFormatInfo,
                                                                    p_hasObjectMembers) ||
            !p_serializer->writeHeaderSingleObject<IDataFormatInfo>(imageAlphaInfoField(), m_alphaDataFormatInfo,
                                                                    p_hasObjectMembers)) {
            return 0;
        }
    } else if (!p_attributePass &&
               (!p_serializer->writeSingleObject<IDataFormatInfo>(imageColorInfoField(), m_colorDataFormatInfo) ||
                !p_serializer->writeSingleObject<IDataFormatInfo>(imageAlphaInfoField(), m_alphaDataFormatInfo))) {
        return 0;
    }

    // The signature is taken here, so warnings from the helpers name this method.
    const BytesPass pass = {p_serializer, p_attributePass, p_header, p_hasObjectMembers, __PRETTY_FUNCTION__};
    const char* colorRole = "color";
    switch (colorForm) {
        case VEK_IMAGE_DATA_PACKED:
        case VEK_IMAGE_DATA_COMPRESSED: {
            Array<uint8_t> packed;
            // Outside the plain pass packed stays empty, and the calls below just declare the
            // field or do nothing.
            if (pass.isPlain()) {
                // The size is checked before the allocation, and vek_packPlanes is given the size
                // of m_data so that it can refuse a buffer too small for the layout.
                if (planes.m_packedSize > UINT32_MAX || !packed.resize(planes.m_packedSize) ||
                    !vek_packPlanes(planes, m_data.m_data, m_data.m_size, packed.m_data)) {
                    VEK_LOG_WARN("Unable to serialize: %llu bytes of image data do not hold a %ux%u layout of pitch %u",
                                 static_cast<unsigned long long>(m_data.m_size), m_width, m_height, m_pitch);
                    return 0;
                }
            }
            // Uncompressed bytes are broken into lines at the row length of the first plane, so a
            // text form shows one row a line. Compressed bytes have no rows and get the square
            // layout instead.
            const bool_t written =
                colorCompression != nullptr
                    ? compressBytes(pass, imageDataField(), colorCompression, packed.m_data, packed.m_size, colorRole)
                    : pass.writeBytes(imageDataField(), packed.m_data, packed.m_size,
                                      planes.m_planeCount != 0 ? static_cast<uint32_t>(planes.m_rowBytes[0]) : 0);
            if (!written) {
                return 0;
            }
            break;
        }
        case VEK_IMAGE_DATA_NATIVE:
            if (!writeNativeBytes(pass, imageDataField(), self, colorNative, colorRole)) {
                return 0;
            }
            break;
        case VEK_IMAGE_DATA_UNSUPPORTED:
            // The save goes on without a colour field, and the reader, meeting the same info, does
            // not ask for one.
            VEK_LOG_WARN("Unsupported data format info: %s for color image",
                         m_colorDataFormatInfo->getClassName().getData());
            break;
    }

    switch (alphaForm) {
        case VEK_IMAGE_DATA_COMPRESSED:
            return compressBytes(pass, imageAlphaDataField(), alphaCompression,
                                 static_cast<const uint8_t*>(alpha->getData()), alpha->getDataSize(), "alpha");
        case VEK_IMAGE_DATA_NATIVE:
            return writeNativeBytes(pass, imageAlphaDataField(), alpha, alphaNative, "alpha");
        case VEK_IMAGE_DATA_UNSUPPORTED:
            // Still written, empty: the raw encoding reads it in every case.
            VEK_LOG_WARN("Unsupported data format info: %s for alpha image",
                         m_alphaDataFormatInfo->getClassName().getData());
            return pass.writeBytes(imageAlphaDataField(), nullptr, 0, 0);
        // Without a separate alpha the field is still stored, with no bytes, because the reader
        // asks for it before looking at the form.
        case VEK_IMAGE_DATA_PACKED:
        default:
            return pass.writeBytes(imageAlphaDataField(), nullptr, 0, 0);
    }
}

}  // namespace vek

#undef VEK_WARN_AS

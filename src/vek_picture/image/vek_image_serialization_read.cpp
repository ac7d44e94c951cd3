// Reading an image: the fields in the order the writer stores them, the
// colour and alpha bytes by the form their data format infos name. Every
// size read is checked before anything is allocated for it; the bytes an
// image's layout adds beyond those stored count against the load's budget.
#include "vek_picture/image/vek_image.h"

#include "vek_common/graphics/vek_pixel_format.h"
#include "vek_common/object/vek_class_macros.h"
#include "vek_common/object/vek_object_creation.h"
#include "vek_common/picture/vek_pixel_format_names.h"
#include "vek_common/serialization/vek_data_callbacks.h"
#include "vek_common/serialization/vek_load_budget.h"
#include "vek_common/serialization/vek_object_serialization_helpers.h"
#include "vek_picture/image/vek_image_stored_form.h"
#include "vek_picture/image/vek_native_image_data.h"
#include "vek_picture/image/vek_packed_planes.h"

#include <cstring>

// The reading's warnings carry the signature of the operation that reads.
#define VEK_READ_WARN(...) vek_log(VEK_MODULE_NAME, 0, 2, vek_getImageReadSignature(), __VA_ARGS__)

namespace vek {

namespace {

// Reads the object field into p_member, which takes the object read (the
// old one released) when the field holds one.
template <typename T>
bool_t readObjectMember(IDeserializer* p_deserializer, const String& p_name, T*& p_member)
{
    static const String s_noDefaultClass;
    bool_t exists = 0;
    T* object = nullptr;
    // The exists flag is filled but not looked at, so a field without an object is no error and
    // p_member keeps what it held.
    if (!p_deserializer->readSingleObject<T>(p_name, exists, &object, s_noDefaultClass)) {
        // A failed read may still have handed back an object, and nobody else holds it, so it is
        // released before the failure is reported.
        if (object != nullptr) {
            object->release();
        }
        return 0;
    }
    // The reference that came with the read passes straight to p_member without another count. The
    // old object has to go first, since the assignment overwrites the last pointer to it here.
    if (object != nullptr) {
        if (p_member != nullptr) {
            p_member->release();
        }
        p_member = object;
    }
    return 1;
}

// Reads one byte array field and reports its length to the budget through countOutsideInput. The
// count comes after the read because the length is not known before it.
bool_t readStoredBytes(IDeserializer* p_deserializer, const String& p_name, Array<uint8_t>& p_bytes,
                       LoadBudget& p_budget)
{
    bool_t exists = 0;
    if (!p_deserializer->readMultipleUInt8Variables(p_name, exists, p_bytes, nullptr)) {
        return 0;
    }
    p_budget.countOutsideInput(p_bytes.getSize());
    return 1;
}

// Decompressed bytes come from at most VEK_MAXIMUM_DECOMPRESSION_RATIO
// times as many compressed ones, within the load's budget.
bool_t mayDecompress(uint64_t p_size, size_t p_compressedSize, const String& p_formatName, LoadBudget& p_budget)
{
    // Dividing p_size, rather than multiplying the compressed size, cannot overflow. The division
    // rounds down, so a size below the ratio gives 0 and passes even with no compressed bytes; at
    // exactly twice the ratio it gives 2 and needs at least two.
    if (p_size / VEK_MAXIMUM_DECOMPRESSION_RATIO > p_compressedSize) {
        VEK_READ_WARN("Unable to decompress image data with %s: %llu bytes cannot come from %zu compressed bytes",
                      p_formatName.getData(), static_cast<unsigned long long>(p_size), p_compressedSize);
        return 0;
    }
    return p_budget.takeDecompressed(p_size, p_formatName.getData());
}

}  // namespace

VEK_DEFINE_CLASS_READ(Image)

bool_t Image::readSerialized_Backwards(IDeserializer* p_deserializer)
{
    // The base class part comes first because writeSerialized_Backwards stores it before the
    // fields of this class.
    if (!WObject::readSerialized_This(p_deserializer)) {
        return 0;
    }
    bool_t exists = 0;
    // The two enums are read into plain integers of the widths the writer uses, 16 and 8 bits, and
    // cast afterwards. The cast accepts whatever number was stored; a format without a descriptor
    // is refused further down.
    uint16_t format = 0;
    uint8_t colorSpace = 0;
    if (!p_deserializer->readSingleUInt32Variable(imageWidthField(), exists, m_width, nullptr) ||
        !p_deserializer->readSingleUInt32Variable(imageHeightField(), exists, m_height, nullptr) ||
        !p_deserializer->readSingleUInt16Variable(imageFormatField(), exists, format, &vek_convertPixelFormatEnum)) {
        return 0;
    }
    m_format = static_cast<PixelFormatEnum>(format);
    if (!p_deserializer->readSingleUInt8Variable(imageColorSpaceField(), exists, colorSpace,
                                                 &vek_convertColorSpaceEnum)) {
        return 0;
    }
    m_colorSpace = static_cast<ColorSpaceEnum>(colorSpace);
    // Both infos have to be in place before the byte fields, since they decide how those bytes are
    // read. A failure here leaves the members read so far in the image.
    if (!readObjectMember<IPalette>(p_deserializer, imagePaletteField(), m_palette) ||
        !readObjectMember<IDataFormatInfo>(p_deserializer, imageColorInfoField(), m_colorDataFormatInfo) ||
        !readObjectMember<IDataFormatInfo>(p_deserializer, imageAlphaInfoField(), m_alphaDataFormatInfo)) {
        return 0;
    }
    // Off before anything can call init, which would replace the info read.
    m_useDefaultColorDataFormatInfo = 0;
    PixelFormatDescriptor descriptor = {};
    if (!vek_getPixelFormatDescriptor(m_format, descriptor)) {
        VEK_READ_WARN("Unable to deserialize: format has invalid descriptor");
        return 0;
    }
    uint32_t pitch = 0;
    uint32_t byteSize = 0;
    // The pitch is not among the stored fields. It is worked out again from format and size, so an
    // image saved with a wider pitch comes back with the default one.
    if (!vek_getDefaultImageLayout(descriptor, m_width, m_height, pitch, byteSize)) {
        VEK_READ_WARN("Unable to deserialize: layout of %ux%u exceeds 32 bits", m_width, m_height);
        return 0;
    }
    m_pitch = pitch;
    // One budget serves both the colour and the alpha bytes, so what the colour data uses up is no
    // longer there for the alpha data.
    LoadBudget budget;
    // Colour has to come before alpha: layOutForRead sizes and clears m_data, and the alpha step
    // then sets channel 3 on top of the finished pixels. The other way round the alpha would be
    // wiped.
    if (!readColorData(p_deserializer, vek_getPackedPlanes(descriptor, m_width, m_height, pitch), byteSize, budget) ||
        !readAlphaData(p_deserializer, budget)) {
        return 0;
    }
    decideDefaultColorDataFormatInfo();
    return 1;
}

// Fills m_data by the form the colour info names. The packed and compressed forms both end in
// tightly packed planes, which are then spread into a buffer of p_byteSize bytes with the rows at
// the image's pitch.
bool_t Image::readColorData(IDeserializer* p_deserializer, const PackedPlanes& p_planes, uint32_t p_byteSize,
                            LoadBudget& p_budget)
{
    ICompressionInfo* compression = nullptr;
    INativeFormatInfo* native = nullptr;
    const ImageDataFormEnum form = vek_getImageDataForm(m_colorDataFormatInfo, compression, native);
    Array<uint8_t> data;
    switch (form) {
        case VEK_IMAGE_DATA_PACKED:
            if (!readStoredBytes(p_deserializer, imageDataField(), data, p_budget)) {
                return 0;
            }
            // The count must match exactly. Both a short and an overlong array are refused, so the
            // unpacking starts from m_packedSize bytes and no others.
            if (data.getSize() != p_planes.m_packedSize) {
                VEK_READ_WARN("Unable to deserialize: %zu bytes of data where a %ux%u image of format:%d packs %llu",
                              data.getSize(), m_width, m_height, static_cast<int>(m_format),
                              static_cast<unsigned long long>(p_planes.m_packedSize));
                return 0;
            }
            // The order inside the condition matters: layOutForRead gives m_data its size, and
            // vek_unpackPlanes then writes into it. The bytes already read are passed as stored,
            // so the budget is charged for the surplus alone.
            return layOutForRead(p_byteSize, data.getSize(), p_budget) &&
                   vek_unpackPlanes(p_planes, data.m_data, m_data.m_data, m_data.m_size);
        case VEK_IMAGE_DATA_COMPRESSED: {
            const String& formatName = compression->getFormatName();
            // The writer puts the packed size into the info before storing it, so a different
            // number means the info does not belong to this width, height and format. This is
            // settled before the compressed bytes are read.
            if (compression->getDecompressSize() != p_planes.m_packedSize) {
                VEK_READ_WARN("Unable to decompress image data with %s: decompressSize %llu is not the %llu bytes a "
                              "%ux%u image of format:%d packs",
                              formatName.getData(), static_cast<unsigned long long>(compression->getDecompressSize()),
                              static_cast<unsigned long long>(p_planes.m_packedSize), m_width, m_height,
                              static_cast<int>(m_format));
                return 0;
            }
            if (!readStoredBytes(p_deserializer, imageDataField(), data, p_budget)) {
                return 0;
            }
            const size_t size = p_planes.m_packedSize;
            Array<uint8_t> packed;
            // An image without bytes skips decompression, matching compressBytes, which stores an
            // empty array for it without calling the compressor.
            if (size != 0) {
                // The ratio and budget checks run before the allocation, and the allocation before
                // the decompression that writes into it. A result of fewer bytes than asked for is
                // a failure, not a partly filled image.
                if (!mayDecompress(size, data.getSize(), formatName, p_budget) || !packed.resize(size) ||
                    vek_decompressData(formatName, data.m_data, data.getSize(), packed.m_data, size) != size) {
                    VEK_READ_WARN("Unable to decompress image data with %s", formatName.getData());
                    return 0;
                }
            }
            // The packed bytes were charged to the budget in mayDecompress, so passing their size
            // here keeps them from being charged twice.
            return layOutForRead(p_byteSize, size, p_budget) &&
                   vek_unpackPlanes(p_planes, packed.m_data, m_data.m_data, m_data.m_size);
        }
        case VEK_IMAGE_DATA_NATIVE:
            // Read in every access type: the writer always stores it.
            return readStoredBytes(p_deserializer, imageDataField(), data, p_budget) &&
                   readNativeColorData(p_deserializer, native, data, p_byteSize, p_budget);
        case VEK_IMAGE_DATA_UNSUPPORTED:
        default:
            // An info of another kind does not fail the load. The writer stores no colour field
            // for it, so none is read, and the pixels come out as zeros; with 0 stored bytes the
            // whole layout is charged to the budget.
            VEK_READ_WARN("Unsupported data format info: %s for color image",
                          m_colorDataFormatInfo->getClassName().getData());
            return layOutForRead(p_byteSize, 0, p_budget);
    }
}

// Turns the alpha field into an image of one sample a pixel and copies that into channel 3 of the
// colour data. It therefore needs m_data laid out and m_width, m_height and m_format set.
bool_t Image::readAlphaData(IDeserializer* p_deserializer, LoadBudget& p_budget)
{
    Array<uint8_t> alphaData;
    // Read before the form is known, because the writer stores this field in each form, if need be
    // with no bytes.
    if (!readStoredBytes(p_deserializer, imageAlphaDataField(), alphaData, p_budget)) {
        return 0;
    }
    ICompressionInfo* compression = nullptr;
    INativeFormatInfo* native = nullptr;
    const ImageDataFormEnum form = vek_getImageDataForm(m_alphaDataFormatInfo, compression, native);
    IImage* self = dynamic_cast<IImage*>(getTopLevelInterface());
    if (self == nullptr) {
        self = this;
    }
    IImage* alphaImage = nullptr;
    switch (form) {
        case VEK_IMAGE_DATA_PACKED:
            // No separate alpha was stored, so whatever alpha the colour bytes carry stays as it
            // is.
            return 1;
        case VEK_IMAGE_DATA_COMPRESSED: {
            const String& formatName = compression->getFormatName();
            PixelFormatDescriptor descriptor = {};
            uint32_t pitch = 0;
            uint32_t size = 0;
            // Unlike the colour data, the alpha is compressed together with its pitch surplus. The
            // size to compare with is therefore the full default layout of an ALPHA_8 image, which
            // is what the writer takes from getDataSize.
            if (!vek_getPixelFormatDescriptor(VEK_PIXEL_FORMAT_ALPHA_8, descriptor) ||
                !vek_getDefaultImageLayout(descriptor, m_width, m_height, pitch, size) ||
                compression->getDecompressSize() != size ||
                !mayDecompress(size, alphaData.getSize(), formatName, p_budget)) {
                VEK_READ_WARN("Unable to decompress alpha image data with %s", formatName.getData());
                return 0;
            }
            IObject* object = vek_createObjectFromGUIDAndTypeName(IImage::getClassGUIDStatic(), String());
            alphaImage = object != nullptr ? dynamic_cast<IImage*>(object) : nullptr;
            VEK_ASSERT(alphaImage != NULL);
            alphaImage->init(m_width, m_height, 0, VEK_PIXEL_FORMAT_ALPHA_8, VEK_COLOR_SPACE_RGB,
                             VEK_PIXEL_FORMAT_NONE, 0);
            // The bytes are decompressed straight into the new image's own memory. That is why its
            // data size is compared with size first: the decompressor is told it may write that
            // many bytes.
            void* pixels = const_cast<void*>(alphaImage->getData());
            if (alphaImage->getDataSize() != size || pixels == nullptr ||
                vek_decompressData(formatName, alphaData.m_data, alphaData.getSize(), pixels, size) != size) {
                VEK_READ_WARN("Unable to decompress alpha image data with %s", formatName.getData());
                alphaImage->release();
                return 0;
            }
            break;
        }
        case VEK_IMAGE_DATA_NATIVE: {
            bool_t unsupported = 0;
            IImage* imported = vek_readNativeImage(p_deserializer, native, alphaData, "alpha",
                                                   vek_getImageReadSignature(), unsupported);
            // Without an image, the unsupported flag becomes the result: when set, the load goes
            // on with the alpha untouched, otherwise it fails.
            if (imported == nullptr) {
                return unsupported;
            }
            alphaImage = vek_getNativeAlphaSamples(imported);
            // The format is noted for the warning below, since imported is released before that
            // warning is logged.
            const int importedFormat = static_cast<int>(imported->getFormat());
            imported->release();
            if (alphaImage == nullptr) {
                VEK_READ_WARN("Unable to convert native alpha image content of format:%d", importedFormat);
                return 0;
            }
            break;
        }
        case VEK_IMAGE_DATA_UNSUPPORTED:
        default:
            VEK_READ_WARN("Unsupported data format info: %s for alpha image",
                          m_alphaDataFormatInfo->getClassName().getData());
            return 1;
    }
    // The result is not looked at, so a colour format that has no channel 3 gets a warning from
    // setChannel but still loads.
    self->setChannel(alphaImage, 3);
    alphaImage->release();
    return 1;
}

// Zero-filled, so that no byte of an earlier allocation is read or stored
// again.
bool_t Image::layOutForRead(uint32_t p_byteSize, uint64_t p_storedBytes, LoadBudget& p_budget)
{
    // Charges the budget for the bytes the layout adds. With 300 stored bytes and a layout of 400,
    // 100 are taken; when the layout is no larger than what was stored, nothing is. The comparison
    // comes first because the unsigned difference would otherwise wrap.
    if (p_byteSize > p_storedBytes && !p_budget.takeDecompressed(p_byteSize - p_storedBytes, "image layout")) {
        return 0;
    }
    if (!m_data.resize(p_byteSize) || m_data.m_data == nullptr) {
        VEK_READ_WARN("Unable to deserialize: cannot lay out %u bytes of image data", p_byteSize);
        return 0;
    }
    std::memset(m_data.m_data, 0, m_data.m_size);
    return 1;
}

}  // namespace vek

#undef VEK_READ_WARN

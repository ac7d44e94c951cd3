#include "vek_picture/frames/vek_frame_coding.h"

#include "vek_common/base/vek_log.h"
#include "vek_common/base/vek_memory_headroom.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/frames/vek_frame_codec_info.h"
#include "vek_common/frames/vek_i_frame_decoder.h"
#include "vek_common/frames/vek_i_frame_encoder.h"
#include "vek_common/frames/vek_i_packed_frame_data.h"
#include "vek_common/frames/vek_i_unpacked_frame_data.h"
#include "vek_common/graphics/vek_color.h"
#include "vek_common/guids/vek_class_guids_picture.h"
#include "vek_common/object/vek_object_creation.h"
#include "vek_common/picture/vek_i_diffmap.h"
#include "vek_common/picture/vek_i_image.h"
#include "vek_common/picture/vek_i_jpeg_format_info.h"
#include "vek_common/picture/vek_i_palette.h"
#include "vek_common/serialization/vek_data_callbacks.h"
#include "vek_common/serialization/vek_object_serialization_helpers.h"
#include "vek_common/text/vek_string.h"

#include <algorithm>
#include <cstdint>

// Log lines and assertions in the name of the calling operation.
#define VEK_FRAME_CODING_WARN(...) vek_log(VEK_MODULE_NAME, 0, LOG_LEVEL_WARN, p_function, __VA_ARGS__)
#define VEK_FRAME_CODING_ASSERT(p_condition)                                          \
    do {                                                                              \
        if (__builtin_expect(!(p_condition), 0)) {                                    \
            vek_assertionFailed(VEK_MODULE_NAME, p_function, #p_condition);           \
        }                                                                             \
    } while (0)

namespace vek {

namespace {

// Frame images below this size are laid out without asking the system what
// it can still hold.
constexpr uint64_t kFrameUncheckedBytes = uint64_t(1) << 24;

// What tells the two codecs' frames apart.
struct FrameCodingTerms {
    // In the decoding messages.
    const char* m_codecName;
    // The encoder's assertion on its new packed frame.
    const char* m_packedFrameCondition;
    // The exported bytes may be compressed once more (LZ4 or zip).
    bool_t m_extraCompression;
};

const FrameCodingTerms& frameCodingTerms(FrameCodecKindEnum p_codec)
{
    static const FrameCodingTerms s_terms[VEK_FRAME_CODEC_KIND_COUNT] = {
        {"jpeg", "compressedFrame != NULL", 0},
        {"qoi", "encodedFrame != NULL", 1},
    };
    VEK_ASSERT(p_codec < VEK_FRAME_CODEC_KIND_COUNT);
    return s_terms[p_codec];
}

// The image format of the export and the import.
const String& frameImageFormat(FrameCodecKindEnum p_codec)
{
    static const String s_formats[VEK_FRAME_CODEC_KIND_COUNT] = {String("jpg"), String("qoi")};
    return s_formats[p_codec];
}

// The compression method of the codec info's first compression when it is
// LZ4 or zip, else NULL.
const String* frameExtraCompression(const FrameCodecInfo& p_codecInfo)
{
    static const String s_lz4("lz4");
    static const String s_zip("zip");
    if (p_codecInfo.m_compressions.isEmpty()) {
        return nullptr;
    }
    switch (p_codecInfo.m_compressions.front()) {
    case VEK_COMPRESSION_TYPE_LZ4:
        return &s_lz4;
    case VEK_COMPRESSION_TYPE_ZIP:
        return &s_zip;
    default:
        return nullptr;
    }
}

// A new I created by class GUID under the module's empty type name, or NULL.
template <typename I>
I* createByClassGUID(const GUID_t& p_classGUID)
{
    IObject* object = vek_createObjectFromGUIDAndTypeName(p_classGUID, vek_picture_getEmptyString());
    I* result = dynamic_cast<I*>(object);
    if (result == nullptr && object != nullptr) {
        object->release();
    }
    return result;
}

// Lays p_image out as p_width x p_height in p_model's pixel format, colour
// space and palette layout, and clears it to transparent black.
void layOutClearedFrameImage(IImage* p_image, uint32_t p_width, uint32_t p_height, const IImage* p_model)
{
    PixelFormatEnum paletteFormat = VEK_PIXEL_FORMAT_NONE;
    uint32_t paletteSize = 0;
    IPalette* palette = p_model->getPalette();
    if (palette != nullptr) {
        paletteFormat = palette->getFormat();
        paletteSize = palette->getNumOfIndices();
    }
    p_image->init(p_width, p_height, 0, p_model->getFormat(), p_model->getColorSpace(), paletteFormat, paletteSize);
    p_image->clearWithColor(ColorRGBA<float>(0.0f, 0.0f, 0.0f, 0.0f));
}

// The image to export with packed blocks: the diffmap's set blocks packed
// together, or a transparent black image of the diffmap's block size (at
// least 32x32) when there is none. A new image (count 0).
IImage* extractFrameBlocks(const char* p_function, IImage* p_image, IDiffmap* p_diffmap)
{
    IImage* packedBlocks = p_image->extractPackedBlocks(p_diffmap);
    if (packedBlocks != nullptr) {
        return packedBlocks;
    }
    packedBlocks = createByClassGUID<IImage>(VEK_IMAGE_CLASS_GUID);
    VEK_FRAME_CODING_ASSERT(packedBlocks != NULL);
    layOutClearedFrameImage(packedBlocks, std::max<uint32_t>(32, p_diffmap->getBlockWidth()),
                            std::max<uint32_t>(32, p_diffmap->getBlockHeight()), p_image);
    return packedBlocks;
}

// Compresses p_packed in place with p_method and stores the byte count it had
// as the uncompressed size; false (logged) when that fails.
bool_t compressPackedData(const char* p_function, PackedFrameDataReserved* p_result, const String& p_method)
{
    Array<unsigned char>& packed = *p_result->getMutablePackedData();
    const size_t size = packed.getSize();
    if (size > UINT32_MAX) {
        VEK_FRAME_CODING_WARN("Encoded data size:%llu does not fit the uncompressed size. Unable to compress "
                              "encoded data",
                              static_cast<unsigned long long>(size));
        return 0;
    }
    Array<unsigned char> encoded(packed);
    if (encoded.getSize() != size) {
        VEK_FRAME_CODING_WARN("Unable to allocate %llu bytes for the encoded data. Unable to compress encoded data",
                              static_cast<unsigned long long>(size));
        return 0;
    }
    if (vek_compressData(p_method, encoded.getData(), size, packed, 1) == 0) {
        VEK_FRAME_CODING_WARN("Unable to compress encoded data with %s", p_method.getData());
        return 0;
    }
    p_result->setUncompressedSize(static_cast<uint32_t>(size));
    return 1;
}

// The bytes of p_packed decompressed with p_method into p_output; false
// (logged) when the uncompressed size is missing, more than the packed bytes
// can give, or not what decompression gives.
bool_t decompressPackedData(const char* p_function, IPackedFrameData* p_packedFrame, const String& p_method,
                            Array<unsigned char>& p_output)
{
    const uint32_t size = p_packedFrame->getUncompressedSize();
    if (size == 0) {
        VEK_FRAME_CODING_WARN("Unable to retrieve original data size. Cannot decode");
        return 0;
    }
    const Array<unsigned char>& packed = *p_packedFrame->getPackedData();
    if (uint64_t(size) > VEK_MAXIMUM_DECOMPRESSION_RATIO * uint64_t(packed.getSize())) {
        VEK_FRAME_CODING_WARN("Original uncompressed data size:%u cannot come from %llu packed bytes. Cannot decode",
                              size, static_cast<unsigned long long>(packed.getSize()));
        return 0;
    }
    if (!p_output.resize(size)) {
        VEK_FRAME_CODING_WARN("Unable to allocate %u bytes for the uncompressed data. Cannot decode", size);
        return 0;
    }
    const size_t decompressed = vek_decompressData(p_method, packed.m_data, packed.getSize(), p_output.getData(), size);
    if (decompressed != size) {
        VEK_FRAME_CODING_WARN("Original uncompressed data size:%u is different than decompressed data size:%u. "
                              "Cannot decode",
                              size, static_cast<uint32_t>(decompressed));
        return 0;
    }
    return 1;
}

// The imported object as an image, or NULL (logged, the object released).
IImage* importFrameImage(const char* p_function, FrameCodecKindEnum p_codec, const Array<unsigned char>& p_bytes)
{
    const char* codecName = frameCodingTerms(p_codec).m_codecName;
    IObject* decoded =
        vek_importFromData(VEK_IMAGE_CLASS_GUID, static_cast<VariableTypeEnum>(0), p_bytes, frameImageFormat(p_codec),
                           nullptr);
    if (decoded == nullptr) {
        VEK_FRAME_CODING_WARN("Unable to decode %s data. Decoded object is NULL", codecName);
        return nullptr;
    }
    IImage* image = decoded->getClassGUID() == VEK_IMAGE_CLASS_GUID ? dynamic_cast<IImage*>(decoded) : nullptr;
    if (image == nullptr) {
        VEK_FRAME_CODING_WARN("Unable to decode %s data. Decoded object is not an image", codecName);
        decoded->release();
        return nullptr;
    }
    return image;
}

}  // namespace

IPackedFrameData* vek_encodeFrame(const char* p_function, FrameCodecKindEnum p_codec, IFrameEncoder* p_encoder,
                                  IUnpackedFrameData* p_frame, uint8_t p_quality)
{
    const FrameCodingTerms& terms = frameCodingTerms(p_codec);
    if (p_frame == nullptr) {
        VEK_FRAME_CODING_WARN("Cannot encode frame data with NULL content");
        return nullptr;
    }
    if (p_encoder == nullptr) {
        VEK_FRAME_CODING_WARN("Cannot encode frame data with NULL encoder");
        return nullptr;
    }
    IImage* image = p_frame->getSystemMemory(0, 1);
    if (image == nullptr) {
        VEK_FRAME_CODING_WARN("Cannot encode frame data with NULL content");
        return nullptr;
    }
    const FrameCodecInfo* codecInfo = p_encoder->getCodecInfo();
    VEK_FRAME_CODING_ASSERT(codecInfo != NULL);

    IImage* packedBlocks = nullptr;
    if (codecInfo->m_packedBlocks) {
        IDiffmap* diffmap = p_frame->getDiffmap(0);
        if (diffmap == nullptr) {
            VEK_FRAME_CODING_WARN("Cannot encode packed blocks with NULL diffmap");
            return nullptr;
        }
        packedBlocks = extractFrameBlocks(p_function, image, diffmap);
    }
    IImage* exported = packedBlocks != nullptr ? packedBlocks : image;

    IPackedFrameData* encodedFrame = createByClassGUID<IPackedFrameData>(VEK_PACKED_FRAME_DATA_CLASS_GUID);
    if (encodedFrame == nullptr) {
        vek_assertionFailed(VEK_MODULE_NAME, p_function, terms.m_packedFrameCondition);
    }
    PackedFrameDataReserved* result = encodedFrame->getPackedFrameDataReserved();
    result->setWidth(image->getWidth());
    result->setHeight(image->getHeight());

    IJpegFormatInfo* jpegInfo = nullptr;
    if (p_codec == VEK_FRAME_CODEC_KIND_JPEG) {
        jpegInfo = createByClassGUID<IJpegFormatInfo>(VEK_JPEG_FORMAT_INFO_CLASS_GUID);
        VEK_FRAME_CODING_ASSERT(jpegInfo != NULL);
        jpegInfo->setQuality(p_quality);
    }
    const bool_t exportedOK = vek_exportToData(VEK_IMAGE_CLASS_GUID, exported, *result->getMutablePackedData(),
                                               frameImageFormat(p_codec), jpegInfo);
    if (jpegInfo != nullptr) {
        jpegInfo->release();
    }
    if (packedBlocks != nullptr) {
        packedBlocks->release();
    }
    if (!exportedOK) {
        VEK_FRAME_CODING_WARN("Unable to encode frame image to %s data", frameImageFormat(p_codec).getData());
        encodedFrame->release();
        return nullptr;
    }

    const String* method = terms.m_extraCompression ? frameExtraCompression(*codecInfo) : nullptr;
    if (method != nullptr && !compressPackedData(p_function, result, *method)) {
        encodedFrame->release();
        return nullptr;
    }
    return encodedFrame;
}

IUnpackedFrameData* vek_decodeFrame(const char* p_function, FrameCodecKindEnum p_codec, IFrameDecoder* p_decoder,
                                    IPackedFrameData* p_packedFrame)
{
    const FrameCodingTerms& terms = frameCodingTerms(p_codec);
    if (p_packedFrame == nullptr) {
        VEK_FRAME_CODING_WARN("Cannot decode from NULL packedFrame");
        return nullptr;
    }
    if (p_decoder == nullptr) {
        VEK_FRAME_CODING_WARN("Cannot decode from packedFrame with NULL decoder");
        return nullptr;
    }
    const FrameCodecInfo* codecInfo = p_decoder->getCodecInfo();
    VEK_FRAME_CODING_ASSERT(codecInfo != NULL);

    const Array<unsigned char>* bytes = p_packedFrame->getPackedData();
    Array<unsigned char> uncompressed;
    const String* method = terms.m_extraCompression ? frameExtraCompression(*codecInfo) : nullptr;
    if (method != nullptr) {
        if (!decompressPackedData(p_function, p_packedFrame, *method, uncompressed)) {
            return nullptr;
        }
        bytes = &uncompressed;
    }
    IImage* decoded = importFrameImage(p_function, p_codec, *bytes);
    uncompressed.clear();
    if (decoded == nullptr) {
        return nullptr;
    }

    IDiffmap* diffmap = p_packedFrame->getDiffmap(0);
    IImage* frameImage = decoded;
    if (codecInfo->m_packedBlocks) {
        // The size comes from the stream: a frame that cannot be held is
        // refused before its image is laid out. Its rows as the image lays
        // them out: padded to 16 bytes, and at least a byte (also when the
        // frame is no pixel wide).
        const uint64_t rowBytes = (uint64_t(p_packedFrame->getWidth()) * decoded->getBitsPerPixel() + 7) / 8;
        const uint64_t bytes = std::max<uint64_t>(1, (rowBytes + 15) & ~uint64_t(15)) * p_packedFrame->getHeight();
        if (bytes > kFrameUncheckedBytes && bytes > vek_getMemoryHeadroom() / 2) {
            VEK_FRAME_CODING_WARN("Packed frame of %ux%u pixels cannot be held. Cannot decode",
                                  p_packedFrame->getWidth(), p_packedFrame->getHeight());
            decoded->release();
            return nullptr;
        }
        IImage* image = createByClassGUID<IImage>(VEK_IMAGE_CLASS_GUID);
        VEK_FRAME_CODING_ASSERT(image != NULL);
        layOutClearedFrameImage(image, p_packedFrame->getWidth(), p_packedFrame->getHeight(), decoded);
        image->drawPackedBlocks(decoded, diffmap);
        frameImage = image;
    }

    IUnpackedFrameData* unpackedData = createByClassGUID<IUnpackedFrameData>(VEK_UNPACKED_FRAME_DATA_CLASS_GUID);
    VEK_FRAME_CODING_ASSERT(unpackedData != NULL);
    UnpackedFrameDataReserved* result = unpackedData->getUnpackedFrameDataReserved();
    result->setWidth(frameImage->getWidth());
    result->setHeight(frameImage->getHeight());
    result->setSystemMemory(frameImage);
    result->setDiffmap(diffmap);
    frameImage->release();
    if (frameImage != decoded) {
        decoded->release();
    }
    return unpackedData;
}

}  // namespace vek

#undef VEK_FRAME_CODING_ASSERT
#undef VEK_FRAME_CODING_WARN

/*
 * Moves images to and from qoix files held whole in memory. Loading decodes to packed pixels,
 * which qoixCreateImage copies into a new image and frees; saving extracts packed pixels, encodes
 * them and appends or writes the result. Buffers pass between the steps as C heap blocks, and the
 * step that receives one frees it. All four entry points accept exactly the format name "qoix" and
 * return failure without a message for any other.
 */
#include "vek_picture/formats/vek_qoix_image_formats.h"

#include "vek_common/base/vek_log.h"
#include "vek_common/graphics/vek_pixel_format.h"
#include "vek_common/picture/vek_i_image.h"
#include "vek_common/io/vek_whole_file_io.h"
#include "vek_picture/formats/vek_loaded_image.h"
#include "vek_picture/qoix/vek_qoix_extract.h"

#include <cstdlib>

namespace {

// Picks the format by channel count and sample size: 3 channels of 16 bits give RGB_48_LE.
// Anything outside 1 to 4 channels of 8 or 16 bits gives NONE, which also keeps the table index in
// range.
vek::PixelFormatEnum qoixImageFormat(uint32_t p_channels, uint32_t p_bits)
{
    static const vek::PixelFormatEnum s_eightBit[] = {vek::VEK_PIXEL_FORMAT_LUMINANCE_8,
                                                      vek::VEK_PIXEL_FORMAT_LUMINANCE_ALPHA_16,
                                                      vek::VEK_PIXEL_FORMAT_RGB_24, vek::VEK_PIXEL_FORMAT_RGBA_32};
    static const vek::PixelFormatEnum s_sixteenBit[] = {
        vek::VEK_PIXEL_FORMAT_LUMINANCE_16_LE, vek::VEK_PIXEL_FORMAT_LUMINANCE_ALPHA_32_LE,
        vek::VEK_PIXEL_FORMAT_RGB_48_LE, vek::VEK_PIXEL_FORMAT_RGBA_64_LE};
    if (p_channels < 1 || p_channels > 4 || (p_bits != 8 && p_bits != 16)) {
        return vek::VEK_PIXEL_FORMAT_NONE;
    }
    return p_bits == 8 ? s_eightBit[p_channels - 1] : s_sixteenBit[p_channels - 1];
}

// The qoix file of the image (freed with free), or null; p_extracted false
// when the image's pixels cannot be extracted. The savers log: their log
// lines carry their own signatures.
void* encodeQoixImage(vek::IObject* p_image, size_t& p_size, bool_t& p_extracted)
{
    // A null object or one that is not an image ends up like an image that cannot be extracted:
    // p_extracted is false, and the savers log the same warning.
    vek::IImage* image = vek_queryImageInterface(p_image);
    qoix_desc description = {};
    void* pixels = image != nullptr ? qoixExtractImage(image, description, 0) : nullptr;
    p_extracted = pixels != nullptr;
    if (pixels == nullptr) {
        return nullptr;
    }
    void* encoded = qoix_encode(pixels, &description, &p_size);
    std::free(pixels);
    // An empty result is turned into null, so the savers need not test the size.
    if (encoded != nullptr && p_size == 0) {
        std::free(encoded);
        encoded = nullptr;
    }
    return encoded;
}

}  // namespace

namespace vek {

// Takes over p_pixels and frees it on every path, so the caller must not use it afterwards. Null
// stands for a failed decode and is the one case logged here; p_desc is not read then.
IObject* qoixCreateImage(void* p_pixels, const qoix_desc& p_desc)
{
    if (p_pixels == nullptr) {
        VEK_LOG_WARN("Unable to decode qoix image");
        return nullptr;
    }
    const PixelFormatEnum format = qoixImageFormat(p_desc.channels, p_desc.bits);
    // Computed in 64 bits and checked below before it is narrowed: 100 pixels of 4 channels at 16
    // bits give 100 * 4 * 2 = 800 bytes.
    const uint64_t rowBytes = uint64_t(p_desc.width) * p_desc.channels * (p_desc.bits / 8);
    IObject* image = nullptr;
    if (format != VEK_PIXEL_FORMAT_NONE && rowBytes > 0 && rowBytes <= UINT32_MAX) {
        // The same number serves as pitch and row size, asking for rows without padding. Samples
        // of 16 bits are swapped on the way because the chosen formats are little-endian. With
        // p_required 0, a registry that creates no image leads to null instead of ending the
        // process.
        image = vek_createLoadedImage(p_pixels, p_desc.width, p_desc.height, uint32_t(rowBytes), format,
                                      uint32_t(rowBytes), 0,
                                      p_desc.bits == 16 ? LOADED_ROW_COPY_SWAP_16 : LOADED_ROW_COPY_BYTES);
    }
    std::free(p_pixels);
    return image;
}

IObject* qoixLoadImageFromData(VariableTypeEnum, const Array<unsigned char>& p_data, const String& p_format,
                               IDataFormatInfo*)
{
    if (!(p_format == "qoix")) {
        return nullptr;
    }
    qoix_desc description = {};
    // Empty data does not reach the decoder; it gives null pixels and so the same warning as a
    // failed decode.
    void* pixels = p_data.m_size > 0 ? qoix_decode(p_data.m_data, p_data.m_size, &description) : nullptr;
    return qoixCreateImage(pixels, description);
}

IObject* qoixLoadImageFromFile(VariableTypeEnum, const String& p_path, const String& p_format, IDataFormatInfo*)
{
    if (!(p_format == "qoix")) {
        return nullptr;
    }
    // Read through the file stream: only regular files, never a blocking pipe.
    Array<unsigned char> data;
    qoix_desc description = {};
    // An unreadable file and undecodable contents both become null pixels, so one warning covers
    // them.
    void* pixels = vek_readWholeFile(p_path, data) ? qoix_decode(data.m_data, data.m_size, &description) : nullptr;
    return qoixCreateImage(pixels, description);
}

bool_t qoixSaveImageToData(IObject* p_image, Array<unsigned char>& p_data, const String& p_format,
                           const IDataFormatInfo*)
{
    if (!(p_format == "qoix")) {
        return 0;
    }
    size_t size = 0;
    bool_t extracted = 0;
    void* encoded = encodeQoixImage(p_image, size, extracted);
    // Tested before encoded, which is null in this case too; only this flag tells a refused layout
    // from a failed encoding, which returns without a message.
    if (!extracted) {
        VEK_LOG_WARN("Unable to save qoix image: unsupported integer pixel layout");
        return 0;
    }
    if (encoded == nullptr) {
        return 0;
    }
    // The size before appending is the only way used here to tell whether the array grew by the
    // whole file.
    const size_t before = p_data.m_size;
    p_data.pushBack(static_cast<const unsigned char*>(encoded), size);
    std::free(encoded);
    // An array that cannot grow keeps its contents and reports the failure.
    if (p_data.m_size != before + size) {
        VEK_LOG_WARN("Unable to append qoix image of %zu bytes to data", size);
        return 0;
    }
    return 1;
}

bool_t qoixSaveImageToFile(IObject* p_image, const String& p_path, const String& p_format, const IDataFormatInfo*)
{
    if (!(p_format == "qoix")) {
        return 0;
    }
    size_t size = 0;
    bool_t extracted = 0;
    void* encoded = encodeQoixImage(p_image, size, extracted);
    if (!extracted) {
        VEK_LOG_WARN("Unable to save qoix image: unsupported integer pixel layout");
        return 0;
    }
    // A failed encoding leaves the target file untouched, and the free below accepts null.
    // Failures of encoding or writing are told by the return value alone.
    const bool_t written = encoded != nullptr && vek_writeFileReplacing(p_path, encoded, size);
    std::free(encoded);
    return written;
}

}  // namespace vek

#include "vek_picture/formats/vek_stb_image_formats.h"

#include "vek_common/base/vek_log.h"
#include "vek_common/graphics/vek_pixel_format.h"
#include "vek_common/io/vek_whole_file_io.h"
#include "vek_picture/formats/vek_loaded_image.h"
#include "vek_picture/formats/vek_stb_file_kinds.h"
#include "vek_picture/formats/vek_stb_hdr_checks.h"
#include "vek_picture/formats/vek_stb_jpeg_checks.h"
#include "vek_picture/formats/vek_stb_memory_reader.h"
#include "vek_picture/formats/vek_stb_palette_padding.h"
#include "vek_picture/formats/vek_stb_png_checks.h"

#include <climits>
#include <cstdio>
#include <cstdlib>

#include <stb/stb_image.h>

namespace {

using vek::StbFileKind;

// The 8-bit format of a decoded channel count, or NONE.
vek::PixelFormatEnum stbEightBitFormat(int p_channels)
{
    switch (p_channels) {
        case 1:
            return vek::VEK_PIXEL_FORMAT_LUMINANCE_8;
        case 2:
            return vek::VEK_PIXEL_FORMAT_LUMINANCE_ALPHA_16;
        case 3:
            return vek::VEK_PIXEL_FORMAT_RGB_24;
        case 4:
            return vek::VEK_PIXEL_FORMAT_RGBA_32;
        default:
            return vek::VEK_PIXEL_FORMAT_NONE;
    }
}

// Why bytes were refused before or after stb_image decoded them: a fixed
// text, or one naming the kind of file (copies keep their own).
class StbRefusal {
public:
    // Null while nothing was refused.
    const char* get() const { return m_text[0] != 0 ? m_text : m_fixed; }

    void set(const char* p_reason) { m_fixed = p_reason; }

    void setNamingKind(const char* p_format, const char* p_kind)
    {
        std::snprintf(m_text, sizeof(m_text), p_format, p_kind);
    }

private:
    const char* m_fixed = nullptr;
    char m_text[64] = {};
};

const char* const kClaimsTooMuch = "%s header claims more pixels than its data holds";
const char* const kTruncated = "truncated %s data";
const char* const kEndlessRunLengths = "bad RLE data in HDR";

// The bytes stb_image is to decode, after the checks it lacks: a header
// claiming more pixels than the data can code, run-length data it would
// decode forever, PNG image data it would inflate forever (the check's
// output handed over in a copy held in p_stored), PIC packets it reads
// only after allocating the picture, palettes with entries missing (filled
// in a copy held in p_padded) and JPEG components that no scan codes.
const vek::Array<unsigned char>* checkStbInput(const vek::Array<unsigned char>& p_data, StbFileKind p_kind,
                                               vek::Array<unsigned char>& p_stored,
                                               vek::Array<unsigned char>& p_padded, StbRefusal& p_refusal)
{
    const char* name = vek::stbFileKindName(p_kind);
    if (p_kind == StbFileKind::HDR && !vek::hdrRunLengthsEnd(p_data.m_data, p_data.m_size)) {
        p_refusal.set(kEndlessRunLengths);
        return nullptr;
    }
    // The markers of a JPEG file are walked once for both of its checks.
    const vek::JpegScans scans =
        p_kind == StbFileKind::JPEG ? vek::readJpegScans(p_data.m_data, p_data.m_size) : vek::JpegScans();
    const uint64_t leastBytes = p_kind == StbFileKind::JPEG
                                    ? scans.m_leastBytes
                                    : vek::stbLeastFileBytes(p_kind, p_data.m_data, p_data.m_size);
    if (leastBytes > p_data.m_size) {
        p_refusal.setNamingKind(kClaimsTooMuch, name);
        return nullptr;
    }
    const vek::Array<unsigned char>* input = &p_data;
    if (p_kind == StbFileKind::PNG) {
        const vek::PngImageDataEnum imageData = vek::checkPngImageData(p_data.m_data, p_data.m_size, p_stored);
        if (imageData == vek::PngImageDataEnum::UNENDED) {
            p_refusal.setNamingKind(kTruncated, name);
            return nullptr;
        }
        if (imageData == vek::PngImageDataEnum::STORED) {
            input = &p_stored;
        }
    }
    if (p_kind == StbFileKind::PIC && !vek::stbPicPacketsReadable(p_data.m_data, p_data.m_size)) {
        p_refusal.set("bad PIC packets");
        return nullptr;
    }
    if (scans.m_uncoded) {
        p_refusal.set("JPEG component without a scan");
        return nullptr;
    }
    vek::PalettePaddingEnum padding = vek::PalettePaddingEnum::UNCHANGED;
    if (p_kind == StbFileKind::PNG) {
        padding = vek::padPngPalette(input->m_data, input->m_size, p_padded);
        const size_t size = padding == vek::PalettePaddingEnum::PADDED ? p_padded.m_size : input->m_size;
        if (input == &p_stored && size > INT_MAX) {
            // Too large for stb_image with the inflated data: it inflates
            // the file's own.
            p_stored.clear();
            input = &p_data;
            padding = vek::padPngPalette(p_data.m_data, p_data.m_size, p_padded);
        }
    } else if (p_kind == StbFileKind::BMP) {
        padding = vek::padBmpPalette(p_data.m_data, p_data.m_size, p_padded);
    }
    if (padding == vek::PalettePaddingEnum::UNREADABLE) {
        p_refusal.set("BMP without a colour table");
        return nullptr;
    }
    return padding == vek::PalettePaddingEnum::PADDED ? &p_padded : input;
}

// Takes the high byte of every big-endian 16-bit sample, in place: stb_image
// reads the samples of 16-bit PNM files unswapped.
void keepHighBytes(unsigned char* p_samples, size_t p_count)
{
    for (size_t index = 0; index < p_count; ++index) {
        p_samples[index] = p_samples[2 * index];
    }
}

// RGBA pixels made RGB, in place.
void dropFourthBytes(unsigned char* p_pixels, size_t p_count)
{
    for (size_t index = 0; index < p_count; ++index) {
        p_pixels[3 * index] = p_pixels[4 * index];
        p_pixels[3 * index + 1] = p_pixels[4 * index + 1];
        p_pixels[3 * index + 2] = p_pixels[4 * index + 2];
    }
}

// stb_image's decode of the bytes, keeping their channel count; p_refusal
// says why when it fails.
unsigned char* decodeStb(const vek::Array<unsigned char>& p_data, int& p_width, int& p_height, int& p_channels,
                         StbRefusal& p_refusal)
{
    if (p_data.m_size == 0 || p_data.m_size > INT_MAX) {
        p_refusal.set(p_data.m_size == 0 ? "no data" : "data too large");
        return nullptr;
    }
    const StbFileKind kind = vek::stbFileKindOf(p_data.m_data, p_data.m_size);
    vek::Array<unsigned char> stored;
    vek::Array<unsigned char> padded;
    const vek::Array<unsigned char>* input = checkStbInput(p_data, kind, stored, padded, p_refusal);
    if (input == nullptr) {
        return nullptr;
    }
    if (input->m_size > INT_MAX) {
        p_refusal.set("data too large");
        return nullptr;
    }
    vek::StbMemoryReader reader(input->m_data, input->m_size);
    const bool_t sixteenBits = kind == StbFileKind::PNM &&
                               stbi_is_16_bit_from_memory(input->m_data, static_cast<int>(input->m_size));
    // stb_image converts a PIC file it failed to decode to the channels
    // asked for, a null result included, unless they are its own four.
    const int requested = kind == StbFileKind::PIC ? 4 : 0;
    unsigned char* pixels =
        sixteenBits ? reinterpret_cast<unsigned char*>(stbi_load_16_from_callbacks(
                          &vek::StbMemoryReader::getCallbacks(), &reader, &p_width, &p_height, &p_channels, 0))
                    : stbi_load_from_callbacks(&vek::StbMemoryReader::getCallbacks(), &reader, &p_width, &p_height,
                                               &p_channels, requested);
    if (pixels == nullptr) {
        const char* reason = stbi_failure_reason();
        p_refusal.set(reason != nullptr ? reason : "unknown");
        return nullptr;
    }
    if (reader.hasRunOut() || p_width <= 0 || p_height <= 0) {
        if (reader.hasRunOut()) {
            p_refusal.setNamingKind(kTruncated, vek::stbFileKindName(kind));
        } else {
            p_refusal.set("0-pixel image");
        }
        stbi_image_free(pixels);
        return nullptr;
    }
    const size_t pixelCount = size_t(p_width) * size_t(p_height);
    if (sixteenBits) {
        keepHighBytes(pixels, pixelCount * size_t(p_channels));
    } else if (requested == 4 && p_channels == 3) {
        dropFourthBytes(pixels, pixelCount);
    }
    return pixels;
}

// The 8-bit image stb_image decodes from the bytes, or why not. The loaders
// log the failure: their log lines carry their own signatures.
struct StbLoad {
    vek::IObject* m_image = nullptr;
    // Why the bytes did not decode (empty when they did).
    StbRefusal m_refusal;
    // Set for a decoded channel count outside 1 to 4.
    bool_t m_unsupported = 0;
    int m_channels = 0;
};

StbLoad loadStbEightBit(const vek::Array<unsigned char>& p_data)
{
    StbLoad result;
    int width = 0;
    int height = 0;
    int channels = 0;
    unsigned char* pixels = decodeStb(p_data, width, height, channels, result.m_refusal);
    if (pixels == nullptr) {
        return result;
    }
    const vek::PixelFormatEnum format = stbEightBitFormat(channels);
    if (format == vek::VEK_PIXEL_FORMAT_NONE) {
        result.m_unsupported = 1;
        result.m_channels = channels;
    } else {
        result.m_image = vek_createLoadedImage(pixels, uint32_t(width), uint32_t(height), 0, format,
                                               uint32_t(width) * uint32_t(channels), 1);
    }
    stbi_image_free(pixels);
    return result;
}

// The Radiance loader; p_refusal says why when the run-length data would
// not end, the header claims more than the data holds or the data ends
// early, and stays empty on the failures the loader keeps silent (bytes
// that are no Radiance file, and stb_image's own refusals).
vek::IObject* loadHdrFloats(const vek::Array<unsigned char>& p_data, StbRefusal& p_refusal)
{
    if (p_data.m_size == 0 || p_data.m_size > INT_MAX ||
        !stbi_is_hdr_from_memory(p_data.m_data, static_cast<int>(p_data.m_size))) {
        return nullptr;
    }
    if (!vek::hdrRunLengthsEnd(p_data.m_data, p_data.m_size)) {
        p_refusal.set(kEndlessRunLengths);
        return nullptr;
    }
    if (vek::hdrLeastFileBytes(p_data.m_data, p_data.m_size) > p_data.m_size) {
        p_refusal.setNamingKind(kClaimsTooMuch, "HDR");
        return nullptr;
    }
    int width = 0;
    int height = 0;
    int channels = 0;
    vek::StbMemoryReader reader(p_data.m_data, p_data.m_size);
    float* pixels =
        stbi_loadf_from_callbacks(&vek::StbMemoryReader::getCallbacks(), &reader, &width, &height, &channels, 3);
    if (pixels == nullptr) {
        return nullptr;
    }
    vek::IObject* image = nullptr;
    const uint64_t rowBytes = uint64_t(width) * 12;
    if (reader.hasRunOut()) {
        p_refusal.setNamingKind(kTruncated, "HDR");
    } else if (width > 0 && height > 0 && rowBytes <= UINT32_MAX) {
        image = vek_createLoadedImage(pixels, uint32_t(width), uint32_t(height), uint32_t(rowBytes),
                                      vek::VEK_PIXEL_FORMAT_RGB_96_LE_FLOAT, uint32_t(rowBytes), 0);
    }
    stbi_image_free(pixels);
    return image;
}

}  // namespace

namespace vek {

IObject* stbLoadHDRImageFromData(const Array<unsigned char>& p_data)
{
    StbRefusal refusal;
    return loadHdrFloats(p_data, refusal);
}

IObject* stbLoadImageFromData(VariableTypeEnum, const Array<unsigned char>& p_data, const String& p_format,
                              IDataFormatInfo*)
{
    if (p_format == "hdr") {
        StbRefusal refusal;
        IObject* image = loadHdrFloats(p_data, refusal);
        if (refusal.get() != nullptr) {
            VEK_LOG_WARN("Unable to load image (format:%s) from data with error:%s", p_format.getData(),
                         refusal.get());
        }
        return image;
    }
    if (p_format.isEmpty()) {
        return nullptr;
    }
    const StbLoad load = loadStbEightBit(p_data);
    if (load.m_refusal.get() != nullptr) {
        VEK_LOG_WARN("Unable to load image (format:%s) from data with error:%s", p_format.getData(),
                     load.m_refusal.get());
    } else if (load.m_unsupported) {
        VEK_LOG_WARN("Unable to load unsupported number of channels:%d from data", load.m_channels);
    }
    return load.m_image;
}

IObject* stbLoadImageFromFile(VariableTypeEnum, const String& p_path, const String& p_format, IDataFormatInfo*)
{
    // Read through the file stream: only regular files, never a blocking pipe.
    Array<unsigned char> data;
    const bool_t read = vek_readWholeFile(p_path, data);
    if (p_format == "hdr") {
        StbRefusal refusal;
        IObject* image = read ? loadHdrFloats(data, refusal) : nullptr;
        if (refusal.get() != nullptr) {
            VEK_LOG_WARN("Unable to load image from file:%s with error:%s", p_path.getData(), refusal.get());
        }
        return image;
    }
    if (!read) {
        VEK_LOG_WARN("Unable to load image from file:%s with error:%s", p_path.getData(), "cannot read file");
        return nullptr;
    }
    const StbLoad load = loadStbEightBit(data);
    if (load.m_refusal.get() != nullptr) {
        VEK_LOG_WARN("Unable to load image from file:%s with error:%s", p_path.getData(), load.m_refusal.get());
    } else if (load.m_unsupported) {
        VEK_LOG_WARN("Unable to load unsupported number of channels:%d from file:%s", load.m_channels,
                     p_path.getData());
    }
    return load.m_image;
}

}  // namespace vek

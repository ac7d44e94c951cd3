#include "vek_picture/formats/vek_qoi_image_formats.h"

#include "vek_common/base/vek_log.h"
#include "vek_common/graphics/vek_pixel_format.h"
#include "vek_common/picture/vek_i_image.h"
#include "vek_common/io/vek_whole_file_io.h"
#include "vek_picture/formats/vek_header_bytes.h"
#include "vek_picture/formats/vek_loaded_image.h"
#include "vek_picture/qoix/vek_qoix_extract.h"

#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include <qoi.h>

namespace {

enum class QoiSaveStep { DONE, EXTRACTED, PIXEL_FORMAT, CHANNELS, PREPARE, ENCODE };

// A QOI file made by the qoi library (freed with free).
struct QoiEncoding {
    QoiSaveStep m_failed = QoiSaveStep::DONE;
    vek::PixelFormatEnum m_pixelFormat = vek::VEK_PIXEL_FORMAT_NONE;
    uint32_t m_channels = 0;
    bool_t m_extracted = 0;
    bool_t m_direct = 0;
    void* m_bytes = nullptr;
    int m_size = 0;
};

bool_t isTightQoiInput(const vek::IImage* p_image, vek::PixelFormatEnum p_format, uint32_t p_bytesPerPixel)
{
    return p_image->getFormat() == p_format && uint64_t(p_image->getPitch()) == uint64_t(p_image->getWidth()) * p_bytesPerPixel;
}

// The qoi library's file of the rows (freed with free), or null.
void* encodeQoiRows(const void* p_pixels, uint32_t p_width, uint32_t p_height, uint32_t p_channels, int& p_size)
{
    if (p_pixels == nullptr) {
        return nullptr;
    }
    qoi_desc description = {p_width, p_height, static_cast<unsigned char>(p_channels), QOI_LINEAR};
    void* bytes = qoi_encode(p_pixels, &description, &p_size);
    if (bytes != nullptr && p_size <= 0) {
        std::free(bytes);
        bytes = nullptr;
    }
    return bytes;
}

QoiEncoding encodeQoi(vek::IImage* p_image)
{
    QoiEncoding result;
    result.m_pixelFormat = p_image->getFormat();
    const uint32_t width = p_image->getWidth();
    const uint32_t height = p_image->getHeight();
    if (!isTightQoiInput(p_image, vek::VEK_PIXEL_FORMAT_RGB_24, 3) &&
        !isTightQoiInput(p_image, vek::VEK_PIXEL_FORMAT_RGBA_32, 4)) {
        // Formats of samples up to 8 bits go through the extraction; the
        // others are converted below.
        qoix_desc extracted = {};
        void* pixels = qoixExtractImage(p_image, extracted, 1);
        if (pixels != nullptr) {
            result.m_extracted = 1;
            result.m_bytes = encodeQoiRows(pixels, extracted.width, extracted.height, extracted.channels, result.m_size);
            std::free(pixels);
            result.m_failed = result.m_bytes != nullptr ? QoiSaveStep::DONE : QoiSaveStep::EXTRACTED;
            return result;
        }
    }
    vek::PixelFormatDescriptor descriptor = {};
    if (!vek_getPixelFormatDescriptor(result.m_pixelFormat, descriptor)) {
        result.m_failed = QoiSaveStep::PIXEL_FORMAT;
        return result;
    }
    result.m_channels = descriptor.m_channelCount;
    vek::PixelFormatEnum newFormat = vek::VEK_PIXEL_FORMAT_NONE;
    if (result.m_channels == 3) {
        newFormat = vek::VEK_PIXEL_FORMAT_RGB_24;
    } else if (result.m_channels == 4) {
        newFormat = vek::VEK_PIXEL_FORMAT_RGBA_32;
    } else {
        result.m_failed = QoiSaveStep::CHANNELS;
        return result;
    }
    vek::IImage* copy = nullptr;
    const vek::IImage* rows = vek_getImageWithExactRows(p_image, newFormat, copy);
    if (rows == nullptr) {
        result.m_failed = QoiSaveStep::PREPARE;
        return result;
    }
    result.m_direct = copy == nullptr;
    result.m_bytes = encodeQoiRows(rows->getData(), width, height, result.m_channels, result.m_size);
    if (copy != nullptr) {
        copy->release();
    }
    if (result.m_bytes == nullptr) {
        result.m_failed = QoiSaveStep::ENCODE;
    }
    return result;
}

// Header and end marker.
constexpr size_t kQoiHeaderBytes = 14;
constexpr size_t kQoiEndBytes = 8;
const unsigned char kQoiEndMarker[kQoiEndBytes] = {0, 0, 0, 0, 0, 0, 0, 1};

// True when the ops of a file with a QOI header code every pixel the header
// claims and the end marker follows them. The library reads no op past the
// last 8 bytes and repeats the last pixel instead, and it allocates all
// pixels before it decodes.
bool_t qoiOpsCodeEveryPixel(const unsigned char* p_bytes, size_t p_size)
{
    if (p_size < kQoiHeaderBytes + kQoiEndBytes) {
        return 0;
    }
    const uint64_t pixels = uint64_t(vek::readBigEndian32(p_bytes + 4)) * vek::readBigEndian32(p_bytes + 8);
    const size_t opsEnd = p_size - kQoiEndBytes;
    size_t position = kQoiHeaderBytes;
    for (uint64_t coded = 0; coded < pixels; ++coded) {
        if (position >= opsEnd) {
            return 0;
        }
        const unsigned char op = p_bytes[position];
        if (op == 0xFE || op == 0xFF) {
            // RGB, RGBA.
            position += op == 0xFE ? 4 : 5;
        } else if ((op & 0xC0) == 0xC0) {
            // A run of up to 62 pixels.
            position += 1;
            coded += op & 0x3F;
        } else {
            // Index and difference in one byte, luma in two.
            position += (op & 0xC0) == 0x80 ? 2 : 1;
        }
    }
    return position <= opsEnd && std::memcmp(p_bytes + position, kQoiEndMarker, kQoiEndBytes) == 0;
}

const char* const kQoiTruncated = "truncated QOI data";

// A whole QOI file decoded, or why not. The loaders log the failure: their
// log lines carry their own signatures.
struct QoiLoad {
    vek::IObject* m_image = nullptr;
    // False when the bytes do not decode.
    bool_t m_decoded = 0;
    // Set when the ops end before the pixels do, or no end marker follows.
    bool_t m_truncated = 0;
    // Set for a decoded channel count other than 3 or 4.
    bool_t m_unsupported = 0;
    uint32_t m_channels = 0;
};

QoiLoad loadQoi(const vek::Array<unsigned char>& p_data)
{
    QoiLoad result;
    qoi_desc description = {};
    void* pixels = nullptr;
    const bool_t framed = p_data.m_size >= kQoiHeaderBytes && p_data.m_size <= INT_MAX &&
                          std::memcmp(p_data.m_data, "qoif", 4) == 0;
    result.m_truncated = framed && !qoiOpsCodeEveryPixel(p_data.m_data, p_data.m_size);
    if (framed && !result.m_truncated) {
        pixels = qoi_decode(p_data.m_data, static_cast<int>(p_data.m_size), &description, 0);
    }
    if (pixels == nullptr) {
        return result;
    }
    result.m_decoded = 1;
    const uint32_t channels = description.channels;
    if (channels != 3 && channels != 4) {
        result.m_unsupported = 1;
        result.m_channels = channels;
    } else {
        result.m_image = vek_createLoadedImage(pixels, description.width, description.height, 0,
                                               channels == 3 ? vek::VEK_PIXEL_FORMAT_RGB_24
                                                             : vek::VEK_PIXEL_FORMAT_RGBA_32,
                                               description.width * channels, 1);
    }
    std::free(pixels);
    return result;
}

}  // namespace

namespace vek {

IObject* qoiLoadImageFromData(VariableTypeEnum, const Array<unsigned char>& p_data, const String& p_format,
                              IDataFormatInfo*)
{
    if (p_format.isEmpty()) {
        return nullptr;
    }
    const QoiLoad load = loadQoi(p_data);
    if (load.m_truncated) {
        VEK_LOG_WARN("Unable to load image from data with error:%s", kQoiTruncated);
    } else if (!load.m_decoded) {
        VEK_LOG_WARN("Unable to load image from data");
    } else if (load.m_unsupported) {
        VEK_LOG_WARN("Unable to load unsupported number of channels:%d from data", int(load.m_channels));
    }
    return load.m_image;
}

IObject* qoiLoadImageFromFile(VariableTypeEnum, const String& p_path, const String&, IDataFormatInfo*)
{
    // Read through the file stream: only regular files, never a blocking pipe.
    Array<unsigned char> data;
    QoiLoad load;
    if (vek_readWholeFile(p_path, data)) {
        load = loadQoi(data);
    }
    if (load.m_truncated) {
        VEK_LOG_WARN("Unable to load image from file:%s with error:%s", p_path.getData(), kQoiTruncated);
    } else if (!load.m_decoded) {
        VEK_LOG_WARN("Unable to load image from file:%s", p_path.getData());
    } else if (load.m_unsupported) {
        VEK_LOG_WARN("Unable to load unsupported number of channels:%d from file:%s", int(load.m_channels),
                     p_path.getData());
    }
    return load.m_image;
}

bool_t qoiSaveImageToData(IObject* p_image, Array<unsigned char>& p_data, const String& p_format,
                          const IDataFormatInfo*)
{
    if (p_format.isEmpty()) {
        return 0;
    }
    if (p_image == nullptr) {
        VEK_LOG_WARN("Unable to save NULL image to data");
        return 0;
    }
    IImage* image = vek_queryImageInterface(p_image);
    if (image == nullptr) {
        VEK_LOG_WARN("Unable to save object that is not an image to data");
        return 0;
    }
    if (!(p_format == "qoi")) {
        VEK_LOG_WARN("Unable to save image to data in unsupported %s format", p_format.getData());
        return 0;
    }
    const QoiEncoding encoding = encodeQoi(image);
    switch (encoding.m_failed) {
        case QoiSaveStep::DONE:
            break;
        case QoiSaveStep::EXTRACTED:
            return 0;
        case QoiSaveStep::PIXEL_FORMAT:
            VEK_LOG_WARN("Unable to save image to data with unsupported pixel format: %d", int(encoding.m_pixelFormat));
            return 0;
        case QoiSaveStep::CHANNELS:
            VEK_LOG_WARN("Unable to save unsupported number of channels: %d", int(encoding.m_channels));
            return 0;
        case QoiSaveStep::PREPARE:
            VEK_LOG_WARN("Unable to prepare image for saving into data");
            return 0;
        case QoiSaveStep::ENCODE:
            VEK_LOG_WARN("Unable to save image to data in qoi format");
            return 0;
    }
    const size_t size = p_data.m_size;
    p_data.pushBack(static_cast<const unsigned char*>(encoding.m_bytes), static_cast<size_t>(encoding.m_size));
    std::free(encoding.m_bytes);
    // An array that cannot grow keeps its contents and reports the failure.
    if (p_data.m_size != size + static_cast<size_t>(encoding.m_size)) {
        VEK_LOG_WARN("Unable to save image to data in qoi format");
        return 0;
    }
    return 1;
}

bool_t qoiSaveImageToFile(IObject* p_image, const String& p_path, const String& p_format, const IDataFormatInfo*)
{
    if (p_image == nullptr) {
        VEK_LOG_WARN("Unable to save NULL image to file: %s", p_path.getData());
        return 0;
    }
    IImage* image = vek_queryImageInterface(p_image);
    if (image == nullptr) {
        VEK_LOG_WARN("Unable to save object that is not an image to file: %s", p_path.getData());
        return 0;
    }
    if (!(p_format == "qoi")) {
        VEK_LOG_WARN("Unable to save image to file: %s in unsupported %s format", p_path.getData(),
                     p_format.getData());
        return 0;
    }
    const QoiEncoding encoding = encodeQoi(image);
    switch (encoding.m_failed) {
        case QoiSaveStep::DONE:
            break;
        case QoiSaveStep::EXTRACTED:
            return 0;
        case QoiSaveStep::PIXEL_FORMAT:
            VEK_LOG_WARN("Unable to save image to file: %s with unsupported pixel format: %d", p_path.getData(),
                         int(encoding.m_pixelFormat));
            return 0;
        case QoiSaveStep::CHANNELS:
            VEK_LOG_WARN("Unable to save unsupported number of channels: %d", int(encoding.m_channels));
            return 0;
        case QoiSaveStep::PREPARE:
            VEK_LOG_WARN("Unable to prepare image for saving into file: %s", p_path.getData());
            return 0;
        case QoiSaveStep::ENCODE:
            break;
    }
    const bool_t written = encoding.m_bytes != nullptr &&
                           vek_writeFileReplacing(p_path, encoding.m_bytes, static_cast<size_t>(encoding.m_size));
    std::free(encoding.m_bytes);
    if (written || encoding.m_extracted) {
        return written;
    }
    if (encoding.m_direct) {
        VEK_LOG_WARN("Unable to save image to file: %s in qoi format", p_path.getData());
    } else {
        VEK_LOG_WARN("Unable to save image: %s in qoi format", p_path.getData());
    }
    return 0;
}

}  // namespace vek

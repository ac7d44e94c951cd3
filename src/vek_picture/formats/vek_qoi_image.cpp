/*
 * Loads QOI files through the decoder in qoi_decode and saves them through the qoi library. Both
 * loaders bring the whole file into memory and share loadQoi, which reports the outcome in a
 * QoiLoad; both savers share encodeQoi, which reports in a QoiEncoding the step that failed. The
 * shared functions log nothing themselves, so each entry point can word its own message, with the
 * path where there is one. The encoded bytes come from the C heap and belong to the saver, which
 * frees them once they are appended or written.
 */
#include "vek_picture/formats/vek_qoi_image_formats.h"

#include "vek_common/base/vek_log.h"
#include "vek_common/graphics/vek_pixel_format.h"
#include "vek_common/picture/vek_i_image.h"
#include "vek_common/io/vek_whole_file_io.h"
#include "vek_picture/formats/vek_loaded_image.h"
#include "vek_picture/formats/vek_qoi_decode.h"
#include "vek_picture/qoix/vek_qoix_extract.h"

#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include <qoi.h>

namespace {

// Where encoding stopped, from which the savers pick their message. EXTRACTED means that the
// pixels were extracted but the library made no file of them; the savers return failure for it
// without logging.
enum class QoiSaveStep { DONE, EXTRACTED, PIXEL_FORMAT, CHANNELS, PREPARE, ENCODE };

// A QOI file made by the qoi library (freed with free).
struct QoiEncoding {
    QoiSaveStep m_failed = QoiSaveStep::DONE;
    // The source image's own format, kept for the message about an unsupported one.
    vek::PixelFormatEnum m_pixelFormat = vek::VEK_PIXEL_FORMAT_NONE;
    // Set only on the conversion path; it stays 0 when the pixels came from the extraction.
    uint32_t m_channels = 0;
    // Set once the extraction gave pixels, whether or not they could be encoded.
    bool_t m_extracted = 0;
    // Set when the image's own rows went to the library without a converted copy. It affects just
    // the wording of the file saver's warning.
    bool_t m_direct = 0;
    void* m_bytes = nullptr;
    int m_size = 0;
};

// True when the rows follow each other without padding: a row of 5 RGB pixels needs a pitch of
// exactly 15, and 16 fails. The product is taken in 64 bits so that a great width cannot wrap into
// a match.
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
    // The description has no place for a pitch, so p_pixels must be rows without padding.
    qoi_desc description = {p_width, p_height, static_cast<unsigned char>(p_channels), QOI_LINEAR};
    void* bytes = qoi_encode(p_pixels, &description, &p_size);
    // A file without a positive size counts as a failure and is freed here, so callers need to
    // test just the pointer and can cast the size to size_t.
    if (bytes != nullptr && p_size <= 0) {
        std::free(bytes);
        bytes = nullptr;
    }
    return bytes;
}

// Tries three ways in order: tight RGB_24 or RGBA_32 rows go to the library as they are, other
// images go through the extraction, and what that refuses is converted to RGB_24 or RGBA_32. When
// m_failed is DONE, m_bytes is not null and the caller must free it.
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
        // Null pixels are not an error yet: control falls through to the conversion. Once pixels
        // exist the result is final, and a failed encoding is not tried again by converting.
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
    // Only 3 and 4 channels have a target format here, so an image of 1 or 2 channels that the
    // extraction refused ends as CHANNELS.
    if (result.m_channels == 3) {
        newFormat = vek::VEK_PIXEL_FORMAT_RGB_24;
    } else if (result.m_channels == 4) {
        newFormat = vek::VEK_PIXEL_FORMAT_RGBA_32;
    } else {
        result.m_failed = QoiSaveStep::CHANNELS;
        return result;
    }
    vek::IImage* copy = nullptr;
    // Gives back p_image itself when its rows are already exact, so rows must not be released;
    // copy is the pointer that carries ownership.
    const vek::IImage* rows = vek_getImageWithExactRows(p_image, newFormat, copy);
    if (rows == nullptr) {
        result.m_failed = QoiSaveStep::PREPARE;
        return result;
    }
    result.m_direct = copy == nullptr;
    result.m_bytes = encodeQoiRows(rows->getData(), width, height, result.m_channels, result.m_size);
    // Released only after encoding, because rows points to this same copy when there is one.
    if (copy != nullptr) {
        copy->release();
    }
    if (result.m_bytes == nullptr) {
        result.m_failed = QoiSaveStep::ENCODE;
    }
    return result;
}

const char* const kQoiTruncated = "truncated QOI data";

// A whole QOI file decoded, or why not. The loaders log the failure: their
// log lines carry their own signatures.
struct QoiLoad {
    // Owned by whoever receives the load. It can be null although m_decoded is set, when the file
    // is sound but no image could be laid out.
    vek::IObject* m_image = nullptr;
    // False when the bytes do not decode.
    bool_t m_decoded = 0;
    // Set when the ops end before the pixels do, or no end marker follows.
    bool_t m_truncated = 0;
    // Set for a decoded channel count other than 3 or 4.
    bool_t m_unsupported = 0;
    uint32_t m_channels = 0;
};

// Checks the cheap facts first, then lays out the image and decodes straight into its rows. The
// image is handed over only after the end marker has been found.
QoiLoad loadQoi(const vek::Array<unsigned char>& p_data)
{
    QoiLoad result;
    const unsigned char* bytes = p_data.m_data;
    const size_t size = p_data.m_size;
    // The size test precedes the comparison, so an empty array's pointer is not read. Files
    // refused here are not marked truncated and get the loaders' general warning.
    if (size < vek::QOI_HEADER_BYTES || size > INT_MAX || std::memcmp(bytes, "qoif", 4) != 0) {
        return result;
    }
    // A header the decoder refuses, or one claiming more pixels than the ops
    // could code (62 a byte), is judged by the ops alone: nothing is laid out.
    vek::QoiHeader header;
    const bool_t decodable = vek::qoiReadHeader(bytes, size, header);
    // The subtraction cannot wrap, since a header that was taken implies at least 14 + 8 bytes.
    const uint64_t opBytes = decodable ? size - vek::QOI_HEADER_BYTES - vek::QOI_END_BYTES : 0;
    // Keeps a short file with a huge claimed size from causing a large allocation. An image of
    // 1000 x 1000 needs at least 16130 op bytes, as 16129 * 62 is just 999998.
    if (!decodable || uint64_t(header.m_width) * header.m_height > opBytes * 62) {
        result.m_truncated = !vek::qoiOpsCodeEveryPixel(bytes, size);
        return result;
    }
    const vek::PixelFormatEnum format =
        header.m_channels == 3 ? vek::VEK_PIXEL_FORMAT_RGB_24 : vek::VEK_PIXEL_FORMAT_RGBA_32;
    unsigned char* rows = nullptr;
    uint32_t pitch = 0;
    // The row size fits 32 bits: qoiReadHeader leaves a width of at most 200 million, so 4
    // channels make at most 800 million bytes. The pitch of 0 asks for the image's default, and
    // the real one comes back in pitch.
    vek::IObject* image = vek_createLoadedImageRows(header.m_width, header.m_height, 0, format,
                                                    header.m_width * header.m_channels, 1, rows, pitch);
    if (image == nullptr) {
        // An image that cannot be laid out is no failure to decode.
        result.m_truncated = !vek::qoiOpsCodeEveryPixel(bytes, size);
        // With m_decoded set and no image, the loaders return null without a warning.
        result.m_decoded = !result.m_truncated;
        return result;
    }
    // A refused file leaves no image behind.
    if (!vek::qoiDecodeRows(bytes, size, header, rows, pitch)) {
        image->release();
        result.m_truncated = 1;
        return result;
    }
    result.m_decoded = 1;
    result.m_image = image;
    return result;
}

}  // namespace

namespace vek {

IObject* qoiLoadImageFromData(VariableTypeEnum, const Array<unsigned char>& p_data, const String& p_format,
                              IDataFormatInfo*)
{
    // An empty format is refused silently; any other name is accepted, and the file's magic
    // decides.
    if (p_format.isEmpty()) {
        return nullptr;
    }
    const QoiLoad load = loadQoi(p_data);
    // Truncation is tested first because m_decoded is also false then, and the general warning
    // would hide the reason.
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
    // A file that cannot be read leaves load at its defaults, so it ends in the general warning
    // below.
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
    // Remembered because the array may already hold data: with 100 bytes before and a file of 40,
    // only a size of 140 afterwards counts as success.
    const size_t size = p_data.m_size;
    p_data.pushBack(static_cast<const unsigned char*>(encoding.m_bytes), static_cast<size_t>(encoding.m_size));
    // Freed before the size check, so both ways out leave nothing behind.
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
        // Not returned at once, unlike the other failures: m_bytes is null, so nothing is written
        // and the warnings at the end report it.
        case QoiSaveStep::ENCODE:
            break;
    }
    // The null test keeps a failed encoding from replacing an existing file; freeing null
    // afterwards does nothing.
    const bool_t written = encoding.m_bytes != nullptr &&
                           vek_writeFileReplacing(p_path, encoding.m_bytes, static_cast<size_t>(encoding.m_size));
    std::free(encoding.m_bytes);
    // Past this point the write or the encoding failed. For extracted pixels the failure is
    // returned without a warning from here.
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

/*
 * Encodes an image as PNG, BMP, TGA, JPEG or Radiance HDR with stb_image_write and delivers the
 * bytes to an array or a file. Both entry points check the object and format name, then have
 * encodeStb build the whole file in a local array, so the destination is not touched until
 * encoding has succeeded. On the way there, bytes pass from the stb callback through a fixed
 * buffer and a memory stream, and that buffer has to be flushed before the array is complete.
 * encodeStb logs nothing itself: it returns the step that failed, and each entry point words its
 * own warning.
 */
#include "vek_picture/formats/vek_stb_image_formats.h"

#include "vek_common/base/vek_log.h"
#include "vek_common/graphics/vek_pixel_format.h"
#include "vek_common/io/vek_i_output_stream_memory.h"
#include "vek_common/picture/vek_i_image.h"
#include "vek_common/picture/vek_i_jpeg_format_info.h"
#include "vek_common/io/vek_whole_file_io.h"
#include "vek_picture/formats/vek_loaded_image.h"

#include <climits>
#include <cstring>

#include <stb/stb_image_write.h>

namespace {

enum class StbSaveStep { DONE, PIXEL_FORMAT, CHANNELS, PREPARE, ENCODE };

// The pixel format and channel count are carried back for the callers' warnings; m_channels stays
// 0 when the pixel format has no descriptor.
struct StbEncoding {
    StbSaveStep m_failed = StbSaveStep::DONE;
    vek::PixelFormatEnum m_pixelFormat = vek::VEK_PIXEL_FORMAT_NONE;
    uint32_t m_channels = 0;
    // Encoded straight from the image's own rows (PNG only).
    bool_t m_direct = 0;
};

// The gate for both entry points. encodeStbRows relies on it, because it treats any name it does
// not test for as "hdr".
bool_t isStbSaveFormat(const vek::String& p_format)
{
    return p_format == "png" || p_format == "bmp" || p_format == "tga" || p_format == "jpg" || p_format == "hdr";
}

// These layouts are already what the PNG writer takes, 1 to 4 channels of 8 bits, so such an image
// needs no conversion.
bool_t isDirectPngFormat(vek::PixelFormatEnum p_format)
{
    return p_format == vek::VEK_PIXEL_FORMAT_LUMINANCE_8 || p_format == vek::VEK_PIXEL_FORMAT_LUMINANCE_ALPHA_16 ||
           p_format == vek::VEK_PIXEL_FORMAT_RGB_24 || p_format == vek::VEK_PIXEL_FORMAT_RGBA_32;
}

// Picks the layout to convert to, keeping the channel count: 3 channels give RGB_96_LE_FLOAT for
// HDR and RGB_24 otherwise.
vek::PixelFormatEnum stbSaveTarget(uint32_t p_channels, bool_t p_hdr)
{
    static const vek::PixelFormatEnum s_eightBit[] = {vek::VEK_PIXEL_FORMAT_LUMINANCE_8,
                                                      vek::VEK_PIXEL_FORMAT_LUMINANCE_ALPHA_16,
                                                      vek::VEK_PIXEL_FORMAT_RGB_24, vek::VEK_PIXEL_FORMAT_RGBA_32};
    static const vek::PixelFormatEnum s_float[] = {
        vek::VEK_PIXEL_FORMAT_LUMINANCE_32_LE_FLOAT, vek::VEK_PIXEL_FORMAT_LUMINANCE_ALPHA_64_LE_FLOAT,
        vek::VEK_PIXEL_FORMAT_RGB_96_LE_FLOAT, vek::VEK_PIXEL_FORMAT_RGBA_128_LE_FLOAT};
    // Keeps p_channels - 1 inside the four-entry tables; 0 would wrap to a huge index. encodeStb
    // reports the NONE as a CHANNELS failure.
    if (p_channels < 1 || p_channels > 4) {
        return vek::VEK_PIXEL_FORMAT_NONE;
    }
    return p_hdr ? s_float[p_channels - 1] : s_eightBit[p_channels - 1];
}

// Quality for the JPEG writer: the caller's value when p_info really is JPEG information, and 80
// when it is null or describes something else.
uint8_t stbJpegQuality(const vek::IDataFormatInfo* p_info)
{
    if (p_info != nullptr && p_info->findClassGUID(VEK_JPEG_FORMAT_INFO_CLASS_GUID)) {
        const vek::IJpegFormatInfo* jpeg = dynamic_cast<const vek::IJpegFormatInfo*>(p_info);
        if (jpeg != nullptr) {
            return jpeg->getQuality();
        }
    }
    return 80;
}

// stb_image_write counts bytes in int: the samples of every row, and the
// rows with one filter byte each for PNG, must stay below INT_MAX.
bool_t fitsStb(uint32_t p_width, uint32_t p_height, uint32_t p_channels, uint32_t p_pitch)
{
    // Widening the first factor makes the whole product 64-bit. Each sample is then counted as 4
    // bytes, the size of an HDR float, so the limit is stricter than 8-bit data needs. A square
    // RGBA image passes at 11585 pixels a side (2147453525) and fails at 11586.
    const uint64_t samples = uint64_t(p_width) * p_height * p_channels;
    return p_width > 0 && p_height > 0 && p_width <= INT_MAX && p_height <= INT_MAX && p_pitch <= INT_MAX &&
           samples * 4 + uint64_t(p_height) * 5 <= INT_MAX;
}

// Gathers stb_image_write's small writes (the JPEG writer hands over one
// byte at a time) before they go to the stream.
struct StbBufferedOutput {
    vek::IOutputStreamMemory* m_stream;
    // Bytes waiting in m_buffer, not yet given to the stream.
    size_t m_used;
    // Every byte handed over, to find a stream that could not take them.
    size_t m_total;
    unsigned char m_buffer[16384];

    // Flushes; false when the array did not receive every byte.
    bool_t finish(const vek::Array<unsigned char>& p_file)
    {
        // The tail still in the buffer has to go out first, or the sizes would differ for a good
        // file. The comparison also needs p_file to be the array the stream writes to, and to have
        // been empty at the start.
        flush();
        return p_file.m_size == m_total;
    }

    void flush()
    {
        if (m_used > 0) {
            vek::stbWriteToOutputStream(m_stream, m_buffer, static_cast<int>(m_used));
            // Reset whether or not the stream took the bytes; a loss shows up later in finish, as
            // m_total exceeds the array's size.
            m_used = 0;
        }
    }
};

// The callback given to stb_image_write, with the StbBufferedOutput as context. With 16380 bytes
// waiting, a write of 10 flushes those first and then starts the buffer again with the 10.
void writeBufferedStb(void* p_context, void* p_data, int p_size)
{
    StbBufferedOutput* output = static_cast<StbBufferedOutput*>(p_context);
    const size_t size = p_size > 0 ? static_cast<size_t>(p_size) : 0;
    output->m_total += size;
    if (output->m_used + size > sizeof(output->m_buffer)) {
        output->flush();
    }
    // A block this large skips the buffer. Anything waiting was flushed just above, since the sum
    // exceeded the capacity, so the bytes stay in order.
    if (size >= sizeof(output->m_buffer)) {
        vek::stbWriteToOutputStream(output->m_stream, p_data, p_size);
        return;
    }
    std::memcpy(output->m_buffer + output->m_used, p_data, size);
    output->m_used += size;
}

// Returns 0 on failure, like the stb writers. The rows must already hold p_channels samples per
// pixel, as floats for "hdr" and as bytes otherwise.
int encodeStbRows(const vek::String& p_format, StbBufferedOutput* p_output, const vek::IImage* p_image,
               uint32_t p_channels, const vek::IDataFormatInfo* p_info)
{
    const uint32_t width = p_image->getWidth();
    const uint32_t height = p_image->getHeight();
    const void* data = p_image->getData();
    // Has to precede the casts to int below, which rely on the sizes being within INT_MAX.
    if (data == nullptr || !fitsStb(width, height, p_channels, p_image->getPitch())) {
        return 0;
    }
    const int w = static_cast<int>(width);
    const int h = static_cast<int>(height);
    const int n = static_cast<int>(p_channels);
    if (p_format == "png") {
        // Only the PNG writer takes a row stride, so only it can read padded rows; the others
        // assume tightly packed ones.
        return stbi_write_png_to_func(&writeBufferedStb, p_output, w, h, n, data,
                                      static_cast<int>(p_image->getPitch()));
    }
    if (p_format == "bmp") {
        return stbi_write_bmp_to_func(&writeBufferedStb, p_output, w, h, n, data);
    }
    if (p_format == "tga") {
        return stbi_write_tga_to_func(&writeBufferedStb, p_output, w, h, n, data);
    }
    if (p_format == "jpg") {
        return stbi_write_jpg_to_func(&writeBufferedStb, p_output, w, h, n, data, stbJpegQuality(p_info));
    }
    return stbi_write_hdr_to_func(&writeBufferedStb, p_output, w, h, n, static_cast<const float*>(data));
}

// The file bytes of the image in p_format (one of the five) in p_file.
StbEncoding encodeStb(vek::IImage* p_image, const vek::String& p_format, const vek::IDataFormatInfo* p_info,
                vek::Array<unsigned char>& p_file)
{
    StbEncoding result;
    // Stored before the lookup so that a failure can still name the format.
    result.m_pixelFormat = p_image->getFormat();
    vek::PixelFormatDescriptor descriptor = {};
    if (!vek_getPixelFormatDescriptor(result.m_pixelFormat, descriptor)) {
        result.m_failed = StbSaveStep::PIXEL_FORMAT;
        return result;
    }
    result.m_channels = descriptor.m_channelCount;
    vek::IOutputStreamMemory* outputMemory = vek_createObject<vek::IOutputStreamMemory>();
    VEK_ASSERT(outputMemory != NULL);
    outputMemory->open(&p_file);
    StbBufferedOutput output{outputMemory, 0, 0, {}};
    if (p_format == "png" && isDirectPngFormat(result.m_pixelFormat)) {
        result.m_direct = 1;
        // finish is needed besides the encoder's result, because the callback has no way to tell
        // stb that the stream lost bytes.
        if (!encodeStbRows(p_format, &output, p_image, result.m_channels, p_info) || !output.finish(p_file)) {
            result.m_failed = StbSaveStep::ENCODE;
        }
        outputMemory->release();
        return result;
    }
    // Reached by the other formats, and by PNG when the pixel layout is not one it takes directly.
    const vek::PixelFormatEnum newFormat = stbSaveTarget(result.m_channels, p_format == "hdr");
    if (newFormat == vek::VEK_PIXEL_FORMAT_NONE) {
        result.m_failed = StbSaveStep::CHANNELS;
        outputMemory->release();
        return result;
    }
    vek::IImage* copy = nullptr;
    const vek::IImage* rows = vek_getImageWithExactRows(p_image, newFormat, copy);
    if (rows == nullptr) {
        result.m_failed = StbSaveStep::PREPARE;
    } else if (!encodeStbRows(p_format, &output, rows, result.m_channels, p_info) || !output.finish(p_file)) {
        result.m_failed = StbSaveStep::ENCODE;
    }
    // Released only after encoding, while rows is no longer needed; copy stays null if no copy was
    // handed back.
    if (copy != nullptr) {
        copy->release();
    }
    outputMemory->release();
    return result;
}

}  // namespace

namespace vek {

// p_context must be an IOutputStreamMemory pointer passed as void*. The size check keeps a
// negative count from becoming a huge size_t.
void stbWriteToOutputStream(void* p_context, void* p_data, int p_size)
{
    if (p_size > 0) {
        static_cast<IOutputStreamMemory*>(p_context)->write(p_data, static_cast<size_t>(p_size));
    }
}

// Returns 1 on success. An empty format name fails without a warning, unlike the other failures,
// and p_data keeps its contents unless encoding succeeds.
bool_t stbSaveImageToData(IObject* p_image, Array<unsigned char>& p_data, const String& p_format,
                          const IDataFormatInfo* p_info)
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
    if (!isStbSaveFormat(p_format)) {
        VEK_LOG_WARN("Unable to save image to data in unsupported %s format", p_format.getData());
        return 0;
    }
    Array<unsigned char> file;
    const StbEncoding encoding = encodeStb(image, p_format, p_info, file);
    switch (encoding.m_failed) {
        case StbSaveStep::DONE:
            break;
        case StbSaveStep::PIXEL_FORMAT:
            VEK_LOG_WARN("Unable to save image to data with unsupported pixel format: %d", int(encoding.m_pixelFormat));
            return 0;
        case StbSaveStep::CHANNELS:
            VEK_LOG_WARN("Unable to save unsupported number of channels: %d", int(encoding.m_channels));
            return 0;
        case StbSaveStep::PREPARE:
            VEK_LOG_WARN("Unable to prepare image for saving into data");
            return 0;
        // Covers ENCODE: the size limits, missing pixel data, the stb writer or the stream.
        default:
            VEK_LOG_WARN("Unable to save image to data in %s format", p_format.getData());
            return 0;
    }
    // Exactly the file's bytes, written only now that the file is whole.
    if (!p_data.resize(file.m_size)) {
        VEK_LOG_WARN("Unable to save image to data in %s format", p_format.getData());
        return 0;
    }
    std::memcpy(p_data.m_data, file.m_data, file.m_size);
    return 1;
}

bool_t stbSaveImageToFile(IObject* p_image, const String& p_path, const String& p_format,
                          const IDataFormatInfo* p_info)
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
    if (!isStbSaveFormat(p_format)) {
        VEK_LOG_WARN("Unable to save image to file: %s in unsupported %s format", p_path.getData(),
                     p_format.getData());
        return 0;
    }
    Array<unsigned char> file;
    const StbEncoding encoding = encodeStb(image, p_format, p_info, file);
    switch (encoding.m_failed) {
        case StbSaveStep::DONE:
            // A failed write breaks out to the warning shared with ENCODE below.
            if (vek_writeFileReplacing(p_path, file.m_data, file.m_size)) {
                return 1;
            }
            break;
        case StbSaveStep::PIXEL_FORMAT:
            VEK_LOG_WARN("Unable to save image to file: %s with unsupported pixel format: %d", p_path.getData(),
                         int(encoding.m_pixelFormat));
            return 0;
        case StbSaveStep::CHANNELS:
            VEK_LOG_WARN("Unable to save unsupported number of channels: %d", int(encoding.m_channels));
            return 0;
        case StbSaveStep::PREPARE:
            VEK_LOG_WARN("Unable to prepare image for saving into file: %s", p_path.getData());
            return 0;
        default:
            break;
    }
    // Changes only the wording; a PNG that went through conversion takes the other branch.
    if (encoding.m_direct) {
        VEK_LOG_WARN("Unable to save image to file: %s in png format", p_path.getData());
    } else {
        VEK_LOG_WARN("Unable to save image: %s in %s format", p_path.getData(), p_format.getData());
    }
    return 0;
}

}  // namespace vek

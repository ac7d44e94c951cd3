#include "vek_picture/formats/vek_stb_image_formats.h"

#include "vek_common/base/vek_log.h"
#include "vek_common/graphics/vek_pixel_format.h"
#include "vek_common/io/vek_whole_file_io.h"
#include "vek_picture/formats/vek_loaded_image.h"

#include <climits>
#include <cstdlib>
#include <cstring>

#include <stb/stb_image.h>

namespace {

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

bool_t hdrRunLengthsEnd(const unsigned char* p_data, size_t p_size);

// stb_image's decode of the bytes, keeping their channel count; p_reason
// says why when it fails.
unsigned char* decodeStb(const vek::Array<unsigned char>& p_data, int& p_width, int& p_height, int& p_channels,
                      const char*& p_reason)
{
    if (p_data.m_size == 0 || p_data.m_size > INT_MAX) {
        p_reason = p_data.m_size == 0 ? "no data" : "data too large";
        return nullptr;
    }
    if (stbi_is_hdr_from_memory(p_data.m_data, static_cast<int>(p_data.m_size)) &&
        !hdrRunLengthsEnd(p_data.m_data, p_data.m_size)) {
        p_reason = "bad RLE data in HDR";
        return nullptr;
    }
    unsigned char* pixels = stbi_load_from_memory(p_data.m_data, static_cast<int>(p_data.m_size), &p_width,
                                                  &p_height, &p_channels, 0);
    if (pixels == nullptr) {
        p_reason = stbi_failure_reason();
        if (p_reason == nullptr) {
            p_reason = "unknown";
        }
    }
    return pixels;
}

// One header line as stb_image reads it: up to the newline, at most 1023
// characters kept.
size_t readHdrLine(const unsigned char* p_data, size_t p_size, size_t p_position, char (&p_line)[1024])
{
    size_t length = 0;
    while (p_position < p_size && p_data[p_position] != '\n') {
        if (length < sizeof(p_line) - 1) {
            p_line[length++] = static_cast<char>(p_data[p_position]);
        }
        ++p_position;
    }
    p_line[length] = 0;
    return p_position < p_size ? p_position + 1 : p_position;
}

// False for a Radiance file whose run-length data stb_image would decode
// forever: a run count of 0, also read past the end, makes its scanline
// loop stand still. Files stb_image refuses or reads flat pass.
bool_t hdrRunLengthsEnd(const unsigned char* p_data, size_t p_size)
{
    char line[1024];
    size_t position = readHdrLine(p_data, p_size, 0, line);
    do {
        position = readHdrLine(p_data, p_size, position, line);
    } while (line[0] != 0);
    position = readHdrLine(p_data, p_size, position, line);
    if (std::strncmp(line, "-Y ", 3) != 0) {
        return 1;
    }
    char* end = nullptr;
    // stb_image keeps both sizes as int.
    const int height = static_cast<int>(std::strtol(line + 3, &end, 10));
    while (*end == ' ') {
        ++end;
    }
    if (std::strncmp(end, "+X ", 3) != 0) {
        return 1;
    }
    const int width = static_cast<int>(std::strtol(end + 3, nullptr, 10));
    if (width < 8 || width >= 32768 || height <= 0) {
        return 1;
    }
    auto next = [&]() -> unsigned { return position < p_size ? p_data[position++] : (++position, 0u); };
    for (int row = 0; row < height; ++row) {
        const unsigned first = next();
        const unsigned second = next();
        const unsigned high = next();
        if (first != 2 || second != 2 || (high & 0x80) != 0) {
            return 1;
        }
        if (int((high << 8) | next()) != width) {
            return 1;
        }
        for (int component = 0; component < 4; ++component) {
            int done = 0;
            while (done < width) {
                int count = int(next());
                if (count > 128) {
                    count -= 128;
                    next();
                } else if (count == 0) {
                    return 0;
                } else {
                    position += size_t(count);
                }
                if (count > width - done) {
                    return 1;
                }
                done += count;
            }
        }
    }
    return 1;
}

// The 8-bit image stb_image decodes from the bytes, or why not. The loaders
// log the failure: their log lines carry their own signatures.
struct StbLoad {
    vek::IObject* m_image = nullptr;
    // Why the bytes did not decode, or null.
    const char* m_reason = nullptr;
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
    unsigned char* pixels = decodeStb(p_data, width, height, channels, result.m_reason);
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

}  // namespace

namespace vek {

IObject* stbLoadHDRImageFromData(const Array<unsigned char>& p_data)
{
    if (p_data.m_size == 0 || p_data.m_size > INT_MAX ||
        !stbi_is_hdr_from_memory(p_data.m_data, static_cast<int>(p_data.m_size)) ||
        !hdrRunLengthsEnd(p_data.m_data, p_data.m_size)) {
        return nullptr;
    }
    int width = 0;
    int height = 0;
    int channels = 0;
    float* pixels = stbi_loadf_from_memory(p_data.m_data, static_cast<int>(p_data.m_size), &width, &height,
                                           &channels, 3);
    if (pixels == nullptr) {
        return nullptr;
    }
    IObject* image = nullptr;
    const uint64_t rowBytes = uint64_t(width) * 12;
    if (width > 0 && height > 0 && rowBytes <= UINT32_MAX) {
        image = vek_createLoadedImage(pixels, uint32_t(width), uint32_t(height), uint32_t(rowBytes),
                                      VEK_PIXEL_FORMAT_RGB_96_LE_FLOAT, uint32_t(rowBytes), 0);
    }
    stbi_image_free(pixels);
    return image;
}

IObject* stbLoadImageFromData(VariableTypeEnum, const Array<unsigned char>& p_data, const String& p_format,
                              IDataFormatInfo*)
{
    if (p_format == "hdr") {
        return stbLoadHDRImageFromData(p_data);
    }
    if (p_format.isEmpty()) {
        return nullptr;
    }
    const StbLoad load = loadStbEightBit(p_data);
    if (load.m_reason != nullptr) {
        VEK_LOG_WARN("Unable to load image (format:%s) from data with error:%s", p_format.getData(), load.m_reason);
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
        return read ? stbLoadHDRImageFromData(data) : nullptr;
    }
    if (!read) {
        VEK_LOG_WARN("Unable to load image from file:%s with error:%s", p_path.getData(), "cannot read file");
        return nullptr;
    }
    const StbLoad load = loadStbEightBit(data);
    if (load.m_reason != nullptr) {
        VEK_LOG_WARN("Unable to load image from file:%s with error:%s", p_path.getData(), load.m_reason);
    } else if (load.m_unsupported) {
        VEK_LOG_WARN("Unable to load unsupported number of channels:%d from file:%s", load.m_channels,
                     p_path.getData());
    }
    return load.m_image;
}

}  // namespace vek

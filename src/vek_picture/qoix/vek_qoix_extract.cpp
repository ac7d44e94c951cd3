// Copies an image with integer samples into qoix's raw pixel layout.
#include "vek_picture/qoix/vek_qoix_extract.h"

#include "vek_common/picture/vek_i_image.h"
#include "vek_picture/qoix/vek_qoix_extract_layout.h"
#include "vek_picture/qoix/vek_qoix_ops.h"

#include <cstdlib>
#include <cstring>

namespace vek {

namespace {

// A channel value of p_width bits scaled to 16 bits.
inline uint32_t qoixScaleTo16(uint32_t p_value, uint32_t p_width)
{
    if (p_width == 16) {
        return p_value;
    }
    // Multiplying by 257 repeats the byte in both halves, 0xAB to 0xABAB, so taking the high byte
    // later restores it exactly.
    if (p_width == 8) {
        return p_value * 257;
    }
    // Maps the full range onto 0 to 65535, rounding down: a 5-bit 31 gives 65535 and 16 gives
    // 33824. A width of 0 would divide by zero, so qoixReadPixel skips absent channels.
    return p_value * 65535u / ((1u << p_width) - 1);
}

inline uint32_t qoixReadWord16(const uint8_t* p_bytes, bool_t p_littleEndian)
{
    return p_littleEndian ? uint32_t(p_bytes[0]) | uint32_t(p_bytes[1]) << 8
                          : uint32_t(p_bytes[0]) << 8 | uint32_t(p_bytes[1]);
}

// Whole rows in the output layout, 16-bit samples swapped from little-endian.
void qoixCopyRows(const QoixExtractLayout& p_layout, const uint8_t* p_data, uint32_t p_pitch, uint32_t p_height,
              size_t p_rowBytes, uint8_t* p_out)
{
    // Raw qoix samples are big-endian, so only little-endian 16-bit rows need their bytes
    // exchanged.
    const bool_t swap = p_layout.m_layout.m_outputBits == 16 && p_layout.m_littleEndian;
    for (uint32_t y = 0; y < p_height; ++y) {
        // p_pitch may exceed p_rowBytes; that padding is not copied. The cast widens the product
        // before it can overflow 32 bits.
        const uint8_t* row = p_data + size_t(y) * p_pitch;
        uint8_t* out = p_out + size_t(y) * p_rowBytes;
        if (!swap) {
            std::memcpy(out, row, p_rowBytes);
            continue;
        }
        for (size_t i = 0; i + 1 < p_rowBytes; i += 2) {
            out[i] = row[i + 1];
            out[i + 1] = row[i];
        }
    }
}

// Reads the channels of pixel p_x of p_row into p_values (16-bit scale).
void qoixReadPixel(const QoixExtractLayout& p_layout, const uint8_t* p_row, uint32_t p_x, uint32_t p_values[4])
{
    const PixelFormatDescriptor& descriptor = p_layout.m_layout.m_descriptor;
    const uint32_t bitsPerPixel = descriptor.m_bitsPerPixel;
    // Channels the format lacks keep these values: zero colour and full alpha.
    p_values[0] = 0;
    p_values[1] = 0;
    p_values[2] = 0;
    p_values[3] = 65535;
    // Above 16 bits a pixel is read as whole samples found by position; otherwise it is one word
    // whose channels are cut out by shift and width.
    if (bitsPerPixel > 16) {
        const uint8_t* pixel = p_row + size_t(p_x) * (bitsPerPixel / 8);
        const uint32_t sampleBytes = p_layout.m_layout.m_outputBits / 8;
        for (uint32_t k = 0; k < 4; ++k) {
            if (descriptor.m_bits[k] == 0) {
                continue;
            }
            const uint8_t* sample = pixel + p_layout.m_layout.m_positions[k] * sampleBytes;
            p_values[k] = sampleBytes == 1 ? sample[0] * 257u : qoixReadWord16(sample, p_layout.m_littleEndian);
        }
        return;
    }
    uint32_t word;
    if (bitsPerPixel < 8) {
        // The leftmost pixel sits in the highest bits of a byte. With 1 bit per pixel, x = 10 is
        // bit 10: byte 1, shifted right by 8 - 1 - 2 = 5.
        const size_t bit = size_t(p_x) * bitsPerPixel;
        word = (uint32_t(p_row[bit / 8]) >> (8 - bitsPerPixel - bit % 8)) & ((1u << bitsPerPixel) - 1);
    } else if (bitsPerPixel == 8) {
        word = p_row[p_x];
    } else {
        word = qoixReadWord16(p_row + size_t(p_x) * 2, p_layout.m_littleEndian);
    }
    for (uint32_t k = 0; k < 4; ++k) {
        const uint32_t width = descriptor.m_bits[k];
        if (width != 0) {
            p_values[k] = qoixScaleTo16((word >> descriptor.m_shifts[k]) & ((1u << width) - 1), width);
        }
    }
}

// The general path: each pixel is widened to 16 bits a channel, then reordered and cut to the
// output width.
void qoixCopyPixels(const QoixExtractLayout& p_layout, const uint8_t* p_data, uint32_t p_pitch, uint32_t p_width,
                uint32_t p_height, uint32_t p_channels, uint8_t* p_out)
{
    // Output sample order: L; L A; R G B; R G B A.
    static const uint32_t kOrders[5][4] = {{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 3, 0, 0}, {0, 1, 2, 0}, {0, 1, 2, 3}};
    const uint32_t* order = kOrders[p_channels];
    const bool_t wide = p_layout.m_layout.m_outputBits == 16;
    uint8_t* out = p_out;
    for (uint32_t y = 0; y < p_height; ++y) {
        const uint8_t* row = p_data + size_t(y) * p_pitch;
        for (uint32_t x = 0; x < p_width; ++x) {
            uint32_t values[4];
            qoixReadPixel(p_layout, row, x, values);
            // Needed when grey goes out as 3 or 4 channels; with 1 or 2 the order never reads
            // these two values.
            if (p_layout.m_grey) {
                values[1] = values[0];
                values[2] = values[0];
            }
            for (uint32_t c = 0; c < p_channels; ++c) {
                // High byte first makes 16-bit samples big-endian. 8-bit output keeps that byte
                // alone, so a value of 33824 becomes 132.
                const uint32_t value = values[order[c]];
                *out++ = uint8_t(value >> 8);
                if (wide) {
                    *out++ = uint8_t(value);
                }
            }
        }
    }
}

}  // namespace

}  // namespace vek

// Returns a malloc buffer in the raw layout that p_desc describes. p_desc is written before the
// last checks, so it counts only when the result is not null.
void* qoixExtractImage(vek::IImage* p_image, qoix_desc& p_desc, bool_t p_qoiMode)
{
    if (p_image == nullptr) {
        return nullptr;
    }
    vek::PixelFormatDescriptor descriptor = {};
    vek::QoixExtractLayout layout = {};
    if (!vek_getPixelFormatDescriptor(p_image->getFormat(), descriptor) ||
        !vek::vek_describeQoixExtraction(descriptor, layout)) {
        return nullptr;
    }
    const uint32_t width = p_image->getWidth();
    const uint32_t height = p_image->getHeight();
    const uint32_t pitch = p_image->getPitch();
    const uint8_t* data = static_cast<const uint8_t*>(p_image->getData());
    // Has to pass before the copy loops, which step through rows by pitch and width without checks
    // of their own.
    if (!vek::vek_holdsQoixRows(p_image, layout.m_layout)) {
        return nullptr;
    }
    const uint32_t sampleBits = layout.m_layout.m_outputBits;
    // QOI files hold 8-bit samples only.
    if (p_qoiMode && sampleBits == 16) {
        return nullptr;
    }
    const uint32_t channels = p_qoiMode ? layout.m_qoiChannels : layout.m_layout.m_outputChannels;
    const uint32_t sampleBytes = sampleBits / 8;
    p_desc.width = width;
    p_desc.height = height;
    p_desc.channels = uint8_t(channels);
    p_desc.bits = uint8_t(sampleBits);
    p_desc.colorspace = 1;
    if (!vek::vek_qoixWithinSizeLimit(width, height, channels * sampleBytes)) {
        return nullptr;
    }
    const size_t outRowBytes = size_t(width) * channels * sampleBytes;
    uint8_t* pixels = static_cast<uint8_t*>(std::malloc(outRowBytes * height));
    if (pixels == nullptr) {
        return nullptr;
    }
    // Whole rows can be copied only if source and output pixels also have the same size. A 32-bit
    // pixel with an unused sample does not match 3 channels of 8 bits, 32 against 24, and goes
    // pixel by pixel.
    if (layout.m_samplesInOutputOrder && descriptor.m_bitsPerPixel == channels * sampleBits) {
        vek::qoixCopyRows(layout, data, pitch, height, outRowBytes, pixels);
    } else {
        vek::qoixCopyPixels(layout, data, pitch, width, height, channels, pixels);
    }
    return pixels;
}

// Setting one channel of every pixel to one value.
#include "vek_picture/image/vek_image.h"

#include "vek_picture/image/vek_image_rows.h"

#include <cmath>
#include <cstring>

namespace vek {

namespace {

// The value at p_bits bits: value x (2^bits - 1), truncated, kept as its low bits.
uint64_t integerValue(float p_value, uint32_t p_bits)
{
    // At 8 bits 1.0 gives 255 and 0.5 gives 127. Values outside 0 to 1 wrap instead of being
    // clamped: 1.5 scales to 382, whose low 8 bits are 126. p_bits must stay below 64 for the
    // shift to be defined.
    const double full = static_cast<double>((uint64_t(1) << p_bits) - 1);
    const double scaled = std::trunc(static_cast<double>(p_value) * full);
    // Written as a negated range test because a NaN fails both comparisons and so lands here. The
    // limits lie inside the int64_t range, which keeps the cast below defined.
    if (!(scaled > -9.0e18 && scaled < 9.0e18)) {
        return 0;  // not a number, or beyond any slot
    }
    return static_cast<uint64_t>(static_cast<int64_t>(scaled)) & ((uint64_t(1) << p_bits) - 1);
}

// Stores the low p_bytes bytes of p_value, mirroring the index for big-endian: 0x1234 in two bytes
// becomes 12 34, or 34 12 in little-endian.
void writeSample(uint8_t* p_at, uint32_t p_bytes, bool_t p_bigEndian, uint64_t p_value)
{
    for (uint32_t index = 0; index < p_bytes; ++index) {
        const uint32_t at = p_bigEndian ? p_bytes - 1 - index : index;
        p_at[at] = static_cast<uint8_t>(p_value >> (8 * index));
    }
}

// Sample position of each channel by channel order; 0 channels for an order
// without one.
uint32_t channelPositions(PixelChannelOrderEnum p_order, uint32_t p_positions[4])
{
    // A row holds the order and then the positions of channels 0 to 3. For ARGB, channel 0 sits at
    // position 1 and channel 3 at position 0. The last 0 of the three-channel rows is filler, kept
    // out of use by the returned count of 3.
    static const uint32_t kOrders[][5] = {
        {VEK_PIXEL_CHANNEL_ORDER_RGB, 0, 1, 2, 0},  {VEK_PIXEL_CHANNEL_ORDER_BGR, 2, 1, 0, 0},
        {VEK_PIXEL_CHANNEL_ORDER_RGBA, 0, 1, 2, 3}, {VEK_PIXEL_CHANNEL_ORDER_ARGB, 1, 2, 3, 0},
        {VEK_PIXEL_CHANNEL_ORDER_BGRA, 2, 1, 0, 3}, {VEK_PIXEL_CHANNEL_ORDER_ABGR, 3, 2, 1, 0},
    };
    for (const uint32_t* order : kOrders) {
        if (order[0] == p_order) {
            std::memcpy(p_positions, order + 1, 4 * sizeof(uint32_t));
            return p_order == VEK_PIXEL_CHANNEL_ORDER_RGB || p_order == VEK_PIXEL_CHANNEL_ORDER_BGR ? 3 : 4;
        }
    }
    return 0;
}

}  // namespace

// Packed slots take the value scaled to their own width and confined to
// their bits; samples are written in the format's byte order. Half-float
// samples and formats without channel fields are left as they are.
bool_t Image::setChannelValue(float p_value, uint32_t p_channel)
{
    PixelFormatDescriptor format = {};
    if (!vek_getPixelFormatDescriptor(m_format, format)) {
        VEK_LOG_WARN("Unable to set channel value: dst image format has invalid descriptor");
        return 0;
    }
    const uint32_t bpp = format.m_bitsPerPixel;
    if (bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32 && bpp != 48 && bpp != 64 && bpp != 96 && bpp != 128) {
        VEK_LOG_WARN("Unsupported dst bits per pixel:%d", static_cast<int>(bpp));
        return 0;
    }
    // Pixels of these sizes are edited as one word through masks and shifts; the larger ones and
    // 24 bits are treated as separate samples.
    const bool_t packed = bpp == 8 || bpp == 16 || bpp == 32;
    uint32_t positions[4] = {0, 1, 2, 3};
    uint32_t validChannels = 4;
    uint32_t sampleBytes = 0;
    if (packed) {
        if ((format.m_channelType != VEK_PIXEL_CHANNEL_TYPE_BIT &&
             format.m_channelType != VEK_PIXEL_CHANNEL_TYPE_UNSIGNED_INTEGER) ||
            format.m_colorModel == VEK_PIXEL_COLOR_MODEL_YUV) {
            return 1;
        }
    } else {
        if (format.m_channelType == VEK_PIXEL_CHANNEL_TYPE_HALF_FLOAT ||
            format.m_channelType == VEK_PIXEL_CHANNEL_TYPE_DOUBLE) {
            return 1;
        }
        validChannels = channelPositions(format.m_channelOrder, positions);
        if (validChannels == 0) {
            return 1;
        }
        sampleBytes = bpp / 8 / validChannels;
        // Rejects sizes that do not split evenly or give an odd sample width. 64 bits over 3
        // channels gives 2 bytes, which cover just 48 bits; 96 over 4 divides evenly, but into
        // 3-byte samples, so the second test stops it.
        if (sampleBytes * 8 * validChannels != bpp || (bpp >= 96) != (sampleBytes == 4) ||
            (bpp == 24) != (sampleBytes == 1)) {
            return 1;
        }
    }
    uint32_t columns = m_width;
    uint32_t rows = m_height;
    if (rows == 0) {
        return 1;
    }
    if (p_channel >= validChannels) {
        VEK_LOG_WARN("Unsupported channel index:%d", static_cast<int>(p_channel));
        return 0;
    }
    vek_limitRowsToData(0, m_pitch, m_data.m_size, bpp, columns, rows);
    // The two kinds treat an unstated byte order differently: packed words count as big-endian
    // unless marked little, samples as little-endian unless marked big.
    const bool_t bigEndian = packed ? format.m_byteOrder != VEK_PIXEL_BYTE_ORDER_LITTLE_ENDIAN
                                    : format.m_byteOrder == VEK_PIXEL_BYTE_ORDER_BIG_ENDIAN;
    const uint32_t pixelBytes = bpp / 8;
    uint64_t sample = 0;
    uint64_t slotMask = 0;
    if (packed) {
        // A slot of 5 bits at shift 11 takes 1.0 as 31 << 11, or 0xF800. A channel without bits
        // gets a zero mask and sample, so its pixels are written back unchanged.
        const uint32_t bits = format.m_bits[p_channel];
        slotMask = bits == 0 ? 0 : ((uint64_t(1) << bits) - 1) << format.m_shifts[p_channel];
        sample = bits == 0 ? 0 : integerValue(p_value, bits) << format.m_shifts[p_channel];
    } else if (format.m_channelType == VEK_PIXEL_CHANNEL_TYPE_FLOAT) {
        // Float samples take the value's own bit pattern, neither scaled nor clamped; 1.0 is
        // stored as 0x3F800000.
        uint32_t bits;
        std::memcpy(&bits, &p_value, sizeof(bits));
        sample = bits;
    } else {
        sample = integerValue(p_value, sampleBytes * 8);
    }
    const uint32_t offset = positions[p_channel] * sampleBytes;
    uint8_t* row = m_data.m_data;
    for (uint32_t line = 0; line < rows; ++line, row += m_pitch) {
        for (uint32_t column = 0; column < columns; ++column) {
            uint8_t* pixel = row + size_t(column) * pixelBytes;
            if (!packed) {
                writeSample(pixel + offset, sampleBytes, bigEndian, sample);
                continue;
            }
            uint64_t word = 0;
            for (uint32_t index = 0; index < pixelBytes; ++index) {
                word = (word << 8) | pixel[bigEndian ? index : pixelBytes - 1 - index];
            }
            // Everything outside the slot survives, including bits of no channel. With the mask
            // 0xF800 and that same sample, 0x07E0 becomes 0xFFE0.
            writeSample(pixel, pixelBytes, bigEndian, (word & ~slotMask) | sample);
        }
    }
    return 1;
}

}  // namespace vek

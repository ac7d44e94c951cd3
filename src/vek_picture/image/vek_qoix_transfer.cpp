/*
 * Moves pixels between two image layouts one at a time, with four 16-bit channels as the common
 * form in between. The copy loop checks both images first, then for each row clears the
 * destination, decodes a source pixel and encodes it at the same column. Reading and writing
 * branch alike on the pixel size: below 8 bits inside a shared byte, 8 and 16 bits as one word of
 * bit fields, above that as separate samples. No state is kept between pixels or calls.
 */
#include "vek_picture/image/vek_qoix_transfer.h"

#include "vek_common/picture/vek_i_image.h"

#include <cstring>

namespace vek {

namespace {

bool_t isLittleEndianLayout(const PixelFormatDescriptor& p_descriptor)
{
    return p_descriptor.m_byteOrder == VEK_PIXEL_BYTE_ORDER_LITTLE_ENDIAN;
}

// Built from single bytes, so neither the machine's byte order nor alignment matters: bytes 0x34
// 0x12 give 0x1234 in little-endian and 0x3412 otherwise.
uint32_t readTransferWord(const uint8_t* p_bytes, bool_t p_littleEndian)
{
    return p_littleEndian ? uint32_t(p_bytes[0]) | (uint32_t(p_bytes[1]) << 8)
                          : (uint32_t(p_bytes[0]) << 8) | uint32_t(p_bytes[1]);
}

void writeTransferWord(uint8_t* p_bytes, uint32_t p_value, bool_t p_littleEndian)
{
    p_bytes[p_littleEndian ? 0 : 1] = static_cast<uint8_t>(p_value);
    p_bytes[p_littleEndian ? 1 : 0] = static_cast<uint8_t>(p_value >> 8);
}

// Keeps 0 at 0 and takes the largest value to 65535, and a right shift by 16 - p_bits gives the
// value back: 5-bit 16 becomes 16 * 65535 / 31 = 33824, and 33824 >> 11 is 16. p_bits must not be
// 0, which would divide by zero; the caller skips such channels.
uint32_t widenTo16Bits(uint32_t p_value, uint32_t p_bits)
{
    if (p_bits == 16) {
        return p_value;
    }
    if (p_bits == 8) {
        return p_value * 257u;
    }
    return p_value * 65535u / ((1u << p_bits) - 1u);
}

// The four channels of pixel p_x of a row, widened to 16 bits.
void readTransferPixel(const QoixLayout& p_layout, const uint8_t* p_row, uint32_t p_x, uint32_t p_channels[4])
{
    const PixelFormatDescriptor& descriptor = p_layout.m_descriptor;
    const uint32_t bpp = descriptor.m_bitsPerPixel;
    const bool_t littleEndian = isLittleEndianLayout(descriptor);
    // Channels the format lacks keep these defaults: no colour, full alpha.
    p_channels[0] = p_channels[1] = p_channels[2] = 0;
    p_channels[3] = 65535;
    uint32_t pixel = 0;
    if (bpp < 8) {
        // The leftmost pixel sits in the highest bits. At 2 bits per pixel column 5 starts at bit
        // 10, so byte 1 is shifted right by 8 - 2 - 2 = 4. Neighbours left above the pixel fall to
        // the channel mask below.
        const uint64_t bit = uint64_t(p_x) * bpp;
        pixel = p_row[bit / 8] >> (8 - bpp - bit % 8);
    } else if (bpp == 8) {
        pixel = p_row[p_x];
    } else if (bpp == 16) {
        pixel = readTransferWord(p_row + size_t(p_x) * 2, littleEndian);
    }
    const uint8_t* sample = p_row + size_t(p_x) * (bpp / 8);
    for (uint32_t channel = 0; channel < 4; ++channel) {
        const uint32_t bits = descriptor.m_bits[channel];
        if (bits == 0) {
            continue;
        }
        uint32_t value = 0;
        if (bpp <= 16) {
            value = (pixel >> descriptor.m_shifts[channel]) & ((1u << bits) - 1u);
        } else if (p_layout.m_outputBits == 8) {
            value = sample[p_layout.m_positions[channel]];
        } else {
            // Positions count samples, not bytes, hence the factor 2.
            value = readTransferWord(sample + size_t(p_layout.m_positions[channel]) * 2, littleEndian);
        }
        p_channels[channel] = widenTo16Bits(value, bits);
    }
    if (descriptor.m_colorModel == VEK_PIXEL_COLOR_MODEL_LUMINANCE ||
        descriptor.m_colorModel == VEK_PIXEL_COLOR_MODEL_LUMINANCE_ALPHA) {
        p_channels[1] = p_channels[0];
        p_channels[2] = p_channels[0];
    }
}

// Narrows each channel by dropping its low bits; a channel of width 0 is not stored.
void writeTransferPixel(const QoixLayout& p_layout, uint8_t* p_row, uint32_t p_x, const uint32_t p_channels[4])
{
    const PixelFormatDescriptor& descriptor = p_layout.m_descriptor;
    const uint32_t bpp = descriptor.m_bitsPerPixel;
    const bool_t littleEndian = isLittleEndianLayout(descriptor);
    uint8_t* sample = p_row + size_t(p_x) * (bpp / 8);
    uint32_t pixel = 0;
    for (uint32_t channel = 0; channel < 4; ++channel) {
        const uint32_t bits = descriptor.m_bits[channel];
        if (bits == 0) {
            continue;
        }
        const uint32_t value = p_channels[channel] >> (16 - bits);
        if (bpp <= 16) {
            pixel |= value << descriptor.m_shifts[channel];
        } else if (p_layout.m_outputBits == 8) {
            sample[p_layout.m_positions[channel]] = static_cast<uint8_t>(value);
        } else {
            writeTransferWord(sample + size_t(p_layout.m_positions[channel]) * 2, value, littleEndian);
        }
    }
    if (bpp < 8) {
        const uint64_t bit = uint64_t(p_x) * bpp;
        const uint32_t shift = 8 - bpp - bit % 8;
        // Limits the change to this pixel, as the byte also holds its neighbours: at 4 bits per
        // pixel, column 1 has shift 0 and mask 0x0F, so column 0 in the high half stays.
        const uint32_t mask = ((1u << bpp) - 1u) << shift;
        uint8_t& byte = p_row[bit / 8];
        byte = static_cast<uint8_t>((byte & ~mask) | ((pixel << shift) & mask));
    } else if (bpp == 8) {
        p_row[p_x] = static_cast<uint8_t>(pixel);
    } else if (bpp == 16) {
        writeTransferWord(p_row + size_t(p_x) * 2, pixel, littleEndian);
    }
}

}  // namespace

bool_t vek_getImageQoixLayout(PixelFormatEnum p_format, QoixLayout& p_layout)
{
    PixelFormatDescriptor descriptor = {};
    return vek_getPixelFormatDescriptor(p_format, descriptor) &&
           vek_getQoixLayout(descriptor, QOIX_COLOR_MODELS_WITH_7, p_layout);
}

bool_t vek_transferQoixPixels(const IImage* p_source, IImage* p_destination)
{
    QoixLayout source = {};
    QoixLayout destination = {};
    if (p_source->getWidth() != p_destination->getWidth() || p_source->getHeight() != p_destination->getHeight() ||
        !vek_getImageQoixLayout(p_source->getFormat(), source) ||
        !vek_getImageQoixLayout(p_destination->getFormat(), destination) || !vek_holdsQoixRows(p_source, source) ||
        !vek_holdsQoixRows(p_destination, destination)) {
        return 0;
    }
    const uint32_t width = p_destination->getWidth();
    const uint32_t height = p_destination->getHeight();
    const size_t rowBytes = vek_getQoixRowBytes(destination, width);
    const uint8_t* sourceRow = static_cast<const uint8_t*>(p_source->getData());
    uint8_t* destinationRow = const_cast<uint8_t*>(static_cast<const uint8_t*>(p_destination->getData()));
    for (uint32_t y = 0; y < height; ++y) {
        // Must come before the pixel writes, which do not set unused bits. It would also wipe a
        // source sharing this memory, so the two images need separate data.
        std::memset(destinationRow, 0, rowBytes);
        for (uint32_t x = 0; x < width; ++x) {
            uint32_t channels[4];
            readTransferPixel(source, sourceRow, x, channels);
            writeTransferPixel(destination, destinationRow, x, channels);
        }
        // Keeps both pointers from moving past the last row.
        if (y + 1 < height) {
            sourceRow += p_source->getPitch();
            destinationRow += p_destination->getPitch();
        }
    }
    return 1;
}

}  // namespace vek

/*
 * Converts pixels between image formats, one at a time through PixelSample or by whole rows of
 * bytes. In a sample, slots 0 to 2 are red, green and blue and slot 3 is alpha, held as integers
 * with their own widths, as floats or as doubles. familyOf sorts a format by its memory layout,
 * and the reader and writer branch on the result. For 24-bit and 32-bit RGB formats with 8-bit
 * channels, vek_getPixelByteMap runs that reader and writer on test pixels to learn where each
 * byte goes, and vek_convertPixelBytes then applies the map without samples.
 */
#include "vek_picture/image/vek_pixel_samples.h"

#include <cstring>

namespace vek {

namespace {

enum Family {
    FAMILY_NONE,
    FAMILY_BIT,          // LUMINANCE_1, ALPHA_1
    FAMILY_SINGLE,       // one integer sample of 8, 16, 24 or 32 bits
    FAMILY_SINGLE_FLOAT,
    FAMILY_SINGLE_DOUBLE,
    FAMILY_PAIR,         // luminance and alpha, two samples of 8 or 16 bits
    FAMILY_PACKED,       // one word of 8, 16 or 32 bits taken apart by masks
    FAMILY_SAMPLES,      // 8-bit or 16-bit samples in the name's letter order
    FAMILY_FLOAT_SAMPLES,
};

// The result depends on the numeric values of the formats: luminance and alpha formats are told
// apart by their position modulo 50, many RGB formats by ranges between two enumerators. A format
// inserted into such a range joins that family unchecked, and one that matches nothing gives
// FAMILY_NONE, which both vek_canReadPixelSample and vek_canWritePixelSample refuse.
Family familyOf(const PixelFormatDescriptor& p_format)
{
    const uint32_t format = p_format.m_format;
    switch (p_format.m_colorModel) {
        case VEK_PIXEL_COLOR_MODEL_LUMINANCE:
        case VEK_PIXEL_COLOR_MODEL_ALPHA: {
            const uint32_t index = format % 50;  // position within the family
            if (index == 0) {
                return FAMILY_BIT;
            }
            if (index == 3 || index == 4 || index == 5 || index == 8 || index == 9 || index == 10) {
                return FAMILY_SINGLE;
            }
            if (index == 11 || index == 12) {
                return FAMILY_SINGLE_FLOAT;
            }
            if (index == 13 || index == 14) {
                return FAMILY_SINGLE_DOUBLE;
            }
            return FAMILY_NONE;
        }
        case VEK_PIXEL_COLOR_MODEL_LUMINANCE_ALPHA: {
            const uint32_t index = format % 50;
            return index >= 3 && index <= 5 ? FAMILY_PAIR : FAMILY_NONE;
        }
        case VEK_PIXEL_COLOR_MODEL_RGB:
            if (format == VEK_PIXEL_FORMAT_RGB_332_8 || format == VEK_PIXEL_FORMAT_BGR_233_8 ||
                (format >= VEK_PIXEL_FORMAT_RGB_565_16_LE && format <= VEK_PIXEL_FORMAT_XBGR_4444_16_BE) ||
                (format >= VEK_PIXEL_FORMAT_RGBA_32 && format <= VEK_PIXEL_FORMAT_XBGR_32)) {
                return FAMILY_PACKED;
            }
            if (format == VEK_PIXEL_FORMAT_RGB_24 || format == VEK_PIXEL_FORMAT_BGR_24 ||
                (format >= VEK_PIXEL_FORMAT_RGB_48_LE && format <= VEK_PIXEL_FORMAT_BGR_48_BE) ||
                (format >= VEK_PIXEL_FORMAT_RGBA_64_LE && format <= VEK_PIXEL_FORMAT_XBGR_64_BE)) {
                return FAMILY_SAMPLES;
            }
            if ((format >= VEK_PIXEL_FORMAT_RGB_96_LE_FLOAT && format <= VEK_PIXEL_FORMAT_BGR_96_BE_FLOAT) ||
                (format >= VEK_PIXEL_FORMAT_RGBA_128_LE_FLOAT && format <= VEK_PIXEL_FORMAT_XBGR_128_BE_FLOAT)) {
                return FAMILY_FLOAT_SAMPLES;
            }
            return FAMILY_NONE;
        default:
            return FAMILY_NONE;
    }
}

// The channel slot of each sample in memory order; 3 is alpha or the X filler.
uint32_t slotOrder(PixelChannelOrderEnum p_order, uint32_t p_slots[4])
{
    static const uint32_t kRGB[] = {0, 1, 2};
    static const uint32_t kBGR[] = {2, 1, 0};
    static const uint32_t kRGBA[] = {0, 1, 2, 3};
    static const uint32_t kARGB[] = {3, 0, 1, 2};
    static const uint32_t kBGRA[] = {2, 1, 0, 3};
    static const uint32_t kABGR[] = {3, 2, 1, 0};
    // An order without a case below counts as R, G, B, A. A three-sample order leaves p_slots[3]
    // unset, so callers must loop only to the returned count.
    const uint32_t* order = kRGBA;
    uint32_t count = 4;
    switch (p_order) {
        case VEK_PIXEL_CHANNEL_ORDER_RGB: order = kRGB; count = 3; break;
        case VEK_PIXEL_CHANNEL_ORDER_BGR: order = kBGR; count = 3; break;
        case VEK_PIXEL_CHANNEL_ORDER_ARGB: order = kARGB; break;
        case VEK_PIXEL_CHANNEL_ORDER_BGRA: order = kBGRA; break;
        case VEK_PIXEL_CHANNEL_ORDER_ABGR: order = kABGR; break;
        default: break;
    }
    std::memcpy(p_slots, order, count * sizeof(uint32_t));
    return count;
}

uint64_t maxOf(uint32_t p_bits)
{
    // Shifting a 64-bit value by 64 is undefined in C++, so that width is answered apart. 8 bits
    // give 255 and 0 bits give 0.
    return p_bits >= 64 ? ~uint64_t(0) : (uint64_t(1) << p_bits) - 1;
}

bool_t isBigEndian(const PixelFormatDescriptor& p_format)
{
    return p_format.m_byteOrder == VEK_PIXEL_BYTE_ORDER_BIG_ENDIAN;
}

// An unsigned value of p_bytes bytes, little or big endian.
uint64_t readWord(const uint8_t* p_bytes, uint32_t p_count, bool_t p_bigEndian)
{
    // Goes from the most significant byte down: the bytes 0x12 0x34 read as 0x1234 big endian and
    // as 0x3412 little endian, whatever the byte order of the machine.
    uint64_t value = 0;
    for (uint32_t index = 0; index < p_count; ++index) {
        const uint32_t at = p_bigEndian ? index : p_count - 1 - index;
        value = (value << 8) | p_bytes[at];
    }
    return value;
}

void writeWord(uint8_t* p_bytes, uint32_t p_count, bool_t p_bigEndian, uint64_t p_value)
{
    for (uint32_t index = 0; index < p_count; ++index) {
        const uint32_t at = p_bigEndian ? p_count - 1 - index : index;
        p_bytes[at] = static_cast<uint8_t>(p_value >> (8 * index));
    }
}

float readFloat(const uint8_t* p_bytes, bool_t p_bigEndian)
{
    const uint32_t bits = static_cast<uint32_t>(readWord(p_bytes, 4, p_bigEndian));
    float value;
    std::memcpy(&value, &bits, sizeof(value));
    return value;
}

double readDouble(const uint8_t* p_bytes, bool_t p_bigEndian)
{
    const uint64_t bits = readWord(p_bytes, 8, p_bigEndian);
    double value;
    std::memcpy(&value, &bits, sizeof(value));
    return value;
}

void writeFloat(uint8_t* p_bytes, bool_t p_bigEndian, float p_value)
{
    uint32_t bits;
    std::memcpy(&bits, &p_value, sizeof(bits));
    writeWord(p_bytes, 4, p_bigEndian, bits);
}

void writeDouble(uint8_t* p_bytes, bool_t p_bigEndian, double p_value)
{
    uint64_t bits;
    std::memcpy(&bits, &p_value, sizeof(bits));
    writeWord(p_bytes, 8, p_bigEndian, bits);
}

// Integer value of width p_from widened or narrowed to p_to bits.
uint64_t scaleInteger(uint64_t p_value, uint32_t p_from, uint32_t p_to)
{
    // Widening shifts the value up and fills the new low bits with ones if any of the value's own
    // lowest step bits is set, so the maximum stays the maximum. From 5 to 8 bits, 31 gives 248 +
    // 7 = 255, 16 gives 128 and 0 stays 0. Narrowing drops low bits: 200 from 8 to 5 bits gives
    // 25.
    if (p_to > p_from) {
        const uint32_t step = p_to - p_from;
        const uint64_t low = (uint64_t(1) << step) - 1;
        return (p_value << step) + ((p_value & low) != 0 ? low : 0);
    }
    return p_value >> (p_from - p_to);
}

// Maps 0.0 to 1.0 onto 0 to maxOf(p_bits) and cuts off the fraction: 0.5 at 8 bits is 127.5 and
// gives 127. The clamp has to come first, because converting a negative or too large double to an
// unsigned integer is undefined.
uint64_t floatToInteger(double p_value, uint32_t p_bits)
{
    // Not a number reads as 0.
    const double clamped = !(p_value > 0.0) ? 0.0 : (p_value > 1.0 ? 1.0 : p_value);
    return static_cast<uint64_t>(clamped * static_cast<double>(maxOf(p_bits)));
}

// Channel p_slot of the sample at p_bits bits.
uint64_t integerChannel(const PixelSample& p_sample, uint32_t p_slot, uint32_t p_bits)
{
    if (p_sample.m_isDouble) {
        return floatToInteger(p_sample.m_doubles[p_slot], p_bits);
    }
    if (p_sample.m_isFloat) {
        return floatToInteger(p_sample.m_floats[p_slot], p_bits);
    }
    return scaleInteger(p_sample.m_values[p_slot], p_sample.m_widths[p_slot], p_bits);
}

// An integer channel is scaled by the maximum of its width: 51 at 8 bits gives 51 / 255, about
// 0.2. The width must not be 0, since maxOf(0) is 0 and leaves no scale; this is why a sample read
// from an RGB format without alpha still needs a width in slot 3.
double doubleChannel(const PixelSample& p_sample, uint32_t p_slot)
{
    if (p_sample.m_isDouble) {
        return p_sample.m_doubles[p_slot];
    }
    if (p_sample.m_isFloat) {
        return p_sample.m_floats[p_slot];
    }
    return p_sample.m_values[p_slot] * (1.0 / static_cast<double>(maxOf(p_sample.m_widths[p_slot])));
}

float floatChannel(const PixelSample& p_sample, uint32_t p_slot)
{
    if (p_sample.m_isDouble) {
        return static_cast<float>(p_sample.m_doubles[p_slot]);
    }
    if (p_sample.m_isFloat) {
        return p_sample.m_floats[p_slot];
    }
    return static_cast<float>(p_sample.m_values[p_slot]) *
           (1.0f / static_cast<float>(maxOf(p_sample.m_widths[p_slot])));
}

void setInteger(PixelSample& p_sample, uint32_t p_slot, uint64_t p_value, uint32_t p_width)
{
    p_sample.m_values[p_slot] = static_cast<uint32_t>(p_value);
    p_sample.m_widths[p_slot] = p_width;
}

}  // namespace

bool_t vek_canReadPixelSample(const PixelFormatDescriptor& p_format)
{
    return familyOf(p_format) != FAMILY_NONE;
}

bool_t vek_canWritePixelSample(const PixelFormatDescriptor& p_format, bool_t p_fromFloat)
{
    const Family family = familyOf(p_format);
    switch (family) {
        case FAMILY_BIT:
            // The writer's bit branch looks only at m_values, which stay 0 in a float sample, so a
            // float source is refused.
            return !p_fromFloat;
        case FAMILY_SINGLE:
        case FAMILY_SINGLE_FLOAT:
        case FAMILY_SINGLE_DOUBLE:
        case FAMILY_PACKED:
            return 1;
        case FAMILY_SAMPLES:
        case FAMILY_FLOAT_SAMPLES:
            // The 24-bit formats have samples of one byte, where byte order makes no difference;
            // formats with wider samples are accepted only if they are not big endian.
            return p_format.m_bitsPerPixel == 24 || !isBigEndian(p_format);
        // FAMILY_PAIR ends here too: it can be read, but vek_writePixelSample has no branch for
        // it.
        default:
            return 0;
    }
}

void vek_readPixelSample(const PixelFormatDescriptor& p_format, const uint8_t* p_row, uint32_t p_column,
                         PixelSample& p_sample)
{
    // Callers may reuse one sample for many pixels, so flags and values of the pixel before must
    // not remain. A format of FAMILY_NONE leaves the sample all zero.
    std::memset(&p_sample, 0, sizeof(p_sample));
    const bool_t bigEndian = isBigEndian(p_format);
    const uint32_t bytes = p_format.m_bitsPerPixel / 8;
    const uint8_t* pixel = p_row + size_t(p_column) * bytes;
    const bool_t alphaOnly = p_format.m_colorModel == VEK_PIXEL_COLOR_MODEL_ALPHA;
    const uint32_t valueSlot = alphaOnly ? 3 : 0;
    switch (familyOf(p_format)) {
        case FAMILY_BIT:
        case FAMILY_SINGLE: {
            const uint32_t bits = p_format.m_bitsPerPixel;
            // Bits run from the most significant down: column 10 lies in byte 1 and is shifted
            // right by 7 - 2 = 5. A 24-bit sample is read as little endian whatever the format's
            // byte order, and the writer must keep to the same rule.
            const uint64_t value = bits == 1 ? (p_row[p_column >> 3] >> (7 - (p_column & 7))) & 1u
                                             : readWord(pixel, bytes, bits == 24 ? 0 : bigEndian);
            // Luminance in every colour channel, opaque; alpha over white.
            for (uint32_t slot = 0; slot < 4; ++slot) {
                setInteger(p_sample, slot, maxOf(bits), bits);
            }
            if (alphaOnly) {
                setInteger(p_sample, 3, value, bits);
            } else {
                for (uint32_t slot = 0; slot < 3; ++slot) {
                    setInteger(p_sample, slot, value, bits);
                }
            }
            return;
        }
        case FAMILY_SINGLE_FLOAT:
        case FAMILY_SINGLE_DOUBLE: {
            const bool_t isDouble = p_format.m_bitsPerPixel == 64;
            const double value = isDouble ? readDouble(pixel, bigEndian) : readFloat(pixel, bigEndian);
            p_sample.m_isDouble = isDouble;
            p_sample.m_isFloat = !isDouble;
            for (uint32_t slot = 0; slot < 4; ++slot) {
                const double channel = slot == valueSlot || (!alphaOnly && slot < 3) ? value : (slot == 3 ? 1.0 : 0.0);
                p_sample.m_doubles[slot] = channel;
                p_sample.m_floats[slot] = static_cast<float>(channel);
            }
            return;
        }
        case FAMILY_PAIR: {
            const uint32_t width = p_format.m_bitsPerPixel / 2;
            const uint32_t sampleBytes = width / 8;
            const uint64_t first = readWord(pixel, sampleBytes, bigEndian);
            const uint64_t second = readWord(pixel + sampleBytes, sampleBytes, bigEndian);
            // The channel order decides which of the two samples is alpha. The other one is
            // repeated in the three colour slots, so a grey pixel reaches an RGB format as equal
            // red, green and blue.
            const bool_t alphaFirst = p_format.m_channelOrder == VEK_PIXEL_CHANNEL_ORDER_ALPHA_VALUE;
            for (uint32_t slot = 0; slot < 3; ++slot) {
                setInteger(p_sample, slot, alphaFirst ? second : first, width);
            }
            setInteger(p_sample, 3, alphaFirst ? first : second, width);
            return;
        }
        case FAMILY_PACKED: {
            uint64_t value = 0;
            // Only two-byte words follow the format's byte order. The others take the first byte
            // as the most significant, so the masks of a 32-bit format follow memory order:
            // 0xFF000000 selects the first byte. The writer has to match this.
            if (bytes == 2) {
                value = readWord(pixel, 2, bigEndian);
            } else {
                value = readWord(pixel, bytes, 1);  // first byte most significant
            }
            for (uint32_t slot = 0; slot < 4; ++slot) {
                // With mask 0x07E0, shift 5 and 6 bits, the word 0xFFFF gives 63. A format without
                // alpha bits gets width 0 in slot 3 here, which the step after the switch
                // replaces.
                setInteger(p_sample, slot, (value & p_format.m_masks[slot]) >> p_format.m_shifts[slot],
                           p_format.m_bits[slot]);
            }
            break;
        }
        case FAMILY_SAMPLES: {
            uint32_t slots[4];
            const uint32_t count = slotOrder(p_format.m_channelOrder, slots);
            const uint32_t sampleBytes = bytes / count;
            for (uint32_t index = 0; index < count; ++index) {
                const uint32_t slot = slots[index];
                if (slot == 3 && p_format.m_bits[3] == 0) {
                    // The X sample is not read, so its filler bytes cannot pass for alpha; slot 3
                    // is filled as opaque after the switch.
                    continue;
                }
                setInteger(p_sample, slot, readWord(pixel + index * sampleBytes, sampleBytes, bigEndian),
                           sampleBytes * 8);
            }
            break;
        }
        case FAMILY_FLOAT_SAMPLES: {
            uint32_t slots[4];
            const uint32_t count = slotOrder(p_format.m_channelOrder, slots);
            p_sample.m_isFloat = 1;
            // Covers formats with three samples or an X sample; a real alpha sample overwrites it
            // in the loop.
            p_sample.m_floats[3] = 1.0f;
            for (uint32_t index = 0; index < count; ++index) {
                const uint32_t slot = slots[index];
                if (slot == 3 && p_format.m_bits[3] == 0) {
                    continue;
                }
                p_sample.m_floats[slot] = readFloat(pixel + index * 4, bigEndian);
            }
            return;
        }
        default:
            return;
    }
    // An RGB format without alpha is opaque at the red width.
    if (p_format.m_bits[3] == 0) {
        // A 5-bit red gives an alpha of 31 at 5 bits, which scaleInteger widens to 255 for an
        // 8-bit alpha. Only the branches that leave the switch by break get here.
        setInteger(p_sample, 3, maxOf(p_sample.m_widths[0]), p_sample.m_widths[0]);
    }
}

void vek_writePixelSample(const PixelFormatDescriptor& p_format, uint8_t* p_row, uint32_t p_column,
                          const PixelSample& p_sample, bool_t p_premultiply)
{
    const bool_t bigEndian = isBigEndian(p_format);
    const uint32_t bytes = p_format.m_bitsPerPixel / 8;
    uint8_t* pixel = p_row + size_t(p_column) * bytes;
    const bool_t alphaOnly = p_format.m_colorModel == VEK_PIXEL_COLOR_MODEL_ALPHA;
    const uint32_t valueSlot = alphaOnly ? 3 : 0;
    switch (familyOf(p_format)) {
        case FAMILY_BIT: {
            uint8_t& byte = p_row[p_column >> 3];
            // Clearing the byte at its first column removes the old bits, and the other columns
            // only add ones. Columns must therefore be written in ascending order from a multiple
            // of 8: writing column 8 after column 9 would wipe out the bit of column 9.
            if ((p_column & 7) == 0) {
                byte = 0;
            }
            // There is no threshold at half: an 8-bit value of 1 sets the bit just as 255 does.
            const bool_t set = p_sample.m_values[valueSlot] != 0;
            if (set) {
                byte = static_cast<uint8_t>(byte | (0x80u >> (p_column & 7)));
            }
            return;
        }
        case FAMILY_SINGLE: {
            const uint32_t bits = p_format.m_bitsPerPixel;
            // A luminance format takes slot 0 alone; red, green and blue are not mixed into a
            // grey.
            writeWord(pixel, bytes, bits == 24 ? 0 : bigEndian, integerChannel(p_sample, valueSlot, bits));
            return;
        }
        case FAMILY_SINGLE_FLOAT:
            writeFloat(pixel, bigEndian, floatChannel(p_sample, valueSlot));
            return;
        case FAMILY_SINGLE_DOUBLE:
            writeDouble(pixel, bigEndian, doubleChannel(p_sample, valueSlot));
            return;
        case FAMILY_PACKED: {
            uint64_t channels[4];
            for (uint32_t slot = 0; slot < 4; ++slot) {
                // A channel without bits is written as zeros, so the filler bits of a packed
                // format are cleared, unlike the X sample in the FAMILY_SAMPLES branch.
                channels[slot] = p_format.m_bits[slot] == 0 ? 0 : integerChannel(p_sample, slot, p_format.m_bits[slot]);
            }
            // Elsewhere p_premultiply has no effect: float and double samples, words of one or two
            // bytes and formats without alpha are stored as they are.
            const bool_t premultiply = p_premultiply && !p_sample.m_isFloat && !p_sample.m_isDouble &&
                                       bytes == 4 && p_format.m_bits[3] != 0;
            uint64_t value = 0;
            for (uint32_t slot = 0; slot < 4; ++slot) {
                // The shift divides by 256: 200 at alpha 128 gives 25600 >> 8 = 100, and 255 at
                // alpha 255 gives 254. Alpha itself is stored unscaled.
                const uint64_t channel = premultiply && slot < 3 ? (channels[slot] * channels[3]) >> 8 : channels[slot];
                value |= channel << p_format.m_shifts[slot];
            }
            writeWord(pixel, bytes, bytes == 2 ? bigEndian : 1, value);
            return;
        }
        case FAMILY_SAMPLES: {
            uint32_t slots[4];
            const uint32_t count = slotOrder(p_format.m_channelOrder, slots);
            const uint32_t sampleBytes = bytes / count;
            for (uint32_t index = 0; index < count; ++index) {
                const uint32_t slot = slots[index];
                if (slot == 3 && p_format.m_bits[3] == 0) {
                    continue;  // the X sample keeps what it held
                }
                writeWord(pixel + index * sampleBytes, sampleBytes, bigEndian,
                          integerChannel(p_sample, slot, sampleBytes * 8));
            }
            return;
        }
        case FAMILY_FLOAT_SAMPLES: {
            uint32_t slots[4];
            const uint32_t count = slotOrder(p_format.m_channelOrder, slots);
            for (uint32_t index = 0; index < count; ++index) {
                const uint32_t slot = slots[index];
                if (slot == 3 && p_format.m_bits[3] == 0) {
                    continue;
                }
                writeFloat(pixel + index * 4, bigEndian, floatChannel(p_sample, slot));
            }
            return;
        }
        default:
            return;
    }
}

namespace {

// These conditions make each byte of a pixel one whole channel or filler, which a byte map relies
// on. Channels of 5 or 6 bits share bytes and cannot be moved that way.
bool_t isWholeByteRGB(const PixelFormatDescriptor& p_format)
{
    return p_format.m_colorModel == VEK_PIXEL_COLOR_MODEL_RGB &&
           p_format.m_channelType == VEK_PIXEL_CHANNEL_TYPE_UNSIGNED_INTEGER &&
           (p_format.m_bitsPerPixel == 24 || p_format.m_bitsPerPixel == 32) && p_format.m_bits[0] == 8 &&
           p_format.m_bits[1] == 8 && p_format.m_bits[2] == 8 && (p_format.m_bits[3] == 0 || p_format.m_bits[3] == 8);
}

// How the taken destination bytes pick their source bytes: any way, the
// same positions, or with bytes 0 and 2 swapped (fixed shifts run faster).
enum PixelByteOrder { PIXEL_BYTES_ANY, PIXEL_BYTES_SAME, PIXEL_BYTES_SWAP_02 };

// Gives the source byte for destination byte p_byte in the two fixed orders: the swap exchanges 0
// and 2 and leaves 1 and 3. Being constexpr, it lets the shifts of the pixel loop be known at
// compile time. For PIXEL_BYTES_ANY the loop uses the map's own table instead.
template <PixelByteOrder Order>
constexpr uint32_t fixedSourceByte(uint32_t p_byte)
{
    return Order == PIXEL_BYTES_SWAP_02 && p_byte != 1 && p_byte != 3 ? 2 - p_byte : p_byte;
}

// Pixels are gathered into little-endian words, byte k at bits 8k.
template <uint32_t SrcBytes, uint32_t DstBytes, bool Keep, PixelByteOrder Order>
void convertPixelBytesOf(const PixelByteMap& p_map, const uint8_t* p_srcRow, uint8_t* p_dstRow, uint32_t p_columns)
{
    uint32_t shifts[DstBytes];
    uint32_t masks[DstBytes];
    for (uint32_t byte = 0; byte < DstBytes; ++byte) {
        // A constant or kept byte has take mask 0, so the shift entered for it does not matter.
        shifts[byte] = Order == PIXEL_BYTES_ANY ? p_map.m_sourceByte[byte] * 8 : fixedSourceByte<Order>(byte) * 8;
        masks[byte] = p_map.m_takeMask[byte];
    }
    const uint32_t constants = p_map.m_constants;
    const uint32_t keepMask = p_map.m_keepMask;
    for (uint32_t column = 0; column < p_columns; ++column) {
        const uint8_t* in = p_srcRow + size_t(column) * SrcBytes;
        uint8_t* out = p_dstRow + size_t(column) * DstBytes;
        uint32_t source = uint32_t(in[0]) | (uint32_t(in[1]) << 8) | (uint32_t(in[2]) << 16);
        if (SrcBytes == 4) {
            source |= uint32_t(in[3]) << 24;
        }
        uint32_t value = constants;
        for (uint32_t byte = 0; byte < DstBytes; ++byte) {
            const uint32_t shift = Order == PIXEL_BYTES_ANY ? shifts[byte] : fixedSourceByte<Order>(byte) * 8;
            // With bytes 0 and 2 swapped, a source pixel 01 02 03 is gathered as 0x030201;
            // destination byte 0 takes source >> 16 = 03, byte 1 takes 02 and byte 2 takes 01. In
            // a four-byte destination, constants of 0xFF000000 supply byte 3.
            value |= ((source >> shift) & masks[byte]) << (8 * byte);
        }
        for (uint32_t byte = 0; byte < DstBytes; ++byte) {
            // The old byte has to be fetched before the next statement overwrites it. With Keep
            // false the destination is not read at all.
            const uint8_t kept = Keep ? static_cast<uint8_t>(out[byte] & (keepMask >> (8 * byte))) : 0;
            out[byte] = static_cast<uint8_t>((value >> (8 * byte)) | kept);
        }
    }
}

template <uint32_t SrcBytes, uint32_t DstBytes, PixelByteOrder Order>
void convertPixelBytesOf(const PixelByteMap& p_map, const uint8_t* p_srcRow, uint8_t* p_dstRow, uint32_t p_columns)
{
    // Turns the mask's run-time value into a template argument, so the pixel loop carries no test
    // for it.
    if (p_map.m_keepMask != 0) {
        convertPixelBytesOf<SrcBytes, DstBytes, true, Order>(p_map, p_srcRow, p_dstRow, p_columns);
    } else {
        convertPixelBytesOf<SrcBytes, DstBytes, false, Order>(p_map, p_srcRow, p_dstRow, p_columns);
    }
}

template <PixelByteOrder Order>
bool_t isPixelByteOrder(const PixelByteMap& p_map)
{
    // Only bytes taken from the source count, so a map from three to four bytes with a constant
    // alpha can still have a fixed order.
    for (uint32_t byte = 0; byte < p_map.m_dstBytes; ++byte) {
        if (p_map.m_takeMask[byte] != 0 && p_map.m_sourceByte[byte] != fixedSourceByte<Order>(byte)) {
            return 0;
        }
    }
    return 1;
}

template <uint32_t SrcBytes, uint32_t DstBytes>
void convertPixelBytesOf(const PixelByteMap& p_map, const uint8_t* p_srcRow, uint8_t* p_dstRow, uint32_t p_columns)
{
    // The fixed orders are only a faster way to the same bytes; the last branch would give the
    // right result for them too.
    if (isPixelByteOrder<PIXEL_BYTES_SAME>(p_map)) {
        convertPixelBytesOf<SrcBytes, DstBytes, PIXEL_BYTES_SAME>(p_map, p_srcRow, p_dstRow, p_columns);
    } else if (isPixelByteOrder<PIXEL_BYTES_SWAP_02>(p_map)) {
        convertPixelBytesOf<SrcBytes, DstBytes, PIXEL_BYTES_SWAP_02>(p_map, p_srcRow, p_dstRow, p_columns);
    } else {
        convertPixelBytesOf<SrcBytes, DstBytes, PIXEL_BYTES_ANY>(p_map, p_srcRow, p_dstRow, p_columns);
    }
}

}  // namespace

bool_t vek_getPixelByteMap(const PixelFormatDescriptor& p_srcFormat, const PixelFormatDescriptor& p_dstFormat,
                           bool_t p_premultiply, PixelByteMap& p_map)
{
    // Premultiplied colours depend on two source bytes at once, which a map of whole bytes cannot
    // express. After any refusal p_map is unchanged and must not be used as a result.
    if (p_premultiply || !isWholeByteRGB(p_srcFormat) || !isWholeByteRGB(p_dstFormat) ||
        !vek_canReadPixelSample(p_srcFormat) || !vek_canWritePixelSample(p_dstFormat, 0)) {
        return 0;
    }
    // Distinct bytes within each probe and between the probes.
    static const uint8_t s_sources[3][4] = {
        {0x01, 0x02, 0x03, 0x04}, {0xFE, 0xFD, 0xFC, 0xFB}, {0x5A, 0xA5, 0x3C, 0xC3}};
    static const uint8_t s_destinations[3][4] = {
        {0x11, 0x12, 0x13, 0x14}, {0xE1, 0xE2, 0xE3, 0xE4}, {0x66, 0x99, 0x77, 0x88}};
    uint8_t written[3][4];
    PixelSample sample;
    for (uint32_t probe = 0; probe < 3; ++probe) {
        // The destination is preset with known bytes, so that a byte the writer leaves alone can
        // be told from one it writes.
        std::memcpy(written[probe], s_destinations[probe], 4);
        vek_readPixelSample(p_srcFormat, s_sources[probe], 0, sample);
        vek_writePixelSample(p_dstFormat, written[probe], 0, sample, 0);
    }
    PixelByteMap map = {};
    map.m_srcBytes = p_srcFormat.m_bitsPerPixel / 8;
    map.m_dstBytes = p_dstFormat.m_bitsPerPixel / 8;
    for (uint32_t byte = 0; byte < map.m_dstBytes; ++byte) {
        bool_t found = 0;
        for (uint32_t source = 0; source < map.m_srcBytes && !found; ++source) {
            // The match must hold in all three probes, since in one alone a constant could equal a
            // source byte by chance. From RGB to BGR, destination byte 0 comes out as 0x03, 0xFC
            // and 0x3C, which is source byte 2 each time.
            found = written[0][byte] == s_sources[0][source] && written[1][byte] == s_sources[1][source] &&
                    written[2][byte] == s_sources[2][source];
            if (found) {
                map.m_sourceByte[byte] = source;
                map.m_takeMask[byte] = 0xFF;
            }
        }
        if (found) {
            continue;
        }
        if (written[0][byte] == s_destinations[0][byte] && written[1][byte] == s_destinations[1][byte] &&
            written[2][byte] == s_destinations[2][byte]) {
            map.m_keepMask |= 0xFFu << (8 * byte);
        } else if (written[0][byte] == written[1][byte] && written[1][byte] == written[2][byte]) {
            // An 8-bit alpha for a source without one is 255 in every probe and lands here as 0xFF
            // at its byte's place. A filler byte written as 0 adds nothing to m_constants and is
            // marked only by its take mask of 0.
            map.m_constants |= uint32_t(written[0][byte]) << (8 * byte);
        } else {
            // The byte changes with the source but is no plain copy of one source byte, so no map
            // can describe it.
            return 0;
        }
    }
    p_map = map;
    return 1;
}

void vek_convertPixelBytes(const PixelByteMap& p_map, const uint8_t* p_srcRow, uint8_t* p_dstRow, uint32_t p_columns)
{
    // Every byte to its own place: the row is copied.
    bool_t identity = p_map.m_srcBytes == p_map.m_dstBytes && p_map.m_constants == 0 && p_map.m_keepMask == 0;
    // The take mask must be tested as well: a byte that is always written as 0 leaves m_constants
    // at 0, and copying the row would carry the source's filler into it.
    for (uint32_t byte = 0; identity && byte < p_map.m_dstBytes; ++byte) {
        identity = p_map.m_sourceByte[byte] == byte && p_map.m_takeMask[byte] == 0xFF;
    }
    if (identity) {
        std::memmove(p_dstRow, p_srcRow, size_t(p_columns) * p_map.m_dstBytes);
        return;
    }
    // A size other than 3 is handled as 4, so p_map must come from a successful
    // vek_getPixelByteMap, which gives no other sizes.
    if (p_map.m_srcBytes == 3) {
        if (p_map.m_dstBytes == 3) {
            convertPixelBytesOf<3, 3>(p_map, p_srcRow, p_dstRow, p_columns);
        } else {
            convertPixelBytesOf<3, 4>(p_map, p_srcRow, p_dstRow, p_columns);
        }
    } else if (p_map.m_dstBytes == 3) {
        convertPixelBytesOf<4, 3>(p_map, p_srcRow, p_dstRow, p_columns);
    } else {
        convertPixelBytesOf<4, 4>(p_map, p_srcRow, p_dstRow, p_columns);
    }
}

}  // namespace vek

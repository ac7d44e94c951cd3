#include "vek_common/graphics/vek_pixel_format.h"

#include "vek_common/base/vek_log.h"
#include "vek_common/graphics/vek_color.h"

#include <cstring>

using vek::PixelFormatDescriptor;
using vek::PixelFormatEnum;

namespace {

// Width, byte order and number type of one format of a family.
struct FormatVariant {
    uint32_t m_bits;
    vek::PixelByteOrderEnum m_byteOrder;
    vek::PixelChannelTypeEnum m_channelType;
};

constexpr vek::PixelByteOrderEnum kNone = vek::VEK_PIXEL_BYTE_ORDER_NONE;
constexpr vek::PixelByteOrderEnum kLittle = vek::VEK_PIXEL_BYTE_ORDER_LITTLE_ENDIAN;
constexpr vek::PixelByteOrderEnum kBig = vek::VEK_PIXEL_BYTE_ORDER_BIG_ENDIAN;
constexpr vek::PixelChannelTypeEnum kBit = vek::VEK_PIXEL_CHANNEL_TYPE_BIT;
constexpr vek::PixelChannelTypeEnum kUnsigned = vek::VEK_PIXEL_CHANNEL_TYPE_UNSIGNED_INTEGER;
constexpr vek::PixelChannelTypeEnum kFloat = vek::VEK_PIXEL_CHANNEL_TYPE_FLOAT;
constexpr vek::PixelChannelTypeEnum kHalf = vek::VEK_PIXEL_CHANNEL_TYPE_HALF_FLOAT;
constexpr vek::PixelChannelTypeEnum kDouble = vek::VEK_PIXEL_CHANNEL_TYPE_DOUBLE;

// INDEX (first six), LUMINANCE and ALPHA, in family order.
constexpr FormatVariant kSingleChannelVariants[15] = {
    {1, kNone, kBit},     {2, kNone, kUnsigned},   {4, kNone, kUnsigned},  {8, kNone, kUnsigned},
    {16, kLittle, kUnsigned}, {16, kBig, kUnsigned}, {16, kLittle, kHalf},   {16, kBig, kHalf},
    {24, kNone, kUnsigned}, {32, kLittle, kUnsigned}, {32, kBig, kUnsigned}, {32, kLittle, kFloat},
    {32, kBig, kFloat},   {64, kLittle, kDouble},  {64, kBig, kDouble},
};

// INDEX_ALPHA and ALPHA_INDEX (first six), LUMINANCE_ALPHA and ALPHA_LUMINANCE.
constexpr FormatVariant kTwoChannelVariants[16] = {
    {2, kNone, kBit},        {4, kNone, kUnsigned},   {8, kNone, kUnsigned},    {16, kNone, kUnsigned},
    {32, kLittle, kUnsigned}, {32, kBig, kUnsigned},  {32, kLittle, kHalf},     {32, kBig, kHalf},
    {48, kLittle, kUnsigned}, {48, kBig, kUnsigned},  {64, kLittle, kUnsigned}, {64, kBig, kUnsigned},
    {64, kLittle, kFloat},   {64, kBig, kFloat},     {128, kLittle, kDouble},  {128, kBig, kDouble},
};

// Channel letters of the RGB orders, in memory order: 0 R, 1 G, 2 B, 3 A, 4 X.
struct ChannelLayout {
    vek::PixelChannelOrderEnum m_order;
    uint8_t m_count;
    uint8_t m_channels[4];
};

constexpr uint8_t kR = 0;
constexpr uint8_t kG = 1;
constexpr uint8_t kB = 2;
constexpr uint8_t kA = 3;
constexpr uint8_t kX = 4;

constexpr ChannelLayout kLayoutRGB = {vek::VEK_PIXEL_CHANNEL_ORDER_RGB, 3, {kR, kG, kB, 0}};
constexpr ChannelLayout kLayoutBGR = {vek::VEK_PIXEL_CHANNEL_ORDER_BGR, 3, {kB, kG, kR, 0}};
// RGBA, RGBX, ARGB, XRGB, BGRA, BGRX, ABGR, XBGR: the order of the 32-, 64-
// and 128-bit families.
constexpr ChannelLayout kFourLayouts[8] = {
    {vek::VEK_PIXEL_CHANNEL_ORDER_RGBA, 4, {kR, kG, kB, kA}}, {vek::VEK_PIXEL_CHANNEL_ORDER_RGBA, 4, {kR, kG, kB, kX}},
    {vek::VEK_PIXEL_CHANNEL_ORDER_ARGB, 4, {kA, kR, kG, kB}}, {vek::VEK_PIXEL_CHANNEL_ORDER_ARGB, 4, {kX, kR, kG, kB}},
    {vek::VEK_PIXEL_CHANNEL_ORDER_BGRA, 4, {kB, kG, kR, kA}}, {vek::VEK_PIXEL_CHANNEL_ORDER_BGRA, 4, {kB, kG, kR, kX}},
    {vek::VEK_PIXEL_CHANNEL_ORDER_ABGR, 4, {kA, kB, kG, kR}}, {vek::VEK_PIXEL_CHANNEL_ORDER_ABGR, 4, {kX, kB, kG, kR}},
};

bool hasAlpha(const ChannelLayout& p_layout)
{
    for (uint32_t i = 0; i < p_layout.m_count; ++i) {
        if (p_layout.m_channels[i] == kA) {
            return true;
        }
    }
    return false;
}

// Channel array index of a letter; padding uses the alpha slot.
uint32_t channelIndex(uint8_t p_letter) { return p_letter == kX ? 3 : p_letter; }

// Packed 8- and 16-bit formats: bits and shifts of R, G, B, A (or X).
struct PackedFormat {
    vek::PixelChannelOrderEnum m_order;
    bool m_hasAlpha;
    uint32_t m_bits[4];
    uint32_t m_shifts[4];
};

// In the order of the 16-bit family (each with an _LE and a _BE number).
constexpr PackedFormat kPacked16[22] = {
    {vek::VEK_PIXEL_CHANNEL_ORDER_RGB, false, {5, 6, 5, 0}, {11, 5, 0, 0}},   // RGB_565
    {vek::VEK_PIXEL_CHANNEL_ORDER_RGB, false, {6, 5, 5, 0}, {10, 5, 0, 0}},   // RGB_655
    {vek::VEK_PIXEL_CHANNEL_ORDER_RGB, false, {5, 5, 6, 0}, {11, 6, 0, 0}},   // RGB_556
    {vek::VEK_PIXEL_CHANNEL_ORDER_RGBA, true, {5, 5, 5, 1}, {11, 6, 1, 0}},   // RGBA_5551
    {vek::VEK_PIXEL_CHANNEL_ORDER_RGBA, true, {4, 4, 4, 4}, {12, 8, 4, 0}},   // RGBA_4444
    {vek::VEK_PIXEL_CHANNEL_ORDER_RGBA, false, {5, 5, 5, 0}, {11, 6, 1, 0}},  // RGBX_5551
    {vek::VEK_PIXEL_CHANNEL_ORDER_RGBA, false, {4, 4, 4, 0}, {12, 8, 4, 0}},  // RGBX_4444
    {vek::VEK_PIXEL_CHANNEL_ORDER_ARGB, true, {5, 5, 5, 1}, {10, 5, 0, 15}},  // ARGB_1555
    {vek::VEK_PIXEL_CHANNEL_ORDER_ARGB, true, {4, 4, 4, 4}, {8, 4, 0, 12}},   // ARGB_4444
    {vek::VEK_PIXEL_CHANNEL_ORDER_ARGB, false, {5, 5, 5, 0}, {10, 5, 0, 15}}, // XRGB_1555
    {vek::VEK_PIXEL_CHANNEL_ORDER_ARGB, false, {4, 4, 4, 0}, {8, 4, 0, 12}},  // XRGB_4444
    {vek::VEK_PIXEL_CHANNEL_ORDER_BGR, false, {5, 6, 5, 0}, {0, 5, 11, 0}},   // BGR_565
    {vek::VEK_PIXEL_CHANNEL_ORDER_BGR, false, {5, 5, 6, 0}, {0, 5, 10, 0}},   // BGR_655
    {vek::VEK_PIXEL_CHANNEL_ORDER_BGR, false, {6, 5, 5, 0}, {0, 6, 11, 0}},   // BGR_556
    {vek::VEK_PIXEL_CHANNEL_ORDER_BGRA, true, {5, 5, 5, 1}, {1, 6, 11, 0}},   // BGRA_5551
    {vek::VEK_PIXEL_CHANNEL_ORDER_BGRA, true, {4, 4, 4, 4}, {4, 8, 12, 0}},   // BGRA_4444
    {vek::VEK_PIXEL_CHANNEL_ORDER_BGRA, false, {5, 5, 5, 0}, {1, 6, 11, 0}},  // BGRX_5551
    {vek::VEK_PIXEL_CHANNEL_ORDER_BGRA, false, {4, 4, 4, 0}, {4, 8, 12, 0}},  // BGRX_4444
    {vek::VEK_PIXEL_CHANNEL_ORDER_ABGR, true, {5, 5, 5, 1}, {0, 5, 10, 15}},  // ABGR_1555
    {vek::VEK_PIXEL_CHANNEL_ORDER_ABGR, true, {4, 4, 4, 4}, {0, 4, 8, 12}},   // ABGR_4444
    {vek::VEK_PIXEL_CHANNEL_ORDER_ABGR, false, {5, 5, 5, 0}, {0, 5, 10, 15}}, // XBGR_1555
    {vek::VEK_PIXEL_CHANNEL_ORDER_ABGR, false, {4, 4, 4, 0}, {0, 4, 8, 12}},  // XBGR_4444
};

constexpr PackedFormat kPacked8[2] = {
    {vek::VEK_PIXEL_CHANNEL_ORDER_RGB, false, {3, 3, 2, 0}, {5, 2, 0, 0}},  // RGB_332_8
    {vek::VEK_PIXEL_CHANNEL_ORDER_BGR, false, {2, 3, 3, 0}, {0, 2, 5, 0}},  // BGR_233_8
};

// Largest value of the container of a channel of p_bits bits.
uint32_t containerMaximum(uint32_t p_bits)
{
    if (p_bits <= 8) {
        return 0xFF;
    }
    if (p_bits <= 16) {
        return 0xFFFF;
    }
    if (p_bits <= 24) {
        return 0xFFFFFF;
    }
    return 0xFFFFFFFF;
}

void setVariant(PixelFormatDescriptor& p_descriptor, const FormatVariant& p_variant)
{
    p_descriptor.m_bitsPerPixel = p_variant.m_bits;
    p_descriptor.m_byteOrder = p_variant.m_byteOrder;
    p_descriptor.m_channelType = p_variant.m_channelType;
    p_descriptor.m_isInteger = p_variant.m_channelType == kBit || p_variant.m_channelType == kUnsigned;
}

void clearChannelArrays(PixelFormatDescriptor& p_descriptor, bool p_integer)
{
    for (uint32_t k = 0; k < 4; ++k) {
        p_descriptor.m_bits[k] = 0;
        if (p_integer) {
            p_descriptor.m_shifts[k] = 0;
            p_descriptor.m_masks[k] = 0;
        }
    }
}

void describeSingleChannel(PixelFormatDescriptor& p_descriptor, vek::PixelColorModelEnum p_model, uint32_t p_channel,
                           const FormatVariant& p_variant, bool p_hasPalette)
{
    setVariant(p_descriptor, p_variant);
    p_descriptor.m_colorModel = p_model;
    p_descriptor.m_hasPalette = p_hasPalette;
    clearChannelArrays(p_descriptor, p_descriptor.m_isInteger);
    p_descriptor.m_bits[p_channel] = p_variant.m_bits;
    if (p_descriptor.m_isInteger) {
        p_descriptor.m_masks[p_channel] = containerMaximum(p_variant.m_bits);
    }
}

void describeTwoChannels(PixelFormatDescriptor& p_descriptor, vek::PixelColorModelEnum p_model, bool p_valueFirst,
                         const FormatVariant& p_variant, bool p_hasPalette)
{
    setVariant(p_descriptor, p_variant);
    p_descriptor.m_colorModel = p_model;
    p_descriptor.m_channelCount = 2;
    p_descriptor.m_channelOrder =
        p_valueFirst ? vek::VEK_PIXEL_CHANNEL_ORDER_VALUE_ALPHA : vek::VEK_PIXEL_CHANNEL_ORDER_ALPHA_VALUE;
    p_descriptor.m_hasPalette = p_hasPalette;
    uint32_t half = p_variant.m_bits / 2;
    clearChannelArrays(p_descriptor, p_descriptor.m_isInteger);
    p_descriptor.m_bits[0] = half;
    p_descriptor.m_bits[3] = half;
    if (p_descriptor.m_isInteger) {
        p_descriptor.m_shifts[p_valueFirst ? 0 : 3] = half;
        p_descriptor.m_masks[0] = containerMaximum(half);
        p_descriptor.m_masks[3] = containerMaximum(half);
    }
}

void describePacked(PixelFormatDescriptor& p_descriptor, const PackedFormat& p_format, uint32_t p_bitsPerPixel,
                    vek::PixelByteOrderEnum p_byteOrder)
{
    p_descriptor.m_isInteger = 1;
    p_descriptor.m_colorModel = vek::VEK_PIXEL_COLOR_MODEL_RGB;
    p_descriptor.m_channelCount = p_format.m_hasAlpha ? 4 : 3;
    p_descriptor.m_channelOrder = p_format.m_order;
    p_descriptor.m_bitsPerPixel = p_bitsPerPixel;
    p_descriptor.m_byteOrder = p_byteOrder;
    for (uint32_t k = 0; k < 4; ++k) {
        p_descriptor.m_bits[k] = p_format.m_bits[k];
        p_descriptor.m_shifts[k] = p_format.m_shifts[k];
        p_descriptor.m_masks[k] = ((1u << p_format.m_bits[k]) - 1) << p_format.m_shifts[k];
    }
}

// Colour formats of whole components (bytes, words, half floats or floats) in
// the order of the layout.
void describeComponents(PixelFormatDescriptor& p_descriptor, const ChannelLayout& p_layout, uint32_t p_componentBits,
                        vek::PixelByteOrderEnum p_byteOrder, vek::PixelChannelTypeEnum p_channelType)
{
    bool integer = p_channelType == kUnsigned;
    p_descriptor.m_isInteger = integer;
    p_descriptor.m_channelType = p_channelType;
    p_descriptor.m_colorModel = vek::VEK_PIXEL_COLOR_MODEL_RGB;
    p_descriptor.m_channelCount = hasAlpha(p_layout) ? 4 : 3;
    p_descriptor.m_channelOrder = p_layout.m_order;
    p_descriptor.m_bitsPerPixel = p_componentBits * p_layout.m_count;
    p_descriptor.m_byteOrder = p_byteOrder;
    if (p_layout.m_count == 3) {
        p_descriptor.m_bits[3] = 0;
        if (integer) {
            p_descriptor.m_shifts[3] = 0;
            if (p_componentBits == 8) {
                p_descriptor.m_masks[3] = 0;
            }
        }
    }
    for (uint32_t i = 0; i < p_layout.m_count; ++i) {
        uint8_t letter = p_layout.m_channels[i];
        uint32_t channel = channelIndex(letter);
        uint32_t shift = p_componentBits * (p_layout.m_count - 1 - i);
        p_descriptor.m_bits[channel] = letter == kX ? 0 : p_componentBits;
        if (!integer) {
            continue;
        }
        p_descriptor.m_shifts[channel] = shift;
        if (p_componentBits == 8) {
            p_descriptor.m_masks[channel] = letter == kX ? 0 : 0xFFu << shift;
        } else if (p_layout.m_count == 4) {
            p_descriptor.m_masks64[channel] = uint64_t(0xFFFF) << shift;
        }
    }
}

void describeYUV(PixelFormatDescriptor& p_descriptor, uint32_t p_planes, const uint32_t* p_widthDivisors,
                 const uint32_t* p_heightDivisors, vek::PixelChannelOrderEnum p_order)
{
    p_descriptor.m_colorModel = vek::VEK_PIXEL_COLOR_MODEL_YUV;
    p_descriptor.m_channelCount = 3;
    p_descriptor.m_planeCount = static_cast<uint8_t>(p_planes);
    p_descriptor.m_bitsPerPixel = 8;
    p_descriptor.m_channelOrder = p_order;
    for (uint32_t p = 0; p < p_planes; ++p) {
        p_descriptor.m_planeWidthDivisors[p] = p_widthDivisors[p];
        p_descriptor.m_planeHeightDivisors[p] = p_heightDivisors[p];
    }
}

bool describeFormat(uint32_t p_format, PixelFormatDescriptor& p_descriptor)
{
    if (p_format >= 1 && p_format <= 6) {
        uint32_t index = p_format - 1;
        describeSingleChannel(p_descriptor, vek::VEK_PIXEL_COLOR_MODEL_INDEX, 0, kSingleChannelVariants[index], true);
        return true;
    }
    if (p_format >= 50 && p_format <= 64) {
        uint32_t index = p_format - 50;
        describeSingleChannel(p_descriptor, vek::VEK_PIXEL_COLOR_MODEL_LUMINANCE, 0, kSingleChannelVariants[index],
                              index == 1 || index == 2);
        return true;
    }
    if (p_format >= 100 && p_format <= 114) {
        uint32_t index = p_format - 100;
        describeSingleChannel(p_descriptor, vek::VEK_PIXEL_COLOR_MODEL_ALPHA, 3, kSingleChannelVariants[index],
                              index == 1 || index == 2);
        return true;
    }
    if ((p_format >= 150 && p_format <= 155) || (p_format >= 200 && p_format <= 205)) {
        bool valueFirst = p_format < 200;
        uint32_t index = p_format - (valueFirst ? 150 : 200);
        describeTwoChannels(p_descriptor, vek::VEK_PIXEL_COLOR_MODEL_INDEX_ALPHA, valueFirst, kTwoChannelVariants[index],
                            index == 1 || index == 2);
        return true;
    }
    if ((p_format >= 250 && p_format <= 265) || (p_format >= 300 && p_format <= 315)) {
        bool valueFirst = p_format < 300;
        uint32_t index = p_format - (valueFirst ? 250 : 300);
        describeTwoChannels(p_descriptor, vek::VEK_PIXEL_COLOR_MODEL_LUMINANCE_ALPHA, valueFirst,
                            kTwoChannelVariants[index], index == 1 || index == 2);
        return true;
    }
    if (p_format == 350 || p_format == 351) {
        describePacked(p_descriptor, kPacked8[p_format - 350], 8, kNone);
        return true;
    }
    if (p_format >= 400 && p_format <= 443) {
        uint32_t index = p_format - 400;
        describePacked(p_descriptor, kPacked16[index / 2], 16, index % 2 == 0 ? kLittle : kBig);
        return true;
    }
    if (p_format == 450 || p_format == 451) {
        describeComponents(p_descriptor, p_format == 450 ? kLayoutRGB : kLayoutBGR, 8, kNone, kUnsigned);
        return true;
    }
    if (p_format >= 500 && p_format <= 507) {
        describeComponents(p_descriptor, kFourLayouts[p_format - 500], 8, kNone, kUnsigned);
        return true;
    }
    if (p_format >= 550 && p_format <= 557) {
        uint32_t index = p_format - 550;
        describeComponents(p_descriptor, (index / 2) % 2 == 0 ? kLayoutRGB : kLayoutBGR, 16,
                           index % 2 == 0 ? kLittle : kBig, index < 4 ? kUnsigned : kHalf);
        return true;
    }
    if (p_format >= 600 && p_format <= 631) {
        uint32_t index = p_format - 600;
        describeComponents(p_descriptor, kFourLayouts[(index % 16) / 2], 16, index % 2 == 0 ? kLittle : kBig,
                           index < 16 ? kUnsigned : kHalf);
        return true;
    }
    if (p_format >= 650 && p_format <= 653) {
        uint32_t index = p_format - 650;
        describeComponents(p_descriptor, index < 2 ? kLayoutRGB : kLayoutBGR, 32, index % 2 == 0 ? kLittle : kBig,
                           kFloat);
        return true;
    }
    if (p_format >= 700 && p_format <= 715) {
        uint32_t index = p_format - 700;
        describeComponents(p_descriptor, kFourLayouts[index / 2], 32, index % 2 == 0 ? kLittle : kBig, kFloat);
        return true;
    }
    static const uint32_t kQuarter[3] = {1, 4, 4};
    static const uint32_t kHalfDivisors[3] = {1, 2, 2};
    static const uint32_t kFull[3] = {1, 1, 1};
    static const uint32_t kNV[2] = {1, 2};
    switch (p_format) {
    case vek::VEK_PIXEL_FORMAT_YUV_I420:
        describeYUV(p_descriptor, 3, kHalfDivisors, kHalfDivisors, vek::VEK_PIXEL_CHANNEL_ORDER_RGB);
        return true;
    case vek::VEK_PIXEL_FORMAT_YUV_YV12:
        describeYUV(p_descriptor, 3, kHalfDivisors, kHalfDivisors, vek::VEK_PIXEL_CHANNEL_ORDER_YVU);
        return true;
    case vek::VEK_PIXEL_FORMAT_YUV_NV12:
        describeYUV(p_descriptor, 2, kFull, kNV, vek::VEK_PIXEL_CHANNEL_ORDER_RGB);
        return true;
    case vek::VEK_PIXEL_FORMAT_YUV_NV21:
        describeYUV(p_descriptor, 2, kFull, kNV, vek::VEK_PIXEL_CHANNEL_ORDER_YVU);
        return true;
    case vek::VEK_PIXEL_FORMAT_YUV_I410:
        describeYUV(p_descriptor, 3, kQuarter, kQuarter, vek::VEK_PIXEL_CHANNEL_ORDER_RGB);
        return true;
    case vek::VEK_PIXEL_FORMAT_YUV_I411:
        describeYUV(p_descriptor, 3, kQuarter, kFull, vek::VEK_PIXEL_CHANNEL_ORDER_RGB);
        return true;
    case vek::VEK_PIXEL_FORMAT_YUV_I422:
        describeYUV(p_descriptor, 3, kHalfDivisors, kFull, vek::VEK_PIXEL_CHANNEL_ORDER_RGB);
        return true;
    case vek::VEK_PIXEL_FORMAT_YUV_I444:
        describeYUV(p_descriptor, 3, kFull, kFull, vek::VEK_PIXEL_CHANNEL_ORDER_RGB);
        return true;
    default:
        return false;
    }
}

// The channel value of a component for a channel of p_bits bits: v =
// trunc(component * 65535.0f); up to 16 bits v >> (16 - bits), beyond that v
// << (bits - 16) plus the low (bits - 16) bits all set when any of v's low
// (bits - 16) bits is set.
uint32_t channelValue(float p_component, uint32_t p_bits)
{
    float product = p_component * 65535.0f;
    int64_t value;
    if (!(product == product)) {
        value = 0;
    } else if (product >= 9.0e18f) {
        value = INT64_MAX;
    } else if (product <= -9.0e18f) {
        value = INT64_MIN;
    } else {
        value = static_cast<int64_t>(product);
    }
    if (p_bits <= 16) {
        return static_cast<uint32_t>(value >> (16 - p_bits));
    }
    uint32_t extra = p_bits - 16;
    uint64_t low = (uint64_t(1) << extra) - 1;
    uint64_t result = static_cast<uint64_t>(value) << extra;
    if ((static_cast<uint64_t>(value) & low) != 0) {
        result += low;
    }
    return static_cast<uint32_t>(result);
}

// One pixel as bytes, and which of them a clear writes.
struct PixelPattern {
    uint8_t m_bytes[16];
    bool m_written[16];
    uint32_t m_size;

    void put(uint8_t p_byte)
    {
        m_bytes[m_size] = p_byte;
        m_written[m_size] = true;
        ++m_size;
    }
    void skip(uint32_t p_count)
    {
        for (uint32_t i = 0; i < p_count; ++i) {
            m_bytes[m_size] = 0;
            m_written[m_size] = false;
            ++m_size;
        }
    }
    void putWord(uint64_t p_value, uint32_t p_bytes, bool p_bigEndian)
    {
        for (uint32_t i = 0; i < p_bytes; ++i) {
            uint32_t shift = 8 * (p_bigEndian ? p_bytes - 1 - i : i);
            put(static_cast<uint8_t>(p_value >> shift));
        }
    }
    void putFloat(float p_value, bool p_bigEndian)
    {
        uint32_t bits;
        std::memcpy(&bits, &p_value, sizeof(bits));
        putWord(bits, 4, p_bigEndian);
    }
};

// The pixel a clear writes for the format, or false when the format has no clearing.
bool buildPixelPattern(uint32_t p_format, const PixelFormatDescriptor& p_descriptor, const vek::ColorRGBA<float>& p_color,
                       PixelPattern& p_pattern)
{
    const float components[4] = {p_color.r, p_color.g, p_color.b, p_color.a};
    uint32_t values[4];
    for (uint32_t k = 0; k < 4; ++k) {
        values[k] = channelValue(components[k], p_descriptor.m_bits[k]);
    }
    bool bigEndian = p_descriptor.m_byteOrder == kBig;
    p_pattern.m_size = 0;
    switch (p_format) {
    case vek::VEK_PIXEL_FORMAT_LUMINANCE_8:
        p_pattern.put(static_cast<uint8_t>(values[0]));
        return true;
    case vek::VEK_PIXEL_FORMAT_LUMINANCE_16_LE:
    case vek::VEK_PIXEL_FORMAT_LUMINANCE_16_BE:
        p_pattern.putWord(values[0], 2, bigEndian);
        return true;
    case vek::VEK_PIXEL_FORMAT_LUMINANCE_24:
        p_pattern.putWord(values[0], 3, false);
        return true;
    case vek::VEK_PIXEL_FORMAT_LUMINANCE_32_LE:
    case vek::VEK_PIXEL_FORMAT_LUMINANCE_32_BE:
        p_pattern.putWord(values[0], 4, bigEndian);
        return true;
    case vek::VEK_PIXEL_FORMAT_LUMINANCE_32_LE_FLOAT:
    case vek::VEK_PIXEL_FORMAT_LUMINANCE_32_BE_FLOAT:
        p_pattern.putFloat(p_color.r, bigEndian);
        return true;
    case vek::VEK_PIXEL_FORMAT_LUMINANCE_64_LE_DOUBLE:
    case vek::VEK_PIXEL_FORMAT_LUMINANCE_64_BE_DOUBLE: {
        double red = p_color.r;
        uint64_t bits;
        std::memcpy(&bits, &red, sizeof(bits));
        p_pattern.putWord(bits, 8, bigEndian);
        return true;
    }
    default:
        break;
    }
    if (p_format == 350 || p_format == 351 || (p_format >= 400 && p_format <= 443)) {
        uint32_t channels = p_descriptor.m_channelCount == 4 ? 4 : 3;
        uint32_t word = 0;
        for (uint32_t k = 0; k < channels; ++k) {
            word |= values[k] << p_descriptor.m_shifts[k];
        }
        if (p_format < 400) {
            p_pattern.put(static_cast<uint8_t>(word));
        } else {
            p_pattern.putWord(word, 2, bigEndian);
        }
        return true;
    }
    const ChannelLayout* layout = nullptr;
    uint32_t componentBytes = 0;
    bool floating = false;
    if (p_format == 450 || p_format == 451) {
        layout = p_format == 450 ? &kLayoutRGB : &kLayoutBGR;
        componentBytes = 1;
    } else if (p_format >= 500 && p_format <= 507) {
        layout = &kFourLayouts[p_format - 500];
        componentBytes = 1;
    } else if (p_format >= 550 && p_format <= 553) {
        layout = p_format < 552 ? &kLayoutRGB : &kLayoutBGR;
        componentBytes = 2;
    } else if (p_format >= 600 && p_format <= 615) {
        layout = &kFourLayouts[(p_format - 600) / 2];
        componentBytes = 2;
    } else if (p_format >= 650 && p_format <= 653) {
        layout = p_format < 652 ? &kLayoutRGB : &kLayoutBGR;
        floating = true;
    } else if (p_format >= 700 && p_format <= 715) {
        layout = &kFourLayouts[(p_format - 700) / 2];
        floating = true;
    } else {
        return false;
    }
    for (uint32_t i = 0; i < layout->m_count; ++i) {
        uint8_t letter = layout->m_channels[i];
        if (floating) {
            if (letter == kX) {
                p_pattern.skip(4);
            } else {
                p_pattern.putFloat(components[letter], bigEndian);
            }
        } else {
            uint32_t value = letter == kX ? 0 : values[letter];
            p_pattern.putWord(value, componentBytes, bigEndian);
        }
    }
    return true;
}

// Fills p_count pixels at p_row with the pattern.
void fillRow(uint8_t* p_row, uint32_t p_count, const PixelPattern& p_pattern, bool p_allWritten)
{
    size_t pixelSize = p_pattern.m_size;
    if (p_count == 0) {
        return;
    }
    if (!p_allWritten) {
        for (uint32_t x = 0; x < p_count; ++x) {
            uint8_t* pixel = p_row + x * pixelSize;
            for (size_t i = 0; i < pixelSize; ++i) {
                if (p_pattern.m_written[i]) {
                    pixel[i] = p_pattern.m_bytes[i];
                }
            }
        }
        return;
    }
    if (pixelSize == 1) {
        std::memset(p_row, p_pattern.m_bytes[0], p_count);
        return;
    }
    // One pixel, then doubling copies of what is already filled.
    size_t total = pixelSize * p_count;
    std::memcpy(p_row, p_pattern.m_bytes, pixelSize);
    size_t filled = pixelSize;
    while (filled < total) {
        size_t chunk = filled < total - filled ? filled : total - filled;
        std::memcpy(p_row + filled, p_row, chunk);
        filled += chunk;
    }
}

}  // namespace

bool_t vek_getPixelFormatDescriptor(vek::PixelFormatEnum p_format, vek::PixelFormatDescriptor& p_descriptor)
{
    p_descriptor.m_isInteger = 0;
    p_descriptor.m_channelCount = 1;
    p_descriptor.m_planeCount = 1;
    p_descriptor.m_bitsPerPixel = 0;
    for (uint32_t p = 0; p < 4; ++p) {
        p_descriptor.m_planeWidthDivisors[p] = p == 0 ? 1 : 0;
        p_descriptor.m_planeHeightDivisors[p] = p == 0 ? 1 : 0;
    }
    p_descriptor.m_hasPalette = 0;
    p_descriptor.m_format = p_format;
    p_descriptor.m_channelType = vek::VEK_PIXEL_CHANNEL_TYPE_UNSIGNED_INTEGER;
    p_descriptor.m_colorModel = vek::VEK_PIXEL_COLOR_MODEL_LUMINANCE;
    p_descriptor.m_channelOrder = vek::VEK_PIXEL_CHANNEL_ORDER_SINGLE;
    p_descriptor.m_byteOrder = vek::VEK_PIXEL_BYTE_ORDER_NONE;
    if (!describeFormat(p_format, p_descriptor)) {
        VEK_LOG_WARN("Unsupported pixel format 0x%X", static_cast<uint32_t>(p_format));
        return 0;
    }
    return 1;
}

void vek_clearImageDataWithColorRGBA(uint32_t p_width, uint32_t p_height, uint32_t p_pitch,
                                     vek::PixelFormatEnum p_format, void* p_data, const vek::ColorRGBA<float>& p_color)
{
    PixelFormatDescriptor descriptor;
    std::memset(&descriptor, 0, sizeof(descriptor));
    if (!vek_getPixelFormatDescriptor(p_format, descriptor)) {
        return;
    }
    if (p_height == 0) {
        return;
    }
    PixelPattern pattern;
    if (!buildPixelPattern(p_format, descriptor, p_color, pattern)) {
        VEK_LOG_WARN("Unsupported pixel format:%d", static_cast<int32_t>(p_format));
        return;
    }
    bool allWritten = true;
    for (uint32_t i = 0; i < pattern.m_size; ++i) {
        allWritten = allWritten && pattern.m_written[i];
    }
    uint8_t* data = static_cast<uint8_t*>(p_data);
    for (uint32_t row = 0; row < p_height; ++row) {
        fillRow(data + static_cast<size_t>(row) * p_pitch, p_width, pattern, allWritten);
    }
}

uint32_t vek_packColorRGBA(vek::PixelChannelOrderEnum p_order, const vek::ColorRGBA<float>& p_color)
{
    if (p_order < vek::VEK_PIXEL_CHANNEL_ORDER_RGBA || p_order > vek::VEK_PIXEL_CHANNEL_ORDER_ABGR) {
        return 0;
    }
    uint32_t format = 2 * static_cast<uint32_t>(p_order) + 482;
    PixelFormatDescriptor descriptor;
    std::memset(&descriptor, 0, sizeof(descriptor));
    describeFormat(format, descriptor);
    PixelPattern pattern;
    buildPixelPattern(format, descriptor, p_color, pattern);
    return static_cast<uint32_t>(pattern.m_bytes[0]) | static_cast<uint32_t>(pattern.m_bytes[1]) << 8 |
           static_cast<uint32_t>(pattern.m_bytes[2]) << 16 | static_cast<uint32_t>(pattern.m_bytes[3]) << 24;
}

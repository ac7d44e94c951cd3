// The format test of the integer pixel extraction.
#include "vek_picture/qoix/vek_qoix_extract_layout.h"

namespace vek {

namespace {

constexpr uint32_t kQoixNoPosition = 0xFF;

// Sample places of R, G, B, A by channel order; false for other orders.
bool_t qoixChannelPositions(const PixelFormatDescriptor& p_descriptor, uint32_t p_positions[4])
{
    uint32_t r = kQoixNoPosition, g = kQoixNoPosition, b = kQoixNoPosition, a = kQoixNoPosition;
    switch (p_descriptor.m_channelOrder) {
        case VEK_PIXEL_CHANNEL_ORDER_SINGLE:
        case VEK_PIXEL_CHANNEL_ORDER_VALUE_ALPHA:
        case VEK_PIXEL_CHANNEL_ORDER_RGB:
        case VEK_PIXEL_CHANNEL_ORDER_RGBA:
            r = 0, g = 1, b = 2, a = 3;
            if (p_descriptor.m_colorModel == VEK_PIXEL_COLOR_MODEL_LUMINANCE_ALPHA &&
                p_descriptor.m_channelOrder == VEK_PIXEL_CHANNEL_ORDER_VALUE_ALPHA) {
                a = 1;
            }
            break;
        case VEK_PIXEL_CHANNEL_ORDER_ALPHA_VALUE:
            r = 1, a = 0;
            break;
        case VEK_PIXEL_CHANNEL_ORDER_BGR:
        case VEK_PIXEL_CHANNEL_ORDER_BGRA:
            r = 2, g = 1, b = 0, a = 3;
            break;
        case VEK_PIXEL_CHANNEL_ORDER_ARGB:
            r = 1, g = 2, b = 3, a = 0;
            break;
        case VEK_PIXEL_CHANNEL_ORDER_ABGR:
            r = 3, g = 2, b = 1, a = 0;
            break;
        default:
            return 0;
    }
    p_positions[0] = r;
    p_positions[1] = g;
    p_positions[2] = b;
    p_positions[3] = a;
    return 1;
}

bool_t isQoixExtractedPixelSize(uint32_t p_bitsPerPixel)
{
    switch (p_bitsPerPixel) {
        case 1:
        case 2:
        case 4:
        case 8:
        case 16:
        case 24:
        case 32:
        case 48:
        case 64:
            return 1;
        default:
            return 0;
    }
}

bool_t isQoixExtractedColorModel(PixelColorModelEnum p_model)
{
    return p_model == VEK_PIXEL_COLOR_MODEL_LUMINANCE || p_model == VEK_PIXEL_COLOR_MODEL_ALPHA ||
           p_model == VEK_PIXEL_COLOR_MODEL_LUMINANCE_ALPHA || p_model == VEK_PIXEL_COLOR_MODEL_RGB;
}

// Up to 16 bits per pixel every field lies inside the word and no two overlap.
bool_t qoixFieldsFitTheWord(const PixelFormatDescriptor& p_descriptor)
{
    const uint32_t bitsPerPixel = p_descriptor.m_bitsPerPixel;
    uint32_t taken = 0;
    for (uint32_t k = 0; k < 4; ++k) {
        const uint32_t width = p_descriptor.m_bits[k];
        if (width == 0) {
            continue;
        }
        const uint32_t shift = p_descriptor.m_shifts[k];
        if (shift > bitsPerPixel || width > bitsPerPixel - shift) {
            return 0;
        }
        const uint32_t field = ((1u << width) - 1) << shift;
        if ((field & taken) != 0) {
            return 0;
        }
        taken |= field;
    }
    return 1;
}

// Above 16 bits per pixel every channel is one whole output sample at a place
// of its own inside the pixel.
bool_t qoixSamplesFitThePixel(const QoixExtractLayout& p_layout)
{
    uint32_t taken = 0;
    for (uint32_t k = 0; k < 4; ++k) {
        if (p_layout.m_widths[k] == 0) {
            continue;
        }
        const uint32_t position = p_layout.m_positions[k];
        if (p_layout.m_widths[k] != p_layout.m_sampleBits || position == kQoixNoPosition ||
            (position + 1) * p_layout.m_sampleBits > p_layout.m_bitsPerPixel || (taken & (1u << position)) != 0) {
            return 0;
        }
        taken |= 1u << position;
    }
    return 1;
}

}  // namespace

bool_t vek_describeQoixExtraction(const PixelFormatDescriptor& p_descriptor, QoixExtractLayout& p_layout)
{
    if (p_descriptor.m_planeCount != 1 || p_descriptor.m_hasPalette ||
        (p_descriptor.m_channelType != VEK_PIXEL_CHANNEL_TYPE_BIT &&
         p_descriptor.m_channelType != VEK_PIXEL_CHANNEL_TYPE_UNSIGNED_INTEGER) ||
        !isQoixExtractedColorModel(p_descriptor.m_colorModel)) {
        return 0;
    }
    uint32_t widest = 0;
    for (uint32_t k = 0; k < 4; ++k) {
        const uint32_t width = p_descriptor.m_bits[k];
        if (width > 16) {
            return 0;
        }
        widest = width > widest ? width : widest;
        p_layout.m_widths[k] = width;
        p_layout.m_shifts[k] = p_descriptor.m_shifts[k];
    }
    const uint32_t bitsPerPixel = p_descriptor.m_bitsPerPixel;
    if (widest == 0 || (bitsPerPixel <= 16 && !qoixFieldsFitTheWord(p_descriptor)) || !isQoixExtractedPixelSize(bitsPerPixel) ||
        !qoixChannelPositions(p_descriptor, p_layout.m_positions)) {
        return 0;
    }
    p_layout.m_bitsPerPixel = bitsPerPixel;
    p_layout.m_sampleBits = widest <= 8 ? 8 : 16;
    if (bitsPerPixel > 16 && !qoixSamplesFitThePixel(p_layout)) {
        return 0;
    }
    const bool_t hasAlpha = p_descriptor.m_bits[3] != 0;
    switch (p_descriptor.m_colorModel) {
        case VEK_PIXEL_COLOR_MODEL_LUMINANCE:
            p_layout.m_qoixChannels = 1;
            break;
        case VEK_PIXEL_COLOR_MODEL_ALPHA:
        case VEK_PIXEL_COLOR_MODEL_LUMINANCE_ALPHA:
            p_layout.m_qoixChannels = 2;
            break;
        default:
            p_layout.m_qoixChannels = hasAlpha ? 4 : 3;
            break;
    }
    p_layout.m_qoiChannels = hasAlpha ? 4 : 3;
    p_layout.m_littleEndian = p_descriptor.m_byteOrder == VEK_PIXEL_BYTE_ORDER_LITTLE_ENDIAN;
    p_layout.m_grey = p_descriptor.m_colorModel == VEK_PIXEL_COLOR_MODEL_LUMINANCE ||
                      p_descriptor.m_colorModel == VEK_PIXEL_COLOR_MODEL_LUMINANCE_ALPHA;
    const PixelChannelOrderEnum order = p_descriptor.m_channelOrder;
    bool_t inOrder = order == VEK_PIXEL_CHANNEL_ORDER_SINGLE || order == VEK_PIXEL_CHANNEL_ORDER_VALUE_ALPHA ||
                     order == VEK_PIXEL_CHANNEL_ORDER_RGB || order == VEK_PIXEL_CHANNEL_ORDER_RGBA;
    for (uint32_t k = 0; k < 4; ++k) {
        if (p_layout.m_widths[k] != 0 && p_layout.m_widths[k] != p_layout.m_sampleBits) {
            inOrder = 0;
        }
    }
    p_layout.m_samplesInOutputOrder = inOrder;
    return 1;
}

}  // namespace vek

/*
 * Decides whether a pixel format fits qoix and with which sample width, channel count and channel
 * places, then sizes rows of that layout and checks that an image's data covers them. Formats of
 * up to 16 bits per pixel are tested as bit fields through their shifts, wider ones as whole
 * samples through their positions. The row functions read the layout that vek_getQoixLayout
 * filled, so call them only after it returned true: a pixel size of 0 would make
 * vek_getQoixRowBytes divide by zero.
 */
#include "vek_picture/qoix/vek_qoix_layout.h"

#include "vek_common/picture/vek_i_image.h"

namespace vek {

namespace {

constexpr uint32_t kQoixColorModel7 = 7;

bool_t isQoixColorModel(uint32_t p_model, QoixColorModelsEnum p_models)
{
    return p_model == VEK_PIXEL_COLOR_MODEL_LUMINANCE || p_model == VEK_PIXEL_COLOR_MODEL_ALPHA ||
           p_model == VEK_PIXEL_COLOR_MODEL_LUMINANCE_ALPHA || p_model == VEK_PIXEL_COLOR_MODEL_RGB ||
           (p_models == QOIX_COLOR_MODELS_WITH_7 && p_model == kQoixColorModel7);
}

bool_t isQoixPixelSize(uint32_t p_bitsPerPixel)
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

// Up to 16 bits per pixel every field lies inside the pixel and no two overlap.
bool_t areFieldsApart(const PixelFormatDescriptor& p_descriptor)
{
    // Collects the bits claimed so far. For 5-6-5 with shifts 11, 5 and 0 the fields are 0xF800,
    // 0x07E0 and 0x001F, which share no bit.
    uint32_t taken = 0;
    for (uint32_t channel = 0; channel < 4; ++channel) {
        const uint32_t bits = p_descriptor.m_bits[channel];
        if (bits == 0) {
            continue;
        }
        const uint32_t shift = p_descriptor.m_shifts[channel];
        // The shift is compared first so that the subtraction cannot wrap below zero. Passing both
        // tests also keeps the field within 16 bits.
        if (shift > p_descriptor.m_bitsPerPixel || bits > p_descriptor.m_bitsPerPixel - shift) {
            return 0;
        }
        const uint32_t field = ((1u << bits) - 1u) << shift;
        if ((field & taken) != 0) {
            return 0;
        }
        taken |= field;
    }
    return 1;
}

// Sample places of R, G, B, A by channel order (those it does not name stay
// 0, 1, 2, 3); false for other orders.
bool_t setPositions(const PixelFormatDescriptor& p_descriptor, uint32_t p_positions[4])
{
    for (uint32_t channel = 0; channel < 4; ++channel) {
        p_positions[channel] = channel;
    }
    switch (p_descriptor.m_channelOrder) {
        case VEK_PIXEL_CHANNEL_ORDER_SINGLE:
        case VEK_PIXEL_CHANNEL_ORDER_VALUE_ALPHA:
        case VEK_PIXEL_CHANNEL_ORDER_RGB:
        case VEK_PIXEL_CHANNEL_ORDER_RGBA:
            // Two-sample pixels have alpha right after the value. Left at place 3, 16-bit alpha in
            // a 32-bit pixel would end at bit 64 and areSamplesApart would refuse it.
            if (p_descriptor.m_colorModel == VEK_PIXEL_COLOR_MODEL_LUMINANCE_ALPHA &&
                p_descriptor.m_channelOrder == VEK_PIXEL_CHANNEL_ORDER_VALUE_ALPHA) {
                p_positions[3] = 1;
            }
            return 1;
        case VEK_PIXEL_CHANNEL_ORDER_ALPHA_VALUE:
            p_positions[0] = 1;
            p_positions[3] = 0;
            return 1;
        case VEK_PIXEL_CHANNEL_ORDER_BGR:
        case VEK_PIXEL_CHANNEL_ORDER_BGRA:
            p_positions[0] = 2;
            p_positions[2] = 0;
            return 1;
        case VEK_PIXEL_CHANNEL_ORDER_ARGB:
            p_positions[0] = 1;
            p_positions[1] = 2;
            p_positions[2] = 3;
            p_positions[3] = 0;
            return 1;
        case VEK_PIXEL_CHANNEL_ORDER_ABGR:
            p_positions[0] = 3;
            p_positions[1] = 2;
            p_positions[2] = 1;
            p_positions[3] = 0;
            return 1;
        default:
            return 0;
    }
}

// Above 16 bits per pixel every channel is one whole output sample at a place
// of its own inside the pixel.
bool_t areSamplesApart(const QoixLayout& p_layout)
{
    const PixelFormatDescriptor& descriptor = p_layout.m_descriptor;
    uint32_t taken = 0;
    for (uint32_t channel = 0; channel < 4; ++channel) {
        if (descriptor.m_bits[channel] == 0) {
            continue;
        }
        const uint32_t position = p_layout.m_positions[channel];
        // The place must end inside the pixel and be unused. In 8-bit BGR, R at place 2 ends at (2
        // + 1) * 8 = 24 bits, which just fits a 24-bit pixel.
        if (descriptor.m_bits[channel] != p_layout.m_outputBits ||
            (position + 1) * p_layout.m_outputBits > descriptor.m_bitsPerPixel || (taken & (1u << position)) != 0) {
            return 0;
        }
        taken |= 1u << position;
    }
    return 1;
}

}  // namespace

bool_t vek_getQoixLayout(const PixelFormatDescriptor& p_descriptor, QoixColorModelsEnum p_models,
                         QoixLayout& p_layout)
{
    // Stored before any test, because areSamplesApart reads it from the layout. The layout is
    // therefore partly written even when the result is false.
    p_layout.m_descriptor = p_descriptor;
    if (p_descriptor.m_planeCount != 1 || p_descriptor.m_hasPalette ||
        (p_descriptor.m_channelType != VEK_PIXEL_CHANNEL_TYPE_BIT &&
         p_descriptor.m_channelType != VEK_PIXEL_CHANNEL_TYPE_UNSIGNED_INTEGER) ||
        !isQoixColorModel(p_descriptor.m_colorModel, p_models)) {
        return 0;
    }
    uint32_t widest = 0;
    for (uint32_t bits : p_descriptor.m_bits) {
        // This limit also keeps the shift by the channel's bits in areFieldsApart within 32 bits.
        if (bits > 16) {
            return 0;
        }
        widest = bits > widest ? bits : widest;
    }
    const uint32_t bitsPerPixel = p_descriptor.m_bitsPerPixel;
    // A format without any channel bits is refused here, so the widest channel used below is at
    // least 1 bit.
    if (widest == 0 || (bitsPerPixel <= 16 && !areFieldsApart(p_descriptor)) || !isQoixPixelSize(bitsPerPixel) ||
        !setPositions(p_descriptor, p_layout.m_positions)) {
        return 0;
    }
    // The widest channel sets one width for all. A widest channel of 10 bits gives 16, so a 32-bit
    // pixel with 10-bit channels later fails in areSamplesApart, as 10 is not 16.
    p_layout.m_outputBits = widest <= 8 ? 8 : 16;
    switch (p_descriptor.m_colorModel) {
        case VEK_PIXEL_COLOR_MODEL_LUMINANCE:
            p_layout.m_outputChannels = 1;
            break;
        // Alpha alone also takes two channels, the same as luminance with alpha.
        case VEK_PIXEL_COLOR_MODEL_ALPHA:
        case VEK_PIXEL_COLOR_MODEL_LUMINANCE_ALPHA:
            p_layout.m_outputChannels = 2;
            break;
        default:
            p_layout.m_outputChannels = p_descriptor.m_bits[3] != 0 ? 4 : 3;
            break;
    }
    return bitsPerPixel <= 16 || areSamplesApart(p_layout);
}

uint64_t vek_getQoixRowBytes(const QoixLayout& p_layout, uint64_t p_width)
{
    const uint32_t bitsPerPixel = p_layout.m_descriptor.m_bitsPerPixel;
    if (bitsPerPixel < 8) {
        const uint32_t perByte = 8 / bitsPerPixel;
        // Rounds up to whole bytes: 10 pixels of 1 bit need (10 + 7) / 8 = 2 bytes.
        return (p_width + perByte - 1) / perByte;
    }
    return (bitsPerPixel / 8) * p_width;
}

bool_t vek_holdsQoixRows(const IImage* p_image, const QoixLayout& p_layout)
{
    const uint64_t width = p_image->getWidth();
    const uint64_t height = p_image->getHeight();
    const uint64_t pitch = p_image->getPitch();
    const uint64_t dataSize = p_image->getDataSize();
    const uint64_t rowBytes = vek_getQoixRowBytes(p_layout, width);
    // The order matters: a nonzero row no longer than the pitch rules out division by a zero
    // pitch, and a row no longer than the data keeps the subtraction from wrapping. The last row
    // needs only its own bytes, not a full pitch: with rows of 30 bytes, pitch 32 and height 4,
    // 126 bytes suffice, as (126 - 30) / 32 = 3.
    return width != 0 && height != 0 && p_image->getData() != nullptr && rowBytes != 0 && rowBytes <= pitch &&
           rowBytes <= dataSize && (dataSize - rowBytes) / pitch >= height - 1;
}

}  // namespace vek

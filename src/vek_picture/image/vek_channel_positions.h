// Where each channel's sample lies among the samples of one pixel, for the
// channel operations.
#ifndef VEK_PICTURE_IMAGE_VEK_CHANNEL_POSITIONS_H
#define VEK_PICTURE_IMAGE_VEK_CHANNEL_POSITIONS_H

#include "vek_common/base/vek_types.h"
#include "vek_common/graphics/vek_pixel_format.h"

#include <cstdint>
#include <cstring>

namespace vek {

// Fills p_positions and gives the number of channels; 0 when the order has
// no sample layout. p_sampleBits tells the two-sample layouts apart.
inline uint32_t vek_getChannelPositions(PixelChannelOrderEnum p_order, uint32_t p_sampleBits, uint32_t p_positions[4])
{
    static const uint32_t kOrders[][5] = {
        {VEK_PIXEL_CHANNEL_ORDER_RGB, 0, 1, 2, 0},  {VEK_PIXEL_CHANNEL_ORDER_BGR, 2, 1, 0, 0},
        {VEK_PIXEL_CHANNEL_ORDER_RGBA, 0, 1, 2, 3}, {VEK_PIXEL_CHANNEL_ORDER_ARGB, 1, 2, 3, 0},
        {VEK_PIXEL_CHANNEL_ORDER_BGRA, 2, 1, 0, 3}, {VEK_PIXEL_CHANNEL_ORDER_ABGR, 3, 2, 1, 0},
    };
    if (p_order == VEK_PIXEL_CHANNEL_ORDER_VALUE_ALPHA || p_order == VEK_PIXEL_CHANNEL_ORDER_ALPHA_VALUE) {
        // Value first in 16-bit samples, second in 32-bit ones.
        const bool_t valueFirst = (p_order == VEK_PIXEL_CHANNEL_ORDER_VALUE_ALPHA) == (p_sampleBits == 16);
        p_positions[0] = valueFirst ? 0 : 1;
        p_positions[1] = valueFirst ? 1 : 0;
        return 2;
    }
    for (const uint32_t* order : kOrders) {
        if (order[0] == p_order) {
            std::memcpy(p_positions, order + 1, 4 * sizeof(uint32_t));
            return p_order == VEK_PIXEL_CHANNEL_ORDER_RGB || p_order == VEK_PIXEL_CHANNEL_ORDER_BGR ? 3 : 4;
        }
    }
    return 0;
}

// How the samples of a one-channel image of p_sampleBits (8, 16 or 32) meet
// the channels of a multi-channel format: as packed fields of one word (8-bit
// samples beside anything but 24-bit pixels), or as whole samples at
// m_positions.
struct ChannelAccess {
    bool_t m_packed;
    uint32_t m_positions[4];
    uint32_t m_channels;
};

// False when the format has no channels to take apart or put together
// (floating or YUV samples, no sample layout, samples that do not fill the
// pixel): the operations then leave everything as it is.
inline bool_t vek_getChannelAccess(const PixelFormatDescriptor& p_format, uint32_t p_sampleBits,
                                   ChannelAccess& p_access)
{
    p_access = {p_sampleBits == 8 && p_format.m_bitsPerPixel != 24, {0, 1, 2, 3}, 4};
    if (p_access.m_packed) {
        return (p_format.m_channelType == VEK_PIXEL_CHANNEL_TYPE_BIT ||
                p_format.m_channelType == VEK_PIXEL_CHANNEL_TYPE_UNSIGNED_INTEGER) &&
               p_format.m_colorModel != VEK_PIXEL_COLOR_MODEL_YUV;
    }
    if (p_sampleBits == 32 && p_format.m_channelType != VEK_PIXEL_CHANNEL_TYPE_UNSIGNED_INTEGER &&
        p_format.m_channelType != VEK_PIXEL_CHANNEL_TYPE_FLOAT) {
        return 0;
    }
    p_access.m_channels = vek_getChannelPositions(p_format.m_channelOrder, p_sampleBits, p_access.m_positions);
    return p_access.m_channels != 0 && p_access.m_channels * p_sampleBits == p_format.m_bitsPerPixel;
}

}  // namespace vek

#endif

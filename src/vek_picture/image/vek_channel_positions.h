// Where each channel's sample lies among the samples of one pixel, for the
// channel operations that copy whole samples.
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

}  // namespace vek

#endif

// The format test of the integer pixel extraction.
#include "vek_picture/qoix/vek_qoix_extract_layout.h"

namespace vek {

// A 16-bit 5-6-5 RGB format, for example, passes with 8-bit output and 3 channels, yet its samples
// do not count as being in output order.
bool_t vek_describeQoixExtraction(const PixelFormatDescriptor& p_descriptor, QoixExtractLayout& p_layout)
{
    // The extraction takes only the named colour models, not model 7.
    QoixLayout& layout = p_layout.m_layout;
    if (!vek_getQoixLayout(p_descriptor, QOIX_COLOR_MODELS_NAMED, layout)) {
        return 0;
    }
    // Alpha bits alone decide, so a luminance format without alpha gets 3 here although its qoix
    // layout has 1 channel.
    p_layout.m_qoiChannels = p_descriptor.m_bits[3] != 0 ? 4 : 3;
    p_layout.m_littleEndian = p_descriptor.m_byteOrder == VEK_PIXEL_BYTE_ORDER_LITTLE_ENDIAN;
    p_layout.m_grey = p_descriptor.m_colorModel == VEK_PIXEL_COLOR_MODEL_LUMINANCE ||
                      p_descriptor.m_colorModel == VEK_PIXEL_COLOR_MODEL_LUMINANCE_ALPHA;
    const PixelChannelOrderEnum order = p_descriptor.m_channelOrder;
    bool_t inOrder = order == VEK_PIXEL_CHANNEL_ORDER_SINGLE || order == VEK_PIXEL_CHANNEL_ORDER_VALUE_ALPHA ||
                     order == VEK_PIXEL_CHANNEL_ORDER_RGB || order == VEK_PIXEL_CHANNEL_ORDER_RGBA;
    // A channel narrower or wider than the output sample cannot be copied as bytes; channels with
    // no bits are passed over.
    for (uint32_t k = 0; k < 4; ++k) {
        if (p_descriptor.m_bits[k] != 0 && p_descriptor.m_bits[k] != layout.m_outputBits) {
            inOrder = 0;
        }
    }
    p_layout.m_samplesInOutputOrder = inOrder;
    return 1;
}

}  // namespace vek

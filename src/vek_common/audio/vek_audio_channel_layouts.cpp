/*
 * Translates between a position in an interleaved channel order and the channel type found there.
 * Both directions fetch the same constant row through findLayout, one reading it by index and the
 * other searching it, so they cannot disagree. An order without a row, an index past the row's
 * channels or a type that the row lacks is logged as a warning and reported by a result of 0. The
 * output argument is written just before a successful return.
 */
#include "vek_common/audio/vek_audio_channel_layouts.h"

#include "vek_common/audio/vek_audio_enum_names.h"
#include "vek_common/base/vek_log.h"

namespace vek {
namespace {

// One interleaved order: the channel type at each position, first to last.
struct ChannelLayout {
    // Number of positions in use, 2 to 8.
    uint32_t m_count;
    // Entries from m_count on are zero-filled and are not channels, so readers must stop at
    // m_count.
    AudioChannelTypeEnum m_channels[8];
};

// Short forms for the table below, with the model in the prefix. Each model has channel types of
// its own: S5_FL and S7_FL are different values, and a 5.1 type is not found in a 7.1 order.
constexpr AudioChannelTypeEnum Q_FL = VEK_AUDIO_CHANNEL_TYPE_QUADRAPHONIC_FRONT_LEFT;
constexpr AudioChannelTypeEnum Q_FR = VEK_AUDIO_CHANNEL_TYPE_QUADRAPHONIC_FRONT_RIGHT;
constexpr AudioChannelTypeEnum Q_BL = VEK_AUDIO_CHANNEL_TYPE_QUADRAPHONIC_BACK_LEFT;
constexpr AudioChannelTypeEnum Q_BR = VEK_AUDIO_CHANNEL_TYPE_QUADRAPHONIC_BACK_RIGHT;
constexpr AudioChannelTypeEnum S5_FL = VEK_AUDIO_CHANNEL_TYPE_SURROUND_5_1_FRONT_LEFT;
constexpr AudioChannelTypeEnum S5_FR = VEK_AUDIO_CHANNEL_TYPE_SURROUND_5_1_FRONT_RIGHT;
constexpr AudioChannelTypeEnum S5_FC = VEK_AUDIO_CHANNEL_TYPE_SURROUND_5_1_FRONT_CENTER;
constexpr AudioChannelTypeEnum S5_SL = VEK_AUDIO_CHANNEL_TYPE_SURROUND_5_1_SIDE_LEFT;
constexpr AudioChannelTypeEnum S5_SR = VEK_AUDIO_CHANNEL_TYPE_SURROUND_5_1_SIDE_RIGHT;
constexpr AudioChannelTypeEnum S5_LFE = VEK_AUDIO_CHANNEL_TYPE_SURROUND_5_1_SUBWOOFER;
constexpr AudioChannelTypeEnum S6_FL = VEK_AUDIO_CHANNEL_TYPE_SURROUND_6_1_FRONT_LEFT;
constexpr AudioChannelTypeEnum S6_FR = VEK_AUDIO_CHANNEL_TYPE_SURROUND_6_1_FRONT_RIGHT;
constexpr AudioChannelTypeEnum S6_FC = VEK_AUDIO_CHANNEL_TYPE_SURROUND_6_1_FRONT_CENTER;
constexpr AudioChannelTypeEnum S6_SL = VEK_AUDIO_CHANNEL_TYPE_SURROUND_6_1_SIDE_LEFT;
constexpr AudioChannelTypeEnum S6_SR = VEK_AUDIO_CHANNEL_TYPE_SURROUND_6_1_SIDE_RIGHT;
constexpr AudioChannelTypeEnum S6_BC = VEK_AUDIO_CHANNEL_TYPE_SURROUND_6_1_BACK_CENTER;
constexpr AudioChannelTypeEnum S6_LFE = VEK_AUDIO_CHANNEL_TYPE_SURROUND_6_1_SUBWOOFER;
constexpr AudioChannelTypeEnum S7_FL = VEK_AUDIO_CHANNEL_TYPE_SURROUND_7_1_FRONT_LEFT;
constexpr AudioChannelTypeEnum S7_FR = VEK_AUDIO_CHANNEL_TYPE_SURROUND_7_1_FRONT_RIGHT;
constexpr AudioChannelTypeEnum S7_FC = VEK_AUDIO_CHANNEL_TYPE_SURROUND_7_1_FRONT_CENTER;
constexpr AudioChannelTypeEnum S7_SL = VEK_AUDIO_CHANNEL_TYPE_SURROUND_7_1_SIDE_LEFT;
constexpr AudioChannelTypeEnum S7_SR = VEK_AUDIO_CHANNEL_TYPE_SURROUND_7_1_SIDE_RIGHT;
constexpr AudioChannelTypeEnum S7_BL = VEK_AUDIO_CHANNEL_TYPE_SURROUND_7_1_BACK_LEFT;
constexpr AudioChannelTypeEnum S7_BR = VEK_AUDIO_CHANNEL_TYPE_SURROUND_7_1_BACK_RIGHT;
constexpr AudioChannelTypeEnum S7_LFE = VEK_AUDIO_CHANNEL_TYPE_SURROUND_7_1_SUBWOOFER;

// Orders 2 to 10.
const ChannelLayout kLayouts[] = {
    {2, {VEK_AUDIO_CHANNEL_TYPE_STEREO_LEFT, VEK_AUDIO_CHANNEL_TYPE_STEREO_RIGHT}},
    {2, {VEK_AUDIO_CHANNEL_TYPE_STEREO_RIGHT, VEK_AUDIO_CHANNEL_TYPE_STEREO_LEFT}},
    {4, {Q_FL, Q_FR, Q_BL, Q_BR}},
    {6, {S5_FL, S5_FC, S5_FR, S5_SL, S5_SR, S5_LFE}},
    {6, {S5_FL, S5_FR, S5_FC, S5_LFE, S5_SL, S5_SR}},
    {7, {S6_FL, S6_FC, S6_FR, S6_SL, S6_SR, S6_BC, S6_LFE}},
    {7, {S6_FL, S6_FR, S6_FC, S6_LFE, S6_BC, S6_SL, S6_SR}},
    {8, {S7_FL, S7_FC, S7_FR, S7_SL, S7_SR, S7_BL, S7_BR, S7_LFE}},
    {8, {S7_FL, S7_FR, S7_FC, S7_LFE, S7_BL, S7_BR, S7_SL, S7_SR}},
};

// The layout of the order, null for an order without one.
const ChannelLayout* findLayout(AudioOrderEnum p_order)
{
    // Keeps the subtraction below inside the table; both end points are valid orders.
    if (p_order < VEK_AUDIO_ORDER_STEREO_L_R || p_order > VEK_AUDIO_ORDER_SURROUND_7_1_FL_FR_FC_LFE_BL_BR_SL_SR) {
        return nullptr;
    }
    // The row is the distance from the first stereo order, so order 2 is row 0 and order 10 is row
    // 8. The rows must stay in enum order, and an order added after the last one also needs the
    // upper bound above moved.
    return &kLayouts[p_order - VEK_AUDIO_ORDER_STEREO_L_R];
}

}  // namespace
}  // namespace vek

bool_t vek_getAudioChannelTypeFromIndex(vek::AudioOrderEnum p_order, uint32_t p_index,
                                        vek::AudioChannelTypeEnum& p_channelType)
{
    using namespace vek;
    const ChannelLayout* layout = findLayout(p_order);
    if (layout == nullptr) {
        VEK_LOG_WARN("Unsupported audio order:%s(%d)", vek_getAudioOrderDisplayName(p_order),
                     static_cast<int>(p_order));
        return 0;
    }
    // The limit belongs to the order, not to the array: index 6 is valid in a 6.1 order but not in
    // a 5.1 order, although m_channels has 8 entries in both.
    if (p_index >= layout->m_count) {
        VEK_LOG_WARN("Unsupported channel index:%u in audio order:%s(%d)", p_index,
                     vek_getAudioOrderDisplayName(p_order), static_cast<int>(p_order));
        return 0;
    }
    // The same index means different speakers in different orders: index 3 is the left side
    // channel in the first 5.1 row and the subwoofer in the second.
    p_channelType = layout->m_channels[p_index];
    return 1;
}

bool_t vek_getAudioChannelIndexFromType(vek::AudioOrderEnum p_order, vek::AudioChannelTypeEnum p_channelType,
                                        uint32_t& p_index)
{
    using namespace vek;
    const ChannelLayout* layout = findLayout(p_order);
    if (layout == nullptr) {
        VEK_LOG_WARN("Unsupported audio order:%s(%d)", vek_getAudioOrderDisplayName(p_order),
                     static_cast<int>(p_order));
        return 0;
    }
    // No row lists a type twice, so the first match is the only one. The 5.1 subwoofer is found at
    // index 5 in the first 5.1 row and at index 3 in the second.
    for (uint32_t index = 0; index < layout->m_count; ++index) {
        if (layout->m_channels[index] == p_channelType) {
            p_index = index;
            return 1;
        }
    }
    // The two warnings differ in one word, "in" for the 7.1 orders and "from" for the others; the
    // result is 0 either way.
    if (p_order == vek::VEK_AUDIO_ORDER_SURROUND_7_1_FL_FC_FR_SL_SR_BL_BR_LFE ||
        p_order == vek::VEK_AUDIO_ORDER_SURROUND_7_1_FL_FR_FC_LFE_BL_BR_SL_SR) {
        VEK_LOG_WARN("Unsupported channel type:%s(%d) in audio order:%s(%d)",
                     vek_getAudioChannelTypeName(p_channelType), static_cast<int>(p_channelType),
                     vek_getAudioOrderDisplayName(p_order), static_cast<int>(p_order));
    } else {
        VEK_LOG_WARN("Unsupported channel type:%s(%d) from audio order:%s(%d)",
                     vek_getAudioChannelTypeName(p_channelType), static_cast<int>(p_channelType),
                     vek_getAudioOrderDisplayName(p_order), static_cast<int>(p_order));
    }
    return 0;
}

// The channel type at each position of the interleaved channel orders, both
// ways. Orders NONE, MONO and ATMOS have no layout.
#ifndef VEK_COMMON_AUDIO_VEK_AUDIO_CHANNEL_LAYOUTS_H
#define VEK_COMMON_AUDIO_VEK_AUDIO_CHANNEL_LAYOUTS_H

#include "vek_common/audio/vek_audio_enums.h"
#include "vek_common/base/vek_types.h"

#include <cstdint>

// The channel type at p_index of p_order. False, with a warning and
// p_channelType untouched, for an order without a layout or an index past
// its channels.
bool_t vek_getAudioChannelTypeFromIndex(vek::AudioOrderEnum p_order, uint32_t p_index,
                                        vek::AudioChannelTypeEnum& p_channelType);
// The index of p_channelType in p_order. False, with a warning and p_index
// untouched, for an order without a layout or a channel type it lacks.
bool_t vek_getAudioChannelIndexFromType(vek::AudioOrderEnum p_order, vek::AudioChannelTypeEnum p_channelType,
                                        uint32_t& p_index);

#endif

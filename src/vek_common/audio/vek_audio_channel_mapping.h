// Which channels of a source channel model feed one target channel, for
// playing a sound on a device with another channel model.
#ifndef VEK_COMMON_AUDIO_VEK_AUDIO_CHANNEL_MAPPING_H
#define VEK_COMMON_AUDIO_VEK_AUDIO_CHANNEL_MAPPING_H

#include "vek_common/audio/vek_audio_enums.h"
#include "vek_common/containers/vek_list.h"

// Appends the source model's channels that feed p_target to p_sources,
// after what it holds. A MONO source feeds every target with its one
// channel. Sources NONE, ATMOS and above, and a target the source model
// cannot feed (every ATMOS target) append nothing and log a warning.
void vek_mapTargetChannelToSourceChannel(vek::AudioChannelTypeEnum p_target, vek::AudioModelEnum p_sourceModel,
                                         vek::List<vek::AudioChannelTypeEnum>& p_sources);

#endif

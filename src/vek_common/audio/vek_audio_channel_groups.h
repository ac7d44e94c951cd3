// The channel names of the groups (regular, subwoofer, overhead) inside a
// channel model.
#ifndef VEK_COMMON_AUDIO_VEK_AUDIO_CHANNEL_GROUPS_H
#define VEK_COMMON_AUDIO_VEK_AUDIO_CHANNEL_GROUPS_H

#include "vek_common/audio/vek_audio_enums.h"

#include <cstdint>

// The channel type name of the p_index-th channel of the group, or a marker
// text: "<MODEL>_UNSUPPORTED_INDEX" past the regular channels,
// "<MODEL>_SUBWOOFER_UNSUPPORTED" and "<MODEL>_OVERHEAD_UNSUPPORTED" for a
// group the model lacks, "<MODEL>_SUBWOOFER_UNSUPPORTED_INDEX" and
// "ATMOS_OVERHEAD_UNSUPPORTED_INDEX" past a group's channels; "Unknown" for
// model or group NONE or out of range. Constant text that lives for the
// whole process; never logs.
const char* vek_getAudioChannelNameFromGroupIndex(vek::AudioModelEnum p_model, vek::AudioChannelGroupEnum p_group,
                                                  uint32_t p_index);

#endif

// The level and the mandatory flag of a codec priority.
#ifndef VEK_COMMON_AUDIO_VEK_CODEC_PRIORITY_H
#define VEK_COMMON_AUDIO_VEK_CODEC_PRIORITY_H

#include "vek_common/audio/vek_audio_enums.h"
#include "vek_common/base/vek_types.h"

#include <cstdint>

// 1 to 16 for OPTIONAL_k and MANDATORY_k (k), 0 for NONE, OPTIONAL,
// MANDATORY and any value past MANDATORY_16.
uint8_t vek_getCodecPriorityLevel(vek::CodecPriorityEnum p_priority);
// True exactly for MANDATORY and MANDATORY_1 to MANDATORY_16 (the even
// values 2 to 34).
bool_t vek_isCodecPriorityMandatory(vek::CodecPriorityEnum p_priority);

#endif

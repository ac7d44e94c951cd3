// Sample by sample conversion between two audio sample formats.
#ifndef VEK_SAMPLE_TRACK_VEK_AUDIO_SAMPLE_CONVERSION_H
#define VEK_SAMPLE_TRACK_VEK_AUDIO_SAMPLE_CONVERSION_H

#include "vek_common/audio/vek_audio_enums.h"
#include "vek_common/base/vek_types.h"

#include <cstdint>

// Converts p_count samples, each read in the source's byte order and stored
// in the destination's. 8-bit samples are centred on 127; results beyond the
// destination's range are clamped to it, and a float NaN converts as 0.
// False for a half-float format or a format outside 1 to 11 (nothing
// written).
bool_t vek_convertAudioSamples(vek::AudioFormatEnum p_srcFormat, const uint8_t* p_src, vek::AudioFormatEnum p_dstFormat,
                               uint8_t* p_dst, uint64_t p_count);

#endif

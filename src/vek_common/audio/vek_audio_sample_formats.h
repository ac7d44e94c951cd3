// The properties of the audio sample formats: bytes per sample, numeric
// kind and byte order.
#ifndef VEK_COMMON_AUDIO_VEK_AUDIO_SAMPLE_FORMATS_H
#define VEK_COMMON_AUDIO_VEK_AUDIO_SAMPLE_FORMATS_H

#include "vek_common/audio/vek_audio_enums.h"
#include "vek_common/base/vek_types.h"

#include <cstdint>

namespace vek {

struct AudioSampleFormatInfo {
    uint32_t bytesPerSample;
    // The AudioFormatEnum value described.
    uint32_t format;
    // AudioSampleKindEnum.
    uint32_t kind;
    // 0 none, 1 little-endian, 2 big-endian.
    uint32_t endianness;
};

}  // namespace vek

// Fills all four fields for the formats 1 to 11 and returns true; false,
// with p_info untouched, for NONE and any value past the last format.
bool_t vek_getAudioSampleFormatInfo(vek::AudioFormatEnum p_format, vek::AudioSampleFormatInfo& p_info);

#endif

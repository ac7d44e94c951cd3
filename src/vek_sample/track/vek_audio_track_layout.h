// Byte counts of interleaved samples, checked against overflow and against
// the bytes a buffer actually holds, and the sizing of sample buffers.
#ifndef VEK_SAMPLE_TRACK_VEK_AUDIO_TRACK_LAYOUT_H
#define VEK_SAMPLE_TRACK_VEK_AUDIO_TRACK_LAYOUT_H

#include "vek_common/audio/vek_audio_enums.h"
#include "vek_common/audio/vek_audio_sample_formats.h"
#include "vek_common/base/vek_types.h"
#include "vek_common/containers/vek_array.h"

#include <cstddef>
#include <cstdint>

namespace vek {

// The channels a track of the model interleaves; 0 for NONE, ATMOS and any
// other value.
inline uint8_t vek_getAudioTrackChannels(AudioModelEnum p_model)
{
    switch (p_model) {
        case VEK_AUDIO_MODEL_MONO:
            return 1;
        case VEK_AUDIO_MODEL_STEREO:
            return 2;
        case VEK_AUDIO_MODEL_QUADRAPHONIC:
            return 4;
        case VEK_AUDIO_MODEL_SURROUND_5_1:
            return 6;
        case VEK_AUDIO_MODEL_SURROUND_6_1:
            return 7;
        case VEK_AUDIO_MODEL_SURROUND_7_1:
            return 8;
        default:
            return 0;
    }
}

// Bytes per sample of the formats 1 to 11, 0 for any other value.
inline uint32_t vek_getAudioSampleWidth(AudioFormatEnum p_format)
{
    AudioSampleFormatInfo info = {};
    return vek_getAudioSampleFormatInfo(p_format, info) ? info.bytesPerSample : 0;
}

// p_frames x p_channels x p_width in p_size; false when it does not fit in
// memory (size_t) or 64 bits.
inline bool_t vek_getAudioByteCount(uint64_t p_frames, uint64_t p_channels, uint64_t p_width, uint64_t& p_size)
{
    uint64_t frameBytes = 0;
    if (__builtin_mul_overflow(p_channels, p_width, &frameBytes) ||
        __builtin_mul_overflow(p_frames, frameBytes, &p_size) || p_size > SIZE_MAX) {
        return 0;
    }
    return 1;
}

// The frames of p_frames whose sample at p_offset (p_width bytes, frames
// p_stride bytes apart) lies inside p_size bytes.
inline uint64_t vek_getFramesInside(uint64_t p_frames, uint64_t p_size, uint64_t p_stride, uint64_t p_offset,
                                    uint64_t p_width)
{
    if (p_frames == 0 || p_offset > p_size || p_width > p_size - p_offset) {
        return 0;
    }
    if (p_stride == 0) {
        return p_frames;
    }
    const uint64_t inside = (p_size - p_offset - p_width) / p_stride + 1;
    return inside < p_frames ? inside : p_frames;
}

inline uint64_t vek_minBytes(uint64_t p_a, uint64_t p_b)
{
    return p_a < p_b ? p_a : p_b;
}

// Sizes p_data to p_size bytes, keeping the bytes that fit (new ones are not
// written). A buffer that has to grow is allocated at its exact size, after
// a check against what the process can still hold; false, p_data as it was,
// when the check or the allocation fails. Shrinking never fails.
bool_t vek_resizeAudioData(Array<unsigned char>& p_data, uint64_t p_size);

}  // namespace vek

#endif

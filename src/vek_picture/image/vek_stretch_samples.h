// Samples of a stretched image brought into the machine's byte order, half
// floats widened to float, for the resizer, and the way back.
#ifndef VEK_PICTURE_IMAGE_VEK_STRETCH_SAMPLES_H
#define VEK_PICTURE_IMAGE_VEK_STRETCH_SAMPLES_H

#include "vek_common/base/vek_types.h"

#include <cstdint>

namespace vek {

struct StagedSamples {
    uint32_t m_sampleBytes;  // 1, 2 or 4 bytes in the image
    bool_t m_halfFloat;      // staged as 4-byte floats
    bool_t m_bigEndian;
};

// Bytes of one staged sample.
inline uint32_t vek_getStagedSampleBytes(const StagedSamples& p_samples)
{
    return p_samples.m_halfFloat ? 4 : p_samples.m_sampleBytes;
}

float vek_halfToFloat(uint16_t p_half);
// Rounds to the nearest half, ties to even.
uint16_t vek_floatToHalf(float p_value);

// Stages p_height rows of p_samples samples, the rows p_pitch bytes apart,
// into p_staged, packed.
void vek_stageSampleRows(const StagedSamples& p_layout, const uint8_t* p_rows, uint64_t p_pitch, uint32_t p_height,
                         uint64_t p_samples, uint8_t* p_staged);

// The way back of vek_stageSampleRows; the bytes after each row's samples
// stay.
void vek_unstageSampleRows(const StagedSamples& p_layout, const uint8_t* p_staged, uint32_t p_height,
                           uint64_t p_samples, uint8_t* p_rows, uint64_t p_pitch);

}  // namespace vek

#endif

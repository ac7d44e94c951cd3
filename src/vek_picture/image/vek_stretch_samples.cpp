/*
 * Converts samples between an image's rows and a packed working buffer, changing byte order and
 * half-float width on the way. Staging reorders each sample's bytes and then widens it; unstaging
 * narrows first and then reorders, so both need the same layout, height and sample count to mirror
 * each other. The half conversions work on the bit patterns alone and share no state.
 */
#include "vek_picture/image/vek_stretch_samples.h"

#include <cstring>

namespace vek {

float vek_halfToFloat(uint16_t p_half)
{
    const uint32_t sign = uint32_t(p_half & 0x8000u) << 16;
    uint32_t exponent = (p_half >> 10) & 0x1Fu;
    uint32_t mantissa = p_half & 0x3FFu;
    uint32_t bits;
    if (exponent == 0x1F) {
        bits = sign | 0x7F800000u | (mantissa << 13);
    } else if (exponent != 0) {
        // 112 is the difference of the exponent biases, 127 - 15: 0x3C00 has exponent 15, which
        // becomes 127, the float 1.0.
        bits = sign | ((exponent + 112) << 23) | (mantissa << 13);
    } else if (mantissa == 0) {
        bits = sign;
    } else {
        // A subnormal half has no implied leading 1, so the mantissa is shifted until bit 10 is
        // set, lowering the exponent each time. Mantissa 1 takes 10 shifts and ends at exponent
        // 103, which is 2^-24.
        exponent = 113;
        while ((mantissa & 0x400u) == 0) {
            mantissa <<= 1;
            --exponent;
        }
        bits = sign | (exponent << 23) | ((mantissa & 0x3FFu) << 13);
    }
    float value;
    std::memcpy(&value, &bits, sizeof(value));
    return value;
}

uint16_t vek_floatToHalf(float p_value)
{
    uint32_t bits;
    std::memcpy(&bits, &p_value, sizeof(bits));
    const uint16_t sign = static_cast<uint16_t>((bits >> 16) & 0x8000u);
    const uint32_t exponent = (bits >> 23) & 0xFFu;
    uint32_t mantissa = bits & 0x7FFFFFu;
    // Infinity stays infinity; a NaN becomes a quiet NaN with its sign, its other mantissa bits
    // dropped.
    if (exponent == 0xFF) {
        return static_cast<uint16_t>(sign | 0x7C00u | (mantissa != 0 ? 0x200u : 0));
    }
    const int32_t halfExponent = int32_t(exponent) - 112;
    if (halfExponent >= 0x1F) {
        return static_cast<uint16_t>(sign | 0x7C00u);
    }
    if (halfExponent <= 0) {
        // Below 2^-25, less than half the smallest subnormal, so the result is a signed zero.
        if (halfExponent < -10) {
            return sign;
        }
        // The implied 1 is made explicit because a subnormal half stores it as an ordinary bit.
        // The shift runs from 14 to 24; rounding 0x3FF up gives 0x400, the smallest normal half.
        mantissa |= 0x800000u;
        const uint32_t shift = static_cast<uint32_t>(14 - halfExponent);
        uint32_t half = mantissa >> shift;
        const uint32_t rest = mantissa & ((1u << shift) - 1u);
        const uint32_t middle = 1u << (shift - 1);
        if (rest > middle || (rest == middle && (half & 1u) != 0)) {
            ++half;
        }
        return static_cast<uint16_t>(sign | half);
    }
    uint32_t half = (uint32_t(halfExponent) << 10) | (mantissa >> 13);
    const uint32_t rest = mantissa & 0x1FFFu;
    // A carry out of the mantissa runs into the exponent, as intended: 65520 starts as 0x7BFF with
    // a tie, is odd, and becomes 0x7C00, infinity.
    if (rest > 0x1000u || (rest == 0x1000u && (half & 1u) != 0)) {
        ++half;
    }
    return static_cast<uint16_t>(sign | half);
}

void vek_stageSampleRows(const StagedSamples& p_layout, const uint8_t* p_rows, uint64_t p_pitch, uint32_t p_height,
               uint64_t p_samples, uint8_t* p_staged)
{
    const uint32_t bytes = p_layout.m_sampleBytes;
    const uint32_t stagedBytes = vek_getStagedSampleBytes(p_layout);
    for (uint32_t row = 0; row < p_height; ++row) {
        const uint8_t* sample = p_rows + row * p_pitch;
        uint8_t* staged = p_staged + row * p_samples * stagedBytes;
        for (uint64_t index = 0; index < p_samples; ++index, sample += bytes, staged += stagedBytes) {
            // Holds one sample, least significant byte first, so m_sampleBytes may be at most 4,
            // and must be 2 for half floats. Big-endian 0x3C 0x00 turns into 0x00 0x3C and is then
            // read as 1.0 on a little-endian machine.
            uint8_t native[4];
            for (uint32_t byte = 0; byte < bytes; ++byte) {
                native[byte] = p_layout.m_bigEndian ? sample[bytes - 1 - byte] : sample[byte];
            }
            if (p_layout.m_halfFloat) {
                uint16_t half;
                std::memcpy(&half, native, 2);
                const float value = vek_halfToFloat(half);
                std::memcpy(staged, &value, 4);
            } else {
                std::memcpy(staged, native, bytes);
            }
        }
    }
}

void vek_unstageSampleRows(const StagedSamples& p_layout, const uint8_t* p_staged, uint32_t p_height, uint64_t p_samples,
                 uint8_t* p_rows, uint64_t p_pitch)
{
    const uint32_t bytes = p_layout.m_sampleBytes;
    const uint32_t stagedBytes = vek_getStagedSampleBytes(p_layout);
    for (uint32_t row = 0; row < p_height; ++row) {
        const uint8_t* staged = p_staged + row * p_samples * stagedBytes;
        uint8_t* sample = p_rows + row * p_pitch;
        for (uint64_t index = 0; index < p_samples; ++index, sample += bytes, staged += stagedBytes) {
            uint8_t native[4];
            if (p_layout.m_halfFloat) {
                float value;
                std::memcpy(&value, staged, 4);
                const uint16_t half = vek_floatToHalf(value);
                std::memcpy(native, &half, 2);
            } else {
                std::memcpy(native, staged, bytes);
            }
            for (uint32_t byte = 0; byte < bytes; ++byte) {
                sample[p_layout.m_bigEndian ? bytes - 1 - byte : byte] = native[byte];
            }
        }
    }
}

}  // namespace vek

// What the qoix encoder and decoder share: file layout constants, the size
// limit, the working pixel and the op codes.
#ifndef VEK_PICTURE_QOIX_VEK_QOIX_OPS_H
#define VEK_PICTURE_QOIX_VEK_QOIX_OPS_H

#include "vek_common/base/vek_types.h"

#include <cstddef>
#include <cstdint>

namespace vek {

constexpr size_t kQoixHeaderSize = 16;
constexpr size_t kQoixTrailerSize = 8;
constexpr uint8_t kQoixVersion = 1;
constexpr uint32_t kQoixMaxRun = 62;
// width x height x (bytes per pixel + 1) may not exceed this (2^31 - 1 - 24).
constexpr uint32_t kQoixSizeLimit = 2147483623u;

constexpr uint8_t kQoixOpIndex = 0x00;
constexpr uint8_t kQoixOpDiff = 0x40;
constexpr uint8_t kQoixOpLuma = 0x80;
constexpr uint8_t kQoixOpRun = 0xC0;
constexpr uint8_t kQoixOpRGB = 0xFE;
constexpr uint8_t kQoixOpRGBA = 0xFF;

constexpr uint8_t kQoixTrailer[kQoixTrailerSize] = {0, 0, 0, 0, 0, 0, 0, 1};

// True when width x height x (p_bytesPerPixel + 1) stays within the limit;
// computed without overflow.
inline bool_t vek_qoixWithinSizeLimit(uint32_t p_width, uint32_t p_height, uint32_t p_bytesPerPixel)
{
    if (p_width == 0 || p_height == 0) {
        return 0;
    }
    const uint32_t pixels = kQoixSizeLimit / (p_bytesPerPixel + 1);
    return pixels >= p_width && pixels / p_width >= p_height;
}

// A working pixel's four 16-bit samples r, g, b, a packed low to high.
inline uint64_t vek_qoixPack(uint32_t p_r, uint32_t p_g, uint32_t p_b, uint32_t p_a)
{
    return uint64_t(p_r) | uint64_t(p_g) << 16 | uint64_t(p_b) << 32 | uint64_t(p_a) << 48;
}

// Index position of a working pixel: the weighted sum folded to six bits.
inline uint32_t vek_qoixIndexPosition(uint32_t p_r, uint32_t p_g, uint32_t p_b, uint32_t p_a)
{
    const uint32_t h = p_r * 3 + p_g * 5 + p_b * 7 + p_a * 11;
    return (h ^ (h >> 6) ^ (h >> 12)) & 63;
}

inline uint32_t vek_qoixReadBE32(const uint8_t* p_bytes)
{
    return uint32_t(p_bytes[0]) << 24 | uint32_t(p_bytes[1]) << 16 | uint32_t(p_bytes[2]) << 8 | p_bytes[3];
}

inline void vek_qoixWriteBE32(uint8_t* p_bytes, uint32_t p_value)
{
    p_bytes[0] = uint8_t(p_value >> 24);
    p_bytes[1] = uint8_t(p_value >> 16);
    p_bytes[2] = uint8_t(p_value >> 8);
    p_bytes[3] = uint8_t(p_value);
}

// One sample of p_bytes bytes (1, or 2 big-endian).
template <uint32_t t_bytes>
inline uint32_t vek_qoixReadSample(const uint8_t* p_in)
{
    if constexpr (t_bytes == 1) {
        return p_in[0];
    } else {
        return uint32_t(p_in[0]) << 8 | p_in[1];
    }
}

template <uint32_t t_bytes>
inline uint8_t* vek_qoixWriteSample(uint8_t* p_out, uint32_t p_value)
{
    if constexpr (t_bytes == 1) {
        *p_out++ = uint8_t(p_value);
    } else {
        *p_out++ = uint8_t(p_value >> 8);
        *p_out++ = uint8_t(p_value);
    }
    return p_out;
}

}  // namespace vek

#endif

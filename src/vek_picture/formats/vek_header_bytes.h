// Big- and little-endian numbers in the headers of image files, and the
// groups (rows of bytes, runs, blocks) that a count of items fills.
#ifndef VEK_PICTURE_FORMATS_VEK_HEADER_BYTES_H
#define VEK_PICTURE_FORMATS_VEK_HEADER_BYTES_H

#include <cstdint>

namespace vek {

// Builds 16- and 32-bit numbers from single bytes and splits them back by shifts, so the result
// depends neither on the host's byte order nor on the pointer's alignment. None of these functions
// checks its pointer: the caller must have 2 or 4 bytes there.
inline uint32_t readBigEndian16(const unsigned char* p_bytes)
{
    return uint32_t(p_bytes[0]) << 8 | p_bytes[1];
}

inline uint32_t readBigEndian32(const unsigned char* p_bytes)
{
    return uint32_t(p_bytes[0]) << 24 | uint32_t(p_bytes[1]) << 16 | uint32_t(p_bytes[2]) << 8 | p_bytes[3];
}

inline uint32_t readLittleEndian16(const unsigned char* p_bytes)
{
    return uint32_t(p_bytes[0]) | uint32_t(p_bytes[1]) << 8;
}

inline uint32_t readLittleEndian32(const unsigned char* p_bytes)
{
    return uint32_t(p_bytes[0]) | uint32_t(p_bytes[1]) << 8 | uint32_t(p_bytes[2]) << 16 | uint32_t(p_bytes[3]) << 24;
}

inline void writeBigEndian32(unsigned char* p_bytes, uint32_t p_value)
{
    p_bytes[0] = uint8_t(p_value >> 24);
    p_bytes[1] = uint8_t(p_value >> 16);
    p_bytes[2] = uint8_t(p_value >> 8);
    p_bytes[3] = uint8_t(p_value);
}

inline void writeLittleEndian32(unsigned char* p_bytes, uint32_t p_value)
{
    p_bytes[0] = uint8_t(p_value);
    p_bytes[1] = uint8_t(p_value >> 8);
    p_bytes[2] = uint8_t(p_value >> 16);
    p_bytes[3] = uint8_t(p_value >> 24);
}

// Adds the 1 after dividing instead of p_divisor - 1 before it, so a value near the top of
// uint64_t cannot wrap: 17 by 8 gives 2 + 1 = 3, 16 by 8 gives 2. p_divisor must not be 0.
inline uint64_t divideRoundingUp(uint64_t p_value, uint64_t p_divisor)
{
    return p_value / p_divisor + (p_value % p_divisor != 0 ? 1 : 0);
}

}  // namespace vek

#endif

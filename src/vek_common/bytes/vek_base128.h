// Base-128 integers: 7-bit groups, lowest first, bit 7 set on every byte but
// the last. Signed values are stored as 2v, or 2(-v)+1 when v is negative
// (sign in bit 0, magnitude above it; -1 is 3). The most negative value of a
// width has no room for its magnitude: it is stored as 1 (a negative sign
// with magnitude 0), and 1 reads back as that most negative value.
#ifndef VEK_COMMON_BYTES_VEK_BASE128_H
#define VEK_COMMON_BYTES_VEK_BASE128_H

#include "vek_common/base/vek_types.h"

// Longest encodings of the widths.
#define VEK_BASE128_MAX_BYTES_16 3
#define VEK_BASE128_MAX_BYTES_32 5
#define VEK_BASE128_MAX_BYTES_64 10

// Byte counts of the encodings: 1 to 5 (32-bit) or 1 to 10 (64-bit).
uint8_t vek_getUInt32Base128SizeInBytes(uint32_t p_value);
uint8_t vek_getInt32Base128SizeInBytes(int32_t p_value);
uint8_t vek_getUInt64Base128SizeInBytes(uint64_t p_value);
uint8_t vek_getInt64Base128SizeInBytes(int64_t p_value);

// Writes exactly p_sizeInBytes bytes (take the count from the size
// function); bits above the 7 * p_sizeInBytes lowest are dropped. A null
// buffer or a count above 5 (10) is a violated precondition.
void vek_writeUInt32Base128Bytes(uint8_t* p_dstBytes, uint8_t p_sizeInBytes, uint32_t p_value);
void vek_writeInt32Base128Bytes(uint8_t* p_dstBytes, uint8_t p_sizeInBytes, int32_t p_value);
void vek_writeUInt64Base128Bytes(uint8_t* p_dstBytes, uint8_t p_sizeInBytes, uint64_t p_value);
void vek_writeInt64Base128Bytes(uint8_t* p_dstBytes, uint8_t p_sizeInBytes, int64_t p_value);

// Decodes one value into p_value; the number of bytes consumed goes to
// p_bytesRead when it is not null. Reading stops after the first byte
// without bit 7, after 5 (10) bytes at the most, or at a byte holding bits
// beyond the width (of the unsigned form: 32 or 64 bits). False, p_value
// untouched, for a value still unfinished after 5 (10) bytes or with bits
// beyond the width. The buffer must hold a finished value or 5 (10) bytes.
bool_t vek_readUInt32Base128Bytes(const uint8_t* p_srcBytes, uint32_t& p_value, uint8_t* p_bytesRead);
bool_t vek_readInt32Base128Bytes(const uint8_t* p_srcBytes, int32_t& p_value, uint8_t* p_bytesRead);
bool_t vek_readUInt64Base128Bytes(const uint8_t* p_srcBytes, uint64_t& p_value, uint8_t* p_bytesRead);
bool_t vek_readInt64Base128Bytes(const uint8_t* p_srcBytes, int64_t& p_value, uint8_t* p_bytesRead);

// Whether group p_index of a value (the low 7 bits of p_byte, worth
// 2^(7 * p_index) each) holds no bit at or above p_bits.
inline bool_t vek_isBase128GroupWithin(uint32_t p_index, uint8_t p_byte, uint32_t p_bits)
{
    const uint32_t shift = 7u * p_index;
    const uint32_t group = p_byte & 0x7Fu;
    if (shift >= p_bits) {
        return group == 0;
    }
    return p_bits - shift >= 7u || (group >> (p_bits - shift)) == 0;
}

// The signed mappings on their own, for every width the streams use.
inline uint16_t vek_mapInt16ToBase128(int16_t p_value)
{
    uint16_t bits = static_cast<uint16_t>(p_value);
    return p_value < 0 ? static_cast<uint16_t>(((0u - bits) << 1) | 1u) : static_cast<uint16_t>(bits << 1);
}

inline uint32_t vek_mapInt32ToBase128(int32_t p_value)
{
    uint32_t bits = static_cast<uint32_t>(p_value);
    return p_value < 0 ? ((0u - bits) << 1) | 1u : bits << 1;
}

inline uint64_t vek_mapInt64ToBase128(int64_t p_value)
{
    uint64_t bits = static_cast<uint64_t>(p_value);
    return p_value < 0 ? ((uint64_t(0) - bits) << 1) | 1u : bits << 1;
}

inline int8_t vek_unmapInt8FromBase128(uint8_t p_value)
{
    if (p_value == 1) {
        return INT8_MIN;
    }
    int8_t magnitude = static_cast<int8_t>(p_value >> 1);
    return (p_value & 1u) != 0 ? static_cast<int8_t>(-magnitude) : magnitude;
}

inline int16_t vek_unmapInt16FromBase128(uint16_t p_value)
{
    if (p_value == 1) {
        return INT16_MIN;
    }
    int16_t magnitude = static_cast<int16_t>(p_value >> 1);
    return (p_value & 1u) != 0 ? static_cast<int16_t>(-magnitude) : magnitude;
}

inline int32_t vek_unmapInt32FromBase128(uint32_t p_value)
{
    if (p_value == 1) {
        return INT32_MIN;
    }
    int32_t magnitude = static_cast<int32_t>(p_value >> 1);
    return (p_value & 1u) != 0 ? -magnitude : magnitude;
}

inline int64_t vek_unmapInt64FromBase128(uint64_t p_value)
{
    if (p_value == 1) {
        return INT64_MIN;
    }
    int64_t magnitude = static_cast<int64_t>(p_value >> 1);
    return (p_value & 1u) != 0 ? -magnitude : magnitude;
}

#endif

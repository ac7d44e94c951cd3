/*
 * Stores integers as runs of bytes with seven value bits each, lowest group first, where bit 7
 * says that another byte follows. A writer takes the byte count from its caller, usually from the
 * matching size function, while a reader finds the end by itself and reports how many bytes it
 * took. Signed values are mapped to unsigned ones before sizing and writing, and mapped back after
 * reading, so both widths share the same two templates.
 */
#include "vek_common/base/vek_log.h"
#include "vek_common/bytes/vek_base128.h"

namespace {

// Writes exactly p_sizeInBytes bytes. 300 in two bytes gives AC 02; 5 in three gives the padded 85
// 80 00. With too few bytes the high groups are lost.
template <typename T>
void writeGroups(uint8_t* p_dstBytes, uint8_t p_sizeInBytes, T p_value)
{
    for (uint8_t i = 0; i < p_sizeInBytes; ++i) {
        uint8_t group = static_cast<uint8_t>(p_value & 0x7Fu);
        p_value >>= 7;
        p_dstBytes[i] = static_cast<uint8_t>(i + 1 < p_sizeInBytes ? group | 0x80u : group);
    }
}

// No source length is passed: the caller must make sure that the bytes up to the end of the
// number, or MAX_BYTES of them, can be read. AC 02 reads as 44 + (2 << 7) = 300.
template <typename T, uint8_t MAX_BYTES>
bool_t readGroups(const uint8_t* p_srcBytes, T& p_value, uint8_t* p_bytesRead)
{
    const uint32_t bits = sizeof(T) * 8;
    T value = 0;
    uint8_t count = 0;
    bool_t finished = 0;
    while (count < MAX_BYTES) {
        uint8_t byte = p_srcBytes[count];
        uint32_t shift = 7u * count;
        ++count;
        // count has already moved on, so a rejected byte is included in p_bytesRead.
        if (!vek_isBase128GroupWithin(count - 1u, byte, bits)) {
            break;
        }
        if (shift < bits) {
            // The inner cast widens the group before the shift; a 64-bit value needs shifts that
            // 32 bits cannot hold.
            value |= static_cast<T>(static_cast<T>(byte & 0x7Fu) << shift);
        }
        if ((byte & 0x80u) == 0) {
            finished = 1;
            break;
        }
    }
    if (p_bytesRead != nullptr) {
        *p_bytesRead = count;
    }
    // A failed read leaves the caller's value as it was, though the byte count is still reported.
    if (finished) {
        p_value = value;
    }
    return finished;
}

}  // namespace

uint8_t vek_getUInt32Base128SizeInBytes(uint32_t p_value)
{
    // Each byte adds seven bits: 127 fits one, 128 needs two, 16383 still fits two and 16384 takes
    // three.
    if (p_value < 0x80u) return 1;
    if (p_value <= 0x3FFFu) return 2;
    if (p_value <= 0x1FFFFFu) return 3;
    if (p_value <= 0xFFFFFFFu) return 4;
    return 5;
}

uint8_t vek_getInt32Base128SizeInBytes(int32_t p_value)
{
    return vek_getUInt32Base128SizeInBytes(vek_mapInt32ToBase128(p_value));
}

uint8_t vek_getUInt64Base128SizeInBytes(uint64_t p_value)
{
    uint8_t size = 1;
    // Stops once no bits remain above the groups counted: 300 >> 7 is 2, 300 >> 14 is 0, so the
    // size is 2. Zero still takes one byte.
    while (size < VEK_BASE128_MAX_BYTES_64 && (p_value >> (7u * size)) != 0) {
        ++size;
    }
    return size;
}

uint8_t vek_getInt64Base128SizeInBytes(int64_t p_value)
{
    return vek_getUInt64Base128SizeInBytes(vek_mapInt64ToBase128(p_value));
}

void vek_writeUInt32Base128Bytes(uint8_t* p_dstBytes, uint8_t p_sizeInBytes, uint32_t p_value)
{
    VEK_ASSERT(p_dstBytes != NULL);
    // Only the upper end is checked; a size too small for the value passes.
    VEK_ASSERT(p_sizeInBytes <= 5);
    writeGroups(p_dstBytes, p_sizeInBytes, p_value);
}

void vek_writeInt32Base128Bytes(uint8_t* p_dstBytes, uint8_t p_sizeInBytes, int32_t p_value)
{
    VEK_ASSERT(p_dstBytes != NULL);
    VEK_ASSERT(p_sizeInBytes <= 5);
    vek_writeUInt32Base128Bytes(p_dstBytes, p_sizeInBytes, vek_mapInt32ToBase128(p_value));
}

void vek_writeUInt64Base128Bytes(uint8_t* p_dstBytes, uint8_t p_sizeInBytes, uint64_t p_value)
{
    VEK_ASSERT(p_dstBytes != NULL);
    // Nine groups hold 63 bits, so a full 64-bit value needs a tenth byte.
    VEK_ASSERT(p_sizeInBytes <= 10);
    writeGroups(p_dstBytes, p_sizeInBytes, p_value);
}

void vek_writeInt64Base128Bytes(uint8_t* p_dstBytes, uint8_t p_sizeInBytes, int64_t p_value)
{
    VEK_ASSERT(p_dstBytes != NULL);
    VEK_ASSERT(p_sizeInBytes <= 10);
    vek_writeUInt64Base128Bytes(p_dstBytes, p_sizeInBytes, vek_mapInt64ToBase128(p_value));
}

bool_t vek_readUInt32Base128Bytes(const uint8_t* p_srcBytes, uint32_t& p_value, uint8_t* p_bytesRead)
{
    return readGroups<uint32_t, VEK_BASE128_MAX_BYTES_32>(p_srcBytes, p_value, p_bytesRead);
}

bool_t vek_readInt32Base128Bytes(const uint8_t* p_srcBytes, int32_t& p_value, uint8_t* p_bytesRead)
{
    uint32_t value;
    // value is set only on success, so the result must be tested before mapping back.
    if (!vek_readUInt32Base128Bytes(p_srcBytes, value, p_bytesRead)) {
        return 0;
    }
    p_value = vek_unmapInt32FromBase128(value);
    return 1;
}

bool_t vek_readUInt64Base128Bytes(const uint8_t* p_srcBytes, uint64_t& p_value, uint8_t* p_bytesRead)
{
    return readGroups<uint64_t, VEK_BASE128_MAX_BYTES_64>(p_srcBytes, p_value, p_bytesRead);
}

bool_t vek_readInt64Base128Bytes(const uint8_t* p_srcBytes, int64_t& p_value, uint8_t* p_bytesRead)
{
    uint64_t value;
    if (!vek_readUInt64Base128Bytes(p_srcBytes, value, p_bytesRead)) {
        return 0;
    }
    p_value = vek_unmapInt64FromBase128(value);
    return 1;
}

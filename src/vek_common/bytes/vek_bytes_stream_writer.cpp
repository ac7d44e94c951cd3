/*
 * Turns typed values into bytes at the end of a reference-counted array. The typed writes, single
 * values and runs alike, encode into a form ready to append and hand it to writeBytes, the one
 * place that grows the array and advances m_writtenSize. beginBlock pushes that count on a stack
 * and endBlock pops it to work out the block's length, so blocks nest and close innermost first. A
 * target has to be given with setData before a non-empty write can succeed, and setting one also
 * drops the open blocks.
 */
#include "vek_common/base/vek_log.h"
#include "vek_common/bytes/vek_base128.h"
#include "vek_common/bytes/vek_bytes_stream_writer.h"

namespace vek {

namespace {

// Bytes of an encoding, reversed in place for the backwards form.
void reverseBytes(uint8_t* p_bytes, uint8_t p_size)
{
    // p_size must be at least 1, since j starts at p_size - 1 in an unsigned byte. With 3 bytes
    // the first and last are swapped and the loop stops at i = j = 1, leaving the middle byte in
    // place.
    for (uint8_t i = 0, j = static_cast<uint8_t>(p_size - 1); i < j; ++i, --j) {
        uint8_t byte = p_bytes[i];
        p_bytes[i] = p_bytes[j];
        p_bytes[j] = byte;
    }
}

}  // namespace

// Starts without a target, so non-empty writes fail until setData is called. The block stack is
// created on demand.
BytesStreamWriter::BytesStreamWriter() : m_data(nullptr), m_writtenSize(0), m_blockOffsets(nullptr) {}

BytesStreamWriter::~BytesStreamWriter()
{
    reset();
}

void BytesStreamWriter::reset()
{
    // Both pointers are nulled once released, so a second reset, or the destructor after a reset,
    // does not release them again.
    if (m_data != nullptr) {
        m_data->release();
        m_data = nullptr;
    }
    if (m_blockOffsets != nullptr) {
        m_blockOffsets->release();
        m_blockOffsets = nullptr;
    }
    m_writtenSize = 0;
}

// The count restarts at 0 even when p_data already holds bytes. New bytes go after the old ones,
// so m_writtenSize can be smaller than the array's size; block lengths depend only on differences
// of the count.
void BytesStreamWriter::setData(Array<unsigned char>* p_data)
{
    reset();
    if (p_data != nullptr) {
        p_data->addRef();
        m_data = p_data;
    }
}

// With p_addRef the caller receives a reference it must release; without it the pointer is
// borrowed from the writer. Null when no target is set.
Array<unsigned char>* BytesStreamWriter::getData(bool_t p_addRef)
{
    if (p_addRef && m_data != nullptr) {
        m_data->addRef();
    }
    return m_data;
}

bool_t BytesStreamWriter::writeBytes(const void* p_src, size_t p_size)
{
    // Tested before the target, so an empty write succeeds even when no target is set.
    if (p_size == 0) {
        return 1;
    }
    if (m_data == nullptr) {
        VEK_LOG_WARN("Internal data is NULL, cannot write anything");
        return 0;
    }
    size_t oldSize = m_data->getSize();
    m_data->pushBack(static_cast<const unsigned char*>(p_src), p_size);
    // Growth is judged by comparing sizes before and after. The count advances only past this
    // check, so a failed append leaves m_writtenSize as it was.
    if (m_data->getSize() != oldSize + p_size) {
        VEK_LOG_WARN("Unable to append %llu bytes, internal data cannot grow",
                     static_cast<unsigned long long>(p_size));
        return 0;
    }
    m_writtenSize += p_size;
    return 1;
}

// The fixed-size writes copy the value's bytes as they lie in memory, so the order is that of the
// machine: on a little-endian one, writeUInt16 of 0x0102 appends 02 01.
bool_t BytesStreamWriter::writeInt8(const int8_t& p_value) { return writeBytes(&p_value, sizeof(p_value)); }
bool_t BytesStreamWriter::writeUInt8(const uint8_t& p_value) { return writeBytes(&p_value, sizeof(p_value)); }
bool_t BytesStreamWriter::writeInt16(const int16_t& p_value) { return writeBytes(&p_value, sizeof(p_value)); }
bool_t BytesStreamWriter::writeUInt16(const uint16_t& p_value) { return writeBytes(&p_value, sizeof(p_value)); }
bool_t BytesStreamWriter::writeInt32(const int32_t& p_value) { return writeBytes(&p_value, sizeof(p_value)); }
bool_t BytesStreamWriter::writeUInt32(const uint32_t& p_value) { return writeBytes(&p_value, sizeof(p_value)); }
bool_t BytesStreamWriter::writeInt64(const int64_t& p_value) { return writeBytes(&p_value, sizeof(p_value)); }
bool_t BytesStreamWriter::writeUInt64(const uint64_t& p_value) { return writeBytes(&p_value, sizeof(p_value)); }
bool_t BytesStreamWriter::writeFloat(const float& p_value) { return writeBytes(&p_value, sizeof(p_value)); }
bool_t BytesStreamWriter::writeDouble(const double& p_value) { return writeBytes(&p_value, sizeof(p_value)); }

bool_t BytesStreamWriter::writeBoolean(const bool_t& p_value)
{
    // Goes through a uint8_t so that one byte is written whatever the size of bool_t.
    uint8_t byte = p_value == 1 ? 1 : 0;
    return writeBytes(&byte, 1);
}

// The encoded bytes go out in one append: a target either takes all of them
// or none.
bool_t BytesStreamWriter::writeUInt16Base128(const uint16_t& p_value, bool_t p_backwards)
{
    // Widening keeps the value, so a 16-bit number gives the same bytes as the equal 32-bit one.
    uint32_t value = p_value;
    return writeUInt32Base128(value, p_backwards);
}

bool_t BytesStreamWriter::writeInt16Base128(const int16_t& p_value, bool_t p_backwards)
{
    // Signed values are first mapped to unsigned ones, so a reader has to undo that mapping after
    // decoding.
    uint32_t value = vek_mapInt16ToBase128(p_value);
    return writeUInt32Base128(value, p_backwards);
}

bool_t BytesStreamWriter::writeUInt32Base128(const uint32_t& p_value, bool_t p_backwards)
{
    uint8_t bytes[VEK_BASE128_MAX_BYTES_32];
    // The size comes first because the encoder is told how many bytes to fill. Reversal happens in
    // the local buffer, before anything reaches the target.
    uint8_t size = vek_getUInt32Base128SizeInBytes(p_value);
    vek_writeUInt32Base128Bytes(bytes, size, p_value);
    if (p_backwards) {
        reverseBytes(bytes, size);
    }
    return writeBytes(bytes, size);
}

bool_t BytesStreamWriter::writeInt32Base128(const int32_t& p_value, bool_t p_backwards)
{
    uint32_t value = vek_mapInt32ToBase128(p_value);
    return writeUInt32Base128(value, p_backwards);
}

bool_t BytesStreamWriter::writeUInt64Base128(const uint64_t& p_value, bool_t p_backwards)
{
    // Same steps as the 32-bit form, with a buffer for the longer 64-bit encoding.
    uint8_t bytes[VEK_BASE128_MAX_BYTES_64];
    uint8_t size = vek_getUInt64Base128SizeInBytes(p_value);
    vek_writeUInt64Base128Bytes(bytes, size, p_value);
    if (p_backwards) {
        reverseBytes(bytes, size);
    }
    return writeBytes(bytes, size);
}

bool_t BytesStreamWriter::writeInt64Base128(const int64_t& p_value, bool_t p_backwards)
{
    uint64_t value = vek_mapInt64ToBase128(p_value);
    return writeUInt64Base128(value, p_backwards);
}

uint32_t BytesStreamWriter::getCompactUInt32Size(const uint32_t& p_value, uint64_t* p_extra)
{
    if (p_extra != nullptr) {
        *p_extra = 1;
    }
    // Picks the smallest n whose bytes hold the value: 0 still takes one byte, 0xFF takes one,
    // 0x100 takes two. The prefix byte is not part of the result.
    if (p_value <= 0xFFu) return 1;
    if (p_value <= 0xFFFFu) return 2;
    if (p_value <= 0xFFFFFFu) return 3;
    return 4;
}

bool_t BytesStreamWriter::writeCompactUInt32(const uint32_t& p_value)
{
    uint32_t size = getCompactUInt32Size(p_value, nullptr);
    // One prefix byte and at most four value bytes.
    uint8_t bytes[5];
    bytes[0] = static_cast<uint8_t>(size - 1);
    for (uint32_t i = 0; i < size; ++i) {
        // For 0x012345 the size is 3, the shifts are 16, 8 and 0, and the output is 02 01 23 45.
        // The order is fixed by the shifts and does not depend on the machine.
        bytes[1 + i] = static_cast<uint8_t>(p_value >> (8u * (size - 1 - i)));
    }
    return writeBytes(bytes, size + 1);
}

bool_t BytesStreamWriter::writeCompactInt32(const int32_t& p_value)
{
    // The bit pattern is kept, so negative values take the longest form: -1 becomes 0xFFFFFFFF and
    // is written as 03 FF FF FF FF.
    uint32_t value = static_cast<uint32_t>(p_value);
    return writeCompactUInt32(value);
}

// The raw runs go out in a single append without their count, which a reader must get some other
// way. The count is widened to size_t before the multiplication, so with a 64-bit size_t the
// product cannot wrap at 32 bits. A count of 0 succeeds and writes nothing.
bool_t BytesStreamWriter::writeMultipleInt8(uint32_t p_count, const int8_t* p_values)
{
    return writeBytes(p_values, size_t(p_count) * sizeof(*p_values));
}

bool_t BytesStreamWriter::writeMultipleUInt8(uint32_t p_count, const uint8_t* p_values)
{
    return writeBytes(p_values, size_t(p_count) * sizeof(*p_values));
}

bool_t BytesStreamWriter::writeMultipleInt16(uint32_t p_count, const int16_t* p_values)
{
    return writeBytes(p_values, size_t(p_count) * sizeof(*p_values));
}

bool_t BytesStreamWriter::writeMultipleUInt16(uint32_t p_count, const uint16_t* p_values)
{
    return writeBytes(p_values, size_t(p_count) * sizeof(*p_values));
}

// Elements are packed without separators: three values append 12 bytes, in machine order.
bool_t BytesStreamWriter::writeMultipleInt32(uint32_t p_count, const int32_t* p_values)
{
    return writeBytes(p_values, size_t(p_count) * sizeof(*p_values));
}

bool_t BytesStreamWriter::writeMultipleUInt32(uint32_t p_count, const uint32_t* p_values)
{
    return writeBytes(p_values, size_t(p_count) * sizeof(*p_values));
}

bool_t BytesStreamWriter::writeMultipleInt64(uint32_t p_count, const int64_t* p_values)
{
    return writeBytes(p_values, size_t(p_count) * sizeof(*p_values));
}

bool_t BytesStreamWriter::writeMultipleUInt64(uint32_t p_count, const uint64_t* p_values)
{
    return writeBytes(p_values, size_t(p_count) * sizeof(*p_values));
}

bool_t BytesStreamWriter::writeMultipleFloat(uint32_t p_count, const float* p_values)
{
    return writeBytes(p_values, size_t(p_count) * sizeof(*p_values));
}

bool_t BytesStreamWriter::writeMultipleDouble(uint32_t p_count, const double* p_values)
{
    return writeBytes(p_values, size_t(p_count) * sizeof(*p_values));
}

// Unlike the raw runs, this one can stop part way: chunks appended before a failure stay in the
// target and in the count.
bool_t BytesStreamWriter::writeMultipleBoolean(uint32_t p_count, const bool_t* p_values)
{
    // Normalised through a small buffer, a chunk per append.
    uint8_t chunk[256];
    uint32_t done = 0;
    while (done < p_count) {
        // The last chunk takes what remains, so 600 values go out as 256, 256 and 88.
        uint32_t size = p_count - done < sizeof(chunk) ? p_count - done : uint32_t(sizeof(chunk));
        for (uint32_t i = 0; i < size; ++i) {
            chunk[i] = p_values[done + i] == 1 ? 1 : 0;
        }
        if (!writeBytes(chunk, size)) {
            return 0;
        }
        done += size;
    }
    return 1;
}

// The base-128 runs append value by value, since encoded lengths differ. On failure the values
// already written stay in place, and the warning shows the value that failed, not its index. A
// count of 0 succeeds even without a target.
bool_t BytesStreamWriter::writeMultipleInt16Base128(uint32_t p_count, const int16_t* p_values)
{
    for (uint32_t i = 0; i < p_count; ++i) {
        if (!writeInt16Base128(p_values[i], 0)) {
            VEK_LOG_WARN("Unable to write %u int16 in base128, stopped at value %d", p_count, int(p_values[i]));
            return 0;
        }
    }
    return 1;
}

bool_t BytesStreamWriter::writeMultipleUInt16Base128(uint32_t p_count, const uint16_t* p_values)
{
    for (uint32_t i = 0; i < p_count; ++i) {
        if (!writeUInt16Base128(p_values[i], 0)) {
            VEK_LOG_WARN("Unable to write %u uint16 in base128, stopped at value %u", p_count,
                         unsigned(p_values[i]));
            return 0;
        }
    }
    return 1;
}

bool_t BytesStreamWriter::writeMultipleInt32Base128(uint32_t p_count, const int32_t* p_values)
{
    for (uint32_t i = 0; i < p_count; ++i) {
        if (!writeInt32Base128(p_values[i], 0)) {
            VEK_LOG_WARN("Unable to write %u int32 in base128, stopped at value %d", p_count, p_values[i]);
            return 0;
        }
    }
    return 1;
}

bool_t BytesStreamWriter::writeMultipleUInt32Base128(uint32_t p_count, const uint32_t* p_values)
{
    for (uint32_t i = 0; i < p_count; ++i) {
        if (!writeUInt32Base128(p_values[i], 0)) {
            VEK_LOG_WARN("Unable to write %u uint32 in base128, stopped at value %u", p_count, p_values[i]);
            return 0;
        }
    }
    return 1;
}

bool_t BytesStreamWriter::writeMultipleInt64Base128(uint32_t p_count, const int64_t* p_values)
{
    for (uint32_t i = 0; i < p_count; ++i) {
        if (!writeInt64Base128(p_values[i], 0)) {
            VEK_LOG_WARN("Unable to write %u int64 in base128, stopped at value %lld", p_count,
                         static_cast<long long>(p_values[i]));
            return 0;
        }
    }
    return 1;
}

bool_t BytesStreamWriter::writeMultipleUInt64Base128(uint32_t p_count, const uint64_t* p_values)
{
    for (uint32_t i = 0; i < p_count; ++i) {
        if (!writeUInt64Base128(p_values[i], 0)) {
            VEK_LOG_WARN("Unable to write %u uint64 in base128, stopped at value %llu", p_count,
                         static_cast<unsigned long long>(p_values[i]));
            return 0;
        }
    }
    return 1;
}

// Writes nothing to the target; it only remembers the current count, so it works before any byte
// of the block exists and may be called again inside an open block.
bool_t BytesStreamWriter::beginBlock()
{
    if (m_blockOffsets == nullptr) {
        m_blockOffsets = new Array<unsigned long>();
        m_blockOffsets->setAllocator(vek_getDefaultAllocator());
        m_blockOffsets->setStorageMode(ARRAY_STORAGE_GROW_ONLY, ARRAY_GROWTH_POWER_OF_TWO);
    }
    m_blockOffsets->pushBack(static_cast<unsigned long>(m_writtenSize));
    return 1;
}

bool_t BytesStreamWriter::endBlock()
{
    if (m_blockOffsets == nullptr || m_blockOffsets->isEmpty()) {
        VEK_LOG_WARN("Unable to end block, no block is open");
        return 0;
    }
    // Popped before the length is written, so the block is closed whatever that write returns.
    uint64_t start = m_blockOffsets->popBack();
    // The length's own bytes are not in it, but they advance the count and so belong to an
    // enclosing block. With 3 bytes, then an inner block of 2 bytes whose length takes one byte,
    // the inner length is 2 and the outer one 3 + 2 + 1 = 6.
    uint64_t length = m_writtenSize - start;
    return writeUInt64Base128(length, 1);
}

}  // namespace vek

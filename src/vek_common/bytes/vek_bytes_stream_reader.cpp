/*
 * Decodes numbers from a shared byte array and navigates serialized structures from their end
 * towards their start. The typed reads all come down to readBytes or readBytesBackwards, which
 * share m_position and the m_beforeStart flag; the base-128 forms add a group loop and, for signed
 * values, the unmapping from vek_base128.h. Structures are walked in a fixed order: seekBlockEnd,
 * one pushBlock per field from last to first, pushFrame, then seekBlock to land on a field. A
 * nested structure repeats that sequence from the selected field, and popFrame brings the
 * enclosing fields back.
 */
#include "vek_common/base/vek_log.h"
#include "vek_common/bytes/vek_base128.h"
#include "vek_common/bytes/vek_bytes_stream_reader.h"

#include <cstring>

namespace vek {

namespace {

// Longest base-128 form of an 8-bit value.
const uint32_t BASE128_MAX_BYTES_8 = 2;

// Byte count of the raw types of a fixed size, 0 for the others.
uint64_t getFixedTypeSize(RawTypeEnum p_type)
{
    // The cases must stay in step with the fixed-size cases of pushBlock. A type listed there but
    // not here would get length 0 and be pushed as an empty block.
    switch (p_type) {
    case VEK_RAW_TYPE_BOOL:
    case VEK_RAW_TYPE_INT8:
    case VEK_RAW_TYPE_UINT8:
        return 1;
    case VEK_RAW_TYPE_INT16:
    case VEK_RAW_TYPE_UINT16:
        return 2;
    case VEK_RAW_TYPE_INT32:
    case VEK_RAW_TYPE_UINT32:
    case VEK_RAW_TYPE_FLOAT:
        return 4;
    case VEK_RAW_TYPE_INT64:
    case VEK_RAW_TYPE_UINT64:
    case VEK_RAW_TYPE_DOUBLE:
        return 8;
    default:
        return 0;
    }
}

}  // namespace

// A null m_blocks is what marks that seekBlockEnd has not run yet; the block operations test it
// before anything else.
BytesStreamReader::BytesStreamReader()
    : m_data(nullptr),
      m_position(0),
      m_frameEnd(0),
      m_blockIndex(0),
      m_blockLength(0),
      m_frameBlockCount(0),
      m_blocks(nullptr),
      m_beforeStart(0),
      m_frameEndBeforeStart(0),
      m_blockStart(0)
{
}

BytesStreamReader::~BytesStreamReader()
{
    reset();
}

void BytesStreamReader::reset()
{
    if (m_data != nullptr) {
        m_data->release();
        m_data = nullptr;
    }
    // Dropping the stack also makes the next seekBlockEnd start from the end of the data instead
    // of from a selected block.
    if (m_blocks != nullptr) {
        m_blocks->release();
        m_blocks = nullptr;
    }
    m_position = 0;
    m_frameEnd = 0;
    m_blockIndex = 0;
    m_blockLength = 0;
    m_frameBlockCount = 0;
    m_beforeStart = 0;
    m_frameEndBeforeStart = 0;
    m_blockStart = 0;
}

void BytesStreamReader::setData(Array<unsigned char>* p_data)
{
    reset();
    if (p_data != nullptr) {
        p_data->addRef();
        m_data = p_data;
    }
}

// Hands out the pointer without adding a reference, so a caller that needs the array after reset
// or setData must take its own. Null when no data is set.
Array<unsigned char>* BytesStreamReader::getData()
{
    return m_data;
}

// Used for backward walking, where the position names the last byte not yet consumed. An unsigned
// position cannot show -1, so 0 is kept and the flag tells "in front of byte 0" apart from "on
// byte 0". For example, 6 gives position 5 with the flag clear, and 0 gives position 0 with the
// flag set.
void BytesStreamReader::setPositionBefore(uint64_t p_position)
{
    if (p_position == 0) {
        m_position = 0;
        m_beforeStart = 1;
    } else {
        m_position = p_position - 1;
        m_beforeStart = 0;
    }
}

bool_t BytesStreamReader::readBytes(void* p_dst, size_t p_size)
{
    if (m_data == nullptr) {
        VEK_LOG_WARN("Unable to read bytes, internal data is NULL");
        return 0;
    }
    // An empty read succeeds wherever the position is, even in front of the first byte, and leaves
    // p_dst alone. Only missing data makes it fail.
    if (p_size == 0) {
        return 1;
    }
    uint64_t dataSize = m_data->getSize();
    if (m_beforeStart) {
        VEK_LOG_DEBUG("Unable to read bytes, current position is before the start of the data");
        return 0;
    }
    // The first test keeps dataSize - m_position from wrapping, and comparing against that
    // difference avoids the overflow that m_position + p_size could have with a huge size.
    if (m_position > dataSize || p_size > dataSize - m_position) {
        VEK_LOG_DEBUG("Unable to read bytes, current position: %llu plus reading size: %llu greater than data size: %llu",
                      static_cast<unsigned long long>(m_position), static_cast<unsigned long long>(p_size),
                      static_cast<unsigned long long>(dataSize));
        return 0;
    }
    std::memcpy(p_dst, m_data->m_data + m_position, p_size);
    m_position += p_size;
    return 1;
}

bool_t BytesStreamReader::readBytesBackwards(void* p_dst, size_t p_size)
{
    if (m_data == nullptr) {
        VEK_LOG_WARN("Unable to read bytes, internal data is NULL");
        return 0;
    }
    if (p_size == 0) {
        return 1;
    }
    uint64_t dataSize = m_data->getSize();
    if (m_beforeStart) {
        VEK_LOG_DEBUG("Unable to read bytes, current position is before the start of the data");
        return 0;
    }
    if (m_position > dataSize || p_size > dataSize - m_position) {
        VEK_LOG_DEBUG("Unable to read bytes, current position: %llu plus reading size: %llu greater than data size: %llu",
                      static_cast<unsigned long long>(m_position), static_cast<unsigned long long>(p_size),
                      static_cast<unsigned long long>(dataSize));
        return 0;
    }
    std::memcpy(p_dst, m_data->m_data + m_position, p_size);
    // Position 4 with size 4 ends on byte 0, which is still readable. Position 3 with size 4 would
    // end at -1, so the flag is set instead.
    if (p_size > m_position) {
        m_position = 0;
        m_beforeStart = 1;
    } else {
        m_position -= p_size;
    }
    return 1;
}

// The fixed-size reads copy the stored bytes straight into the value, so numbers are taken in the
// byte order of the host, without any alignment demand on the position.
bool_t BytesStreamReader::readInt8(int8_t& p_value) { return readBytes(&p_value, sizeof(p_value)); }
bool_t BytesStreamReader::readUInt8(uint8_t& p_value) { return readBytes(&p_value, sizeof(p_value)); }
bool_t BytesStreamReader::readInt16(int16_t& p_value) { return readBytes(&p_value, sizeof(p_value)); }
bool_t BytesStreamReader::readUInt16(uint16_t& p_value) { return readBytes(&p_value, sizeof(p_value)); }
bool_t BytesStreamReader::readInt32(int32_t& p_value) { return readBytes(&p_value, sizeof(p_value)); }
bool_t BytesStreamReader::readUInt32(uint32_t& p_value) { return readBytes(&p_value, sizeof(p_value)); }
bool_t BytesStreamReader::readInt64(int64_t& p_value) { return readBytes(&p_value, sizeof(p_value)); }
bool_t BytesStreamReader::readUInt64(uint64_t& p_value) { return readBytes(&p_value, sizeof(p_value)); }
bool_t BytesStreamReader::readFloat(float& p_value) { return readBytes(&p_value, sizeof(p_value)); }
bool_t BytesStreamReader::readDouble(double& p_value) { return readBytes(&p_value, sizeof(p_value)); }

bool_t BytesStreamReader::readBoolean(bool_t& p_value)
{
    // The byte goes through a local so that p_value keeps its old content on failure and otherwise
    // becomes exactly 0 or 1.
    uint8_t byte;
    if (!readBytes(&byte, 1)) {
        return 0;
    }
    p_value = byte != 0 ? 1 : 0;
    return 1;
}

// Common loop of the base-128 readers. The lowest group comes first in the reading direction, so a
// value meant for backward reading has its lowest group at the highest address. Bytes consumed
// before a failure stay consumed; a caller that needs the old position must save it, as pushBlock
// does.
template <typename T>
bool_t BytesStreamReader::readUnsignedBase128(T& p_value, bool_t p_backwards, uint32_t p_maxBytes, bool_t p_checked)
{
    const uint32_t bits = sizeof(T) * 8;
    p_value = 0;
    for (uint32_t i = 0; i < p_maxBytes; ++i) {
        uint8_t byte;
        if (!(p_backwards ? readBytesBackwards(&byte, 1) : readBytes(&byte, 1))) {
            return 0;
        }
        // Tested before the group is merged, so a rejected group never reaches p_value, though its
        // byte is already consumed. Example with bytes AC 02 (300) and an 8-bit target: group 1 is
        // 2, but only one bit is left above shift 7, so the checked form fails. The unchecked form
        // drops that bit and yields 44.
        if (p_checked && !vek_isBase128GroupWithin(i, byte, bits)) {
            VEK_LOG_WARN("Unable to read base128 value, it does not fit in %u bits", bits);
            return 0;
        }
        uint32_t shift = 7u * i;
        // A shift as wide as the type or wider would be undefined. The longest forms reach shifts
        // of 7, 14, 28 and 63. Casting the group to T before shifting gives the 64-bit form the
        // room it needs.
        if (shift < bits) {
            p_value = static_cast<T>(p_value | static_cast<T>(static_cast<T>(byte & 0x7Fu) << shift));
        }
        if ((byte & 0x80u) == 0) {
            return 1;
        }
    }
    // Reached when the last permitted byte still has bit 7 set. Without this limit a damaged run
    // of continuation bytes would be followed through the data.
    VEK_LOG_WARN("Unable to read base128 value, more than %u bytes", p_maxBytes);
    return 0;
}

bool_t BytesStreamReader::readUInt8Base128(uint8_t& p_value, bool_t p_backwards)
{
    return readUnsignedBase128(p_value, p_backwards, BASE128_MAX_BYTES_8, 0);
}

bool_t BytesStreamReader::readInt8Base128(int8_t& p_value, bool_t p_backwards)
{
    // Decoding into an unsigned local keeps p_value untouched on failure, since the group loop
    // clears its target first. The other signed and boolean forms do the same.
    uint8_t value;
    if (!readUnsignedBase128(value, p_backwards, BASE128_MAX_BYTES_8, 0)) {
        return 0;
    }
    p_value = vek_unmapInt8FromBase128(value);
    return 1;
}

bool_t BytesStreamReader::readBooleanBase128(bool_t& p_value, bool_t p_backwards)
{
    uint8_t value;
    if (!readUnsignedBase128(value, p_backwards, BASE128_MAX_BYTES_8, 0)) {
        return 0;
    }
    // Only the low 8 bits decide, because the unchecked loop has dropped anything above them.
    p_value = value != 0 ? 1 : 0;
    return 1;
}

bool_t BytesStreamReader::readUInt16Base128(uint16_t& p_value, bool_t p_backwards)
{
    return readUnsignedBase128(p_value, p_backwards, VEK_BASE128_MAX_BYTES_16, 0);
}

bool_t BytesStreamReader::readInt16Base128(int16_t& p_value, bool_t p_backwards)
{
    uint16_t value;
    if (!readUnsignedBase128(value, p_backwards, VEK_BASE128_MAX_BYTES_16, 0)) {
        return 0;
    }
    p_value = vek_unmapInt16FromBase128(value);
    return 1;
}

bool_t BytesStreamReader::readUInt32Base128(uint32_t& p_value, bool_t p_backwards)
{
    return readUnsignedBase128(p_value, p_backwards, VEK_BASE128_MAX_BYTES_32, 0);
}

bool_t BytesStreamReader::readInt32Base128(int32_t& p_value, bool_t p_backwards)
{
    uint32_t value;
    if (!readUnsignedBase128(value, p_backwards, VEK_BASE128_MAX_BYTES_32, 0)) {
        return 0;
    }
    // The magnitude is the value shifted right by one, at most 2^31 - 1, so negating it cannot
    // overflow. For example, 7 has magnitude 3 and the sign bit set, giving -3.
    p_value = vek_unmapInt32FromBase128(value);
    return 1;
}

bool_t BytesStreamReader::readUInt64Base128(uint64_t& p_value, bool_t p_backwards)
{
    // The 64-bit form is checked: of the tenth byte's group only the lowest bit fits, at shift 63.
    // A larger group fails instead of being cut, which pushBlock relies on for its lengths.
    return readUnsignedBase128(p_value, p_backwards, VEK_BASE128_MAX_BYTES_64, 1);
}

bool_t BytesStreamReader::readInt64Base128(int64_t& p_value, bool_t p_backwards)
{
    uint64_t value;
    if (!readUnsignedBase128(value, p_backwards, VEK_BASE128_MAX_BYTES_64, 1)) {
        return 0;
    }
    p_value = vek_unmapInt64FromBase128(value);
    return 1;
}

bool_t BytesStreamReader::readFloatBase128(float& p_value, bool_t p_backwards)
{
    int32_t value;
    if (!readInt32Base128(value, p_backwards)) {
        return 0;
    }
    // The stream carries a whole number here, so no fraction can come back. Magnitudes above 2^24
    // may be rounded to the nearest float: 16777217 becomes 16777216.
    p_value = static_cast<float>(value);
    return 1;
}

bool_t BytesStreamReader::readDoubleBase128(double& p_value, bool_t p_backwards)
{
    int64_t value;
    if (!readInt64Base128(value, p_backwards)) {
        return 0;
    }
    // Whole numbers only, as in the float form; exact up to a magnitude of 2^53.
    p_value = static_cast<double>(value);
    return 1;
}

bool_t BytesStreamReader::readUInt8Base128Checked(uint8_t& p_value, bool_t p_backwards)
{
    return readUnsignedBase128(p_value, p_backwards, BASE128_MAX_BYTES_8, 1);
}

bool_t BytesStreamReader::readUInt16Base128Checked(uint16_t& p_value, bool_t p_backwards)
{
    return readUnsignedBase128(p_value, p_backwards, VEK_BASE128_MAX_BYTES_16, 1);
}

bool_t BytesStreamReader::readUInt32Base128Checked(uint32_t& p_value, bool_t p_backwards)
{
    return readUnsignedBase128(p_value, p_backwards, VEK_BASE128_MAX_BYTES_32, 1);
}

bool_t BytesStreamReader::readCompactUInt32(uint32_t& p_value)
{
    uint8_t prefix;
    if (!readUInt8(prefix)) {
        return 0;
    }
    // Each skipped byte consumes data, so this ends with the data at the latest.
    uint8_t last = prefix;
    // Only the first byte supplies the count; the bytes skipped here carry no value. In 81 05 01
    // 2C, the 81 asks for a skip, 05 ends it, and the count of 2 takes 01 2C, giving 300.
    while ((last & 0x80u) != 0) {
        if (!readUInt8(last)) {
            return 0;
        }
    }
    // The stored count is one less than the real one, so there are 1 to 128 value bytes and never
    // none.
    uint32_t count = (prefix & 0x7Fu) + 1u;
    uint32_t value = 0;
    for (uint32_t i = 0; i < count; ++i) {
        uint8_t byte;
        if (!readUInt8(byte)) {
            return 0;
        }
        // Each step pushes the oldest byte up by eight bits, so with more than four bytes the
        // leading ones fall out at the top.
        value = (value << 8) | byte;
    }
    p_value = value;
    return 1;
}

bool_t BytesStreamReader::readCompactInt32(int32_t& p_value)
{
    uint32_t value;
    if (!readCompactUInt32(value)) {
        return 0;
    }
    // The 32 bits are reinterpreted, not sign-extended from the stored length: four bytes FF give
    // -1, while a single FF gives 255.
    p_value = static_cast<int32_t>(value);
    return 1;
}

// The raw runs are one readBytes call: the whole run is checked before copying, so one that does
// not fit writes no element and leaves the position alone. p_values must have room for p_count
// elements.
bool_t BytesStreamReader::readMultipleInt8(uint32_t p_count, int8_t* p_values)
{
    return readBytes(p_values, size_t(p_count) * sizeof(*p_values));
}

bool_t BytesStreamReader::readMultipleUInt8(uint32_t p_count, uint8_t* p_values)
{
    return readBytes(p_values, size_t(p_count) * sizeof(*p_values));
}

bool_t BytesStreamReader::readMultipleInt16(uint32_t p_count, int16_t* p_values)
{
    return readBytes(p_values, size_t(p_count) * sizeof(*p_values));
}

bool_t BytesStreamReader::readMultipleUInt16(uint32_t p_count, uint16_t* p_values)
{
    return readBytes(p_values, size_t(p_count) * sizeof(*p_values));
}

bool_t BytesStreamReader::readMultipleInt32(uint32_t p_count, int32_t* p_values)
{
    return readBytes(p_values, size_t(p_count) * sizeof(*p_values));
}

bool_t BytesStreamReader::readMultipleUInt32(uint32_t p_count, uint32_t* p_values)
{
    return readBytes(p_values, size_t(p_count) * sizeof(*p_values));
}

bool_t BytesStreamReader::readMultipleInt64(uint32_t p_count, int64_t* p_values)
{
    return readBytes(p_values, size_t(p_count) * sizeof(*p_values));
}

bool_t BytesStreamReader::readMultipleUInt64(uint32_t p_count, uint64_t* p_values)
{
    return readBytes(p_values, size_t(p_count) * sizeof(*p_values));
}

bool_t BytesStreamReader::readMultipleFloat(uint32_t p_count, float* p_values)
{
    return readBytes(p_values, size_t(p_count) * sizeof(*p_values));
}

bool_t BytesStreamReader::readMultipleDouble(uint32_t p_count, double* p_values)
{
    return readBytes(p_values, size_t(p_count) * sizeof(*p_values));
}

bool_t BytesStreamReader::readMultipleBoolean(uint32_t p_count, bool_t* p_values)
{
    // Passing p_count as the byte count relies on bool_t being one byte wide, matching one stored
    // byte per element.
    if (!readBytes(p_values, p_count)) {
        return 0;
    }
    // Stored bytes may hold any non-zero value for true; this brings them to 1, as readBoolean
    // does.
    for (uint32_t i = 0; i < p_count; ++i) {
        p_values[i] = p_values[i] != 0 ? 1 : 0;
    }
    return 1;
}

// The base-128 runs differ only in the element reader and the type word.
#define VEK_READ_MULTIPLE_BASE128(p_reader, p_typeWord)                                                    \
    for (uint32_t i = 0; i < p_count; ++i) {                                                             \
        if (!p_reader(p_values[i], 0)) {                                                                 \
            VEK_LOG_WARN("Unable to read %u " p_typeWord " in base128, stopped at values[%d]", p_count,    \
                         static_cast<int>(i));                                                           \
            return 0;                                                                                    \
        }                                                                                                \
    }                                                                                                    \
    return 1

// The macro body supplies the return statements and uses p_count and p_values by name. Unlike the
// raw runs, a failure part-way leaves the earlier elements written and their bytes consumed, and a
// count of 0 succeeds even without data.
bool_t BytesStreamReader::readMultipleBooleanBase128(uint32_t p_count, bool_t* p_values)
{
    VEK_READ_MULTIPLE_BASE128(readBooleanBase128, "boolean");
}

bool_t BytesStreamReader::readMultipleInt8Base128(uint32_t p_count, int8_t* p_values)
{
    VEK_READ_MULTIPLE_BASE128(readInt8Base128, "int8");
}

bool_t BytesStreamReader::readMultipleUInt8Base128(uint32_t p_count, uint8_t* p_values)
{
    VEK_READ_MULTIPLE_BASE128(readUInt8Base128, "uint8");
}

bool_t BytesStreamReader::readMultipleInt16Base128(uint32_t p_count, int16_t* p_values)
{
    VEK_READ_MULTIPLE_BASE128(readInt16Base128, "int16");
}

bool_t BytesStreamReader::readMultipleUInt16Base128(uint32_t p_count, uint16_t* p_values)
{
    VEK_READ_MULTIPLE_BASE128(readUInt16Base128, "uint16");
}

bool_t BytesStreamReader::readMultipleInt32Base128(uint32_t p_count, int32_t* p_values)
{
    VEK_READ_MULTIPLE_BASE128(readInt32Base128, "int32");
}

bool_t BytesStreamReader::readMultipleUInt32Base128(uint32_t p_count, uint32_t* p_values)
{
    VEK_READ_MULTIPLE_BASE128(readUInt32Base128, "uint32");
}

// One element that does not fit in 64 bits stops the run here, whereas the narrower runs drop
// excess bits and go on.
bool_t BytesStreamReader::readMultipleInt64Base128(uint32_t p_count, int64_t* p_values)
{
    VEK_READ_MULTIPLE_BASE128(readInt64Base128, "int64");
}

bool_t BytesStreamReader::readMultipleUInt64Base128(uint32_t p_count, uint64_t* p_values)
{
    VEK_READ_MULTIPLE_BASE128(readUInt64Base128, "uint64");
}

bool_t BytesStreamReader::readMultipleFloatBase128(uint32_t p_count, float* p_values)
{
    VEK_READ_MULTIPLE_BASE128(readFloatBase128, "float");
}

bool_t BytesStreamReader::readMultipleDoubleBase128(uint32_t p_count, double* p_values)
{
    VEK_READ_MULTIPLE_BASE128(readDoubleBase128, "double");
}

#undef VEK_READ_MULTIPLE_BASE128

// Returns the failure value itself, so callers can log and leave in one statement.
bool_t BytesStreamReader::failBlockStack(const char* p_operation)
{
    VEK_LOG_WARN("Unable to %s before seekBlockEnd", p_operation);
    return 0;
}

// Starts a frame. To enter a nested structure, select its field with seekBlock first, because
// later calls work from the selected block.
bool_t BytesStreamReader::seekBlockEnd()
{
    if (m_blocks == nullptr) {
        m_blocks = new Array<ReadingBlock>();
        m_blocks->setAllocator(vek_getDefaultAllocator());
        m_blocks->setStorageMode(ARRAY_STORAGE_GROW_ONLY, ARRAY_GROWTH_POWER_OF_TWO);
        setPositionBefore(m_data != nullptr ? m_data->getSize() : 0);
    } else {
        // Start plus length is one past the block's last byte. A block at 6 of length 3 puts the
        // position on byte 8; an empty block at 0 puts it in front of the data.
        setPositionBefore(m_blockStart + m_blockLength);
    }
    // Both halves of the position are kept, so pushFrame can return here even when the end lies in
    // front of the first byte.
    m_frameEnd = m_position;
    m_frameEndBeforeStart = m_beforeStart;
    m_frameBlockCount = 0;
    return 1;
}

bool_t BytesStreamReader::pushBlock(RawTypeEnum p_type)
{
    if (m_blocks == nullptr) {
        return failBlockStack("push block");
    }
    // Reading a length or value can consume several bytes before it fails, so the position and its
    // flag are kept to undo that.
    const uint64_t savedPosition = m_position;
    const bool_t savedBeforeStart = m_beforeStart;
    const uint64_t dataSize = m_data != nullptr ? m_data->getSize() : 0;
    ReadingBlock block;

    switch (p_type) {
    case VEK_RAW_TYPE_BOOL:
    case VEK_RAW_TYPE_INT8:
    case VEK_RAW_TYPE_UINT8:
    case VEK_RAW_TYPE_INT16:
    case VEK_RAW_TYPE_UINT16:
    case VEK_RAW_TYPE_INT32:
    case VEK_RAW_TYPE_UINT32:
    case VEK_RAW_TYPE_INT64:
    case VEK_RAW_TYPE_UINT64:
    case VEK_RAW_TYPE_FLOAT:
    case VEK_RAW_TYPE_DOUBLE: {
        // The value's bytes end at the position: they must all lie in the data.
        uint64_t length = getFixedTypeSize(p_type);
        // Testing the position against the data size first also keeps m_position + 1 from
        // overflowing. With position 2 a 4-byte value fails, as only bytes 0 to 2 are there.
        // Nothing has moved yet, so nothing is restored.
        if (m_beforeStart || m_position >= dataSize || m_position + 1 < length) {
            VEK_LOG_WARN("Unable to push block of type 0x%X, its %llu bytes do not lie within the data",
                         unsigned(p_type), static_cast<unsigned long long>(length));
            return 0;
        }
        // With the position on byte 9, a 4-byte value starts at 6, and the next block to push ends
        // at byte 5.
        block.m_start = m_position + 1 - length;
        block.m_length = length;
        setPositionBefore(block.m_start);
        break;
    }
    case VEK_RAW_TYPE_STRING:
    case VEK_RAW_TYPE_ARRAY:
    case VEK_RAW_TYPE_STRUCTURE:
    case VEK_RAW_TYPE_OBJECT: {
        uint64_t length;
        // The length is stored behind the contents and read backwards, which leaves the position
        // on the last content byte.
        if (!readUInt64Base128(length, 1)) {
            m_position = savedPosition;
            m_beforeStart = savedBeforeStart;
            VEK_LOG_WARN("Unable to read length of block of type 0x%X", unsigned(p_type));
            return 0;
        }
        // The contents end at the byte in front of the length.
        uint64_t available = m_beforeStart ? 0 : m_position + 1;
        if (length > available) {
            m_position = savedPosition;
            m_beforeStart = savedBeforeStart;
            VEK_LOG_WARN("Unable to push block of type 0x%X, its %llu bytes do not lie within the data",
                         unsigned(p_type), static_cast<unsigned long long>(length));
            return 0;
        }
        // If byte 9 holds length 3, the read leaves position 8, so 9 bytes are available and the
        // contents start at 6. The pushed block covers bytes 6 to 8 without the length byte, and
        // the walk goes on at 5.
        block.m_start = available - length;
        block.m_length = length;
        setPositionBefore(block.m_start);
        break;
    }
    case VEK_RAW_TYPE_BASE128: {
        uint64_t value;
        if (!readUInt64Base128(value, 1)) {
            m_position = savedPosition;
            m_beforeStart = savedBeforeStart;
            VEK_LOG_WARN("Unable to read base128 value of block of type 0x%X", unsigned(p_type));
            return 0;
        }
        // Read again from its last byte, backwards.
        block.m_start = savedPosition;
        // The start here is the value's last byte, so after seekBlock it must be read with
        // p_backwards set. A value on bytes 9 and 8 leaves position 7 and gets length 10 - 8 = 2.
        // If it reached byte 0, the flag makes the subtracted part 0. The read has already moved
        // in front of the value.
        block.m_length = savedPosition + 1 - (m_beforeStart ? 0 : m_position + 1);
        break;
    }
    default:
        VEK_LOG_WARN("Unable to calculate length of unknown type: 0x%X", unsigned(p_type));
        return 0;
    }

    m_blocks->pushBack(block);
    ++m_frameBlockCount;
    return 1;
}

bool_t BytesStreamReader::pushFrame()
{
    if (m_blocks == nullptr) {
        return failBlockStack("push frame");
    }
    // The head reuses the block type, but its length is a number of stack entries, not of bytes.
    // popFrame uses it to find where the frame begins.
    ReadingBlock head;
    head.m_start = 0;
    head.m_length = m_frameBlockCount;
    m_blocks->pushBack(head);
    // The head is counted too, which is why seekBlock takes one off again.
    ++m_frameBlockCount;
    m_position = m_frameEnd;
    m_beforeStart = m_frameEndBeforeStart;
    return 1;
}

bool_t BytesStreamReader::seekBlock(uint64_t p_index)
{
    if (m_blocks == nullptr) {
        return failBlockStack("seek block");
    }
    // The frame's blocks lie under its head, field 0 just below it.
    uint64_t size = m_blocks->getSize();
    uint64_t frameBlocks = m_frameBlockCount > 0 ? m_frameBlockCount - 1 : 0;
    // The size test comes first so that size - 2 cannot wrap. The last test keeps an index from
    // running on into the entries of an enclosing frame.
    if (size < 2 || p_index > size - 2 || p_index >= frameBlocks) {
        VEK_LOG_WARN("Unable to seek block %llu, the current frame has %llu blocks",
                     static_cast<unsigned long long>(p_index), static_cast<unsigned long long>(frameBlocks));
        return 0;
    }
    // Fields are pushed last to first, so field 0 lies nearest the head. With three fields and a
    // head, size is 4: field 0 is entry 2 and field 2 is entry 0.
    uint64_t index = size - p_index - 2;
    const ReadingBlock& block = m_blocks->m_data[index];
    m_blockIndex = index;
    m_blockStart = block.m_start;
    // The reads check against the end of the data, not of the block, so a caller reading contents
    // must keep to m_blockLength itself.
    m_blockLength = block.m_length;
    m_position = block.m_start;
    m_beforeStart = 0;
    return 1;
}

// Expects a head on top, so the current frame must have been closed by pushFrame. The position and
// the selected block stay as they are; a seekBlock is needed to move to a field of the enclosing
// frame.
bool_t BytesStreamReader::popFrame()
{
    if (m_blocks == nullptr) {
        return failBlockStack("pop frame");
    }
    // The head and its blocks go; an enclosing head must stay.
    uint64_t size = m_blocks->getSize();
    // A head that accounts for every entry below it belongs to the outermost frame. Refusing it
    // also guarantees that at least one entry remains for the lookup below.
    if (size == 0 || m_blocks->m_data[size - 1].m_length >= size - 1) {
        VEK_LOG_WARN("Unable to pop frame, no enclosing frame");
        return 0;
    }
    uint64_t newSize = size - 1 - m_blocks->m_data[size - 1].m_length;
    m_blocks->resize(newSize);
    // The new top is the enclosing frame's head; adding one for the head restores the count as
    // pushFrame left it. With a frame of two fields under one of a single field, size 5 shrinks to
    // 3 and the count becomes 3.
    m_frameBlockCount = m_blocks->m_data[newSize - 1].m_length + 1;
    return 1;
}

}  // namespace vek

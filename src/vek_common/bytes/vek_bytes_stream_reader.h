// Reads typed values from a byte array, forwards from a position or
// backwards from the end, with a stack of blocks found from the end.
#ifndef VEK_COMMON_BYTES_VEK_BYTES_STREAM_READER_H
#define VEK_COMMON_BYTES_VEK_BYTES_STREAM_READER_H

#include "vek_common/base/vek_types.h"
#include "vek_common/bytes/vek_reading_block.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/typeinfo/vek_raw_type.h"

namespace vek {

// Every read is checked against the data: a read that does not fit fails and
// leaves the position where the failing step found it. Walking backwards can
// take the position in front of the first byte (a backwards read that
// consumed it, seekBlockEnd on empty data or an empty block, a block that
// begins at the first byte); m_position then shows 0 and every read and
// pushBlock from there fails.
//
// The block stack is a sequence of frames: the blocks of one structure's
// fields, pushed from its last field to its first, closed by a frame head
// {0, number of blocks}. Field n of the current frame is seekBlock(n).
class BytesStreamReader {
public:
    BytesStreamReader();
    virtual ~BytesStreamReader();

    // The reader holds counted references: not copyable.
    BytesStreamReader(const BytesStreamReader&) = delete;
    BytesStreamReader& operator=(const BytesStreamReader&) = delete;

    // Lets go of the data and the block stack; position and counters go to 0.
    void reset();
    // reset, then reads p_data (with a reference of its own; null allowed).
    void setData(Array<unsigned char>* p_data);
    Array<unsigned char>* getData();

    // Copies p_size bytes from the position and moves past them.
    bool_t readBytes(void* p_dst, size_t p_size);
    // Copies the p_size bytes that start at the position (in stored order),
    // then moves the position back by p_size.
    bool_t readBytesBackwards(void* p_dst, size_t p_size);

    bool_t readInt8(int8_t& p_value);
    bool_t readUInt8(uint8_t& p_value);
    bool_t readInt16(int16_t& p_value);
    bool_t readUInt16(uint16_t& p_value);
    bool_t readInt32(int32_t& p_value);
    bool_t readUInt32(uint32_t& p_value);
    bool_t readInt64(int64_t& p_value);
    bool_t readUInt64(uint64_t& p_value);
    bool_t readFloat(float& p_value);
    bool_t readDouble(double& p_value);
    // Any non-zero byte is true.
    bool_t readBoolean(bool_t& p_value);

    // Base-128, byte by byte, forwards or (p_backwards) towards the start.
    // An unsigned destination keeps the groups read before a failure; the
    // others are left unchanged. A value longer than its width's longest
    // form (2, 3, 5 or 10 bytes) is corrupt and fails. The 8-, 16- and
    // 32-bit forms read values: bits beyond the width are dropped. A value
    // with bits at or above 64 fails (in the 64-bit and double forms). Float
    // and double come from signed 32-bit and 64-bit values.
    bool_t readUInt8Base128(uint8_t& p_value, bool_t p_backwards);
    bool_t readInt8Base128(int8_t& p_value, bool_t p_backwards);
    bool_t readBooleanBase128(bool_t& p_value, bool_t p_backwards);
    bool_t readUInt16Base128(uint16_t& p_value, bool_t p_backwards);
    bool_t readInt16Base128(int16_t& p_value, bool_t p_backwards);
    bool_t readUInt32Base128(uint32_t& p_value, bool_t p_backwards);
    bool_t readInt32Base128(int32_t& p_value, bool_t p_backwards);
    bool_t readUInt64Base128(uint64_t& p_value, bool_t p_backwards);
    bool_t readInt64Base128(int64_t& p_value, bool_t p_backwards);
    bool_t readFloatBase128(float& p_value, bool_t p_backwards);
    bool_t readDoubleBase128(double& p_value, bool_t p_backwards);

    // The forms for structure (counts, lengths, sizes, codes): a value with
    // bits beyond the width fails, logged, at the byte that holds them.
    bool_t readUInt8Base128Checked(uint8_t& p_value, bool_t p_backwards);
    bool_t readUInt16Base128Checked(uint16_t& p_value, bool_t p_backwards);
    bool_t readUInt32Base128Checked(uint32_t& p_value, bool_t p_backwards);

    // Compact 32-bit form: a prefix byte p (further bytes skipped while the
    // last one read has bit 7), then (p & 0x7F) + 1 bytes, most significant
    // first; only the last four count.
    bool_t readCompactUInt32(uint32_t& p_value);
    bool_t readCompactInt32(int32_t& p_value);

    bool_t readMultipleInt8(uint32_t p_count, int8_t* p_values);
    bool_t readMultipleUInt8(uint32_t p_count, uint8_t* p_values);
    bool_t readMultipleInt16(uint32_t p_count, int16_t* p_values);
    bool_t readMultipleUInt16(uint32_t p_count, uint16_t* p_values);
    bool_t readMultipleInt32(uint32_t p_count, int32_t* p_values);
    bool_t readMultipleUInt32(uint32_t p_count, uint32_t* p_values);
    bool_t readMultipleInt64(uint32_t p_count, int64_t* p_values);
    bool_t readMultipleUInt64(uint32_t p_count, uint64_t* p_values);
    bool_t readMultipleFloat(uint32_t p_count, float* p_values);
    bool_t readMultipleDouble(uint32_t p_count, double* p_values);
    bool_t readMultipleBoolean(uint32_t p_count, bool_t* p_values);

    // Base-128 runs, always forwards.
    bool_t readMultipleBooleanBase128(uint32_t p_count, bool_t* p_values);
    bool_t readMultipleInt8Base128(uint32_t p_count, int8_t* p_values);
    bool_t readMultipleUInt8Base128(uint32_t p_count, uint8_t* p_values);
    bool_t readMultipleInt16Base128(uint32_t p_count, int16_t* p_values);
    bool_t readMultipleUInt16Base128(uint32_t p_count, uint16_t* p_values);
    bool_t readMultipleInt32Base128(uint32_t p_count, int32_t* p_values);
    bool_t readMultipleUInt32Base128(uint32_t p_count, uint32_t* p_values);
    bool_t readMultipleInt64Base128(uint32_t p_count, int64_t* p_values);
    bool_t readMultipleUInt64Base128(uint32_t p_count, uint64_t* p_values);
    bool_t readMultipleFloatBase128(uint32_t p_count, float* p_values);
    bool_t readMultipleDoubleBase128(uint32_t p_count, double* p_values);

    // Goes to the last byte of the selected block, or of the data the first
    // time (creating the block stack), and starts a new frame there.
    bool_t seekBlockEnd();
    // Measures the block of type p_type that ends at the position, pushes it
    // and moves in front of it. Fails, with position and stack unchanged,
    // for an unknown type, a length that does not fit in the data before it,
    // or an unreadable length.
    bool_t pushBlock(RawTypeEnum p_type);
    // Closes the frame with its head and goes back to the frame's end.
    bool_t pushFrame();
    // Selects field p_index of the current frame (below its block count).
    bool_t seekBlock(uint64_t p_index);
    // Removes the current frame; the outermost frame is never removed.
    bool_t popFrame();
    // The four block operations fail before the first seekBlockEnd.

    // Read freely; change only through the operations.
    Array<unsigned char>* m_data;
    uint64_t m_position;
    uint64_t m_frameEnd;
    uint64_t m_blockIndex;
    uint64_t m_blockLength;
    uint64_t m_frameBlockCount;
    Array<ReadingBlock>* m_blocks;

private:
    template <typename T>
    bool_t readUnsignedBase128(T& p_value, bool_t p_backwards, uint32_t p_maxBytes, bool_t p_checked);
    bool_t failBlockStack(const char* p_operation);
    // Sets the position to p_position - 1, or in front of the first byte.
    void setPositionBefore(uint64_t p_position);

    // The position (and the frame end) lies in front of the first byte.
    bool_t m_beforeStart;
    bool_t m_frameEndBeforeStart;
    // First byte of the selected block.
    uint64_t m_blockStart;
};

}  // namespace vek

#endif

// Appends typed values to a byte array: raw, base-128 and compact forms, and
// blocks closed by their length written after them.
#ifndef VEK_COMMON_BYTES_VEK_BYTES_STREAM_WRITER_H
#define VEK_COMMON_BYTES_VEK_BYTES_STREAM_WRITER_H

#include "vek_common/base/vek_types.h"
#include "vek_common/containers/vek_array.h"

namespace vek {

class BytesStreamWriter {
public:
    BytesStreamWriter();
    virtual ~BytesStreamWriter();

    // The writer holds counted references: not copyable.
    BytesStreamWriter(const BytesStreamWriter&) = delete;
    BytesStreamWriter& operator=(const BytesStreamWriter&) = delete;

    // Lets go of the target and the block stack; the written count restarts.
    void reset();
    // reset, then writes to p_data (with a reference of its own; null allowed).
    void setData(Array<unsigned char>* p_data);
    Array<unsigned char>* getData(bool_t p_addRef);

    // Appends p_size bytes (a null p_src only makes room for them). Fails
    // without a target or when the target cannot grow.
    bool_t writeBytes(const void* p_src, size_t p_size);

    bool_t writeInt8(const int8_t& p_value);
    bool_t writeUInt8(const uint8_t& p_value);
    bool_t writeInt16(const int16_t& p_value);
    bool_t writeUInt16(const uint16_t& p_value);
    bool_t writeInt32(const int32_t& p_value);
    bool_t writeUInt32(const uint32_t& p_value);
    bool_t writeInt64(const int64_t& p_value);
    bool_t writeUInt64(const uint64_t& p_value);
    bool_t writeFloat(const float& p_value);
    bool_t writeDouble(const double& p_value);
    // One byte: 1 when the value is exactly 1, otherwise 0.
    bool_t writeBoolean(const bool_t& p_value);

    // Base-128; with p_backwards the bytes go last one first, for reading
    // from the end of the data.
    bool_t writeUInt16Base128(const uint16_t& p_value, bool_t p_backwards);
    bool_t writeInt16Base128(const int16_t& p_value, bool_t p_backwards);
    bool_t writeUInt32Base128(const uint32_t& p_value, bool_t p_backwards);
    bool_t writeInt32Base128(const int32_t& p_value, bool_t p_backwards);
    bool_t writeUInt64Base128(const uint64_t& p_value, bool_t p_backwards);
    bool_t writeInt64Base128(const int64_t& p_value, bool_t p_backwards);

    // Compact 32-bit form: a byte holding n - 1, then the n low-order bytes,
    // most significant first. Returns n; p_extra, when given, gets the 1
    // prefix byte.
    uint32_t getCompactUInt32Size(const uint32_t& p_value, uint64_t* p_extra);
    bool_t writeCompactUInt32(const uint32_t& p_value);
    bool_t writeCompactInt32(const int32_t& p_value);

    bool_t writeMultipleInt8(uint32_t p_count, const int8_t* p_values);
    bool_t writeMultipleUInt8(uint32_t p_count, const uint8_t* p_values);
    bool_t writeMultipleInt16(uint32_t p_count, const int16_t* p_values);
    bool_t writeMultipleUInt16(uint32_t p_count, const uint16_t* p_values);
    bool_t writeMultipleInt32(uint32_t p_count, const int32_t* p_values);
    bool_t writeMultipleUInt32(uint32_t p_count, const uint32_t* p_values);
    bool_t writeMultipleInt64(uint32_t p_count, const int64_t* p_values);
    bool_t writeMultipleUInt64(uint32_t p_count, const uint64_t* p_values);
    bool_t writeMultipleFloat(uint32_t p_count, const float* p_values);
    bool_t writeMultipleDouble(uint32_t p_count, const double* p_values);
    bool_t writeMultipleBoolean(uint32_t p_count, const bool_t* p_values);

    // Base-128 runs, always forwards.
    bool_t writeMultipleInt16Base128(uint32_t p_count, const int16_t* p_values);
    bool_t writeMultipleUInt16Base128(uint32_t p_count, const uint16_t* p_values);
    bool_t writeMultipleInt32Base128(uint32_t p_count, const int32_t* p_values);
    bool_t writeMultipleUInt32Base128(uint32_t p_count, const uint32_t* p_values);
    bool_t writeMultipleInt64Base128(uint32_t p_count, const int64_t* p_values);
    bool_t writeMultipleUInt64Base128(uint32_t p_count, const uint64_t* p_values);

    // A block: its contents, then their byte count as a backwards base-128
    // 64-bit value. endBlock without an open block fails.
    bool_t beginBlock();
    bool_t endBlock();

    // Read freely; change only through the operations.
    Array<unsigned char>* m_data;
    // Bytes handed to writeBytes since the last reset.
    uint64_t m_writtenSize;
    // Stack of block starts (values of m_writtenSize); created by the first beginBlock.
    Array<unsigned long>* m_blockOffsets;
};

}  // namespace vek

#endif

// Typed reads from a byte array through an embedded byte-stream reader.
#ifndef VEK_CORE_IO_VEK_BINARY_READER_H
#define VEK_CORE_IO_VEK_BINARY_READER_H

#include "vek_common/base/vek_types.h"
#include "vek_common/bytes/vek_bytes_stream_reader.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/io/vek_i_binary_reader.h"
#include "vek_common/text/vek_string.h"
#include "vek_common/typeinfo/vek_raw_type.h"
#include "vek_core/io/vek_reader.h"
#include "vek_core/object/vek_object_class.h"

#include <cstddef>
#include <cstdint>

namespace vek {
class BinaryReader;
}  // namespace vek

// "BinaryReader", the type name of the class: the same object on every call.
const vek::String& vek_getVariableTypeName(const vek::BinaryReader*);

namespace vek {

class BinaryReader;

class BinaryReaderCoreReserved final : public CopyableObjectPartReserved<BinaryReader, BinaryReaderReserved> {
public:
    using CopyableObjectPartReserved::CopyableObjectPartReserved;
};

// Every typed read is one call into the byte-stream reader, which reads the
// array of m_data from its start after each setData. The byte-stream layer
// logs why a read failed.
class BinaryReader : public Reader, public virtual IBinaryReader {
public:
    BinaryReader();
    ~BinaryReader() override;

    VEK_OBJECT_IDENTITY(BinaryReader)
    // Clearing lets the byte-stream reader go of its array and blocks.
    VEK_OBJECT_CLEARING(BinaryReader)
    // A copy or clone shares the array and reads it from the start; a copy
    // from the reader itself keeps it as it is. p_src is required.
    VEK_OBJECT_COPYING(BinaryReader)

    // Reads the new array from its first byte, with no block open.
    void setData(Array<unsigned char>* p_data) override;

    bool_t readBytes(void* p_destination, size_t p_size) override;
    bool_t readBoolean(bool_t& p_value) override;
    bool_t readInt8(int8_t& p_value) override;
    bool_t readUInt8(uint8_t& p_value) override;
    bool_t readInt16(int16_t& p_value) override;
    bool_t readUInt16(uint16_t& p_value) override;
    bool_t readInt32(int32_t& p_value) override;
    bool_t readUInt32(uint32_t& p_value) override;
    bool_t readInt64(int64_t& p_value) override;
    bool_t readUInt64(uint64_t& p_value) override;
    bool_t readFloat(float& p_value) override;
    bool_t readDouble(double& p_value) override;

    bool_t readBooleanBase128(bool_t& p_value, bool_t p_backwards) override;
    bool_t readInt8Base128(int8_t& p_value, bool_t p_backwards) override;
    bool_t readUInt8Base128(uint8_t& p_value, bool_t p_backwards) override;
    bool_t readInt16Base128(int16_t& p_value, bool_t p_backwards) override;
    bool_t readUInt16Base128(uint16_t& p_value, bool_t p_backwards) override;
    bool_t readInt32Base128(int32_t& p_value, bool_t p_backwards) override;
    bool_t readUInt32Base128(uint32_t& p_value, bool_t p_backwards) override;
    bool_t readInt64Base128(int64_t& p_value, bool_t p_backwards) override;
    bool_t readUInt64Base128(uint64_t& p_value, bool_t p_backwards) override;
    bool_t readFloatBase128(float& p_value, bool_t p_backwards) override;
    bool_t readDoubleBase128(double& p_value, bool_t p_backwards) override;

    bool_t readInt32Packed(int32_t& p_value) override;
    bool_t readUInt32Packed(uint32_t& p_value) override;

    bool_t readMultipleBoolean(uint32_t p_count, bool_t* p_values) override;
    bool_t readMultipleInt8(uint32_t p_count, int8_t* p_values) override;
    bool_t readMultipleUInt8(uint32_t p_count, uint8_t* p_values) override;
    bool_t readMultipleInt16(uint32_t p_count, int16_t* p_values) override;
    bool_t readMultipleUInt16(uint32_t p_count, uint16_t* p_values) override;
    bool_t readMultipleInt32(uint32_t p_count, int32_t* p_values) override;
    bool_t readMultipleUInt32(uint32_t p_count, uint32_t* p_values) override;
    bool_t readMultipleInt64(uint32_t p_count, int64_t* p_values) override;
    bool_t readMultipleUInt64(uint32_t p_count, uint64_t* p_values) override;
    bool_t readMultipleFloat(uint32_t p_count, float* p_values) override;
    bool_t readMultipleDouble(uint32_t p_count, double* p_values) override;

    bool_t readMultipleBooleanBase128(uint32_t p_count, bool_t* p_values) override;
    bool_t readMultipleInt8Base128(uint32_t p_count, int8_t* p_values) override;
    bool_t readMultipleUInt8Base128(uint32_t p_count, uint8_t* p_values) override;
    bool_t readMultipleInt16Base128(uint32_t p_count, int16_t* p_values) override;
    bool_t readMultipleUInt16Base128(uint32_t p_count, uint16_t* p_values) override;
    bool_t readMultipleInt32Base128(uint32_t p_count, int32_t* p_values) override;
    bool_t readMultipleUInt32Base128(uint32_t p_count, uint32_t* p_values) override;
    bool_t readMultipleInt64Base128(uint32_t p_count, int64_t* p_values) override;
    bool_t readMultipleUInt64Base128(uint32_t p_count, uint64_t* p_values) override;
    bool_t readMultipleFloatBase128(uint32_t p_count, float* p_values) override;
    bool_t readMultipleDoubleBase128(uint32_t p_count, double* p_values) override;

    bool_t seekBlockEnd() override;
    bool_t pushBlock(RawTypeEnum p_type) override;
    bool_t pushEmptyBlock() override;
    bool_t selectBlock(uint32_t p_index) override;
    bool_t popBlock() override;

    BinaryReaderReserved* getBinaryReaderReserved() override;

protected:
    BytesStreamReader m_streamReader;

private:
    BinaryReaderReserved* m_binaryReaderReserved;
};

}  // namespace vek

#endif

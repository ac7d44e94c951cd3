// Typed appends to a byte array through an embedded byte-stream writer.
#ifndef VEK_CORE_IO_VEK_BINARY_WRITER_H
#define VEK_CORE_IO_VEK_BINARY_WRITER_H

#include "vek_common/base/vek_types.h"
#include "vek_common/bytes/vek_bytes_stream_writer.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/io/vek_i_binary_writer.h"
#include "vek_common/text/vek_string.h"
#include "vek_core/io/vek_writer.h"
#include "vek_core/object/vek_object_class.h"

#include <cstddef>
#include <cstdint>

namespace vek {
class BinaryWriter;
}  // namespace vek

// "BinaryWriter", the type name of the class: the same object on every call.
const vek::String& vek_getVariableTypeName(const vek::BinaryWriter*);

namespace vek {

class BinaryWriter;

class BinaryWriterCoreReserved final : public CopyableObjectPartReserved<BinaryWriter, BinaryWriterReserved> {
public:
    using CopyableObjectPartReserved::CopyableObjectPartReserved;
};

// Every typed write is one call into the byte-stream writer, which appends
// to the array of m_data after the bytes it holds. The byte-stream layer
// logs why a write failed.
class BinaryWriter : public Writer, public virtual IBinaryWriter {
public:
    BinaryWriter();
    ~BinaryWriter() override;

    VEK_OBJECT_IDENTITY(BinaryWriter)
    // Clearing lets the byte-stream writer go of its array and blocks.
    VEK_OBJECT_CLEARING(BinaryWriter)
    // A copy or clone takes no array; a copy from the writer itself keeps it
    // as it is. p_src is required.
    VEK_OBJECT_COPYING(BinaryWriter)

    // Appends to the new array with the count back at 0 and no block open.
    void setData(Array<unsigned char>* p_data) override;

    bool_t writeBytes(const void* p_source, size_t p_size) override;
    bool_t writeBoolean(const bool_t& p_value) override;
    bool_t writeInt8(const int8_t& p_value) override;
    bool_t writeUInt8(const uint8_t& p_value) override;
    bool_t writeInt16(const int16_t& p_value) override;
    bool_t writeUInt16(const uint16_t& p_value) override;
    bool_t writeInt32(const int32_t& p_value) override;
    bool_t writeUInt32(const uint32_t& p_value) override;
    bool_t writeInt64(const int64_t& p_value) override;
    bool_t writeUInt64(const uint64_t& p_value) override;
    bool_t writeFloat(const float& p_value) override;
    bool_t writeDouble(const double& p_value) override;

    bool_t writeInt16Base128(const int16_t& p_value, bool_t p_backwards) override;
    bool_t writeUInt16Base128(const uint16_t& p_value, bool_t p_backwards) override;
    bool_t writeInt32Base128(const int32_t& p_value, bool_t p_backwards) override;
    bool_t writeUInt32Base128(const uint32_t& p_value, bool_t p_backwards) override;
    bool_t writeInt64Base128(const int64_t& p_value, bool_t p_backwards) override;
    bool_t writeUInt64Base128(const uint64_t& p_value, bool_t p_backwards) override;

    uint32_t getPackedSize(const uint32_t& p_value, size_t* p_count) override;
    bool_t writeInt32Packed(const int32_t& p_value) override;
    bool_t writeUInt32Packed(const uint32_t& p_value) override;

    bool_t writeMultipleBoolean(uint32_t p_count, const bool_t* p_values) override;
    bool_t writeMultipleInt8(uint32_t p_count, const int8_t* p_values) override;
    bool_t writeMultipleUInt8(uint32_t p_count, const uint8_t* p_values) override;
    bool_t writeMultipleInt16(uint32_t p_count, const int16_t* p_values) override;
    bool_t writeMultipleUInt16(uint32_t p_count, const uint16_t* p_values) override;
    bool_t writeMultipleInt32(uint32_t p_count, const int32_t* p_values) override;
    bool_t writeMultipleUInt32(uint32_t p_count, const uint32_t* p_values) override;
    bool_t writeMultipleInt64(uint32_t p_count, const int64_t* p_values) override;
    bool_t writeMultipleUInt64(uint32_t p_count, const uint64_t* p_values) override;
    bool_t writeMultipleFloat(uint32_t p_count, const float* p_values) override;
    bool_t writeMultipleDouble(uint32_t p_count, const double* p_values) override;

    bool_t writeMultipleInt16Base128(uint32_t p_count, const int16_t* p_values) override;
    bool_t writeMultipleUInt16Base128(uint32_t p_count, const uint16_t* p_values) override;
    bool_t writeMultipleInt32Base128(uint32_t p_count, const int32_t* p_values) override;
    bool_t writeMultipleUInt32Base128(uint32_t p_count, const uint32_t* p_values) override;
    bool_t writeMultipleInt64Base128(uint32_t p_count, const int64_t* p_values) override;
    bool_t writeMultipleUInt64Base128(uint32_t p_count, const uint64_t* p_values) override;

    bool_t beginBlock() override;
    bool_t endBlock() override;

    BinaryWriterReserved* getBinaryWriterReserved() override;

protected:
    BytesStreamWriter m_streamWriter;

private:
    BinaryWriterReserved* m_binaryWriterReserved;
};

}  // namespace vek

#endif

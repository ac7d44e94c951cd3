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

#include <cstddef>
#include <cstdint>

namespace vek {

class BinaryReader;

// The private part of a BinaryReader: nothing to initialise, letting the
// byte-stream reader go of its array and blocks, and the copy step.
class BinaryReaderReserved {
public:
    // Asserts that there is an owner.
    explicit BinaryReaderReserved(BinaryReader* p_object);
    virtual ~BinaryReaderReserved();
    BinaryReaderReserved(const BinaryReaderReserved&) = delete;
    BinaryReaderReserved& operator=(const BinaryReaderReserved&) = delete;

    virtual void init_This();
    virtual void release_This();
    // BinaryReader's copy step from p_src (a BinaryReader, or a wrapper of one).
    virtual void copy_This(const IObject* p_src);
    // Deletes the part itself.
    virtual void destroy();

    BinaryReader* m_object;
};

// Every typed read is one call into the byte-stream reader, which reads the
// array of m_data from its start after each setData. The byte-stream layer
// logs why a read failed.
class BinaryReader : public Reader, public virtual IBinaryReader {
public:
    BinaryReader();
    ~BinaryReader() override;

    void copyFromSameClass(const IObject* p_src) override;
    // A new reader sharing the array, reading it from the start.
    IObject* clone() override;
    void clear() override;
    const String& getClassName() const override;
    const GUID_t& getClassGUID() const override;
    bool_t findClassGUID(const GUID_t& p_classGUID) const override;
    IObject* queryInterface(const GUID_t& p_classGUID) override;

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

    // Reader's copy, then reading the shared array from its start. p_src is
    // required; a copy from the reader itself keeps it as it is.
    void copy_Backwards(const BinaryReader* p_src);

protected:
    friend class BinaryReaderReserved;

    BytesStreamReader m_streamReader;

private:
    BinaryReaderReserved* m_binaryReaderReserved;
};

}  // namespace vek

#endif

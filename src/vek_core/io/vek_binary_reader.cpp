#include "vek_core/io/vek_binary_reader.h"

#include "vek_common/base/vek_log.h"
#include "vek_common/guids/vek_class_guids_core.h"

const vek::String& vek_getVariableTypeName(const vek::BinaryReader*)
{
    static const vek::String s_name("BinaryReader");
    return s_name;
}

namespace vek {

BinaryReader::BinaryReader() : Reader(), m_streamReader(), m_binaryReaderReserved(nullptr)
{
    m_binaryReaderReserved = new BinaryReaderCoreReserved(this);
    init_Backwards();
}

BinaryReader::~BinaryReader()
{
    release_Backwards();
    m_binaryReaderReserved->destroy();
    m_binaryReaderReserved = nullptr;
}

VEK_DEFINE_OBJECT_IDENTITY(BinaryReader, Reader, IBinaryReader, VEK_BINARY_READER_CLASS_GUID)
VEK_DEFINE_OBJECT_CLEARING(BinaryReader, Reader)
VEK_DEFINE_OBJECT_COPYING(BinaryReader)

void BinaryReader::setData(Array<unsigned char>* p_data)
{
    Reader::setData(p_data);
    m_streamReader.setData(p_data);
}

bool_t BinaryReader::readBytes(void* p_destination, size_t p_size)
{
    return m_streamReader.readBytes(p_destination, p_size);
}

bool_t BinaryReader::readBoolean(bool_t& p_value)
{
    return m_streamReader.readBoolean(p_value);
}

bool_t BinaryReader::readInt8(int8_t& p_value)
{
    return m_streamReader.readInt8(p_value);
}

bool_t BinaryReader::readUInt8(uint8_t& p_value)
{
    return m_streamReader.readUInt8(p_value);
}

bool_t BinaryReader::readInt16(int16_t& p_value)
{
    return m_streamReader.readInt16(p_value);
}

bool_t BinaryReader::readUInt16(uint16_t& p_value)
{
    return m_streamReader.readUInt16(p_value);
}

bool_t BinaryReader::readInt32(int32_t& p_value)
{
    return m_streamReader.readInt32(p_value);
}

bool_t BinaryReader::readUInt32(uint32_t& p_value)
{
    return m_streamReader.readUInt32(p_value);
}

bool_t BinaryReader::readInt64(int64_t& p_value)
{
    return m_streamReader.readInt64(p_value);
}

bool_t BinaryReader::readUInt64(uint64_t& p_value)
{
    return m_streamReader.readUInt64(p_value);
}

bool_t BinaryReader::readFloat(float& p_value)
{
    return m_streamReader.readFloat(p_value);
}

bool_t BinaryReader::readDouble(double& p_value)
{
    return m_streamReader.readDouble(p_value);
}

bool_t BinaryReader::readBooleanBase128(bool_t& p_value, bool_t p_backwards)
{
    return m_streamReader.readBooleanBase128(p_value, p_backwards);
}

bool_t BinaryReader::readInt8Base128(int8_t& p_value, bool_t p_backwards)
{
    return m_streamReader.readInt8Base128(p_value, p_backwards);
}

bool_t BinaryReader::readUInt8Base128(uint8_t& p_value, bool_t p_backwards)
{
    return m_streamReader.readUInt8Base128(p_value, p_backwards);
}

bool_t BinaryReader::readInt16Base128(int16_t& p_value, bool_t p_backwards)
{
    return m_streamReader.readInt16Base128(p_value, p_backwards);
}

bool_t BinaryReader::readUInt16Base128(uint16_t& p_value, bool_t p_backwards)
{
    return m_streamReader.readUInt16Base128(p_value, p_backwards);
}

bool_t BinaryReader::readInt32Base128(int32_t& p_value, bool_t p_backwards)
{
    return m_streamReader.readInt32Base128(p_value, p_backwards);
}

bool_t BinaryReader::readUInt32Base128(uint32_t& p_value, bool_t p_backwards)
{
    return m_streamReader.readUInt32Base128(p_value, p_backwards);
}

bool_t BinaryReader::readInt64Base128(int64_t& p_value, bool_t p_backwards)
{
    return m_streamReader.readInt64Base128(p_value, p_backwards);
}

bool_t BinaryReader::readUInt64Base128(uint64_t& p_value, bool_t p_backwards)
{
    return m_streamReader.readUInt64Base128(p_value, p_backwards);
}

bool_t BinaryReader::readFloatBase128(float& p_value, bool_t p_backwards)
{
    return m_streamReader.readFloatBase128(p_value, p_backwards);
}

bool_t BinaryReader::readDoubleBase128(double& p_value, bool_t p_backwards)
{
    return m_streamReader.readDoubleBase128(p_value, p_backwards);
}

bool_t BinaryReader::readInt32Packed(int32_t& p_value)
{
    return m_streamReader.readCompactInt32(p_value);
}

bool_t BinaryReader::readUInt32Packed(uint32_t& p_value)
{
    return m_streamReader.readCompactUInt32(p_value);
}

bool_t BinaryReader::readMultipleBoolean(uint32_t p_count, bool_t* p_values)
{
    return m_streamReader.readMultipleBoolean(p_count, p_values);
}

bool_t BinaryReader::readMultipleInt8(uint32_t p_count, int8_t* p_values)
{
    return m_streamReader.readMultipleInt8(p_count, p_values);
}

bool_t BinaryReader::readMultipleUInt8(uint32_t p_count, uint8_t* p_values)
{
    return m_streamReader.readMultipleUInt8(p_count, p_values);
}

bool_t BinaryReader::readMultipleInt16(uint32_t p_count, int16_t* p_values)
{
    return m_streamReader.readMultipleInt16(p_count, p_values);
}

bool_t BinaryReader::readMultipleUInt16(uint32_t p_count, uint16_t* p_values)
{
    return m_streamReader.readMultipleUInt16(p_count, p_values);
}

bool_t BinaryReader::readMultipleInt32(uint32_t p_count, int32_t* p_values)
{
    return m_streamReader.readMultipleInt32(p_count, p_values);
}

bool_t BinaryReader::readMultipleUInt32(uint32_t p_count, uint32_t* p_values)
{
    return m_streamReader.readMultipleUInt32(p_count, p_values);
}

bool_t BinaryReader::readMultipleInt64(uint32_t p_count, int64_t* p_values)
{
    return m_streamReader.readMultipleInt64(p_count, p_values);
}

bool_t BinaryReader::readMultipleUInt64(uint32_t p_count, uint64_t* p_values)
{
    return m_streamReader.readMultipleUInt64(p_count, p_values);
}

bool_t BinaryReader::readMultipleFloat(uint32_t p_count, float* p_values)
{
    return m_streamReader.readMultipleFloat(p_count, p_values);
}

bool_t BinaryReader::readMultipleDouble(uint32_t p_count, double* p_values)
{
    return m_streamReader.readMultipleDouble(p_count, p_values);
}

bool_t BinaryReader::readMultipleBooleanBase128(uint32_t p_count, bool_t* p_values)
{
    return m_streamReader.readMultipleBooleanBase128(p_count, p_values);
}

bool_t BinaryReader::readMultipleInt8Base128(uint32_t p_count, int8_t* p_values)
{
    return m_streamReader.readMultipleInt8Base128(p_count, p_values);
}

bool_t BinaryReader::readMultipleUInt8Base128(uint32_t p_count, uint8_t* p_values)
{
    return m_streamReader.readMultipleUInt8Base128(p_count, p_values);
}

bool_t BinaryReader::readMultipleInt16Base128(uint32_t p_count, int16_t* p_values)
{
    return m_streamReader.readMultipleInt16Base128(p_count, p_values);
}

bool_t BinaryReader::readMultipleUInt16Base128(uint32_t p_count, uint16_t* p_values)
{
    return m_streamReader.readMultipleUInt16Base128(p_count, p_values);
}

bool_t BinaryReader::readMultipleInt32Base128(uint32_t p_count, int32_t* p_values)
{
    return m_streamReader.readMultipleInt32Base128(p_count, p_values);
}

bool_t BinaryReader::readMultipleUInt32Base128(uint32_t p_count, uint32_t* p_values)
{
    return m_streamReader.readMultipleUInt32Base128(p_count, p_values);
}

bool_t BinaryReader::readMultipleInt64Base128(uint32_t p_count, int64_t* p_values)
{
    return m_streamReader.readMultipleInt64Base128(p_count, p_values);
}

bool_t BinaryReader::readMultipleUInt64Base128(uint32_t p_count, uint64_t* p_values)
{
    return m_streamReader.readMultipleUInt64Base128(p_count, p_values);
}

bool_t BinaryReader::readMultipleFloatBase128(uint32_t p_count, float* p_values)
{
    return m_streamReader.readMultipleFloatBase128(p_count, p_values);
}

bool_t BinaryReader::readMultipleDoubleBase128(uint32_t p_count, double* p_values)
{
    return m_streamReader.readMultipleDoubleBase128(p_count, p_values);
}

bool_t BinaryReader::seekBlockEnd()
{
    return m_streamReader.seekBlockEnd();
}

bool_t BinaryReader::pushBlock(RawTypeEnum p_type)
{
    return m_streamReader.pushBlock(p_type);
}

bool_t BinaryReader::pushEmptyBlock()
{
    return m_streamReader.pushFrame();
}

bool_t BinaryReader::selectBlock(uint32_t p_index)
{
    return m_streamReader.seekBlock(p_index);
}

bool_t BinaryReader::popBlock()
{
    return m_streamReader.popFrame();
}

BinaryReaderReserved* BinaryReader::getBinaryReaderReserved()
{
    return m_binaryReaderReserved;
}

void BinaryReader::init_Backwards() {}

void BinaryReader::release_Backwards()
{
    m_streamReader.reset();
}

void BinaryReader::copy_Backwards(const BinaryReader* p_src)
{
    VEK_ASSERT(p_src != NULL);
    Reader::copy_Backwards(p_src);
    m_streamReader.setData(m_data);
}

}  // namespace vek

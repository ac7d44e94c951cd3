/*
 * Passes typed values, arrays of values and nested blocks on to the embedded byte-stream writer
 * and hands its results back unchanged. setData gives the array to the base class and to
 * m_streamWriter, so it has to come before the first write. No encoding, checking or logging is
 * done at this level. Destroying a writer or copying into it resets the byte-stream writer, which
 * drops its array and open blocks.
 */
#include "vek_core/io/vek_binary_writer.h"

#include "vek_common/base/vek_log.h"
#include "vek_common/guids/vek_class_guids_core.h"

const vek::String& vek_getVariableTypeName(const vek::BinaryWriter*)
{
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // reference. The unnamed pointer parameter only picks the overload and is not read.
    static const vek::String s_name("BinaryWriter");
    return s_name;
}

namespace vek {

BinaryWriter::BinaryWriter() : Writer(), m_streamWriter(), m_binaryWriterReserved(nullptr)
{
    // The part receives this object's address while the constructor is still running, but after
    // Writer and m_streamWriter have been built. It stays with the object until the destructor
    // calls destroy().
    m_binaryWriterReserved = new BinaryWriterCoreReserved(this);
    init_Backwards();
}

BinaryWriter::~BinaryWriter()
{
    // The byte-stream writer lets go of the array before the reserved part goes. The destructors
    // of m_streamWriter and Writer run only after this body.
    release_Backwards();
    m_binaryWriterReserved->destroy();
    m_binaryWriterReserved = nullptr;
}

VEK_DEFINE_OBJECT_IDENTITY(BinaryWriter, Writer, IBinaryWriter, VEK_BINARY_WRITER_CLASS_GUID)
VEK_DEFINE_OBJECT_CLEARING(BinaryWriter, Writer)
VEK_DEFINE_OBJECT_COPYING(BinaryWriter)

void BinaryWriter::setData(Array<unsigned char>* p_data)
{
    Writer::setData(p_data);
    // Both calls are needed: the writes below go through m_streamWriter alone, so with only the
    // base call they would still go to the array set before.
    m_streamWriter.setData(p_data);
}

bool_t BinaryWriter::writeBytes(const void* p_source, size_t p_size)
{
    // The typed writes below follow this same pattern, so a change to how a value is stored
    // belongs in the byte-stream layer.
    return m_streamWriter.writeBytes(p_source, p_size);
}

bool_t BinaryWriter::writeBoolean(const bool_t& p_value)
{
    return m_streamWriter.writeBoolean(p_value);
}

bool_t BinaryWriter::writeInt8(const int8_t& p_value)
{
    return m_streamWriter.writeInt8(p_value);
}

bool_t BinaryWriter::writeUInt8(const uint8_t& p_value)
{
    return m_streamWriter.writeUInt8(p_value);
}

bool_t BinaryWriter::writeInt16(const int16_t& p_value)
{
    return m_streamWriter.writeInt16(p_value);
}

bool_t BinaryWriter::writeUInt16(const uint16_t& p_value)
{
    return m_streamWriter.writeUInt16(p_value);
}

bool_t BinaryWriter::writeInt32(const int32_t& p_value)
{
    return m_streamWriter.writeInt32(p_value);
}

bool_t BinaryWriter::writeUInt32(const uint32_t& p_value)
{
    return m_streamWriter.writeUInt32(p_value);
}

bool_t BinaryWriter::writeInt64(const int64_t& p_value)
{
    return m_streamWriter.writeInt64(p_value);
}

bool_t BinaryWriter::writeUInt64(const uint64_t& p_value)
{
    return m_streamWriter.writeUInt64(p_value);
}

bool_t BinaryWriter::writeFloat(const float& p_value)
{
    return m_streamWriter.writeFloat(p_value);
}

bool_t BinaryWriter::writeDouble(const double& p_value)
{
    return m_streamWriter.writeDouble(p_value);
}

bool_t BinaryWriter::writeInt16Base128(const int16_t& p_value, bool_t p_backwards)
{
    // The direction is passed down on each call; this class keeps no setting for it between calls.
    return m_streamWriter.writeInt16Base128(p_value, p_backwards);
}

bool_t BinaryWriter::writeUInt16Base128(const uint16_t& p_value, bool_t p_backwards)
{
    return m_streamWriter.writeUInt16Base128(p_value, p_backwards);
}

bool_t BinaryWriter::writeInt32Base128(const int32_t& p_value, bool_t p_backwards)
{
    return m_streamWriter.writeInt32Base128(p_value, p_backwards);
}

bool_t BinaryWriter::writeUInt32Base128(const uint32_t& p_value, bool_t p_backwards)
{
    return m_streamWriter.writeUInt32Base128(p_value, p_backwards);
}

bool_t BinaryWriter::writeInt64Base128(const int64_t& p_value, bool_t p_backwards)
{
    return m_streamWriter.writeInt64Base128(p_value, p_backwards);
}

bool_t BinaryWriter::writeUInt64Base128(const uint64_t& p_value, bool_t p_backwards)
{
    return m_streamWriter.writeUInt64Base128(p_value, p_backwards);
}

uint32_t BinaryWriter::getPackedSize(const uint32_t& p_value, size_t* p_count)
{
    // What is called packed here is called compact in the byte-stream layer. The query takes
    // unsigned values only; writeInt32Packed has no counterpart to it.
    return m_streamWriter.getCompactUInt32Size(p_value, p_count);
}

bool_t BinaryWriter::writeInt32Packed(const int32_t& p_value)
{
    // Signed values have their own routine below and are not cast to uint32_t here first.
    return m_streamWriter.writeCompactInt32(p_value);
}

bool_t BinaryWriter::writeUInt32Packed(const uint32_t& p_value)
{
    return m_streamWriter.writeCompactUInt32(p_value);
}

bool_t BinaryWriter::writeMultipleBoolean(uint32_t p_count, const bool_t* p_values)
{
    // The count and the pointer go down unchecked, so p_values must point to at least p_count
    // values. This holds for the other array writes too.
    return m_streamWriter.writeMultipleBoolean(p_count, p_values);
}

bool_t BinaryWriter::writeMultipleInt8(uint32_t p_count, const int8_t* p_values)
{
    return m_streamWriter.writeMultipleInt8(p_count, p_values);
}

bool_t BinaryWriter::writeMultipleUInt8(uint32_t p_count, const uint8_t* p_values)
{
    return m_streamWriter.writeMultipleUInt8(p_count, p_values);
}

bool_t BinaryWriter::writeMultipleInt16(uint32_t p_count, const int16_t* p_values)
{
    return m_streamWriter.writeMultipleInt16(p_count, p_values);
}

bool_t BinaryWriter::writeMultipleUInt16(uint32_t p_count, const uint16_t* p_values)
{
    return m_streamWriter.writeMultipleUInt16(p_count, p_values);
}

bool_t BinaryWriter::writeMultipleInt32(uint32_t p_count, const int32_t* p_values)
{
    return m_streamWriter.writeMultipleInt32(p_count, p_values);
}

bool_t BinaryWriter::writeMultipleUInt32(uint32_t p_count, const uint32_t* p_values)
{
    return m_streamWriter.writeMultipleUInt32(p_count, p_values);
}

bool_t BinaryWriter::writeMultipleInt64(uint32_t p_count, const int64_t* p_values)
{
    return m_streamWriter.writeMultipleInt64(p_count, p_values);
}

bool_t BinaryWriter::writeMultipleUInt64(uint32_t p_count, const uint64_t* p_values)
{
    return m_streamWriter.writeMultipleUInt64(p_count, p_values);
}

bool_t BinaryWriter::writeMultipleFloat(uint32_t p_count, const float* p_values)
{
    return m_streamWriter.writeMultipleFloat(p_count, p_values);
}

bool_t BinaryWriter::writeMultipleDouble(uint32_t p_count, const double* p_values)
{
    return m_streamWriter.writeMultipleDouble(p_count, p_values);
}

bool_t BinaryWriter::writeMultipleInt16Base128(uint32_t p_count, const int16_t* p_values)
{
    // Unlike the single-value forms, the Base128 array forms take no p_backwards, so the direction
    // cannot be chosen here.
    return m_streamWriter.writeMultipleInt16Base128(p_count, p_values);
}

bool_t BinaryWriter::writeMultipleUInt16Base128(uint32_t p_count, const uint16_t* p_values)
{
    return m_streamWriter.writeMultipleUInt16Base128(p_count, p_values);
}

bool_t BinaryWriter::writeMultipleInt32Base128(uint32_t p_count, const int32_t* p_values)
{
    return m_streamWriter.writeMultipleInt32Base128(p_count, p_values);
}

bool_t BinaryWriter::writeMultipleUInt32Base128(uint32_t p_count, const uint32_t* p_values)
{
    return m_streamWriter.writeMultipleUInt32Base128(p_count, p_values);
}

bool_t BinaryWriter::writeMultipleInt64Base128(uint32_t p_count, const int64_t* p_values)
{
    return m_streamWriter.writeMultipleInt64Base128(p_count, p_values);
}

bool_t BinaryWriter::writeMultipleUInt64Base128(uint32_t p_count, const uint64_t* p_values)
{
    return m_streamWriter.writeMultipleUInt64Base128(p_count, p_values);
}

bool_t BinaryWriter::beginBlock()
{
    // Which blocks are open is known only to m_streamWriter. setData leaves none open, so a block
    // has to be ended before the array is changed.
    return m_streamWriter.beginBlock();
}

bool_t BinaryWriter::endBlock()
{
    return m_streamWriter.endBlock();
}

BinaryWriterReserved* BinaryWriter::getBinaryWriterReserved()
{
    // The part still belongs to the writer, so the pointer is good only until the destructor runs.
    return m_binaryWriterReserved;
}

// Nothing to set up: m_streamWriter starts out through its own constructor, and the reserved part
// is created by the constructor of this class.
void BinaryWriter::init_Backwards() {}

void BinaryWriter::release_Backwards()
{
    // The reserved part is left alone here, since it lives as long as the object and not just as
    // long as its content.
    m_streamWriter.reset();
}

// Without an array the byte-stream writer holds none either.
void BinaryWriter::copy_Backwards(const BinaryWriter* p_src)
{
    VEK_ASSERT(p_src != NULL);
    Writer::copy_Backwards(p_src);
    // Whatever array and blocks this writer had before the copy are dropped, so it needs a setData
    // before it can append again.
    m_streamWriter.reset();
}

}  // namespace vek

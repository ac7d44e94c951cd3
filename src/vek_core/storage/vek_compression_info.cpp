/*
 * Adds one value, the decompressed size, to the format description of its base class and carries
 * it through copying, reading and writing. Each of these steps handles the DataFormatInfo part
 * first, and when reading or writing that part fails the size is not processed.
 */
#include "vek_core/storage/vek_compression_info.h"

#include "vek_common/base/vek_log.h"
#include "vek_common/serialization/vek_i_deserializer.h"
#include "vek_common/serialization/vek_i_serializer.h"

namespace vek {

namespace {

const String& fieldDecompressSize()
{
    static const String s_name("decompressSize");
    return s_name;
}

}  // namespace

CompressionInfo::CompressionInfo() : DataFormatInfo(), m_decompressSize(0), m_compressionInfoReserved(nullptr)
{
    m_compressionInfoReserved = new CompressionInfoCoreReserved(this);
    init_Backwards();
}

CompressionInfo::~CompressionInfo()
{
    release_Backwards();
    // The reserved part was created with a pointer to this object, so it is destroyed here while
    // the object's members still exist.
    m_compressionInfoReserved->destroy();
    m_compressionInfoReserved = nullptr;
}

VEK_DEFINE_OBJECT_IDENTITY(CompressionInfo, DataFormatInfo, ICompressionInfo, VEK_COMPRESSION_INFO_CLASS_GUID)
VEK_DEFINE_OBJECT_CLEARING(CompressionInfo, DataFormatInfo)
VEK_DEFINE_OBJECT_COPYING(CompressionInfo)
VEK_DEFINE_OBJECT_SERIALIZING(CompressionInfo)

uint64_t CompressionInfo::getDecompressSize() const
{
    return m_decompressSize;
}

void CompressionInfo::setDecompressSize(uint64_t p_size)
{
    m_decompressSize = p_size;
}

CompressionInfoReserved* CompressionInfo::getCompressionInfoReserved()
{
    return m_compressionInfoReserved;
}

void CompressionInfo::init_Backwards()
{
    // A size of 0 therefore also stands for one that was never set.
    m_decompressSize = 0;
}

void CompressionInfo::release_Backwards() {}

void CompressionInfo::copy_Backwards(const CompressionInfo* p_src)
{
    // The source must not be null: both the base copy and the size read from it.
    VEK_ASSERT(p_src != NULL);
    DataFormatInfo::copy_Backwards(p_src);
    m_decompressSize = p_src->m_decompressSize;
}

bool_t CompressionInfo::readSerialized_Backwards(IDeserializer* p_deserializer)
{
    if (!DataFormatInfo::readSerialized_Backwards(p_deserializer)) {
        return 0;
    }
    // The read call needs this flag, but it is not examined: the result is only the success of the
    // read itself.
    bool_t exists = 0;
    return p_deserializer->readSingleUInt64Variable(fieldDecompressSize(), exists, m_decompressSize, nullptr);
}

bool_t CompressionInfo::writeSerialized_Backwards(ISerializer* p_serializer, bool_t p_firstPass, bool_t p_header,
                                                  bool_t& p_hasObjectMembers)
{
    if (!DataFormatInfo::writeSerialized_Backwards(p_serializer, p_firstPass, p_header, p_hasObjectMembers)) {
        return 0;
    }
    if (p_header) {
        return p_serializer->writeHeaderSingleUInt64Variable(fieldDecompressSize(), m_decompressSize,
                                                             p_hasObjectMembers);
    }
    // The opposite choice to a field stored as a child element: text encodings write the size in
    // the first pass, while the start tag can still take attributes. In their later pass the
    // method returns 1 without writing, so the size does not appear twice. Binary formats do not
    // depend on the pass.
    if (p_firstPass || p_serializer->isBinaryFormat()) {
        return p_serializer->writeSingleUInt64Variable(fieldDecompressSize(), m_decompressSize, 0, 1, nullptr);
    }
    return 1;
}

}  // namespace vek

#include "vek_core/storage/vek_zip_compression_info.h"

#include "vek_common/base/vek_log.h"
#include "vek_common/serialization/vek_i_deserializer.h"
#include "vek_common/serialization/vek_i_serializer.h"

namespace vek {

namespace {

const String& fieldLevel()
{
    static const String s_name("level");
    return s_name;
}

}  // namespace

ZipCompressionInfo::ZipCompressionInfo() : CompressionInfo(), m_level(0), m_zipCompressionInfoReserved(nullptr)
{
    m_zipCompressionInfoReserved = new ZipCompressionInfoCoreReserved(this);
    init_Backwards();
}

ZipCompressionInfo::~ZipCompressionInfo()
{
    release_Backwards();
    m_zipCompressionInfoReserved->destroy();
    m_zipCompressionInfoReserved = nullptr;
}

VEK_DEFINE_OBJECT_IDENTITY(ZipCompressionInfo, CompressionInfo, IZipCompressionInfo,
                           VEK_ZIP_COMPRESSION_INFO_CLASS_GUID)
VEK_DEFINE_OBJECT_CLEARING(ZipCompressionInfo, CompressionInfo)
VEK_DEFINE_OBJECT_COPYING(ZipCompressionInfo)
VEK_DEFINE_OBJECT_SERIALIZING(ZipCompressionInfo)

uint32_t ZipCompressionInfo::getLevel() const
{
    return m_level;
}

void ZipCompressionInfo::setLevel(uint32_t p_level)
{
    m_level = p_level;
}

ZipCompressionInfoReserved* ZipCompressionInfo::getZipCompressionInfoReserved()
{
    return m_zipCompressionInfoReserved;
}

void ZipCompressionInfo::init_Backwards()
{
    m_level = 0;
}

void ZipCompressionInfo::release_Backwards() {}

void ZipCompressionInfo::copy_Backwards(const ZipCompressionInfo* p_src)
{
    VEK_ASSERT(p_src != NULL);
    CompressionInfo::copy_Backwards(p_src);
    m_level = p_src->m_level;
}

bool_t ZipCompressionInfo::readSerialized_Backwards(IDeserializer* p_deserializer)
{
    if (!CompressionInfo::readSerialized_Backwards(p_deserializer)) {
        return 0;
    }
    bool_t exists = 0;
    return p_deserializer->readSingleUInt32Variable(fieldLevel(), exists, m_level, nullptr);
}

bool_t ZipCompressionInfo::writeSerialized_Backwards(ISerializer* p_serializer, bool_t p_firstPass, bool_t p_header,
                                                     bool_t& p_hasObjectMembers)
{
    if (!CompressionInfo::writeSerialized_Backwards(p_serializer, p_firstPass, p_header, p_hasObjectMembers)) {
        return 0;
    }
    if (p_header) {
        return p_serializer->writeHeaderSingleUInt32Variable(fieldLevel(), m_level, p_hasObjectMembers);
    }
    if (p_firstPass || p_serializer->isBinaryFormat()) {
        return p_serializer->writeSingleUInt32Variable(fieldLevel(), m_level, 0, 1, nullptr);
    }
    return 1;
}

}  // namespace vek

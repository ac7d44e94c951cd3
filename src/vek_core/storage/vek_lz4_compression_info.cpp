#include "vek_core/storage/vek_lz4_compression_info.h"

#include "vek_common/base/vek_log.h"
#include "vek_common/serialization/vek_i_deserializer.h"
#include "vek_common/serialization/vek_i_serializer.h"

namespace vek {

namespace {

const String& fieldAcceleration()
{
    static const String s_name("acceleration");
    return s_name;
}

}  // namespace

Lz4CompressionInfo::Lz4CompressionInfo() : CompressionInfo(), m_acceleration(0), m_lz4CompressionInfoReserved(nullptr)
{
    m_lz4CompressionInfoReserved = new Lz4CompressionInfoCoreReserved(this);
    init_Backwards();
}

Lz4CompressionInfo::~Lz4CompressionInfo()
{
    release_Backwards();
    m_lz4CompressionInfoReserved->destroy();
    m_lz4CompressionInfoReserved = nullptr;
}

VEK_DEFINE_OBJECT_IDENTITY(Lz4CompressionInfo, CompressionInfo, ILz4CompressionInfo,
                           VEK_LZ4_COMPRESSION_INFO_CLASS_GUID)
VEK_DEFINE_OBJECT_CLEARING(Lz4CompressionInfo, CompressionInfo)
VEK_DEFINE_OBJECT_COPYING(Lz4CompressionInfo)
VEK_DEFINE_OBJECT_SERIALIZING(Lz4CompressionInfo)

uint32_t Lz4CompressionInfo::getAcceleration() const
{
    return m_acceleration;
}

void Lz4CompressionInfo::setAcceleration(uint32_t p_acceleration)
{
    m_acceleration = p_acceleration;
}

Lz4CompressionInfoReserved* Lz4CompressionInfo::getLz4CompressionInfoReserved()
{
    return m_lz4CompressionInfoReserved;
}

void Lz4CompressionInfo::init_Backwards()
{
    m_acceleration = 0;
}

void Lz4CompressionInfo::release_Backwards() {}

void Lz4CompressionInfo::copy_Backwards(const Lz4CompressionInfo* p_src)
{
    VEK_ASSERT(p_src != NULL);
    CompressionInfo::copy_Backwards(p_src);
    m_acceleration = p_src->m_acceleration;
}

bool_t Lz4CompressionInfo::readSerialized_Backwards(IDeserializer* p_deserializer)
{
    if (!CompressionInfo::readSerialized_Backwards(p_deserializer)) {
        return 0;
    }
    bool_t exists = 0;
    return p_deserializer->readSingleUInt32Variable(fieldAcceleration(), exists, m_acceleration, nullptr);
}

bool_t Lz4CompressionInfo::writeSerialized_Backwards(ISerializer* p_serializer, bool_t p_firstPass, bool_t p_header,
                                                     bool_t& p_hasObjectMembers)
{
    if (!CompressionInfo::writeSerialized_Backwards(p_serializer, p_firstPass, p_header, p_hasObjectMembers)) {
        return 0;
    }
    if (p_header) {
        return p_serializer->writeHeaderSingleUInt32Variable(fieldAcceleration(), m_acceleration,
                                                             p_hasObjectMembers);
    }
    if (p_firstPass || p_serializer->isBinaryFormat()) {
        return p_serializer->writeSingleUInt32Variable(fieldAcceleration(), m_acceleration, 0, 1, nullptr);
    }
    return 1;
}

}  // namespace vek

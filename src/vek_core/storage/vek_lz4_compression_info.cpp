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

Lz4CompressionInfoReserved::Lz4CompressionInfoReserved(Lz4CompressionInfo* p_object) : m_object(p_object)
{
    VEK_ASSERT(m_object != NULL);
}

Lz4CompressionInfoReserved::~Lz4CompressionInfoReserved() {}

void Lz4CompressionInfoReserved::init_This()
{
    m_object->init_Backwards();
}

void Lz4CompressionInfoReserved::release_This()
{
    m_object->release_Backwards();
}

void Lz4CompressionInfoReserved::copy_This(const IObject* p_src)
{
    m_object->copy_Backwards(dynamic_cast<const Lz4CompressionInfo*>(Object::getObjectOf(p_src)));
}

bool_t Lz4CompressionInfoReserved::readSerialized_This(IDeserializer* p_deserializer)
{
    return m_object->readSerialized_Backwards(p_deserializer);
}

bool_t Lz4CompressionInfoReserved::writeSerialized_This(ISerializer* p_serializer, bool_t p_firstPass, bool_t p_header,
                                                        bool_t& p_hasObjectMembers)
{
    return m_object->writeSerialized_Backwards(p_serializer, p_firstPass, p_header, p_hasObjectMembers);
}

void Lz4CompressionInfoReserved::destroy()
{
    delete this;
}

Lz4CompressionInfo::Lz4CompressionInfo() : CompressionInfo(), m_acceleration(0), m_lz4CompressionInfoReserved(nullptr)
{
    m_lz4CompressionInfoReserved = new Lz4CompressionInfoReserved(this);
    init_Backwards();
}

Lz4CompressionInfo::~Lz4CompressionInfo()
{
    release_Backwards();
    m_lz4CompressionInfoReserved->destroy();
    m_lz4CompressionInfoReserved = nullptr;
}

void Lz4CompressionInfo::copyFromSameClass(const IObject* p_src)
{
    const Lz4CompressionInfo* source = dynamic_cast<const Lz4CompressionInfo*>(Object::getObjectOf(p_src));
    if (source == this) {
        return;
    }
    clear();
    copy_Backwards(source);
}

IObject* Lz4CompressionInfo::clone()
{
    Lz4CompressionInfo* object = new Lz4CompressionInfo();
    object->copyFromSameClass(this);
    return object;
}

void Lz4CompressionInfo::clear()
{
    release_Backwards();
    CompressionInfo::clear();
    init_Backwards();
}

const String& Lz4CompressionInfo::getClassName() const
{
    static const String s_name("Lz4CompressionInfo");
    return s_name;
}

const GUID_t& Lz4CompressionInfo::getClassGUID() const
{
    return VEK_LZ4_COMPRESSION_INFO_CLASS_GUID;
}

bool_t Lz4CompressionInfo::findClassGUID(const GUID_t& p_classGUID) const
{
    return p_classGUID == VEK_LZ4_COMPRESSION_INFO_CLASS_GUID ? 1 : CompressionInfo::findClassGUID(p_classGUID);
}

IObject* Lz4CompressionInfo::queryInterface(const GUID_t& p_classGUID)
{
    if (p_classGUID == VEK_LZ4_COMPRESSION_INFO_CLASS_GUID) {
        return static_cast<ILz4CompressionInfo*>(this);
    }
    return CompressionInfo::queryInterface(p_classGUID);
}

bool_t Lz4CompressionInfo::readSerialized(IDeserializer* p_deserializer)
{
    clear();
    return readSerialized_Backwards(p_deserializer);
}

bool_t Lz4CompressionInfo::writeSerialized(ISerializer* p_serializer, bool_t p_header, bool_t& p_hasObjectMembers)
{
    const bool_t twoPasses = p_serializer->isBinaryFormat() ? 0 : 1;
    if (!writeSerialized_Backwards(p_serializer, twoPasses, p_header, p_hasObjectMembers)) {
        return 0;
    }
    return twoPasses ? writeSerialized_Backwards(p_serializer, 0, p_header, p_hasObjectMembers) : 1;
}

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

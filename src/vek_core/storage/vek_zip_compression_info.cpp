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

ZipCompressionInfoReserved::ZipCompressionInfoReserved(ZipCompressionInfo* p_object) : m_object(p_object)
{
    VEK_ASSERT(m_object != NULL);
}

ZipCompressionInfoReserved::~ZipCompressionInfoReserved() {}

void ZipCompressionInfoReserved::init_This()
{
    m_object->init_Backwards();
}

void ZipCompressionInfoReserved::release_This()
{
    m_object->release_Backwards();
}

void ZipCompressionInfoReserved::copy_This(const IObject* p_src)
{
    m_object->copy_Backwards(dynamic_cast<const ZipCompressionInfo*>(Object::getObjectOf(p_src)));
}

bool_t ZipCompressionInfoReserved::readSerialized_This(IDeserializer* p_deserializer)
{
    return m_object->readSerialized_Backwards(p_deserializer);
}

bool_t ZipCompressionInfoReserved::writeSerialized_This(ISerializer* p_serializer, bool_t p_firstPass, bool_t p_header,
                                                        bool_t& p_hasObjectMembers)
{
    return m_object->writeSerialized_Backwards(p_serializer, p_firstPass, p_header, p_hasObjectMembers);
}

void ZipCompressionInfoReserved::destroy()
{
    delete this;
}

ZipCompressionInfo::ZipCompressionInfo() : CompressionInfo(), m_level(0), m_zipCompressionInfoReserved(nullptr)
{
    m_zipCompressionInfoReserved = new ZipCompressionInfoReserved(this);
    init_Backwards();
}

ZipCompressionInfo::~ZipCompressionInfo()
{
    release_Backwards();
    m_zipCompressionInfoReserved->destroy();
    m_zipCompressionInfoReserved = nullptr;
}

void ZipCompressionInfo::copyFromSameClass(const IObject* p_src)
{
    const ZipCompressionInfo* source = dynamic_cast<const ZipCompressionInfo*>(Object::getObjectOf(p_src));
    if (source == this) {
        return;
    }
    clear();
    copy_Backwards(source);
}

IObject* ZipCompressionInfo::clone()
{
    ZipCompressionInfo* object = new ZipCompressionInfo();
    object->copyFromSameClass(this);
    return object;
}

void ZipCompressionInfo::clear()
{
    release_Backwards();
    CompressionInfo::clear();
    init_Backwards();
}

const String& ZipCompressionInfo::getClassName() const
{
    static const String s_name("ZipCompressionInfo");
    return s_name;
}

const GUID_t& ZipCompressionInfo::getClassGUID() const
{
    return VEK_ZIP_COMPRESSION_INFO_CLASS_GUID;
}

bool_t ZipCompressionInfo::findClassGUID(const GUID_t& p_classGUID) const
{
    return p_classGUID == VEK_ZIP_COMPRESSION_INFO_CLASS_GUID ? 1 : CompressionInfo::findClassGUID(p_classGUID);
}

IObject* ZipCompressionInfo::queryInterface(const GUID_t& p_classGUID)
{
    if (p_classGUID == VEK_ZIP_COMPRESSION_INFO_CLASS_GUID) {
        return static_cast<IZipCompressionInfo*>(this);
    }
    return CompressionInfo::queryInterface(p_classGUID);
}

bool_t ZipCompressionInfo::readSerialized(IDeserializer* p_deserializer)
{
    clear();
    return readSerialized_Backwards(p_deserializer);
}

bool_t ZipCompressionInfo::writeSerialized(ISerializer* p_serializer, bool_t p_header, bool_t& p_hasObjectMembers)
{
    const bool_t twoPasses = p_serializer->isBinaryFormat() ? 0 : 1;
    if (!writeSerialized_Backwards(p_serializer, twoPasses, p_header, p_hasObjectMembers)) {
        return 0;
    }
    return twoPasses ? writeSerialized_Backwards(p_serializer, 0, p_header, p_hasObjectMembers) : 1;
}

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

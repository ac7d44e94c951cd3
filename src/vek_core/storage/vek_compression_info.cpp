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

CompressionInfoReserved::CompressionInfoReserved(CompressionInfo* p_object) : m_object(p_object)
{
    VEK_ASSERT(m_object != NULL);
}

CompressionInfoReserved::~CompressionInfoReserved() {}

void CompressionInfoReserved::init_This()
{
    m_object->init_Backwards();
}

void CompressionInfoReserved::release_This()
{
    m_object->release_Backwards();
}

void CompressionInfoReserved::copy_This(const IObject* p_src)
{
    m_object->copy_Backwards(dynamic_cast<const CompressionInfo*>(Object::getObjectOf(p_src)));
}

bool_t CompressionInfoReserved::readSerialized_This(IDeserializer* p_deserializer)
{
    return m_object->readSerialized_Backwards(p_deserializer);
}

bool_t CompressionInfoReserved::writeSerialized_This(ISerializer* p_serializer, bool_t p_firstPass, bool_t p_header,
                                                     bool_t& p_hasObjectMembers)
{
    return m_object->writeSerialized_Backwards(p_serializer, p_firstPass, p_header, p_hasObjectMembers);
}

void CompressionInfoReserved::destroy()
{
    delete this;
}

CompressionInfo::CompressionInfo() : DataFormatInfo(), m_decompressSize(0), m_compressionInfoReserved(nullptr)
{
    m_compressionInfoReserved = new CompressionInfoReserved(this);
    init_Backwards();
}

CompressionInfo::~CompressionInfo()
{
    release_Backwards();
    m_compressionInfoReserved->destroy();
    m_compressionInfoReserved = nullptr;
}

void CompressionInfo::copyFromSameClass(const IObject* p_src)
{
    const CompressionInfo* source = dynamic_cast<const CompressionInfo*>(Object::getObjectOf(p_src));
    if (source == this) {
        return;
    }
    clear();
    copy_Backwards(source);
}

IObject* CompressionInfo::clone()
{
    CompressionInfo* object = new CompressionInfo();
    object->copyFromSameClass(this);
    return object;
}

void CompressionInfo::clear()
{
    release_Backwards();
    DataFormatInfo::clear();
    init_Backwards();
}

const String& CompressionInfo::getClassName() const
{
    static const String s_name("CompressionInfo");
    return s_name;
}

const GUID_t& CompressionInfo::getClassGUID() const
{
    return VEK_COMPRESSION_INFO_CLASS_GUID;
}

bool_t CompressionInfo::findClassGUID(const GUID_t& p_classGUID) const
{
    return p_classGUID == VEK_COMPRESSION_INFO_CLASS_GUID ? 1 : DataFormatInfo::findClassGUID(p_classGUID);
}

IObject* CompressionInfo::queryInterface(const GUID_t& p_classGUID)
{
    if (p_classGUID == VEK_COMPRESSION_INFO_CLASS_GUID) {
        return static_cast<ICompressionInfo*>(this);
    }
    return DataFormatInfo::queryInterface(p_classGUID);
}

bool_t CompressionInfo::readSerialized(IDeserializer* p_deserializer)
{
    clear();
    return readSerialized_Backwards(p_deserializer);
}

bool_t CompressionInfo::writeSerialized(ISerializer* p_serializer, bool_t p_header, bool_t& p_hasObjectMembers)
{
    const bool_t twoPasses = p_serializer->isBinaryFormat() ? 0 : 1;
    if (!writeSerialized_Backwards(p_serializer, twoPasses, p_header, p_hasObjectMembers)) {
        return 0;
    }
    return twoPasses ? writeSerialized_Backwards(p_serializer, 0, p_header, p_hasObjectMembers) : 1;
}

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
    m_decompressSize = 0;
}

void CompressionInfo::release_Backwards() {}

void CompressionInfo::copy_Backwards(const CompressionInfo* p_src)
{
    VEK_ASSERT(p_src != NULL);
    DataFormatInfo::copy_Backwards(p_src);
    m_decompressSize = p_src->m_decompressSize;
}

bool_t CompressionInfo::readSerialized_Backwards(IDeserializer* p_deserializer)
{
    if (!DataFormatInfo::readSerialized_Backwards(p_deserializer)) {
        return 0;
    }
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
    if (p_firstPass || p_serializer->isBinaryFormat()) {
        return p_serializer->writeSingleUInt64Variable(fieldDecompressSize(), m_decompressSize, 0, 1, nullptr);
    }
    return 1;
}

}  // namespace vek

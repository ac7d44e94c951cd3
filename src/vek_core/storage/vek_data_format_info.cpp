#include "vek_core/storage/vek_data_format_info.h"

#include "vek_common/base/vek_log.h"
#include "vek_common/serialization/vek_i_deserializer.h"
#include "vek_common/serialization/vek_i_serializer.h"

namespace vek {

namespace {

const String& fieldFormatName()
{
    static const String s_name("formatName");
    return s_name;
}

}  // namespace

DataFormatInfoReserved::DataFormatInfoReserved(DataFormatInfo* p_object) : m_object(p_object)
{
    VEK_ASSERT(m_object != NULL);
}

DataFormatInfoReserved::~DataFormatInfoReserved() {}

void DataFormatInfoReserved::init_This()
{
    m_object->init_Backwards();
}

void DataFormatInfoReserved::release_This()
{
    m_object->release_Backwards();
}

void DataFormatInfoReserved::copy_This(const IObject* p_src)
{
    m_object->copy_Backwards(dynamic_cast<const DataFormatInfo*>(Object::getObjectOf(p_src)));
}

bool_t DataFormatInfoReserved::readSerialized_This(IDeserializer* p_deserializer)
{
    return m_object->readSerialized_Backwards(p_deserializer);
}

bool_t DataFormatInfoReserved::writeSerialized_This(ISerializer* p_serializer, bool_t p_firstPass, bool_t p_header,
                                                    bool_t& p_hasObjectMembers)
{
    return m_object->writeSerialized_Backwards(p_serializer, p_firstPass, p_header, p_hasObjectMembers);
}

void DataFormatInfoReserved::destroy()
{
    delete this;
}

DataFormatInfo::DataFormatInfo() : Object(), m_formatName(), m_dataFormatInfoReserved(nullptr)
{
    m_dataFormatInfoReserved = new DataFormatInfoReserved(this);
    init_Backwards();
}

DataFormatInfo::~DataFormatInfo()
{
    release_Backwards();
    m_dataFormatInfoReserved->destroy();
    m_dataFormatInfoReserved = nullptr;
}

// A copy from the object itself changes nothing.
void DataFormatInfo::copyFromSameClass(const IObject* p_src)
{
    const DataFormatInfo* source = dynamic_cast<const DataFormatInfo*>(Object::getObjectOf(p_src));
    if (source == this) {
        return;
    }
    clear();
    copy_Backwards(source);
}

IObject* DataFormatInfo::clone()
{
    DataFormatInfo* object = new DataFormatInfo();
    object->copyFromSameClass(this);
    return object;
}

void DataFormatInfo::clear()
{
    release_Backwards();
    Object::clear();
    init_Backwards();
}

const String& DataFormatInfo::getClassName() const
{
    static const String s_name("DataFormatInfo");
    return s_name;
}

const GUID_t& DataFormatInfo::getClassGUID() const
{
    return VEK_DATA_FORMAT_INFO_CLASS_GUID;
}

bool_t DataFormatInfo::findClassGUID(const GUID_t& p_classGUID) const
{
    return p_classGUID == VEK_DATA_FORMAT_INFO_CLASS_GUID ? 1 : Object::findClassGUID(p_classGUID);
}

IObject* DataFormatInfo::queryInterface(const GUID_t& p_classGUID)
{
    if (p_classGUID == VEK_DATA_FORMAT_INFO_CLASS_GUID) {
        return static_cast<IDataFormatInfo*>(this);
    }
    return Object::queryInterface(p_classGUID);
}

bool_t DataFormatInfo::readSerialized(IDeserializer* p_deserializer)
{
    return readSerialized_Backwards(p_deserializer);
}

bool_t DataFormatInfo::writeSerialized(ISerializer* p_serializer, bool_t p_header, bool_t& p_hasObjectMembers)
{
    const bool_t twoPasses = p_serializer->isBinaryFormat() ? 0 : 1;
    if (!writeSerialized_Backwards(p_serializer, twoPasses, p_header, p_hasObjectMembers)) {
        return 0;
    }
    return twoPasses ? writeSerialized_Backwards(p_serializer, 0, p_header, p_hasObjectMembers) : 1;
}

const String& DataFormatInfo::getFormatName() const
{
    return m_formatName;
}

void DataFormatInfo::setFormatName(const String& p_formatName)
{
    m_formatName = p_formatName;
}

DataFormatInfoReserved* DataFormatInfo::getDataFormatInfoReserved()
{
    return m_dataFormatInfoReserved;
}

void DataFormatInfo::init_Backwards() {}

void DataFormatInfo::release_Backwards()
{
    m_formatName.clear();
}

void DataFormatInfo::copy_Backwards(const DataFormatInfo* p_src)
{
    VEK_ASSERT(p_src != NULL);
    Object::copy_This(p_src);
    m_formatName = p_src->m_formatName;
}

bool_t DataFormatInfo::readSerialized_Backwards(IDeserializer* p_deserializer)
{
    if (!Object::readSerialized_Backwards(p_deserializer)) {
        return 0;
    }
    bool_t exists = 0;
    return p_deserializer->readSingleStringVariable(fieldFormatName(), exists, m_formatName, nullptr);
}

bool_t DataFormatInfo::writeSerialized_Backwards(ISerializer* p_serializer, bool_t p_firstPass, bool_t p_header,
                                                 bool_t& p_hasObjectMembers)
{
    if (!Object::writeSerialized_Backwards(p_serializer, p_firstPass, p_header, p_hasObjectMembers)) {
        return 0;
    }
    if (p_header) {
        return p_serializer->writeHeaderSingleStringVariable(fieldFormatName(), m_formatName, p_hasObjectMembers);
    }
    if (p_firstPass || p_serializer->isBinaryFormat()) {
        return p_serializer->writeSingleStringVariable(fieldFormatName(), m_formatName, 1, nullptr);
    }
    return 1;
}

}  // namespace vek

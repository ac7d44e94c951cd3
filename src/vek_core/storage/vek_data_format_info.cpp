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

DataFormatInfo::DataFormatInfo() : Object(), m_formatName(), m_dataFormatInfoReserved(nullptr)
{
    m_dataFormatInfoReserved = new DataFormatInfoCoreReserved(this);
    init_Backwards();
}

DataFormatInfo::~DataFormatInfo()
{
    release_Backwards();
    m_dataFormatInfoReserved->destroy();
    m_dataFormatInfoReserved = nullptr;
}

VEK_DEFINE_OBJECT_IDENTITY(DataFormatInfo, Object, IDataFormatInfo, VEK_DATA_FORMAT_INFO_CLASS_GUID)
VEK_DEFINE_OBJECT_CLEARING(DataFormatInfo, Object)
VEK_DEFINE_OBJECT_COPYING(DataFormatInfo)
VEK_DEFINE_OBJECT_WRITING(DataFormatInfo)

bool_t DataFormatInfo::readSerialized(IDeserializer* p_deserializer)
{
    return readSerialized_Backwards(p_deserializer);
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

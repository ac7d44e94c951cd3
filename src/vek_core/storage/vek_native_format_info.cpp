#include "vek_core/storage/vek_native_format_info.h"

#include "vek_common/base/vek_log.h"
#include "vek_common/containers/vek_hash_map.h"
#include "vek_common/serialization/vek_i_deserializer.h"
#include "vek_common/serialization/vek_i_serializer.h"
#include "vek_common/threads/vek_threading.h"
#include "vek_core/storage/vek_byte_array_field.h"

namespace vek {

namespace {

const String& fieldAccessType()
{
    static const String s_name("accessType");
    return s_name;
}
const String& nativeFieldFilePath()
{
    static const String s_name("filePath");
    return s_name;
}
const String& nativeFieldReadOnly()
{
    static const String s_name("readOnly");
    return s_name;
}
const String& fieldKeepNative()
{
    static const String s_name("keepNative");
    return s_name;
}
const String& fieldOriginalFile()
{
    static const String s_name("originalFile");
    return s_name;
}

// The two name tables of the access types, built once.
struct AccessTypeNames {
    AccessTypeNames()
    {
        m_valuesLock.writeLock();
        m_namesLock.writeLock();
        static const char* const kNames[] = {"DATA", "ORIGINAL_FILE", "FILE_PATH"};
        for (uint32_t value = 0; value < 3; ++value) {
            m_values.insert(String(kNames[value]), value);
            m_names.insert(value, String(kNames[value]));
        }
        m_filled = 1;
        m_namesLock.unlock();
        m_valuesLock.unlock();
    }

    HashMap<String, uint32_t> m_values;
    RWLock m_valuesLock;
    HashMap<uint32_t, String> m_names;
    RWLock m_namesLock;
    bool_t m_filled = 0;
};

AccessTypeNames& getAccessTypeNames()
{
    static AccessTypeNames s_names;
    return s_names;
}

}  // namespace

NativeFormatInfo::NativeFormatInfo()
    : DataFormatInfo(),
      m_accessType(VEK_NATIVE_FORMAT_ACCESS_DATA),
      m_contentFilePath(),
      m_contentReadOnly(0),
      m_keepNative(0),
      m_originalFile(),
      m_nativeFormatInfoReserved(nullptr)
{
    m_nativeFormatInfoReserved = new NativeFormatInfoCoreReserved(this);
    init_Backwards();
}

NativeFormatInfo::~NativeFormatInfo()
{
    release_Backwards();
    m_nativeFormatInfoReserved->destroy();
    m_nativeFormatInfoReserved = nullptr;
}

VEK_DEFINE_OBJECT_IDENTITY(NativeFormatInfo, DataFormatInfo, INativeFormatInfo, VEK_NATIVE_FORMAT_INFO_CLASS_GUID)
VEK_DEFINE_OBJECT_CLEARING(NativeFormatInfo, DataFormatInfo)
VEK_DEFINE_OBJECT_COPYING(NativeFormatInfo)
VEK_DEFINE_OBJECT_SERIALIZING(NativeFormatInfo)

NativeFormatAccessTypeEnum NativeFormatInfo::getAccessType() const
{
    return m_accessType;
}

void NativeFormatInfo::setAccessType(NativeFormatAccessTypeEnum p_accessType)
{
    m_accessType = p_accessType;
}

const String& NativeFormatInfo::getContentFilePath() const
{
    return m_contentFilePath;
}

void NativeFormatInfo::setContentFilePath(const String& p_path)
{
    m_contentFilePath = p_path;
}

bool_t NativeFormatInfo::isContentReadOnly() const
{
    return m_contentReadOnly;
}

void NativeFormatInfo::setContentReadOnly(bool_t p_readOnly)
{
    m_contentReadOnly = p_readOnly;
}

bool_t NativeFormatInfo::getKeepNative() const
{
    return m_keepNative;
}

void NativeFormatInfo::setKeepNative(bool_t p_keepNative)
{
    m_keepNative = p_keepNative;
}

const Array<uint8_t>& NativeFormatInfo::getOriginalFile() const
{
    return m_originalFile;
}

Array<uint8_t>& NativeFormatInfo::getMutableOriginalFile()
{
    return m_originalFile;
}

void NativeFormatInfo::setOriginalFile(const Array<uint8_t>& p_bytes)
{
    vek_copyByteArray(m_originalFile, p_bytes);
}

NativeFormatInfoReserved* NativeFormatInfo::getNativeFormatInfoReserved()
{
    return m_nativeFormatInfoReserved;
}

void NativeFormatInfo::init_Backwards()
{
    m_accessType = VEK_NATIVE_FORMAT_ACCESS_DATA;
    m_contentFilePath.clear();
    m_contentReadOnly = 0;
    m_keepNative = 0;
}

void NativeFormatInfo::release_Backwards()
{
    m_contentFilePath.clear();
    m_originalFile.clear();
}

void NativeFormatInfo::copy_Backwards(const NativeFormatInfo* p_src)
{
    VEK_ASSERT(p_src != NULL);
    DataFormatInfo::copy_Backwards(p_src);
    m_accessType = p_src->m_accessType;
    m_contentFilePath = p_src->m_contentFilePath;
    m_contentReadOnly = p_src->m_contentReadOnly;
    m_keepNative = p_src->m_keepNative;
    vek_copyByteArray(m_originalFile, p_src->m_originalFile);
}

// "accessType" goes through a byte that starts at DATA, so a stream without
// it gives DATA.
bool_t NativeFormatInfo::readSerialized_Backwards(IDeserializer* p_deserializer)
{
    if (!DataFormatInfo::readSerialized_Backwards(p_deserializer)) {
        return 0;
    }
    bool_t exists = 0;
    uint8_t accessType = 0;
    const bool_t accessTypeRead = p_deserializer->readSingleUInt8Variable(fieldAccessType(), exists, accessType,
                                                                          &vek_convertNativeFormatAccessTypeEnum);
    m_accessType = static_cast<NativeFormatAccessTypeEnum>(accessType);
    if (!accessTypeRead) {
        return 0;
    }
    return p_deserializer->readSingleStringVariable(nativeFieldFilePath(), exists, m_contentFilePath, nullptr) &&
           p_deserializer->readSingleBooleanVariable(nativeFieldReadOnly(), exists, m_contentReadOnly, nullptr) &&
           p_deserializer->readSingleBooleanVariable(fieldKeepNative(), exists, m_keepNative, nullptr) &&
           p_deserializer->readMultipleUInt8Variables(fieldOriginalFile(), exists, m_originalFile, nullptr);
}

bool_t NativeFormatInfo::writeSerialized_Backwards(ISerializer* p_serializer, bool_t p_firstPass, bool_t p_header,
                                                   bool_t& p_hasObjectMembers)
{
    if (!DataFormatInfo::writeSerialized_Backwards(p_serializer, p_firstPass, p_header, p_hasObjectMembers)) {
        return 0;
    }
    uint8_t accessType = static_cast<uint8_t>(m_accessType);
    if (p_header) {
        const uint32_t count = static_cast<uint32_t>(m_originalFile.m_size);
        return p_serializer->writeHeaderSingleUInt8Variable(fieldAccessType(), accessType, p_hasObjectMembers) &&
               p_serializer->writeHeaderSingleStringVariable(nativeFieldFilePath(), m_contentFilePath, p_hasObjectMembers) &&
               p_serializer->writeHeaderSingleBooleanVariable(nativeFieldReadOnly(), m_contentReadOnly, p_hasObjectMembers) &&
               p_serializer->writeHeaderSingleBooleanVariable(fieldKeepNative(), m_keepNative, p_hasObjectMembers) &&
               p_serializer->writeHeaderMultipleUInt8Variables(fieldOriginalFile(), count, m_originalFile.m_data,
                                                               p_hasObjectMembers);
    }
    const bool_t binary = p_serializer->isBinaryFormat();
    if (p_firstPass || binary) {
        if (!p_serializer->writeSingleUInt8Variable(fieldAccessType(), accessType, 0, 1,
                                                    &vek_convertNativeFormatAccessTypeEnum) ||
            !p_serializer->writeSingleStringVariable(nativeFieldFilePath(), m_contentFilePath, 1, nullptr) ||
            !p_serializer->writeSingleBooleanVariable(nativeFieldReadOnly(), m_contentReadOnly, 1, nullptr) ||
            !p_serializer->writeSingleBooleanVariable(fieldKeepNative(), m_keepNative, 1, nullptr)) {
            return 0;
        }
    }
    if (!p_firstPass || binary) {
        return vek_writeByteArrayField(p_serializer, fieldOriginalFile(), m_originalFile);
    }
    return 1;
}

}  // namespace vek

bool_t vek_convertNativeFormatAccessTypeEnum(vek::String& p_text, uint8_t& p_value, bool_t p_toValue)
{
    vek::AccessTypeNames& names = vek::getAccessTypeNames();
    if (p_toValue) {
        names.m_valuesLock.readLock();
        vek::HashMap<vek::String, uint32_t>::iterator it = names.m_values.find(p_text);
        const bool_t found = it != names.m_values.end() ? 1 : 0;
        if (found) {
            p_value = static_cast<uint8_t>(it->m_second);
        }
        names.m_valuesLock.unlock();
        return found;
    }
    names.m_namesLock.readLock();
    vek::HashMap<uint32_t, vek::String>::iterator it = names.m_names.find(p_value);
    const bool_t found = it != names.m_names.end() ? 1 : 0;
    if (found) {
        p_text = it->m_second;
    }
    names.m_namesLock.unlock();
    return found;
}

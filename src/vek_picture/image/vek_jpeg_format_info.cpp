#include "vek_picture/image/vek_jpeg_format_info.h"

#include "vek_common/serialization/vek_i_deserializer.h"
#include "vek_common/serialization/vek_i_serializer.h"

namespace vek {

namespace {

const uint8_t kDefaultQuality = 80;

class JpegFormatInfoPart : public JpegFormatInfoReserved {
public:
    using JpegFormatInfoReserved::JpegFormatInfoReserved;

    void destroy() override { delete this; }
    void init_This() override { m_object->init_Backwards(); }
    void release_This() override { m_object->release_Backwards(); }
    void copy_This(const IObject* p_src) override
    {
        m_object->copy_Backwards(dynamic_cast<const JpegFormatInfo*>(p_src));
    }
    bool_t readSerialized_This(IDeserializer* p_deserializer) override
    {
        return m_object->readSerialized_Backwards(p_deserializer);
    }
    bool_t writeSerialized_This(ISerializer* p_serializer, bool_t p_firstPass, bool_t p_header,
                                bool_t& p_hasObjectMembers) override
    {
        return m_object->writeSerialized_Backwards(p_serializer, p_firstPass, p_header, p_hasObjectMembers);
    }
};

const String& qualityField()
{
    static const String s_name("quality");
    return s_name;
}

const String& progressiveField()
{
    static const String s_name("progressive");
    return s_name;
}

}  // namespace

JpegFormatInfo::JpegFormatInfo()
    : WNativeFormatInfo(), m_quality(kDefaultQuality), m_progressive(0), m_reservedJpegFormatInfo(nullptr)
{
    WNativeFormatInfo::initObjectInterface();
    m_reservedJpegFormatInfo = new JpegFormatInfoPart(this);
    init_Backwards();
}

JpegFormatInfo::~JpegFormatInfo()
{
    release_Backwards();
    m_reservedJpegFormatInfo->destroy();
}

const GUID_t& JpegFormatInfo::getClassGUIDOf()
{
    return VEK_JPEG_FORMAT_INFO_CLASS_GUID;
}

const String& JpegFormatInfo::getClassName() const
{
    static const String s_className("JpegFormatInfo");
    return s_className;
}

const GUID_t& JpegFormatInfo::getClassGUID() const
{
    return VEK_JPEG_FORMAT_INFO_CLASS_GUID;
}

bool_t JpegFormatInfo::findClassGUID(const GUID_t& p_classGUID) const
{
    return p_classGUID == VEK_JPEG_FORMAT_INFO_CLASS_GUID ? 1 : WNativeFormatInfo::findClassGUID(p_classGUID);
}

IObject* JpegFormatInfo::queryInterface(const GUID_t& p_classGUID)
{
    if (p_classGUID == VEK_JPEG_FORMAT_INFO_CLASS_GUID) {
        return static_cast<IJpegFormatInfo*>(this);
    }
    return WNativeFormatInfo::queryInterface(p_classGUID);
}

void JpegFormatInfo::clear()
{
    release_Backwards();
    WNativeFormatInfo::clear();
    init_Backwards();
}

void JpegFormatInfo::copyFromSameClass(const IObject* p_src)
{
    const JpegFormatInfo* source = dynamic_cast<const JpegFormatInfo*>(p_src);
    VEK_ASSERT(source != NULL);
    if (source == this) {
        return;
    }
    clear();
    copy_Backwards(source);
}

IObject* JpegFormatInfo::clone()
{
    JpegFormatInfo* object = new JpegFormatInfo();
    object->copyFromSameClass(this);
    return static_cast<IJpegFormatInfo*>(object);
}

bool_t JpegFormatInfo::readSerialized(IDeserializer* p_deserializer)
{
    clear();
    return readSerialized_Backwards(p_deserializer);
}

// The binary encodings take one pass; the text ones an attribute pass, then
// a second one.
bool_t JpegFormatInfo::writeSerialized(ISerializer* p_serializer, bool_t p_header, bool_t& p_hasObjectMembers)
{
    if (p_serializer->isBinaryFormat()) {
        return writeSerialized_Backwards(p_serializer, 0, p_header, p_hasObjectMembers);
    }
    if (!writeSerialized_Backwards(p_serializer, 1, p_header, p_hasObjectMembers)) {
        return 0;
    }
    return writeSerialized_Backwards(p_serializer, 0, p_header, p_hasObjectMembers);
}

void JpegFormatInfo::init_Backwards()
{
    m_quality = kDefaultQuality;
    m_progressive = 0;
}

void JpegFormatInfo::release_Backwards()
{
}

void JpegFormatInfo::copy_Backwards(const JpegFormatInfo* p_src)
{
    VEK_ASSERT(p_src != NULL);
    WNativeFormatInfo::copy_Backwards(p_src);
    m_quality = p_src->m_quality;
    m_progressive = p_src->m_progressive;
}

// The first failing read ends it; what was read before keeps its new value.
bool_t JpegFormatInfo::readSerialized_Backwards(IDeserializer* p_deserializer)
{
    if (!WNativeFormatInfo::readSerialized_Backwards(p_deserializer)) {
        return 0;
    }
    bool_t exists = 0;
    if (!p_deserializer->readSingleUInt8Variable(qualityField(), exists, m_quality, nullptr)) {
        return 0;
    }
    return p_deserializer->readSingleBooleanVariable(progressiveField(), exists, m_progressive, nullptr);
}

bool_t JpegFormatInfo::writeSerialized_Backwards(ISerializer* p_serializer, bool_t p_firstPass, bool_t p_header,
                                                 bool_t& p_hasObjectMembers)
{
    if (!WNativeFormatInfo::writeSerialized_Backwards(p_serializer, p_firstPass, p_header, p_hasObjectMembers)) {
        return 0;
    }
    if (p_header) {
        return p_serializer->writeHeaderSingleUInt8Variable(qualityField(), m_quality, p_hasObjectMembers) &&
               p_serializer->writeHeaderSingleBooleanVariable(progressiveField(), m_progressive, p_hasObjectMembers);
    }
    if (!p_serializer->isBinaryFormat() && !p_firstPass) {
        return 1;
    }
    return p_serializer->writeSingleUInt8Variable(qualityField(), m_quality, 0, 1, nullptr) &&
           p_serializer->writeSingleBooleanVariable(progressiveField(), m_progressive, 1, nullptr);
}

uint8_t JpegFormatInfo::getQuality() const
{
    return m_quality;
}

void JpegFormatInfo::setQuality(uint8_t p_quality)
{
    m_quality = p_quality;
}

bool_t JpegFormatInfo::isProgressive() const
{
    return m_progressive;
}

void JpegFormatInfo::setProgressive(bool_t p_progressive)
{
    m_progressive = p_progressive;
}

JpegFormatInfoReserved* JpegFormatInfo::getJpegFormatInfoReserved()
{
    return m_reservedJpegFormatInfo;
}

}  // namespace vek

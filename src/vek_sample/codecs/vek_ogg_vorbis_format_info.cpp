#include "vek_sample/codecs/vek_ogg_vorbis_format_info.h"

#include "vek_common/object/vek_class_macros.h"
#include "vek_common/serialization/vek_i_deserializer.h"
#include "vek_common/serialization/vek_i_serializer.h"

namespace vek {

namespace {

const uint8_t kDefaultQuality = 80;

const String& qualityField()
{
    static const String s_name("quality");
    return s_name;
}

}  // namespace

VEK_DEFINE_SERIALIZABLE_CLASS_WITH_PART(OggVorbisFormatInfo, WNativeFormatInfo, OggVorbisFormatInfoReserved,
                                        getOggVorbisFormatInfoReserved, VEK_OGG_VORBIS_FORMAT_INFO_CLASS_GUID,
                                        WNativeFormatInfo::initObjectInterface())

VEK_DEFINE_CLASS_READ(OggVorbisFormatInfo)

VEK_DEFINE_CLASS_WRITE(OggVorbisFormatInfo)

void OggVorbisFormatInfo::init_Backwards()
{
    m_quality = kDefaultQuality;
}

void OggVorbisFormatInfo::release_Backwards()
{
}

void OggVorbisFormatInfo::copy_Backwards(const OggVorbisFormatInfo* p_src)
{
    VEK_ASSERT(p_src != NULL);
    WNativeFormatInfo::copy_Backwards(p_src);
    m_quality = p_src->m_quality;
}

bool_t OggVorbisFormatInfo::readSerialized_Backwards(IDeserializer* p_deserializer)
{
    if (!WNativeFormatInfo::readSerialized_Backwards(p_deserializer)) {
        return 0;
    }
    bool_t exists = 0;
    return p_deserializer->readSingleUInt8Variable(qualityField(), exists, m_quality, nullptr);
}

bool_t OggVorbisFormatInfo::writeSerialized_Backwards(ISerializer* p_serializer, bool_t p_firstPass, bool_t p_header,
                                                      bool_t& p_hasObjectMembers)
{
    if (!WNativeFormatInfo::writeSerialized_Backwards(p_serializer, p_firstPass, p_header, p_hasObjectMembers)) {
        return 0;
    }
    if (p_header) {
        return p_serializer->writeHeaderSingleUInt8Variable(qualityField(), m_quality, p_hasObjectMembers);
    }
    if (!p_serializer->isBinaryFormat() && !p_firstPass) {
        return 1;
    }
    return p_serializer->writeSingleUInt8Variable(qualityField(), m_quality, 0, 1, nullptr);
}

uint8_t OggVorbisFormatInfo::getQuality() const
{
    return m_quality;
}

void OggVorbisFormatInfo::setQuality(uint8_t p_quality)
{
    m_quality = p_quality;
}

}  // namespace vek

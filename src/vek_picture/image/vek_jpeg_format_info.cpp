/*
 * Holds the quality and progressive options of a JPEG encoding and carries them through defaults,
 * copying and serialization. Copying, reading and writing each run the step of WNativeFormatInfo
 * first, so the inherited fields precede these two in a stream. Quality comes before progressive
 * in reading and in both kinds of writing, and the two orders must stay matched.
 */
#include "vek_picture/image/vek_jpeg_format_info.h"

#include "vek_common/object/vek_class_macros.h"
#include "vek_common/serialization/vek_i_deserializer.h"
#include "vek_common/serialization/vek_i_serializer.h"

namespace vek {

namespace {

const uint8_t kDefaultQuality = 80;

// A function-local static is built on first use, so the name does not depend on the initialization
// order of other source files.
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

VEK_DEFINE_SERIALIZABLE_CLASS_WITH_PART(JpegFormatInfo, WNativeFormatInfo, JpegFormatInfoReserved, getJpegFormatInfoReserved, VEK_JPEG_FORMAT_INFO_CLASS_GUID,
                                        WNativeFormatInfo::initObjectInterface())

VEK_DEFINE_CLASS_READ(JpegFormatInfo)

VEK_DEFINE_CLASS_WRITE(JpegFormatInfo)

void JpegFormatInfo::init_Backwards()
{
    m_quality = kDefaultQuality;
    m_progressive = 0;
}

void JpegFormatInfo::release_Backwards()
{
}

// p_src must not be null. The inherited description is copied along with the two options.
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
    // Only the return value decides whether reading goes on; exists is required by the call but
    // not examined, so an absent field is not reported from here.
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
    // Text encodings get these fields in the first pass only, as attributes, and a later pass has
    // nothing to add. Binary encodings do not take this exit.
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

}  // namespace vek

#include "vek_common/frames/vek_frame_codec_request.h"

#include "vek_common/frames/vek_frame_codec_terms.h"
#include "vek_common/serialization/vek_record_fields.h"
#include "vek_common/transport/vek_requirement_converters.h"

namespace vek {

FrameCodecRequest::FrameCodecRequest()
    : m_codecName(),
      m_codecImplementation(),
      m_codecOptions(),
      m_hardwareDeviceName(),
      m_rating(VEK_FRAME_CODEC_RATING_NONE),
      m_planesModelSingle(VEK_REQUIREMENT_NONE),
      m_planesModel420(VEK_REQUIREMENT_NONE),
      m_planesModel410(VEK_REQUIREMENT_NONE),
      m_planesModel411(VEK_REQUIREMENT_NONE),
      m_planesModel422(VEK_REQUIREMENT_NONE),
      m_planesModel444(VEK_REQUIREMENT_NONE),
      m_planesModelYUV(0),
      m_planesModel(0),
      m_colorSpaceRGB(VEK_REQUIREMENT_NONE),
      m_colorSpaceBT601(VEK_REQUIREMENT_NONE),
      m_colorSpaceBT601FullRange(VEK_REQUIREMENT_NONE),
      m_colorSpaceBT709(VEK_REQUIREMENT_NONE),
      m_colorSpaceBT709FullRange(VEK_REQUIREMENT_NONE),
      m_colorSpaceYUV(0),
      m_colorSpace(0),
      m_codecProfileBaseline(VEK_REQUIREMENT_NONE),
      m_codecProfileMain(VEK_REQUIREMENT_NONE),
      m_codecProfileHigh(VEK_REQUIREMENT_NONE),
      m_codecProfile(0),
      m_variableQuality(VEK_REQUIREMENT_NONE),
      m_video(VEK_REQUIREMENT_NONE),
      m_lossless(VEK_REQUIREMENT_NONE),
      m_packedBlocks(VEK_REQUIREMENT_NONE),
      m_multiSlice(VEK_REQUIREMENT_NONE),
      m_compressionRle(VEK_REQUIREMENT_NONE),
      m_compressionLz4(VEK_REQUIREMENT_NONE),
      m_compressionZip(VEK_REQUIREMENT_NONE),
      m_compression(0)
{
}

// Every member, the base's count excepted.
FrameCodecRequest::FrameCodecRequest(const FrameCodecRequest& p_source) = default;
FrameCodecRequest& FrameCodecRequest::operator=(const FrameCodecRequest& p_source) = default;

// The strings go in reverse order, then the base.
FrameCodecRequest::~FrameCodecRequest() {}

RefCountedData* FrameCodecRequest::clone() const { return new FrameCodecRequest(*this); }

const String& FrameCodecRequest::getClassNameStatic()
{
    static const String s_name("FrameCodecRequest");
    return s_name;
}

bool_t FrameCodecRequest::readSerialized(IDeserializer* p_deserializer)
{
    FrameCodecTermReader reader(p_deserializer);
    return vek_visitFrameCodecTerms(*this, reader, vek_convertRequestRequirementEnum);
}

bool_t FrameCodecRequest::writeSerialized(ISerializer* p_serializer, bool_t p_header, bool_t& p_flag)
{
    return vek_writeRecordFields(*this, p_serializer, p_header, p_flag);
}

bool_t FrameCodecRequest::writeSerialized_This(ISerializer* p_serializer, bool_t p_firstRun, bool_t p_header,
                                                bool_t& p_flag)
{
    FrameCodecTermWriter writer(p_serializer, p_firstRun, p_header, p_flag);
    return vek_visitFrameCodecTerms(*this, writer, vek_convertRequestRequirementEnum);
}

}  // namespace vek

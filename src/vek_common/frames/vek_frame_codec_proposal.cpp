#include "vek_common/frames/vek_frame_codec_proposal.h"

#include "vek_common/frames/vek_frame_codec_terms.h"
#include "vek_common/serialization/vek_record_fields.h"
#include "vek_common/transport/vek_requirement_converters.h"

namespace vek {

FrameCodecProposal::FrameCodecProposal()
    : m_codecName(),
      m_codecImplementation(),
      m_codecOptions(),
      m_hardwareDeviceName(),
      m_rating(VEK_FRAME_CODEC_RATING_NONE),
      m_adapterID(0),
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
FrameCodecProposal::FrameCodecProposal(const FrameCodecProposal& p_source) = default;
FrameCodecProposal& FrameCodecProposal::operator=(const FrameCodecProposal& p_source) = default;

// The strings go in reverse order, then the base.
FrameCodecProposal::~FrameCodecProposal() {}

RefCountedData* FrameCodecProposal::clone() const { return new FrameCodecProposal(*this); }

const String& FrameCodecProposal::getClassNameStatic()
{
    static const String s_name("FrameCodecProposal");
    return s_name;
}

bool_t FrameCodecProposal::readSerialized(IDeserializer* p_deserializer)
{
    FrameCodecTermReader reader(p_deserializer);
    return vek_visitFrameCodecTerms(*this, reader, vek_convertProposalRequirementEnum);
}

bool_t FrameCodecProposal::writeSerialized(ISerializer* p_serializer, bool_t p_header, bool_t& p_flag)
{
    return vek_writeRecordFields(*this, p_serializer, p_header, p_flag);
}

bool_t FrameCodecProposal::writeSerialized_This(ISerializer* p_serializer, bool_t p_firstRun, bool_t p_header,
                                                bool_t& p_flag)
{
    FrameCodecTermWriter writer(p_serializer, p_firstRun, p_header, p_flag);
    return vek_visitFrameCodecTerms(*this, writer, vek_convertProposalRequirementEnum);
}

}  // namespace vek

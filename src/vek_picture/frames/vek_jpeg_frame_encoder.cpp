#include "vek_picture/frames/vek_jpeg_frame_encoder.h"

#include "vek_common/frames/vek_frame_codec_proposal.h"
#include "vek_common/guids/vek_class_guids_picture_codecs.h"
#include "vek_picture/frames/vek_frame_codec_terms.h"
#include "vek_picture/frames/vek_jpeg_frame_encoder_context.h"

namespace vek {

JpegFrameEncoder::JpegFrameEncoder() : FrameEncoder(), m_codecInfo()
{
}

JpegFrameEncoder::~JpegFrameEncoder()
{
}

VEK_DEFINE_CLASS_IDENTITY(JpegFrameEncoder, FrameEncoder, VEK_JPEG_FRAME_ENCODER_CLASS_GUID)
VEK_DEFINE_CLASS_CLEARING_AND_COPYING(JpegFrameEncoder, FrameEncoder)
VEK_DEFINE_STATELESS_CLASS_STEPS(JpegFrameEncoder, FrameEncoder::copy_Backwards(p_src))

const String& JpegFrameEncoder::getCodecImplementation() const
{
    return vek_getFrameCodecImplementation(VEK_FRAME_CODEC_KIND_JPEG);
}

uint64_t JpegFrameEncoder::getCodecVersion() const
{
    return vek_getFrameCodecVersion(VEK_FRAME_CODEC_KIND_JPEG);
}

const String& JpegFrameEncoder::getCodecName() const
{
    return m_codecInfo.m_codecName;
}

void JpegFrameEncoder::collectCodecProposals(List<FrameCodecProposal*>& p_proposals)
{
    FrameCodecProposal* proposal = new FrameCodecProposal();
    vek_fillFrameCodecProposal(VEK_FRAME_CODEC_KIND_JPEG, getAdapterID(), *proposal);
    p_proposals.pushBack(proposal);
}

bool_t JpegFrameEncoder::setCodecInfo(const FrameCodecInfo& p_codecInfo)
{
    m_codecInfo = p_codecInfo;
    return 1;
}

bool_t JpegFrameEncoder::isAvailable() const
{
    return 1;
}

FrameCodecInfo* JpegFrameEncoder::getCodecInfo()
{
    return &m_codecInfo;
}

IFrameEncoderContext* JpegFrameEncoder::createContext()
{
    IFrameEncoder* outermost = dynamic_cast<IFrameEncoder*>(getTopLevelInterface());
    JpegFrameEncoderContext* context = new JpegFrameEncoderContext();
    context->setEncoder(outermost != nullptr ? outermost : this);
    return context;
}

}  // namespace vek

#include "vek_picture/frames/vek_qoi_frame_encoder.h"

#include "vek_common/frames/vek_frame_codec_proposal.h"
#include "vek_common/guids/vek_class_guids_picture_codecs.h"
#include "vek_picture/frames/vek_frame_codec_terms.h"
#include "vek_picture/frames/vek_qoi_frame_encoder_context.h"

namespace vek {

QoiFrameEncoder::QoiFrameEncoder() : FrameEncoder(), m_codecInfo()
{
}

QoiFrameEncoder::~QoiFrameEncoder()
{
}

VEK_DEFINE_CLASS_IDENTITY(QoiFrameEncoder, FrameEncoder, VEK_QOI_FRAME_ENCODER_CLASS_GUID)
VEK_DEFINE_CLASS_CLEARING_AND_COPYING(QoiFrameEncoder, FrameEncoder)
VEK_DEFINE_STATELESS_CLASS_STEPS(QoiFrameEncoder, FrameEncoder::copy_Backwards(p_src))

const String& QoiFrameEncoder::getCodecImplementation() const
{
    return vek_getFrameCodecImplementation(VEK_FRAME_CODEC_KIND_QOI);
}

uint64_t QoiFrameEncoder::getCodecVersion() const
{
    return vek_getFrameCodecVersion(VEK_FRAME_CODEC_KIND_QOI);
}

const String& QoiFrameEncoder::getCodecName() const
{
    return m_codecInfo.m_codecName;
}

void QoiFrameEncoder::collectCodecProposals(List<FrameCodecProposal*>& p_proposals)
{
    FrameCodecProposal* proposal = new FrameCodecProposal();
    vek_fillFrameCodecProposal(VEK_FRAME_CODEC_KIND_QOI, getAdapterID(), *proposal);
    p_proposals.pushBack(proposal);
}

bool_t QoiFrameEncoder::setCodecInfo(const FrameCodecInfo& p_codecInfo)
{
    m_codecInfo = p_codecInfo;
    return 1;
}

bool_t QoiFrameEncoder::isAvailable() const
{
    return 1;
}

FrameCodecInfo* QoiFrameEncoder::getCodecInfo()
{
    return &m_codecInfo;
}

IFrameEncoderContext* QoiFrameEncoder::createContext()
{
    IFrameEncoder* outermost = dynamic_cast<IFrameEncoder*>(getTopLevelInterface());
    QoiFrameEncoderContext* context = new QoiFrameEncoderContext();
    context->setEncoder(outermost != nullptr ? outermost : this);
    return context;
}

}  // namespace vek

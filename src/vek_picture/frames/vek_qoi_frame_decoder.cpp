#include "vek_picture/frames/vek_qoi_frame_decoder.h"

#include "vek_common/frames/vek_frame_codec_request.h"
#include "vek_common/guids/vek_class_guids_picture_codecs.h"
#include "vek_picture/frames/vek_frame_codec_terms.h"
#include "vek_picture/frames/vek_qoi_frame_decoder_context.h"

namespace vek {

QoiFrameDecoder::QoiFrameDecoder() : FrameDecoder(), m_codecInfo()
{
}

QoiFrameDecoder::~QoiFrameDecoder()
{
}

VEK_DEFINE_CLASS_IDENTITY(QoiFrameDecoder, FrameDecoder, VEK_QOI_FRAME_DECODER_CLASS_GUID)
VEK_DEFINE_CLASS_CLEARING_AND_COPYING(QoiFrameDecoder, FrameDecoder)
VEK_DEFINE_STATELESS_CLASS_STEPS(QoiFrameDecoder, FrameDecoder::copy_Backwards(p_src))

const String& QoiFrameDecoder::getCodecImplementation() const
{
    return vek_getFrameCodecImplementation(VEK_FRAME_CODEC_KIND_QOI);
}

uint64_t QoiFrameDecoder::getCodecVersion() const
{
    return vek_getFrameCodecVersion(VEK_FRAME_CODEC_KIND_QOI);
}

const String& QoiFrameDecoder::getCodecName() const
{
    return m_codecInfo.m_codecName;
}

void QoiFrameDecoder::collectCodecRequests(List<FrameCodecRequest*>& p_requests)
{
    FrameCodecRequest* request = new FrameCodecRequest();
    vek_fillFrameCodecRequest(VEK_FRAME_CODEC_KIND_QOI, *request);
    p_requests.pushBack(request);
}

bool_t QoiFrameDecoder::setCodecInfo(const FrameCodecInfo& p_codecInfo)
{
    m_codecInfo = p_codecInfo;
    return 1;
}

bool_t QoiFrameDecoder::isAvailable() const
{
    return 1;
}

FrameCodecInfo* QoiFrameDecoder::getCodecInfo()
{
    return &m_codecInfo;
}

IFrameDecoderContext* QoiFrameDecoder::createContext()
{
    IFrameDecoder* outermost = dynamic_cast<IFrameDecoder*>(getTopLevelInterface());
    QoiFrameDecoderContext* context = new QoiFrameDecoderContext();
    context->setDecoder(outermost != nullptr ? outermost : this);
    return context;
}

}  // namespace vek

#include "vek_picture/frames/vek_jpeg_frame_decoder.h"

#include "vek_common/frames/vek_frame_codec_request.h"
#include "vek_common/guids/vek_class_guids_picture_codecs.h"
#include "vek_picture/frames/vek_frame_codec_terms.h"
#include "vek_picture/frames/vek_jpeg_frame_decoder_context.h"

namespace vek {

JpegFrameDecoder::JpegFrameDecoder() : FrameDecoder(), m_codecInfo()
{
}

JpegFrameDecoder::~JpegFrameDecoder()
{
}

VEK_DEFINE_CLASS_IDENTITY(JpegFrameDecoder, FrameDecoder, VEK_JPEG_FRAME_DECODER_CLASS_GUID)
VEK_DEFINE_CLASS_CLEARING_AND_COPYING(JpegFrameDecoder, FrameDecoder)
VEK_DEFINE_STATELESS_CLASS_STEPS(JpegFrameDecoder, FrameDecoder::copy_Backwards(p_src))

const String& JpegFrameDecoder::getCodecImplementation() const
{
    return vek_getFrameCodecImplementation(VEK_FRAME_CODEC_KIND_JPEG);
}

uint64_t JpegFrameDecoder::getCodecVersion() const
{
    return vek_getFrameCodecVersion(VEK_FRAME_CODEC_KIND_JPEG);
}

const String& JpegFrameDecoder::getCodecName() const
{
    return m_codecInfo.m_codecName;
}

void JpegFrameDecoder::collectCodecRequests(List<FrameCodecRequest*>& p_requests)
{
    FrameCodecRequest* request = new FrameCodecRequest();
    vek_fillFrameCodecRequest(VEK_FRAME_CODEC_KIND_JPEG, *request);
    p_requests.pushBack(request);
}

bool_t JpegFrameDecoder::setCodecInfo(const FrameCodecInfo& p_codecInfo)
{
    m_codecInfo = p_codecInfo;
    return 1;
}

bool_t JpegFrameDecoder::isAvailable() const
{
    return 1;
}

FrameCodecInfo* JpegFrameDecoder::getCodecInfo()
{
    return &m_codecInfo;
}

IFrameDecoderContext* JpegFrameDecoder::createContext()
{
    IFrameDecoder* outermost = dynamic_cast<IFrameDecoder*>(getTopLevelInterface());
    JpegFrameDecoderContext* context = new JpegFrameDecoderContext();
    context->setDecoder(outermost != nullptr ? outermost : this);
    return context;
}

}  // namespace vek

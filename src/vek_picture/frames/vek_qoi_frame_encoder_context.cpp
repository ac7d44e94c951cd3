#include "vek_picture/frames/vek_qoi_frame_encoder_context.h"

#include "vek_common/frames/vek_i_frame_encoder.h"
#include "vek_common/guids/vek_class_guids_picture_codecs.h"
#include "vek_common/object/vek_counted_reference.h"
#include "vek_picture/frames/vek_frame_coding.h"

namespace vek {

QoiFrameEncoderContext::QoiFrameEncoderContext() : FrameEncoderContext(), m_encoder(nullptr)
{
}

QoiFrameEncoderContext::~QoiFrameEncoderContext()
{
    vek_releaseCountedReference(m_encoder);
}

VEK_DEFINE_CLASS_IDENTITY(QoiFrameEncoderContext, FrameEncoderContext, VEK_QOI_FRAME_ENCODER_CONTEXT_CLASS_GUID)

bool_t QoiFrameEncoderContext::setEncoder(IFrameEncoder* p_encoder)
{
    vek_replaceCountedReference(m_encoder, p_encoder);
    return 1;
}

bool_t QoiFrameEncoderContext::resetEncoder()
{
    vek_releaseCountedReference(m_encoder);
    return 1;
}

IPackedFrameData* QoiFrameEncoderContext::encode(IUnpackedFrameData* p_frame)
{
    return vek_encodeFrame(__PRETTY_FUNCTION__, VEK_FRAME_CODEC_KIND_QOI, m_encoder, p_frame, 0);
}

IFrameEncoder* QoiFrameEncoderContext::getEncoder() const
{
    return m_encoder;
}

uint32_t QoiFrameEncoderContext::getQuality() const
{
    return 0xFFFFFFFFu;
}

bool_t QoiFrameEncoderContext::setQuality(uint8_t)
{
    return 0;
}

}  // namespace vek

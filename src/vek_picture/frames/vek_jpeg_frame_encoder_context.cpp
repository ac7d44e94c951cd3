#include "vek_picture/frames/vek_jpeg_frame_encoder_context.h"

#include "vek_common/frames/vek_i_frame_encoder.h"
#include "vek_common/guids/vek_class_guids_picture_codecs.h"
#include "vek_common/object/vek_counted_reference.h"
#include "vek_picture/frames/vek_frame_coding.h"

namespace vek {

JpegFrameEncoderContext::JpegFrameEncoderContext() : FrameEncoderContext(), m_quality(60), m_encoder(nullptr)
{
}

JpegFrameEncoderContext::~JpegFrameEncoderContext()
{
    vek_releaseCountedReference(m_encoder);
}

VEK_DEFINE_CLASS_IDENTITY(JpegFrameEncoderContext, FrameEncoderContext, VEK_JPEG_FRAME_ENCODER_CONTEXT_CLASS_GUID)

bool_t JpegFrameEncoderContext::setEncoder(IFrameEncoder* p_encoder)
{
    vek_replaceCountedReference(m_encoder, p_encoder);
    return 1;
}

bool_t JpegFrameEncoderContext::resetEncoder()
{
    vek_releaseCountedReference(m_encoder);
    return 1;
}

IPackedFrameData* JpegFrameEncoderContext::encode(IUnpackedFrameData* p_frame)
{
    return vek_encodeFrame(__PRETTY_FUNCTION__, VEK_FRAME_CODEC_KIND_JPEG, m_encoder, p_frame, m_quality);
}

IFrameEncoder* JpegFrameEncoderContext::getEncoder() const
{
    return m_encoder;
}

uint32_t JpegFrameEncoderContext::getQuality() const
{
    return m_quality;
}

bool_t JpegFrameEncoderContext::setQuality(uint8_t p_quality)
{
    m_quality = p_quality;
    return 1;
}

}  // namespace vek

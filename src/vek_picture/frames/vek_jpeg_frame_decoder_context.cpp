#include "vek_picture/frames/vek_jpeg_frame_decoder_context.h"

#include "vek_common/frames/vek_i_frame_decoder.h"
#include "vek_common/guids/vek_class_guids_picture_codecs.h"
#include "vek_common/object/vek_counted_reference.h"
#include "vek_picture/frames/vek_frame_coding.h"

namespace vek {

JpegFrameDecoderContext::JpegFrameDecoderContext() : FrameDecoderContext(), m_decoder(nullptr)
{
}

JpegFrameDecoderContext::~JpegFrameDecoderContext()
{
    vek_releaseCountedReference(m_decoder);
}

VEK_DEFINE_CLASS_IDENTITY(JpegFrameDecoderContext, FrameDecoderContext, VEK_JPEG_FRAME_DECODER_CONTEXT_CLASS_GUID)

bool_t JpegFrameDecoderContext::setDecoder(IFrameDecoder* p_decoder)
{
    vek_replaceCountedReference(m_decoder, p_decoder);
    return 1;
}

bool_t JpegFrameDecoderContext::resetDecoder()
{
    vek_releaseCountedReference(m_decoder);
    return 1;
}

IUnpackedFrameData* JpegFrameDecoderContext::decode(IPackedFrameData* p_packedFrame)
{
    return vek_decodeFrame(__PRETTY_FUNCTION__, VEK_FRAME_CODEC_KIND_JPEG, m_decoder, p_packedFrame);
}

IFrameDecoder* JpegFrameDecoderContext::getDecoder() const
{
    return m_decoder;
}

}  // namespace vek
